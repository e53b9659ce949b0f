#!/usr/bin/env bash
# A school lab's installation under Wine, in a new Wine prefix and home of its own: the
# installer run by an administrator's batch file with /UCZNIOWIE naming the children's
# folder on a server's share (\\serwer\pracownia); the machine's setting in the
# registry; the installed pisomir-lista adding the class there and listing it (the
# trainer's lookup of the folder, Children::ofUser, reading HKLM), a user's own setting
# winning over the machine's; a child's shortcut (--uczen) starting the trainer, which
# keeps that child's notebook in the lab's folder; the uninstaller removing the setting
# it wrote and no child's folder or notebook, neither the lab's nor those in
# %APPDATA%\Pisomir\Uczniowie. Then for the current user alone (HKCU), the folder on the
# share's drive letter (S:), where a setting an administrator changed since stays
# through the uninstaller. /OCENA=opisowa writing descriptive feedback for every child
# ([Ocena] Opisowa=tak) beside the folder, for all users and for one, and the uninstaller
# removing it. Each form the installer cannot read refused with a message, and the forms a
# deployment script or PowerShell writes the options in.
# Usage: test-lab-install.sh INSTALLER.exe
set -euo pipefail
export LC_ALL=C.UTF-8
installer=$(readlink -f "$1")
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/windows/console.sh"
new_prefix_on_screen
drive=$WINEPREFIX/drive_c
programs="$drive/Program Files/Pisomir"
lista='C:\Program Files\Pisomir\pisomir-lista.exe'
machine_key='HKLM\Software\Pisomir\Pisomir\Uczniowie'
user_key='HKCU\Software\Pisomir\Pisomir\Uczniowie'
machine_grades='HKLM\Software\Pisomir\Pisomir\Ocena'
user_grades='HKCU\Software\Pisomir\Pisomir\Ocena'

# The lab's share, \\serwer\pracownia (Wine finds a server's share under dosdevices/unc),
# and the same share as a network drive, S:.
share=$work/pracownia
mkdir -p "$share" "$WINEPREFIX/dosdevices/unc/serwer"
ln -s "$share" "$WINEPREFIX/dosdevices/unc/serwer/pracownia"
ln -s "$share" "$WINEPREFIX/dosdevices/s:"
lab="$share/klasa 3b"
# "Łucja Żak" in NFC, as its bytes: Ł and Ż are one letter each.
lucja=$(printf '\xc5\x81ucja \xc5\xbbak')

# The installer as a deployment script runs it: a batch file, its exit status read back.
run_installer() {
    local script
    script=$(printf '%s\n' '@echo off' "\"$(winepath -w "$installer")\" $*" 'exit /b %ERRORLEVEL%' | batch install.cmd)
    wine cmd /c "$script" >"$work/command.log" 2>&1 && installer_status=0 || installer_status=$?
    wineserver -w
}
# The registry value Folder of a key, empty when there is none.
folder_setting() {
    wine reg query "$1" /v Folder 2>/dev/null | tr -d '\r' | sed -n 's/^ *Folder *REG_SZ *//p'
}
# The registry value Opisowa of a key, empty when there is none.
grades_setting() {
    wine reg query "$1" /v Opisowa 2>/dev/null | tr -d '\r' | sed -n 's/^ *Opisowa *REG_SZ *//p'
}
# pisomir-lista's output into a file, which takes UTF-8 with CR LF line ends, read
# without the CRs; its exit status in lista_status.
run_lista() {
    wine "$@" >"$work/lista.out" 2>&1 && lista_status=0 || lista_status=$?
    tr -d '\r' <"$work/lista.out" >"$work/lista.txt"
}
# A notebook with one word due today, as the trainer writes it.
write_notebook() {
    local today
    today=$(date +%F)
    printf '# Pisomir: zeszyt powtórek.\ngóra\tó/u\t%s\t1\t0\t%s\tg*ra*ó\n' "$today" "$today" >"$1/Powtorka.Txt"
}
children_state() {
    find "$share" "$app_data/Pisomir/Uczniowie" -printf '%p %y %s %T@\n' | LC_ALL=C sort
}

# An installation without /UCZNIOWIE names no folder: a child added then is in the
# user's own folder, where it stays through the lab's installation and its uninstaller.
run_installer /S
expect "exit status of a plain installation" "$installer_status" "== 0"
check "a plain installation writes no children's folder setting" test -z "$(folder_setting "$machine_key")"
check "a plain installation writes no descriptive feedback" test -z "$(grades_setting "$machine_grades")"
app_data=$(wine_folder APPDATA)
run_lista "$lista" uczniowie dodaj Ola
check "without a setting a child goes into %APPDATA%\\Pisomir\\Uczniowie" test -d "$app_data/Pisomir/Uczniowie/Ola"
write_notebook "$app_data/Pisomir/Uczniowie/Ola"

# The lab's installation over it, the folder given in quotes (it holds a blank), for a
# class assessed descriptively.
run_installer /S /AllUsers '/UCZNIOWIE="\\serwer\pracownia\klasa 3b"' /OCENA=opisowa
expect "exit status of the lab's installation" "$installer_status" "== 0"
check "the machine's setting gives descriptive feedback" test "$(grades_setting "$machine_grades")" = tak
check "no user's descriptive feedback for an installation for all users" test -z "$(grades_setting "$user_grades")"
check "the machine's setting names the lab's folder" test "$(folder_setting "$machine_key")" = '\\serwer\pracownia\klasa 3b'
wine reg query "$machine_key" /v Folder >"$work/registry.txt" 2>&1 || true
check "the setting is a REG_SZ value" grep -q 'Folder *REG_SZ' "$work/registry.txt"
check "no user's setting for an installation for all users" test -z "$(folder_setting "$user_key")"

# The class added with the installed pisomir-lista lands in the lab's folder: names
# given on the command line, and a class list saved by Notepad as "ANSI".
# Before the class is added the lab's folder is not there yet: the listing says so, with 2.
run_lista "$lista" uczniowie
expect "exit status of uczniowie before the class is added" "$lista_status" "== 2"
check "the lab's folder that is not there yet is named" grep -qF '\\serwer\pracownia\klasa 3b' "$work/lista.txt"
run_lista "$lista" uczniowie dodaj Ala "$lucja"
expect "exit status of uczniowie dodaj" "$lista_status" "== 0"
printf 'Bartek\r\nZosia Ćwik\r\n' | iconv -f UTF-8 -t WINDOWS-1250 >"$work/klasa.txt"
run_lista "$lista" uczniowie dodaj --z-pliku "$(winepath -w "$work/klasa.txt")"
expect "exit status of uczniowie dodaj --z-pliku" "$lista_status" "== 0"
for child in Ala "$lucja" Bartek 'Zosia Ćwik'; do
    check "the child's folder $child is in the lab's folder" test -d "$lab/$child"
done
check "\"Łucja Żak\" is a folder of that exact name (NFC)" test "$(ls "$lab" | grep -c -x "$lucja")" -eq 1
check "the lab's folder holds the four children alone" test "$(ls "$lab" | wc -l)" -eq 4
write_notebook "$lab/Ala"
run_lista "$lista" uczniowie
expect "exit status of uczniowie" "$lista_status" "== 0"
check "uczniowie lists the lab's folder" grep -qF 'Uczniowie w \\serwer\pracownia\klasa 3b (4):' "$work/lista.txt"
check "uczniowie lists Łucja Żak" grep -q "^  $lucja  *do powtórki: 0$" "$work/lista.txt"
check "uczniowie counts Ala's words due" grep -q '^  Ala  *do powtórki: 1$' "$work/lista.txt"
check "the user's own child is not the lab's" lacks Ola "$work/lista.txt"

# The user's own setting wins over the machine's.
mkdir -p "$share/inna/Kuba"
wine reg add "$user_key" /v Folder /t REG_SZ /d 'S:\inna' /f >/dev/null 2>&1
run_lista "$lista" uczniowie
check "the user's setting wins over the machine's" grep -qF 'Uczniowie w S:\inna (1):' "$work/lista.txt"
check "the user's folder's child" grep -q '^  Kuba ' "$work/lista.txt"
wine reg delete "$user_key" /v Folder /f >/dev/null 2>&1
run_lista "$lista" uczniowie
check "without the user's setting the machine's holds again" grep -qF 'Uczniowie w \\serwer\pracownia\klasa 3b (4):' "$work/lista.txt"

# A child's shortcut: the launcher with --uczen, on a list whose every word takes the
# right button, so that the left one misses and the miss goes into the child's notebook.
run_lista "$lista" przygotuj
printf '%s\r\n' 'k*ra*u' 'b*ty*u' 'chm*ra*u' 'k*ra*u' 'b*ty*u' >"$app_data/Pisomir/Dane/WyrazyU.Txt"
wine start /d 'C:\Program Files\Pisomir' 'C:\Program Files\Pisomir\pisomir-start.exe' --uczen "$lucja" >/dev/null 2>&1
wineserver -w &
program_pid=$!
wait_for_main_window
wait_for "the status line" 120 screen_shows bright $status "> 0.01"
check "the child starts without the chooser or an error box" test "$(titled_windows | wc -l)" -eq 1
open_word
answer_left
notebook_written() { [ -s "$lab/$lucja/Powtorka.Txt" ]; }
wait_for "Łucja Żak's notebook in the lab's folder" 30 notebook_written
check "the miss is in Łucja Żak's notebook" grep -q $'\tó/u\t' "$lab/$lucja/Powtorka.Txt"
wineserver -k 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=
run_lista "$lista" uczniowie
check "uczniowie counts Łucja Żak's word due" grep -q "^  $lucja  *do powtórki: 1$" "$work/lista.txt"

# The uninstaller removes the setting it wrote, and not a child's folder or notebook.
children_state >"$work/before.state"
uninstall_status() { wine "$@" >"$work/command.log" 2>&1 && echo 0 || echo $?; }
expect "exit status of the uninstaller" "$(uninstall_status 'C:\Program Files\Pisomir\odinstaluj.exe' /S)" "== 0"
wineserver -w
children_state >"$work/after.state"
check "no child's folder or notebook is touched by the uninstaller" cmp -s "$work/before.state" "$work/after.state"
for notebook in "$lab/Ala/Powtorka.Txt" "$lab/$lucja/Powtorka.Txt" "$app_data/Pisomir/Uczniowie/Ola/Powtorka.Txt"; do
    check "the notebook ${notebook#"$work"/} stays" test -s "$notebook"
done
check "the installation is gone" test ! -e "$programs/pisomir.exe"
check "the machine's setting the installer wrote is gone" test -z "$(folder_setting "$machine_key")"
check "the machine's descriptive feedback the installer wrote is gone" test -z "$(grades_setting "$machine_grades")"
no_machine_key() { ! wine reg query 'HKLM\Software\Pisomir' >/dev/null 2>&1; }
check "and with it its empty keys" no_machine_key

# For the current user alone: the user's own setting, a separator at its end left out;
# the value of /OCENA after a blank.
run_installer /S /CurrentUser /NoDesktopShortcut '/UCZNIOWIE=S:\inna\' /OCENA opisowa
expect "exit status of the user's installation" "$installer_status" "== 0"
check "the user's setting names the folder" test "$(folder_setting "$user_key")" = 'S:\inna'
check "the user's setting gives descriptive feedback" test "$(grades_setting "$user_grades")" = tak
check "no machine's descriptive feedback for the user's installation" test -z "$(grades_setting "$machine_grades")"
check "no machine's setting for the user's installation" test -z "$(folder_setting "$machine_key")"
user_programs=$(wine_folder LOCALAPPDATA)/Programs/Pisomir
run_lista "$(winepath -w "$user_programs/pisomir-lista.exe")" uczniowie
check "the user's pisomir-lista lists the user's folder" grep -qF 'Uczniowie w S:\inna (1):' "$work/lista.txt"
# An administrator points it elsewhere since: that setting is theirs, and stays.
wine reg add "$user_key" /v Folder /t REG_SZ /d 'S:\klasa 3b' /f >/dev/null 2>&1
children_state >"$work/before.state"
expect "exit status of the user's uninstaller" \
    "$(uninstall_status "$(winepath -w "$user_programs/odinstaluj.exe")" /CurrentUser /S)" "== 0"
wineserver -w
check "the user's installation is gone" test ! -e "$user_programs/pisomir.exe"
check "a setting changed since stays" test "$(folder_setting "$user_key")" = 'S:\klasa 3b'
check "the user's descriptive feedback the installer wrote is gone" test -z "$(grades_setting "$user_grades")"
children_state >"$work/after.state"
check "no child's folder or notebook is touched by the user's uninstaller" cmp -s "$work/before.state" "$work/after.state"

# A form the installer cannot read: it says why in the batch file's output (a silent
# installer shows no message box), ends with 2 and changes nothing.
says() {
    grep -qF "$1" "$work/command.log" && grep -qF 'Instalator niczego nie zmienił.' "$work/command.log"
}
while IFS='|' read -r form reason <&3; do
    run_installer /S "$form"
    expect "exit status with $form" "$installer_status" "== 2"
    check "nothing installed with $form" test ! -e "$programs"
    check "no setting with $form" test -z "$(folder_setting "$machine_key")$(grades_setting "$machine_grades")"
    check "with $form the installer says: $reason" says "$reason"
done 3<<'FORMS'
/UCZNIOWIE=klasa3b|Folder uczniów /UCZNIOWIE=klasa3b nie jest pełną ścieżką.
/UCZNIOWIE=S:klasa3b|nie jest pełną ścieżką.
/UCZNIOWIE=\\serwer|nie jest pełną ścieżką.
/UCZNIOWIE klasa3b|nie jest pełną ścieżką.
/UCZNIOWIE|Po opcji /UCZNIOWIE brakuje folderu uczniów.
/UCZNIOWIE=|Po opcji /UCZNIOWIE brakuje folderu uczniów.
"/UCZNIOWIE="|Po opcji /UCZNIOWIE brakuje folderu uczniów.
/UCZNIOWIE /NoDesktopShortcut|Po opcji /UCZNIOWIE brakuje folderu uczniów.
/UCZNIOWIE:P:\klasa|Instalator nie rozumie opcji „/UCZNIOWIE:P:\klasa”.
/UCZNIOWIE=P:\a /UCZNIOWIE=P:\b|Opcja /UCZNIOWIE jest podana dwa razy
/OCENA=szkolna|Opcja /OCENA nie zna wartości „szkolna”. Ocenę opisową zamiast szkolnej daje /OCENA=opisowa.
/OCENA=tak|Opcja /OCENA nie zna wartości „tak”.
/OCENA|Po opcji /OCENA brakuje wartości.
/OCENA=|Po opcji /OCENA brakuje wartości.
/OCENA /NoDesktopShortcut|Po opcji /OCENA brakuje wartości.
/OCENA:opisowa|Instalator nie rozumie opcji „/OCENA:opisowa”.
/OCENA=opisowa /OCENA=opisowa|Opcja /OCENA jest podana dwa razy
/OCENA=opisowa /UCZNIOWIE=klasa3b|nie jest pełną ścieżką.
/UCZNIOWIE=P:\a /OCENA=opisowo|Opcja /OCENA nie zna wartości „opisowo”.
FORMS

# The forms deployment scripts write, from a batch file, whose line cmd hands on as it
# stands: the folder or the whole option in quotes, or the folder after a blank. Each names
# a folder of its own, so that a form the installer passes over leaves the one before.
# PowerShell (`& .\pisomir-2.0-setup.exe /S /AllUsers /UCZNIOWIE="\\serwer\pracownia\klasa 3a"`)
# takes the option for one argument without its quotes and, as it holds a blank, passes it
# in quotes whole, after the program's name in quotes: the second row's command line.
while IFS='|' read -r form folder <&3; do
    run_installer /S /AllUsers "$form"
    expect "exit status with $form" "$installer_status" "== 0"
    check "$form names $folder" test "$(folder_setting "$machine_key")" = "$folder"
done 3<<'FORMS'
"/UCZNIOWIE=\\serwer\pracownia\klasa3b"|\\serwer\pracownia\klasa3b
"/UCZNIOWIE=\\serwer\pracownia\klasa 3a"|\\serwer\pracownia\klasa 3a
/UCZNIOWIE P:\klasa|P:\klasa
/UCZNIOWIE "P:\klasa 2c\"|P:\klasa 2c
FORMS

# /OCENA=opisowa as a batch file and PowerShell pass it, or its value after a blank; an
# installation without it leaves the setting as it is.
while read -r form <&3; do
    wine reg delete "$machine_grades" /v Opisowa /f >/dev/null 2>&1 || true
    run_installer /S /AllUsers "$form"
    expect "exit status with $form" "$installer_status" "== 0"
    check "$form gives descriptive feedback" test "$(grades_setting "$machine_grades")" = tak
done 3<<'FORMS'
/OCENA=opisowa
"/OCENA=opisowa"
/OCENA "opisowa"
FORMS
run_installer /S /AllUsers
expect "exit status of an installation without /OCENA" "$installer_status" "== 0"
check "an installation without /OCENA leaves descriptive feedback" test "$(grades_setting "$machine_grades")" = tak

[ "$failures" -eq 0 ] || { cat "$work/lista.txt" >&2; exit 1; }

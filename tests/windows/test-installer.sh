#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh Wine prefix on a virtual screen:
# installed silently for all users, its files, the DLLs every program needs (without
# symbol tables), the shortcuts and the entry in the list of programs checked; the
# trainer started from its Start-menu shortcut, a word of the installed list read by
# OCR and answered with a click; a teacher's own lists prepared with pisomir-lista
# przygotuj and read the same way; the installer and the uninstaller run over the
# running trainer, which must fail and change nothing; installed again over a list a
# teacher changed in the installed Dane folder, which stays; then uninstalled
# silently, leaving no program file behind and the teacher's lists in place. Then the
# same for the current user alone, as a user without administrator rights installs
# it, without the desktop shortcut.
# Usage: test-installer.sh INSTALLER.exe
set -euo pipefail
installer=$(readlink -f "$1")
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/desktop/words.sh"
command -v tesseract >/dev/null || { echo "FAIL: tesseract is needed (scripts/install-deps.sh)" >&2; exit 1; }

# No host menu entries for the shortcuts, and no Mono or Gecko download offers. A home of
# its own: Wine links the prefix's desktop and documents to the home's, and the shortcuts
# go there.
mkdir -p "$work/home"
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
finish() {
    wineserver -k 2>/dev/null || true
    stop_all
}
trap finish EXIT

quietly() {
    "$@" >"$work/command.log" 2>&1 || { cat "$work/command.log" >&2; return 1; }
}

start_screen 1024x768
quietly wine wineboot --init
wineserver -w
drive=$WINEPREFIX/drive_c

check "the installer runs silently" quietly wine "$installer" /S
wineserver -w
programs="$drive/Program Files/Pisomir"
for file in pisomir.exe pisomir-start.exe pisomir-lista.exe odinstaluj.exe \
    Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll imageformats/qico.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    licencje/LGPL-3.txt licencje/GPL-3.txt licencje/Qt-copyright.txt \
    Dane/WyrazyU.Txt Dane/WyrazyH.Txt Dane/WyrazyRZ.Txt; do
    check "installed $file" test -s "$programs/$file"
done
# The programs and DLLs carry no symbol table: make-installer.sh strips them, and
# the installation with their symbols took more than twice the room (64 MB, not 28).
while IFS= read -r binary; do
    symbols=$(x86_64-w64-mingw32-objdump -t "$binary" | grep -c '^\[' || true)
    check "$(basename "$binary") carries no symbols" test "$symbols" -eq 0
done < <(find "$programs" -iname '*.exe' -o -iname '*.dll')
size_kb=$(du -sk "$programs" | cut -f1)
expect "installed size in KiB" "$size_kb" "< 32768"
# Every DLL a shipped program or library imports is shipped beside it or is Windows' own
# (api-ms-win-* name API sets, which the loader maps to system DLLs: no files of their own).
while IFS= read -r binary; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | grep -iv '^api-ms-win-'); do
        found=$(find "$programs" "$drive/windows/system32" -maxdepth 1 -iname "$dll" | head -n 1)
        check "$(basename "$binary") finds $dll" test -n "$found"
    done
done < <(find "$programs" -iname '*.exe' -o -iname '*.dll')

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pisomir'
wine reg query "$uninstall_key" /v UninstallString >"$work/registry.txt" 2>/dev/null || true
check "the uninstaller is in the list of programs" grep -q 'odinstaluj.exe' "$work/registry.txt"
menu_link=$(find "$drive" -path '*/Start Menu/Programs/Pisomir/Pisomir.lnk' | head -n 1)
check "the Start-menu shortcut" test -n "$menu_link"
check "the desktop shortcut" test -n "$(find "$drive/users" -path '*/Desktop/Pisomir.lnk' | head -n 1)"
# The shortcut's target (its link information, in 8-bit characters) is the launcher,
# started in its working folder (a wide string, after its length, which may read as a
# character), which holds Dane.
read_shortcut() {
    link_target=$(strings "$1" | grep -o '[A-Z]:\\.*\.exe$' | head -n 1 || true)
    link_folder=$(strings -e l "$1" | grep -o '[A-Z]:\\.*' | grep -m 1 -v '\.exe$' || true)
}
read_shortcut "$menu_link"
check "the shortcut starts the launcher" test "$link_target" = 'C:\Program Files\Pisomir\pisomir-start.exe'
check "the shortcut starts in the installed folder" test "$link_folder" = 'C:\Program Files\Pisomir'

# The trainer started as Explorer starts the shortcut: its target in its working
# folder. The window's process is not a child of this script: while Wine runs any
# program, its server runs.
start_from_menu() {
    wine start /d "$link_folder" "$link_target" >/dev/null 2>&1
    wineserver -w &
    program_pid=$!
    wait_for_main_window
    wait_for "the status line" 120 screen_shows bright $status "> 0.01"
    check "no error box" test "$(titled_windows | wc -l)" -eq 1
}
stop_trainer() {
    wineserver -k 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

shown_words "$programs/Dane/WyrazyU.Txt" | plain >"$work/shipped.words"
own_list >"$work/own-list.Txt"
shown_words "$work/own-list.Txt" | plain >"$work/own.words"

start_from_menu
expect "window width" "$WIDTH" "== 700"
expect "window height" "$HEIGHT" "== 500"
# As test-real-window.sh holds the Linux window to it: "Zaczynaj" drawn in bold.
expect "first text in bold, as on Linux" "$(measure inked $word)" "> 0.075"
expect_words_of shipped
answer_left
stop_trainer

# A teacher prepares the per-user folder and puts a list of their own in it.
check "pisomir-lista przygotuj" quietly wine "C:\\Program Files\\Pisomir\\pisomir-lista.exe" przygotuj
app_data=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")
own="$app_data/Pisomir/Dane"
check "przygotuj tells where the lists are" grep -qF 'AppData\Roaming\Pisomir\Dane' "$work/command.log"
for list in WyrazyU.Txt WyrazyH.Txt WyrazyRZ.Txt; do
    check "przygotuj copied $list" cmp -s "$programs/Dane/$list" "$own/$list"
done
rm "$own/WyrazyU.Txt"
cp "$work/own-list.Txt" "$own/WyrazyU.Txt"
start_from_menu
expect_words_of own

# Installing over the running trainer would leave the program and the DLLs it holds
# as they were and write the rest: the installer fails instead and changes nothing,
# and so does the uninstaller (run in place, so that its exit status is its own). A
# licence removed first shows whether anything was written; the files' change times
# whether any was written anew.
rm "$programs/licencje/GPL-3.txt"
installed_state() {
    find "$drive" -path '*Pisomir*' -type f -printf '%p %s %T@ %C@\n' | LC_ALL=C sort
}
installed_state >"$work/before.state"
exit_status() { "$@" >"$work/command.log" 2>&1 && echo 0 || echo $?; }
expect "exit status of the installer over the running trainer" "$(exit_status wine "$installer" /S)" "!= 0"
installed_state >"$work/after.state"
check "the installer over the running trainer changes no file" cmp -s "$work/before.state" "$work/after.state"
# NSIS takes the rest of the command line after _?= unquoted; Wine quotes an argument
# holding a space, so the folder is given in two.
expect "exit status of the uninstaller under the running trainer" \
    "$(exit_status wine "C:\\Program Files\\Pisomir\\odinstaluj.exe" /S '_?=C:\Program' 'Files\Pisomir')" "!= 0"
installed_state >"$work/after.state"
check "the uninstaller under the running trainer changes no file" cmp -s "$work/before.state" "$work/after.state"
check "the trainer still runs" test "$(titled_windows | wc -l)" -eq 1
stop_trainer
check "the installer runs silently once the trainer is closed" quietly wine "$installer" /S
wineserver -w
check "the installation is whole again" test -s "$programs/licencje/GPL-3.txt"

# A teacher who changed a list in the installed Dane folder keeps it through a
# reinstallation and the uninstaller; a list that is missing comes back, and an
# unchanged one is written anew.
cp "$work/own-list.Txt" "$programs/Dane/WyrazyU.Txt"
rm "$programs/Dane/WyrazyH.Txt"
unchanged_list_written=$(stat -c %Z "$programs/Dane/WyrazyRZ.Txt")
sleep 1
check "the installer runs over a teacher's list" quietly wine "$installer" /S
wineserver -w
check "the reinstallation keeps the teacher's list" cmp -s "$work/own-list.Txt" "$programs/Dane/WyrazyU.Txt"
check "the reinstallation restores a missing list" cmp -s "$own/WyrazyH.Txt" "$programs/Dane/WyrazyH.Txt"
check "the reinstallation writes an unchanged list anew" \
    test "$(stat -c %Z "$programs/Dane/WyrazyRZ.Txt")" != "$unchanged_list_written"
# The same over an installation that kept no record of its lists (as one made before the
# installer kept them): a list that holds what the installer brings is its own.
rm -f "$programs/zainstalowane-listy.ini"
unchanged_list_written=$(stat -c %Z "$programs/Dane/WyrazyRZ.Txt")
sleep 1
check "the installer runs over lists it has no record of" quietly wine "$installer" /S
wineserver -w
check "without a record the reinstallation keeps the teacher's list" \
    cmp -s "$work/own-list.Txt" "$programs/Dane/WyrazyU.Txt"
check "without a record the reinstallation writes an unchanged list anew" \
    test "$(stat -c %Z "$programs/Dane/WyrazyRZ.Txt")" != "$unchanged_list_written"

check "the uninstaller runs silently" quietly wine "C:\\Program Files\\Pisomir\\odinstaluj.exe" /S
wineserver -w
check "no program file is left, only the teacher's list" \
    test "$(cd "$programs" && find . -type f)" = ./Dane/WyrazyU.Txt
check "the uninstaller keeps the teacher's list" cmp -s "$work/own-list.Txt" "$programs/Dane/WyrazyU.Txt"
# The teacher takes it away.
rm -rf "$programs"
check "no shortcut is left" test -z "$(find "$drive" -name 'Pisomir.lnk')"
unregistered() { ! wine reg query "$uninstall_key" >/dev/null 2>&1; }
check "the entry in the list of programs is gone" unregistered
check "the teacher's lists stay" cmp -s "$work/own-list.Txt" "$own/WyrazyU.Txt"

# Without administrator rights the installer installs for the current user alone. Wine
# always grants them, so /CurrentUser asks for that mode.
check "the installer runs silently for the current user" quietly wine "$installer" /CurrentUser /S /NoDesktopShortcut
wineserver -w
user_programs=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/Programs/Pisomir
check "installed for the user in their own programs folder" test -s "$user_programs/pisomir.exe"
check "nothing installed for all users" test ! -e "$programs"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pisomir'
wine reg query "$user_key" /v UninstallString >"$work/registry.txt" 2>/dev/null || true
check "the uninstaller is in the user's list of programs" grep -q 'odinstaluj.exe' "$work/registry.txt"
menu_link=$(find "$drive/users" -path '*/Start Menu/Programs/Pisomir/Pisomir.lnk' | head -n 1)
check "the user's Start-menu shortcut" test -n "$menu_link"
# The user's Desktop may be Wine's link to a folder outside the prefix (the home folder).
user_desktop=$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' | tr -d '\r')")/Desktop
no_desktop_shortcut() {
    [ ! -e "$user_desktop/Pisomir.lnk" ] && [ -z "$(find "$drive/users" -path '*/Desktop/Pisomir.lnk')" ]
}
check "no desktop shortcut with /NoDesktopShortcut" no_desktop_shortcut
read_shortcut "$menu_link"
check "the user's shortcut starts the installed launcher" test "$(winepath -u "$link_target")" = "$user_programs/pisomir-start.exe"
check "the user's shortcut starts in the installed folder" test "$(winepath -u "$link_folder")" = "$user_programs"
# The teacher's lists prepared above are still there: the trainer reads them.
start_from_menu
expect_words_of own
stop_trainer
check "the user's uninstaller runs silently" quietly wine "$user_programs/odinstaluj.exe" /CurrentUser /S
wineserver -w
check "no program file of the user is left" test ! -e "$user_programs"
user_unregistered() { ! wine reg query "$user_key" >/dev/null 2>&1; }
check "the entry in the user's list of programs is gone" user_unregistered
check "the teacher's lists stay after the user's uninstaller" cmp -s "$work/own-list.Txt" "$own/WyrazyU.Txt"

[ "$failures" -eq 0 ]

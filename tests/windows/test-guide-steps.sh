#!/usr/bin/env bash
# The Windows steps of the teachers' guide, tried as a teacher follows them: the
# installer run as the lab's section writes it (its children's folder on a server's
# share), the Start-menu shortcut "Przygotuj własne listy wyrazów" opened as Windows
# opens it, and every other command of the guide's Windows sections typed into its
# console. The teacher's list must end up as the trainer's list, with its rule file;
# the class list as the children's folders on the share, listed, and the class page.
# Usage: test-guide-steps.sh INSTALLER.exe GUIDE.md
set -euo pipefail
export LC_ALL=C.UTF-8
installer=$(readlink -f "$1")
guide=$(readlink -f "$2")
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/desktop/words.sh"
. "$tests/windows/console.sh"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
new_prefix

# The commands of the sections, as the lines of their code blocks: the installer's, run
# where it was saved, and those typed into the shortcut's console.
awk '/^## / { inside = ($0 ~ /na Windows$/) } inside' "$guide" \
    | awk '/^ *```/ { block = !block; next } block { sub(/^ +/, ""); print }' >"$work/steps"
grep '^pisomir-2\.0-setup\.exe ' "$work/steps" >"$work/installing" || true
grep -v '^pisomir-2\.0-setup\.exe ' "$work/steps" >"$work/commands"
expect "installer commands in the guide's Windows steps" "$(grep -c . "$work/installing")" "== 1"
expect "commands in the guide's Windows steps" "$(grep -c . "$work/commands")" ">= 4"
check "the Windows steps name the folder by %APPDATA%" grep -q '%APPDATA%\\Pisomir\\Dane' "$work/commands"

# The lab's share, \\SERVER\SHARE of the guide's /UCZNIOWIE=, found by Wine under dosdevices/unc.
lab_folder=$(grep -o '/UCZNIOWIE=[^ ]*' "$work/installing" | cut -d= -f2-)
IFS='\' read -r _ _ server share lab_rest <<<"$lab_folder"
check "the guide's children's folder is on a server's share" test -n "$server" -a -n "$share" -a -n "$lab_rest"
mkdir -p "$work/share" "$WINEPREFIX/dosdevices/unc/$server"
ln -s "$work/share" "$WINEPREFIX/dosdevices/unc/$server/$share"
lab=$work/share/$(tr '\\' / <<<"$lab_rest")
# The installer where it was saved, its name as the guide writes it.
mkdir -p "$work/Pobrane"
cp "$installer" "$work/Pobrane/pisomir-2.0-setup.exe"
install=$(printf '%s\n' '@echo off' "cd /d \"$(winepath -w "$work/Pobrane")\"" "$(cat "$work/installing")" 'exit /b %ERRORLEVEL%' \
    | batch install.cmd)
installed() { wine cmd /c "$install" >"$work/install.log" 2>&1; }
check "the guide's installer command" installed
wineserver -w
# The target the guide gives a child's shortcut.
target=$(grep -o '"C:\\[^"]*pisomir-start\.exe" --uczen' "$guide" | head -n 1 | cut -d'"' -f2)
check "the guide's child's shortcut starts the installed launcher" test -f "$(winepath -u "$target")"

# The teacher's list, saved from Notepad in Documents.
documents=$(wine_folder USERPROFILE)/Documents
mkdir -p "$documents"
printf 'g[ó]ra\r\nk[u]ra\r\nb[u]ty\r\nst[ó]ł\r\nr[ó]ża\r\nd[u]ży\r\n' >"$documents/moja-lista.txt"
# The class list, saved from Notepad as "ANSI".
printf 'Ala\r\nŁucja Żak\r\n' | iconv -f UTF-8 -t WINDOWS-1250 >"$documents/klasa.txt"

shortcut=$(find "$WINEPREFIX/drive_c" -name 'Przygotuj własne listy wyrazów.lnk' | head -n 1)
check "the shortcut is in the Start menu" test -n "$shortcut"
# The shortcut as Windows starts it: cmd.exe with the shortcut's arguments, in its
# working folder (wide strings in the link, each after its length, which may read as
# a character: the folder, the arguments, the icon).
arguments=$(strings -e l "$shortcut" | grep -o -m 1 '/k .*' || true)
folder=$(strings -e l "$shortcut" | grep -o '[A-Z]:\\.*' | grep -m 1 -v '\.exe$' || true)
console=$(printf '%s\n' '@echo off' "cd /d \"$folder\"" "C:\\windows\\system32\\cmd.exe $arguments" | batch console.cmd)
while IFS= read -r command; do
    printf '%s\r\necho status=%%ERRORLEVEL%%\r\n' "$command"
done <"$work/commands" >"$work/typed"
printf 'exit\r\n' >>"$work/typed"
wine cmd /c "$console" <"$work/typed" 2>&1 | tr -d '\r' >"$work/console.txt"

check "the shortcut prepares the folder in AppData" grep -q 'Listy wyrazów trenera są w folderze .*AppData\\Roaming\\Pisomir\\Dane' \
    "$work/console.txt"
expect "guide commands that succeeded" "$(grep -c '\(^\|>\)status=0$' "$work/console.txt")" "== $(grep -c . "$work/commands")"
own=$(wine_folder APPDATA)/Pisomir/Dane
printf '%s\n' g_ra k_ra b_ty st_ł r_ża d_ży >"$work/expected.words"
check "the trainer's list holds the teacher's words" cmp -s "$work/expected.words" <(shown_words "$own/WyrazyU.Txt" | head -n 6)
check "zasady gave the new word a line" grep -q '^\(# \)\?duży\*' <(iconv -f WINDOWS-1250 -t UTF-8 "$own/ZasadyU.Txt")
check "zasady kept the rule file as it was" test -s "$own/ZasadyU.Txt.kopia"
for child in Ala 'Łucja Żak'; do
    check "the class list made $child's folder on the share" test -d "$lab/$child"
done
check "uczniowie lists the class on the share" grep -qF "Uczniowie w $lab_folder (2):" "$work/console.txt"
page=$(find -H "$documents" -maxdepth 1 -name '*.html' | head -n 1)
check "raport wrote the class page in Documents" test -s "$page"
check "the class page names Łucja Żak" grep -q 'Łucja Żak' "$page"

[ "$failures" -eq 0 ] || { cat "$work/commands" "$work/console.txt" >&2; exit 1; }

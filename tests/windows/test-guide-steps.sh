#!/usr/bin/env bash
# The Windows steps of the teachers' guide, tried as a teacher follows them: the
# installer run, the Start-menu shortcut "Przygotuj własne listy wyrazów" opened as
# Windows opens it, and every command of the guide's Windows section typed into its
# console. The teacher's list must end up as the trainer's list, with its rule file.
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
wine "$installer" /S
wineserver -w

# The commands of the section, as the lines of its code blocks.
awk '/^## / { inside = ($0 ~ /na Windows$/) } inside' "$guide" \
    | awk '/^ *```/ { block = !block; next } block { sub(/^ +/, ""); print }' >"$work/commands"
expect "commands in the guide's Windows steps" "$(grep -c . "$work/commands")" ">= 4"
check "the Windows steps name the folder by %APPDATA%" grep -q '%APPDATA%\\Pisomir\\Dane' "$work/commands"

# The teacher's list, saved from Notepad in Documents.
documents=$(wine_folder USERPROFILE)/Documents
mkdir -p "$documents"
printf 'g[ó]ra\r\nk[u]ra\r\nb[u]ty\r\nst[ó]ł\r\nr[ó]ża\r\nd[u]ży\r\n' >"$documents/moja-lista.txt"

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

[ "$failures" -eq 0 ] || { cat "$work/commands" "$work/console.txt" >&2; exit 1; }

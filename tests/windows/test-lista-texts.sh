#!/usr/bin/env bash
# What pisomir-lista says on Windows, held to a table of what is Linux's: its help and
# its messages for each command, run in an installation laid out as the installer lays
# it out and outside one. Paths are shown with back slashes.
# Usage: test-lista-texts.sh PISOMIR-LISTA.exe SHIPPED-DANE-FOLDER
set -euo pipefail
trap 'echo "FAIL: line $LINENO ended the test: $BASH_COMMAND" >&2' ERR
export LC_ALL=C.UTF-8
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/windows/console.sh"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
new_prefix

install_lista "$1" "$2"
lista='C:\Program Files\Pisomir\pisomir-lista.exe'
mkdir -p "$work/elsewhere"
cp "$1" "$work/elsewhere/pisomir-lista.exe"
printf 'g[ó]ra\nk[u]ra\nb[u]ty\nst[ó]ł\n' >"$HOME/moja lista.txt"
mine=$(winepath -w "$HOME/moja lista.txt")
own='%APPDATA%\Pisomir\Dane'

# Each case: a name and a cmd line; what it writes to both streams is kept.
cases=(
    "help|\"$lista\" --help"
    "wrong command|\"$lista\" popraw"
    "przygotuj outside an installation|\"$(winepath -w "$work/elsewhere/pisomir-lista.exe")\" przygotuj"
    "przygotuj|\"$lista\" przygotuj"
    "przygotuj again|\"$lista\" przygotuj"
    "powtorka without a notebook|\"$lista\" powtorka"
    "napraw over a list|\"$lista\" napraw \"$mine\" \"$own\\WyrazyU.Txt\""
    "napraw|\"$lista\" napraw \"$mine\" \"$own\\Moje\\WyrazyU.Txt\""
    "zasady|\"$lista\" zasady \"$own\\WyrazyU.Txt\""
    "zasady again|\"$lista\" zasady \"$own\\WyrazyU.Txt\""
    "sprawdz|\"$lista\" sprawdz \"$own\\WyrazyU.Txt\""
    "sprawdz without its file|\"$lista\" sprawdz \"$own\\WyrazyX.Txt\""
    "sprawdz with a missing dictionary|\"$lista\" --slownik C:\\nie-ma\\polish sprawdz \"$own\\WyrazyH.Txt\""
    "uczniowie dodaj|\"$lista\" uczniowie dodaj \"Ala Nowak\""
    "dostosuj|\"$lista\" uczniowie dostosuj \"Ala Nowak\" --czas 1,5 --kolor"
    "dostosuj refused|\"$lista\" uczniowie dostosuj \"Ala Nowak\" --czas 3"
    "uczniowie|\"$lista\" uczniowie"
)
mkdir -p "$(wine_folder APPDATA)/Pisomir/Dane/Moje"

# What is Linux's and must not be said on Windows: its folders, its packages and its
# build, its name, and paths with forward slashes (any slash but those of the letter
# pairs ó/u, h/ch, ż/rz).
linux_words=('~/' '\.local' '/usr/' 'share/' 'cmake' 'pakiet' 'Linuks' 'XDG')
n=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    n=$((n + 1))
    script=$(printf '%s\n' '@echo off' "${entry#*|}" | batch "case$n.cmd")
    wine cmd /c "$script" 2>&1 | tr -d '\r' >"$work/case$n.txt" || true
    check "$name says something" test -s "$work/case$n.txt"
    for word in "${linux_words[@]}"; do
        check "$name does not say $word" lacks "$word" "$work/case$n.txt"
    done
    check "$name shows no path with a forward slash" lacks_pattern '(?<![óhż])/(?!(u|ch|rz)\b)' "$work/case$n.txt"
done
outcome() { cat "$work/case$1.txt"; }
check "the help names the notebook in %APPDATA%" grep -qF '%APPDATA%\Pisomir\Powtorka.Txt' <(outcome 1)
check "the help names the folder of own lists" grep -qF '(%APPDATA%\Pisomir\Dane)' <(outcome 1)
check "outside an installation przygotuj says how to install" grep -q 'instalatorem' <(outcome 3)
check "przygotuj shows the installed folder with back slashes" grep -qF 'C:\Program Files\Pisomir\Dane' <(outcome 4)
check "przygotuj shows the user's folder with back slashes" grep -qF 'AppData\Roaming\Pisomir\Dane' <(outcome 4)
check "napraw shows the file it wrote with back slashes" grep -qF 'Pisomir\Dane\Moje\WyrazyU.Txt' <(outcome 8)
check "zasady names the rule file beside the list" grep -qF 'Pisomir\Dane\ZasadyU.Txt' <(outcome 9)
check "dostosuj says what is in force" grep -qF 'Uczeń Ala Nowak ma teraz dostosowania: więcej czasu ×1,5, kolor liter' <(outcome 15)
check "dostosuj names the child's file with back slashes" grep -qF 'Pisomir\Uczniowie\Ala Nowak\Dostosowania.Txt' <(outcome 15)
check "a refused dostosuj changes nothing" grep -qF 'Nic nie zmieniłem.' <(outcome 16)
check "the listing shows the accommodations" grep -qF 'dostosowania: więcej czasu ×1,5, kolor liter' <(outcome 17)

if [ "$failures" -ne 0 ]; then
    for i in $(seq "$n"); do echo "--- case $i"; outcome "$i"; done >&2
    exit 1
fi

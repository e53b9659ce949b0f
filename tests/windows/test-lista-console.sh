#!/usr/bin/env bash
# pisomir-lista in a Windows console set to the Polish code page 852, as the
# Start-menu shortcut opens it on a Polish Windows: what the terminal shows has every
# Polish letter whole. Into a file its text stays UTF-8.
# Usage: test-lista-console.sh PISOMIR-LISTA.exe SHIPPED-DANE-FOLDER
set -euo pipefail
export LC_ALL=C.UTF-8
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/windows/console.sh"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
new_prefix

install_lista "$1" "$2"

help=$(printf '%s\n' '@echo off' 'chcp 852 >nul' '"C:\Program Files\Pisomir\pisomir-lista.exe" --help' | batch help.cmd)
on_terminal wine cmd /c "$help" >"$work/help.txt"
garbled='[ÅÃÄ┼├─]'
check "the help at code page 852 starts with Użycie" grep -q '^Użycie:' "$work/help.txt"
check "the help at code page 852 shows the letter pairs" grep -q 'ó/u, h/ch albo ż/rz' "$work/help.txt"
check "the help at code page 852 garbles no letter" lacks "$garbled" "$work/help.txt"

# Twice: the lists copied, then already there; the error stream too.
prepare=$(printf '%s\n' '@echo off' 'chcp 852 >nul' '"C:\Program Files\Pisomir\pisomir-lista.exe" przygotuj' \
    '"C:\Program Files\Pisomir\pisomir-lista.exe" przygotuj' \
    '"C:\Program Files\Pisomir\pisomir-lista.exe" sprawdz C:\nie-ma\WyrazyU.Txt' | batch prepare.cmd)
on_terminal wine cmd /c "$prepare" >"$work/prepare.txt"
check "przygotuj at code page 852 says where the lists are" grep -q 'Listy wyrazów trenera są w folderze' "$work/prepare.txt"
check "przygotuj at code page 852 says a list was there" grep -q 'WyrazyU.Txt: już była, zostawiam ją bez zmian' "$work/prepare.txt"
check "an error at code page 852 is whole" grep -q 'Nie można odczytać pliku C:\\nie-ma\\WyrazyU.Txt' "$work/prepare.txt"
check "przygotuj at code page 852 garbles no letter" lacks "$garbled" "$work/prepare.txt"

# A script that keeps the text in a file gets UTF-8, at any code page.
wine cmd /c "$help" >"$work/help-file.txt" 2>&1
check "the help into a file is UTF-8" grep -q '^Użycie:' <(tr -d '\r' <"$work/help-file.txt")
check "the help into a file is valid UTF-8" iconv -f UTF-8 -t UTF-8 -o /dev/null "$work/help-file.txt"
# (The last command of the script fails on purpose: a missing list.)
{ wine cmd /c "$prepare" 2>&1 || true; } | tr -d '\r' >"$work/prepare-pipe.txt"
check "przygotuj into a pipe is UTF-8" grep -q 'już była, zostawiam ją bez zmian' "$work/prepare-pipe.txt"

[ "$failures" -eq 0 ] || { cat "$work/help.txt" "$work/prepare.txt" >&2; exit 1; }

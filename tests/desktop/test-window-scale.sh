#!/usr/bin/env bash
# The real program on a virtual 1920×1080 screen: the window is drawn half as large
# again (1050×750), centred, and its hotspots lie under their scaled pictures.
# Usage: test-window-scale.sh PROGRAM WORD-LIST-FOLDER
set -euo pipefail
program=$(readlink -f "$1")
lists=$2
work=$(mktemp -d)
. "$(dirname "$0")/screen.sh"
trap stop_all EXIT

# The skin's places of screen.sh, half as large again.
status=925x25+24+723
left_button=85x45+399+305
next_hotspot="495 404"

start_program 1920x1080
expect "window width" "$WIDTH" "== 1050"
expect "window height" "$HEIGHT" "== 750"
expect "window left, centred" "$X" "== (1920 - 1050) / 2"
expect "window top, centred" "$Y" "== (1080 - 750) / 2"

wait_for "the status line" 60 screen_shows bright $status "> 0.01"
expect "black status strip" "$(measure dark $status)" "> 0.8"
# A click on the scaled next-word hotspot opens a word: the buttons under it light up.
open_word

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The real program in an X11 window on a virtual 1024×768 screen: the window's
# size and place, then a word opened and answered by mouse clicks at the
# hotspots' places on the screen, with what the screen shows after each step.
# Usage: test-real-window.sh PROGRAM WORD-LIST-FOLDER
set -euo pipefail
program=$(readlink -f "$1")
lists=$2
work=$(mktemp -d)
. "$(dirname "$0")/screen.sh"
trap stop_all EXIT

# More rectangles of the main window (size+left+top).
background=100x100+50+100
right_button=57x30+346+203
next_button=182x25+240+256
verdict=278x25+195+351

start_program 1024x768
expect "window width" "$WIDTH" "== 700"
expect "window height" "$HEIGHT" "== 500"
expect "window left, centred" "$X" "== (1024 - 700) / 2"
expect "window top, centred" "$Y" "== (768 - 500) / 2"

# The status line is the last thing the start-up writes.
wait_for "the status line" 60 screen_shows bright $status "> 0.01"
expect "black status strip" "$(measure dark $status)" "> 0.8"
expect "background picture" "$(measure saturation $background)" "> 0.05"
expect "idle look: grey answer buttons" "$(measure saturation $left_button)" "< 0.08"
expect "idle look: coloured next-word button" "$(measure saturation $next_button)" "> 0.2"
# "Zaczynaj" in bold: the Windows build's test holds its window to the same figure.
expect "first text in bold" "$(measure inked $word)" "> 0.075"
first_word=$(measure signature $word)

open_word
expect "active look: coloured right button" "$(measure saturation $right_button)" "> 0.2"
expect "active look: grey next-word button" "$(measure saturation $next_button)" "< 0.08"
check "a word with a gap replaces the first text" test "$(measure signature $word)" != "$first_word"
question=$(measure signature $verdict)

answer_left
expect "idle look: coloured next-word button" "$(measure saturation $next_button)" "> 0.2"
expect "verdict drawn in black" "$(measure dark $verdict)" "> 0.005"
check "the verdict replaces the question's text" test "$(measure signature $verdict)" != "$question"

[ "$failures" -eq 0 ]

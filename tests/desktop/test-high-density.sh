#!/usr/bin/env bash
# The real program at twice the pixel density (QT_SCALE_FACTOR=2) on a virtual
# 2048×1536 screen: the whole window doubles and stays centred, the texts are
# drawn, and the pictures are scaled up smoothly rather than in 2×2 blocks.
# Usage: test-high-density.sh PROGRAM WORD-LIST-FOLDER
set -euo pipefail
program=$(readlink -f "$1")
lists=$2
work=$(mktemp -d)
. "$(dirname "$0")/screen.sh"
trap stop_all EXIT

# The doubled window's rectangles in screen pixels (size+left+top).
status=1234x34+32+964
banner=620x100+430+80

start_program 2048x1536 QT_SCALE_FACTOR=2
expect "window width" "$WIDTH" "== 1400"
expect "window height" "$HEIGHT" "== 1000"
expect "window left, centred" "$X" "== (2048 - 1400) / 2"
expect "window top, centred" "$Y" "== (1536 - 1000) / 2"

wait_for "the status line" 60 screen_shows bright $status "> 0.01"
expect "black status strip" "$(measure dark $status)" "> 0.8"

# A picture doubled pixel by pixel into 2×2 blocks shows no detail finer than
# the blocks; a smoothly scaled one does.
expect "banner scaled smoothly" "$(measure unblocky $banner)" "> 0.05"

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The windows look the same under Windows' dark mode (AppsUseLightTheme=0) as under its
# light one: in a new Wine prefix of its own on a virtual screen, the main window's answer
# buttons' frame drawn on Windows' own platform once with each setting, compared pixel for
# pixel. Qt reads the setting when the program starts, so each is a run of its own.
# Usage: test-dark-desktop.sh GRAB-ANSWER-FRAME.exe
set -euo pipefail
export LC_ALL=C.UTF-8
grab=$(readlink -f "$1")
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/windows/console.sh"
new_prefix_on_screen
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

# The frame as frame-SETTING.png with AppsUseLightTheme=SETTING (1 light, 0 dark); sets
# desktop to how Qt took the desktop ("jasny" or "ciemny").
draw_frame() {
    wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    desktop=$(wine "$grab" "Z:$work/frame-$1.png" 2>>"$work/grab.log" | tr -d '\r')
}
draw_frame 1
check "Qt takes AppsUseLightTheme=1 for a light desktop" test "$desktop" = jasny
draw_frame 0
check "Qt takes AppsUseLightTheme=0 for a dark desktop" test "$desktop" = ciemny
check "the frame is drawn with each setting" test -s "$work/frame-1.png" -a -s "$work/frame-0.png"
differing=$(compare -metric AE "$work/frame-1.png" "$work/frame-0.png" null: 2>&1 || true)
expect "pixels of the answer buttons' frame unlike a light desktop's" "$differing" "== 0"

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, installed on this
# machine with apt, its launcher, metadata, checker and manual page validated,
# and the installed program started from the launcher's Exec line on a virtual
# screen, from a folder without word lists: once for a user without lists of
# their own, showing a word of the installed lists, and once for a teacher who
# prepared the per-user folder with pisomir-lista and put a list there, showing
# a word of that list. The words are read from the screen by OCR. Needs root;
# removes the package again if it was not installed before.
# Usage: test-package.sh BUILD-FOLDER
set -euo pipefail
build=$(readlink -f "$1")
work=$(mktemp -d)
. "$(dirname "$0")/screen.sh"
. "$(dirname "$0")/words.sh"
command -v tesseract >/dev/null || { echo "FAIL: tesseract is needed (scripts/install-deps.sh)" >&2; exit 1; }

app_id=pl.pisomir.Pisomir
launcher=/usr/share/applications/$app_id.desktop
shipped=/usr/share/pisomir/Dane

installed_before=no
dpkg-query -W -f='${Status}' pisomir 2>/dev/null | grep -q "install ok installed" && installed_before=yes
finish() {
    stop_all
    if [ "$installed_before" = no ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q pisomir >/dev/null 2>&1 || true
    fi
}
trap finish EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; exit 1; }
package=$(echo "$work"/package/pisomir_*.deb)
depends=$(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/(.*//; s/ //g')
check "the package depends on fonts-liberation2" grep -qx fonts-liberation2 <<<"$depends"
check "the package depends on libsdl2-2.0-0" grep -qx libsdl2-2.0-0 <<<"$depends"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$package" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }

# Every library the program loads comes from a package it depends on.
for library in $(readelf -d /usr/bin/pisomir | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    owners=$(dpkg -S "*/$library" | cut -d: -f1 | sort -u)
    check "a dependency provides $library" grep -qxF -f <(echo "$owners") <<<"$depends"
done
check "the launcher is valid" desktop-file-validate "$launcher"
check "the AppStream metadata is valid" appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
for size in 32 64 128 256; do
    check "the icon at ${size}×$size" test -s "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done

# Runs a command with its output kept aside, shown only when it fails.
quietly() {
    "$@" >"$work/command.log" 2>&1 || { cat "$work/command.log" >&2; return 1; }
}

# The checker on a user's PATH, with its manual page.
user_path=/usr/bin:/bin
check "pisomir-lista is on the PATH" test "$(env PATH=$user_path sh -c 'command -v pisomir-lista')" = /usr/bin/pisomir-lista
for list in WyrazyU.Txt WyrazyH.Txt WyrazyRZ.Txt; do
    check "the word list $list" test -s "$shipped/$list"
    check "pisomir-lista finds no problem in $list" quietly env PATH=$user_path pisomir-lista sprawdz "$shipped/$list"
done
# The rule files of the source lie beside the lists.
for rules in "$(dirname "$0")"/../../Dane/Zasady*.Txt; do
    [ -e "$rules" ] || continue
    check "the rule file ${rules##*/}" cmp -s "$rules" "$shipped/${rules##*/}"
done
# Read from the package itself: some systems leave manual pages out when installing.
dpkg-deb -x "$package" "$work/unpacked"
manual=$work/unpacked/usr/share/man/man1/pisomir-lista.1.gz
check "the manual page is compressed" quietly gzip -t "$manual"
LC_ALL=C.UTF-8 MANWIDTH=100 man -l "$manual" >"$work/man.txt" 2>"$work/man.log" || true
check "the manual page renders" grep -q "pisomir-lista przygotuj" "$work/man.txt"
check "the manual page renders without warnings" test ! -s "$work/man.log"

# Started the way a desktop starts it: the Exec line without field codes, with
# a plain environment, from a folder that holds no word lists.
exec_line=$(sed -n 's/^Exec=//p' "$launcher" | sed 's/ *%[fFuUick]//g')
mkdir "$work/elsewhere"
start_from_menu() {
    (cd "$work/elsewhere" && exec env -i PATH=$user_path HOME="$1" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" SDL_AUDIODRIVER=dummy sh -c "exec $exec_line") &
    program_pid=$!
    wait_for_main_window
    # The status line is written only after the word list has loaded.
    wait_for "the status line" 60 screen_shows bright $status "> 0.01"
    check "no error box" test "$(titled_windows | wc -l)" -eq 1
}

stop_trainer() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

shown_words "$shipped/WyrazyU.Txt" | plain >"$work/shipped.words"
own_list >"$work/own-list.Txt"
shown_words "$work/own-list.Txt" | plain >"$work/own.words"

start_screen 1024x768
mkdir "$work/home"
start_from_menu "$work/home"
expect "window width" "$WIDTH" "== 700"
expect "window height" "$HEIGHT" "== 500"
# Desktops find the launcher of an X11 window by its class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$launcher")
check "the window's class is the launcher's StartupWMClass" grep -qx "$window" <(xdotool search --class "^$wm_class\$")
expect_words_of shipped
stop_trainer

# A teacher with blanks in the home folder prepares the per-user folder and
# puts a list of their own in place of the shipped one.
teacher="$work/dom nauczycielki"
mkdir "$teacher"
own="$teacher/.local/share/pisomir/Dane"
check "pisomir-lista przygotuj" quietly env -i PATH=$user_path HOME="$teacher" pisomir-lista przygotuj
check "przygotuj tells where the lists are" grep -qF "$own" "$work/command.log"
for list in WyrazyU.Txt WyrazyH.Txt WyrazyRZ.Txt "$shipped"/Zasady*.Txt; do
    [ -e "$shipped/${list##*/}" ] || continue
    check "przygotuj copied ${list##*/}" cmp -s "$shipped/${list##*/}" "$own/${list##*/}"
done
rm "$own/WyrazyU.Txt"
cp "$work/own-list.Txt" "$own/WyrazyU.Txt"
start_from_menu "$teacher"
expect_words_of own
stop_trainer

[ "$failures" -eq 0 ]

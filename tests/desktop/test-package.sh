#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, installed on this
# machine with apt, its launcher and metadata validated, and the installed
# program started from the launcher's Exec line on a virtual screen, in a
# folder without word lists. Needs root; removes the package again if it was
# not installed before. Usage: test-package.sh BUILD-FOLDER
set -euo pipefail
build=$(readlink -f "$1")
work=$(mktemp -d)
. "$(dirname "$0")/screen.sh"

app_id=pl.pisomir.Pisomir
launcher=/usr/share/applications/$app_id.desktop
status=617x17+16+482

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
for list in WyrazyU.Txt WyrazyH.Txt WyrazyRZ.Txt; do
    check "the word list $list" test -s "/usr/share/pisomir/Dane/$list"
done

# Started the way a desktop starts it: the Exec line without field codes, with
# a plain environment, from a folder that holds no word lists.
exec_line=$(sed -n 's/^Exec=//p' "$launcher" | sed 's/ *%[fFuUick]//g')
mkdir "$work/elsewhere"
start_screen 1024x768
(cd "$work/elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" SDL_AUDIODRIVER=dummy sh -c "exec $exec_line") &
program_pid=$!
wait_for_main_window
expect "window width" "$WIDTH" "== 700"
expect "window height" "$HEIGHT" "== 500"
# The status line is written only after the word list has loaded.
wait_for "the status line" 10 screen_shows bright $status "> 0.01"
check "no error box" test "$(titled_windows | wc -l)" -eq 1
# Desktops find the launcher of an X11 window by its class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$launcher")
check "the window's class is the launcher's StartupWMClass" grep -qx "$window" <(xdotool search --class "^$wm_class\$")

[ "$failures" -eq 0 ]

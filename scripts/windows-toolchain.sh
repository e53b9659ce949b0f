#!/usr/bin/env bash
# Builds what the Windows build links against, from Debian's own source packages, with Debian's
# MinGW-w64: Qt (qtbase, shared) and libjpeg-turbo (static). Each is built once per machine into
# a folder of the cache named by its version and a hash of its options; later runs reuse it.
# Prints the two install prefixes, one a line: Qt first, then libjpeg-turbo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${PISOMIR_WINDOWS_CACHE:-/var/cache/pisomir-windows}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

log() { echo "windows-toolchain: $*" >&2; }

packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    cmake ninja-build dpkg-dev
    wine wine64 nsis
    qt6-base-dev qt6-base-dev-tools
    fonts-liberation2
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    log "installing Debian packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

# Source packages come from the archive the machine already uses: the same entries as deb-src.
source_entries() {
    local sources=/etc/apt/sources.list.d/pisomir-deb-src.sources
    [ -e "$sources" ] && return
    log "adding deb-src entries for the machine's own archive"
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        grep -q '^Types: *deb$' "$file" || continue
        grep -q '^Suites: *bookworm' "$file" || continue
        sed 's/^Types: *deb$/Types: deb-src/' "$file"
        echo
    done | "${sudo[@]}" tee "$sources.tmp" >/dev/null
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*bookworm.*\)$/deb-src \1/p' /etc/apt/sources.list | "${sudo[@]}" tee -a "$sources.tmp" >/dev/null
    fi
    "${sudo[@]}" mv "$sources.tmp" "$sources"
    "${sudo[@]}" apt-get update -q >&2
}

# Unpacks Debian's source of a package into $1/src and echoes nothing; run in an empty folder.
fetch_source() {
    local package=$1 into=$2
    source_entries
    mkdir -p "$into"
    (cd "$into" && apt-get source --download-only -q "$package" >&2 \
        && dpkg-source --no-check -x ./*.dsc src >&2)
}

options_hash() { echo "$*" | sha256sum | cut -c1-12; }

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/-.*//')
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
    -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    # Never loaded: the program draws in Fusion. (Direct2D stays: without it the Windows
    # platform plugin misses its DirectWrite font database at link time.)
    -DFEATURE_style_windowsvista=OFF
)
qt_prefix=$cache/qtbase-$qt_version-$(options_hash "${qt_options[*]}" "$(cat "$toolchain")")
if [ ! -e "$qt_prefix/.complete" ]; then
    log "building Qt $qt_version for Windows into $qt_prefix (once per machine, 25-35 minutes)"
    work=$(mktemp -d "${TMPDIR:-/tmp}/pisomir-qt.XXXXXX")
    fetch_source qt6-base "$work"
    rm -rf "$qt_prefix"
    cmake -G Ninja -S "$work/src" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >&2
    cmake --build "$work/build" -j "$jobs" >&2
    cmake --install "$work/build" >&2
    touch "$qt_prefix/.complete"
    rm -rf "$work"
fi

jpeg_version=$(apt-cache showsrc libjpeg-turbo 2>/dev/null | sed -n 's/^Version: //p' | head -1)
[ -n "$jpeg_version" ] || { source_entries; jpeg_version=$(apt-cache showsrc libjpeg-turbo | sed -n 's/^Version: //p' | head -1); }
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)
# Without the epoch ("1:"): a colon in an include path breaks make's dependency files.
jpeg_upstream=${jpeg_version#*:}
jpeg_prefix=$cache/libjpeg-turbo-${jpeg_upstream%%-*}-$(options_hash "${jpeg_options[*]}" "$(cat "$toolchain")")
if [ ! -e "$jpeg_prefix/.complete" ]; then
    log "building libjpeg-turbo $jpeg_version for Windows into $jpeg_prefix"
    work=$(mktemp -d "${TMPDIR:-/tmp}/pisomir-jpeg.XXXXXX")
    fetch_source libjpeg-turbo "$work"
    rm -rf "$jpeg_prefix"
    cmake -G Ninja -S "$work/src" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${jpeg_options[@]}" >&2
    cmake --build "$work/build" -j "$jobs" >&2
    cmake --install "$work/build" >&2
    touch "$jpeg_prefix/.complete"
    rm -rf "$work"
fi

echo "$qt_prefix"
echo "$jpeg_prefix"

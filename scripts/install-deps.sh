#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the trainer need,
# printing what it installs; does nothing when all are present.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    libjpeg62-turbo-dev libsdl2-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth xdotool imagemagick chromium poppler-utils
    pulseaudio pulseaudio-utils
    dpkg-dev file desktop-file-utils appstream man-db tesseract-ocr tesseract-ocr-pol
    wpolish fuse3 libfuse3-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

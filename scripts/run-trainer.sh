#!/usr/bin/env bash
# Starts the trainer from the repository root, where it finds Dane/.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/pisomir}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<MSG
No display found. Start the trainer from a desktop session (GNOME, KDE, ...), or
without one under a virtual screen:
    xvfb-run -a -s '-screen 0 1024x768x24' make run
MSG
    exit 1
fi
exec "$program"

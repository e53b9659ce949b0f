#!/usr/bin/env bash
# Start-up of the Windows build under Wine: pisomir.exe against the floor,
# pisomir_floor.exe --label (a borderless 700 x 500 Qt window with one line of text,
# built the same way). Both sit in one folder installed as the installer lays it out
# and are started the same way, from that folder, each with the first-paint plugin
# (FirstPaintPlugin.cpp), which ends the process right after the first frame. Timed:
# from just before `wine` starts to the process's end, RUNS runs each, taken in turn;
# the peak working set comes from the plugin. Wine's own server runs throughout, as it
# does on a desktop where any Windows program has run.
# Writes bench/RESULTS-windows.md; exits 1 when pisomir takes more than 1.15 x the
# floor's time or 1.3 x its memory (p50).
# Usage: windows-startup.sh WINDOWS-BUILD [RUNS]
set -euo pipefail
build=$(readlink -f "$1")
runs=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

app=$work/Pisomir
cmake --install "$build" --prefix "$app" >/dev/null
cp "$build/bench/pisomir_floor.exe" "$app/"
mkdir -p "$app/generic"
cp "$build/bench/generic/firstpaint.dll" "$app/generic/"
mkdir -p "$WINEPREFIX"
wineserver -p # stays up between the runs, as on a desktop
wine wineboot --init >/dev/null 2>&1

# One start: prints the elapsed milliseconds and the peak working set in kB.
start() {
    local program=$1
    shift
    local report
    report=$(winepath -w "$work/report")
    rm -f "$work/report"
    local begin end
    begin=$(date +%s%N)
    (cd "$app" && wine "$program" "$@" -plugin "firstpaint:$report" >/dev/null 2>&1)
    end=$(date +%s%N)
    [ -s "$work/report" ] || { echo "no first frame from $program" >&2; exit 1; }
    echo "$(((end - begin) / 1000000)) $(tr -d '\r\n' <"$work/report")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start pisomir.exe >/dev/null # the first start of a prefix fills Wine's caches
start pisomir_floor.exe --label >/dev/null
: >"$work/pisomir" && : >"$work/floor"
for _ in $(seq "$runs"); do
    start pisomir.exe >>"$work/pisomir"
    start pisomir_floor.exe --label >>"$work/floor"
done

pisomir_ms=$(cut -d' ' -f1 "$work/pisomir" | median)
floor_ms=$(cut -d' ' -f1 "$work/floor" | median)
pisomir_kb=$(cut -d' ' -f2 "$work/pisomir" | median)
floor_kb=$(cut -d' ' -f2 "$work/floor" | median)
time_ratio=$(awk "BEGIN { printf \"%.2f\", $pisomir_ms / $floor_ms }")
memory_ratio=$(awk "BEGIN { printf \"%.2f\", $pisomir_kb / $floor_kb }")
time_met=$(awk "BEGIN { print ($time_ratio <= 1.15) ? \"yes\" : \"no\" }")
memory_met=$(awk "BEGIN { print ($memory_ratio <= 1.3) ? \"yes\" : \"no\" }")

cat >"$root/bench/RESULTS-windows.md" <<REPORT
# Windows start-up under Wine

Written by \`make bench-windows\` (\`bench/windows-startup.sh\`) on $(date -u +%Y-%m-%dT%H:%M:%S),
$(nproc) cores, $(wine --version), load average at start $(cut -d' ' -f1-3 /proc/loadavg).
From just before \`wine\` starts the program to the end of its process, which the first-paint
plugin ends right after the first frame of the first window was painted and synced with the
window system (Xvfb); p50 of $runs starts each, taken in turn. Memory is the peak working set.

| | pisomir.exe | floor (one label) | ratio | target | met |
|---|---|---|---|---|---|
| start-up, ms | $pisomir_ms | $floor_ms | $time_ratio | ≤ 1.15 | $time_met |
| peak memory, kB | $pisomir_kb | $floor_kb | $memory_ratio | ≤ 1.3 | $memory_met |
REPORT
cat "$root/bench/RESULTS-windows.md"
[ "$time_met" = yes ] && [ "$memory_met" = yes ]

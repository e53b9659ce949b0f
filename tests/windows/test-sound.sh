#!/usr/bin/env bash
# The cues of the Windows build as Wine plays them (its PulseAudio driver) into a
# private PulseAudio server that plays into nothing, recorded from the sink's
# monitor: a cue alone is heard whole, from its first to its last sounding sample;
# a cue asked while another plays cuts it, so that what is heard ends with the
# second cue, long before the first would have ended. WINEPREFIX names a prefix
# that exists.
# Usage: test-sound.sh PLAY-CUES.exe SOUNDS-FOLDER
set -euo pipefail
player=$(readlink -f "$1")
sounds=$2
work=$(mktemp -d)
# A cue heard shorter than it is was cut; one heard a little longer stalled for a moment
# on a busy machine (the server fills the gap with silence), which the ear forgives.
early_ms=120
late_ms=400
threshold=1500 # of 32768: above the noise of resampling, below every cue's body

finish() {
    [ -n "${recorder:-}" ] && kill "$recorder" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

export HOME=$work XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work PULSE_SERVER=unix:$work/socket
pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
    --high-priority=no --disable-shm=yes --log-target=stderr \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/socket" \
    --load="module-null-sink sink_name=cues rate=44100 channels=1 format=s16le" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do
    pactl list short sinks 2>/dev/null | grep -q cues && break
    sleep 0.1
done
pactl list short sinks | grep -q cues || { cat "$work/server.log"; echo "FAIL: no sound server" >&2; exit 1; }

# The samples of a WAVE file of this program (a 44-byte header, mono, 8-bit unsigned
# or 16-bit signed), one a line, on the scale of 16 bits.
wave_samples() {
    local bits
    bits=$(od -An -j34 -N2 -tu2 "$1" | tr -d ' ')
    if [ "$bits" -eq 8 ]; then
        od -An -v -j44 -tu1 -w1 "$1" | awk '{ print ($1 - 128) * 256 }'
    else
        od -An -v -j44 -td2 -w2 "$1"
    fi
}

# From samples one a line at a rate: the milliseconds from the first to the last
# sample above the threshold, or -1 when none is.
sounding_ms() {
    awk -v rate="$1" -v threshold=$threshold '
        { v = $1 < 0 ? -$1 : $1; if (v > threshold) { if (!first) first = NR; last = NR } }
        END { print first ? (last - first) * 1000 / rate : -1 }'
}

# Records while the player plays; prints the sounding milliseconds heard.
heard_ms() {
    parec --device=cues.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
        >"$work/heard.raw" &
    recorder=$!
    sleep 1
    wine "$player" "$@" || { echo "FAIL: the player ended with $?" >&2; exit 1; }
    sleep 0.5
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    recorder=
    od -An -v -td2 -w2 "$work/heard.raw" | sounding_ms 44100
}

failures=0
expect_ms() {
    if awk "BEGIN { d = $2 - $3; exit !(d <= $late_ms && d >= -$early_ms) }"; then
        echo "ok: $1 ($2 ms, expected $3 ms)"
    else
        echo "FAIL: $1 ($2 ms, expected $3 ms, from $early_ms ms less to $late_ms ms more)" >&2
        failures=$((failures + 1))
    fi
}

rate() { od -An -j24 -N4 -tu4 "$1" | tr -d ' '; }
brawa=$sounds/brawa1.wav
szosa=$sounds/szosa2.wav
brawa_ms=$(wave_samples "$brawa" | sounding_ms "$(rate "$brawa")")
szosa_ms=$(wave_samples "$szosa" | sounding_ms "$(rate "$szosa")")
# Where szosa2's sound ends, counted from its first sample.
szosa_end_ms=$(wave_samples "$szosa" | awk -v rate="$(rate "$szosa")" -v threshold=$threshold '
    { v = $1 < 0 ? -$1 : $1; if (v > threshold) last = NR } END { print last * 1000 / rate }')
brawa_start_ms=$(wave_samples "$brawa" | awk -v rate="$(rate "$brawa")" -v threshold=$threshold '
    { v = $1 < 0 ? -$1 : $1; if (v > threshold && !first) first = NR } END { print first * 1000 / rate }')

expect_ms "brawa1 alone is heard whole" "$(heard_ms brawa1 3500)" "$brawa_ms"
expect_ms "szosa2 alone is heard whole" "$(heard_ms szosa2 2000)" "$szosa_ms"
# brawa1 lasts far longer than half a second and szosa2 together, late allowance included.
cut_ms=$(awk "BEGIN { print 500 - $brawa_start_ms + $szosa_end_ms }")
awk "BEGIN { exit !($cut_ms + $late_ms < $brawa_ms - $early_ms) }" ||
    { echo "FAIL: brawa1 too short to tell whether it was cut" >&2; exit 1; }
expect_ms "szosa2 500 ms into brawa1 cuts it" "$(heard_ms brawa1 500 szosa2 3000)" "$cut_ms"

[ "$failures" -eq 0 ]

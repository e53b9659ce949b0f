#!/usr/bin/env bash
# The cues of the Windows build as Wine plays them (its PulseAudio driver) into a
# private PulseAudio server that plays into nothing, recorded from the sink's
# monitor: a cue alone is heard whole, from its first to its last sounding sample;
# a cue asked while another plays cuts it, so that what is heard ends with the
# second cue, long before the first would have ended. Wine may start the first cue of
# a process late: every wait here is for what the recording holds, never for a time.
# WINEPREFIX names a prefix that exists.
# Usage: test-sound.sh PLAY-CUES.exe SOUNDS-FOLDER
set -euo pipefail
player=$(readlink -f "$1")
sounds=$2
work=$(mktemp -d)
# A cue heard shorter than it is was cut. Wine now and then starts the first cue of a
# process up to 130 ms into it (seen with szosa2, never with a later cue), which no child
# notices; a cue cut by the next one or by closing the sound loses far more.
early_ms=200
threshold=1500 # of 32768: a cue is playing

finish() {
    [ -n "${player_pid:-}" ] && kill "$player_pid" 2>/dev/null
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

# The recording so far: the first and the last sample above the threshold, the number
# of samples, and how many are above the threshold; -1 -1 N 0 when nothing sounded yet.
recorded() {
    od -An -v -td2 -w2 "$work/heard.raw" | awk -v threshold=$threshold '
        { v = $1 < 0 ? -$1 : $1; if (v > threshold) { if (!first) first = NR; last = NR; sounding++ } }
        END { print (first ? first : -1), (first ? last : -1), NR, sounding + 0 }'
}

# Waits until the recording holds sound that started after sample $1 and then at least
# $2 ms of quiet: the cue has been played, however late Wine started it. Gives up after
# two minutes of recording.
wait_for_cue_heard() {
    local after=$1 quiet=$(($2 * 44100 / 1000)) first last total
    for _ in $(seq 1200); do
        read -r first last total _ < <(recorded)
        [ "$last" -gt "$after" ] && [ $((total - last)) -ge "$quiet" ] && return 0
        sleep 0.1
    done
    echo "FAIL: no cue heard within two minutes" >&2
    exit 1
}

# Waits until the recording holds any sound.
wait_for_sound() {
    local first last total
    for _ in $(seq 1200); do
        read -r first last total _ < <(recorded)
        [ "$first" -ge 0 ] && return 0
        sleep 0.1
    done
    echo "FAIL: no sound within two minutes" >&2
    exit 1
}

start_recording() {
    rm -f "$work"/step-*
    parec --device=cues.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
        >"$work/heard.raw" &
    recorder=$!
    sleep 1
}

# Ends the player's wait at its step @FILE.
next_step() { touch "$work/step-$1"; }

finish_recording() {
    local status=0
    wait "$player_pid" || status=$?
    player_pid=
    [ "$status" -eq 0 ] || { echo "FAIL: the player ended with $status" >&2; exit 1; }
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    recorder=
}

ms() { awk "BEGIN { print $1 * 1000 / 44100 }"; }

failures=0

rate() { od -An -j24 -N4 -tu4 "$1" | tr -d ' '; }

# Samples one a line, at rate $1: the milliseconds from the start to the first and to the
# last sample above a fiftieth of the level $2 (the file's loudest sample when empty), and
# the loudest sample. The cue's own level is the measure, never what the recording holds:
# a click, louder than the cue, would make the cue's quiet ends seem silent.
measure() {
    awk -v rate="$1" -v level="${2:-}" '
        { v = $1 < 0 ? -$1 : $1; a[NR] = v; if (v > peak) peak = v }
        END {
            if (level == "") level = peak
            for (i = 1; i <= NR; i++) if (a[i] > level / 50) { if (!f) f = i; l = i }
            printf "%.1f %.1f %d\n", f * 1000 / rate, l * 1000 / rate, peak
        }'
}
file_measure() { wave_samples "$1" | measure "$(rate "$1")"; }
heard_measure() { od -An -v -td2 -w2 "$work/heard.raw" | measure 44100 "$1"; }

check() {
    if awk "BEGIN { exit !($2) }"; then
        echo "ok: $1"
    else
        echo "FAIL: $1" >&2
        failures=$((failures + 1))
    fi
}

# A cue alone: the player keeps the sound open until the cue has been heard and a second
# of quiet followed it. Heard whole, it sounds at least as long as in its file; a busy
# machine may stretch it with gaps of silence, which the ear forgives. It is heard at its
# own level: no sample much louder than the file's loudest (a click; Wine once ended each
# 8-bit cue with 20 ms at the lowest value), none much quieter either.
for cue in brawa1 szosa2 werbel; do
    read -r start end file_peak < <(file_measure "$sounds/$cue.wav")
    expected=$(awk "BEGIN { print $end - $start }")
    start_recording
    wine "$player" "$cue" "@Z:$work/step-done" &
    player_pid=$!
    wait_for_cue_heard -1 1000
    next_step done
    finish_recording
    read -r first last peak < <(heard_measure "$file_peak")
    span=$(awk "BEGIN { print $last - $first }")
    check "$cue alone is heard whole ($span ms, the file $expected ms)" "$span >= $expected - $early_ms"
    check "$cue alone is heard at its level, without a click (loudest sample $peak, the file's $file_peak)" \
        "$peak <= 1.5 * $file_peak && $peak >= $file_peak / 2"
done

read -r brawa_start brawa_end brawa_peak < <(file_measure "$sounds/brawa1.wav")
read -r szosa_start szosa_end szosa_peak < <(file_measure "$sounds/szosa2.wav")
brawa_ms=$(awk "BEGIN { print $brawa_end - $brawa_start }")

# szosa2 asked as soon as brawa1 is heard stops it: the sound ends with szosa2 whole, long
# before brawa1 alone would have.
start_recording
wine "$player" brawa1 "@Z:$work/step-cut" szosa2 "@Z:$work/step-done" &
player_pid=$!
wait_for_sound
read -r _ _ cut_at _ < <(recorded)
next_step cut
wait_for_cue_heard "$cut_at" 3000
next_step done
finish_recording
read -r first last peak < <(heard_measure "$szosa_peak")
span=$(awk "BEGIN { print $last - $first }")
after_cut=$(awk "BEGIN { print $last - $cut_at * 1000 / 44100 }")
check "szosa2 cuts brawa1 ($span ms heard, brawa1 alone $brawa_ms ms)" "$span < $brawa_ms - 300"
check "the cut makes no click (loudest sample $peak, brawa1's $brawa_peak)" "$peak <= 1.5 * $brawa_peak"
check "szosa2 is heard whole after the cut (sound ended $after_cut ms after it was asked, szosa2 ends at $szosa_end ms)" \
    "$after_cut >= $szosa_end - $early_ms"

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# pisomir-start, the launcher's command: which folder it starts the trainer in.
# The script is copied into an installation's layout beside a stand-in trainer
# that records its working directory and arguments; each case sets up the
# per-user folder and the environment, then runs the script through a link, as
# from /usr/bin. Usage: test-start.sh PISOMIR-START DATA-FOLDER-FROM-BIN
set -euo pipefail
script=$(readlink -f "$1")
data_from_bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Blanks, a quote, a dollar sign and a byte that is not UTF-8 in every path.
odd=$(printf 'a b "c" $d \351')
prefix="$work/prefix $odd"
mkdir -p "$prefix/bin" "$prefix/bin/$data_from_bin/Dane"
shipped=$(cd "$prefix/bin/$data_from_bin" && pwd -P)
install -m 755 "$script" "$prefix/bin/pisomir-start"
cat >"$prefix/bin/pisomir" <<'STUB'
#!/bin/sh
pwd -P >"$RECORD"
printf '%s\n' "$@" >>"$RECORD"
STUB
chmod +x "$prefix/bin/pisomir"
mkdir "$work/links"
ln -s "$prefix/bin/pisomir-start" "$work/links/pisomir-start"

# start_in WHAT EXPECTED-FOLDER ENV-ASSIGNMENTS...: runs the script from a
# folder of its own with only the given variables and checks where the
# trainer started and that the arguments arrived whole.
start_in() {
    local what=$1 expected=$2 got
    shift 2
    export RECORD=$work/record
    rm -f "$RECORD"
    (cd "$work/links" && env -i PATH=/usr/bin:/bin RECORD="$RECORD" "$@" ./pisomir-start "x y" "$odd")
    got=$(head -n 1 "$RECORD")
    if [ "$got" = "$expected" ] && [ "$(sed -n 2p "$RECORD")" = "x y" ] && [ "$(sed -n 3p "$RECORD")" = "$odd" ]; then
        echo "ok: $what"
    else
        echo "FAIL: $what: started in $got, expected $expected; arguments: $(tail -n +2 "$RECORD")" >&2
        failures=$((failures + 1))
    fi
}

home="$work/home $odd"
data_home="$work/data $odd"
mkdir -p "$home" "$data_home"
start_in "no per-user folder: the installed lists" "$shipped" HOME="$home"
mkdir -p "$home/.local/share/pisomir"
start_in "a per-user folder without Dane: the installed lists" "$shipped" HOME="$home"
mkdir "$home/.local/share/pisomir/Dane"
own=$(cd "$home/.local/share/pisomir" && pwd -P)
start_in "the per-user folder under HOME" "$own" HOME="$home"
start_in "an empty XDG_DATA_HOME is not used" "$own" HOME="$home" XDG_DATA_HOME=
start_in "a relative XDG_DATA_HOME is not used" "$own" HOME="$home" XDG_DATA_HOME=data
start_in "XDG_DATA_HOME without Dane: the installed lists" "$shipped" HOME="$home" XDG_DATA_HOME="$data_home"
mkdir -p "$data_home/pisomir/Dane"
start_in "the per-user folder under XDG_DATA_HOME" "$(cd "$data_home/pisomir" && pwd -P)" \
    HOME="$home" XDG_DATA_HOME="$data_home"
start_in "no HOME: the installed lists" "$shipped"
# A relative HOME names no folder: not one under wherever the launcher was started.
mkdir -p "$work/links/relative/.local/share/pisomir/Dane"
start_in "a relative HOME is not used" "$shipped" HOME=relative

[ "$failures" -eq 0 ]

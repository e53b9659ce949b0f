# Shared by the desktop tests (sourced): a private X server, waiting for the
# trainer's window, and measuring parts of a screenshot. The caller sets $work
# to a temporary folder and calls stop_all on exit.

failures=0

# Places in the main window (size+left+top) and the centres of its hotspots.
status=617x17+16+482
word=161x21+256+161
left_button=57x30+266+203
next_hotspot="$((240 + 3 + 87)) $((256 + 5 + 8))"
left_hotspot="$((256 + 10 + 28)) $((195 + 8 + 15))"

# Polls every tenth of a second until the command succeeds; fails the test
# after the given number of seconds. A command that answers 2 gives up at
# once, and wait_for returns 1. Usage: wait_for WHAT SECONDS COMMAND...
wait_for() {
    local what=$1 tries=$(($2 * 10)) status
    shift 2
    while true; do
        status=0
        "$@" || status=$?
        [ "$status" -eq 0 ] && return 0
        [ "$status" -eq 2 ] && return 1
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "FAIL: timed out waiting for $what" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# Starts Xvfb with one screen of the given size (e.g. 1024x768) and exports
# DISPLAY. Each try takes a display number nobody holds; the server's lock file
# tells whether this server won it, also against servers started at the same
# moment by other tests.
start_screen() {
    local display tries
    display=$((200 + RANDOM % 800))
    for tries in $(seq 20); do
        display=$((display + 1))
        [ -e "/tmp/.X$display-lock" ] && continue
        # Without -noreset the server resets when its last client leaves and
        # refuses the next one for a moment.
        Xvfb ":$display" -screen 0 "$1x24" -nolisten tcp -noreset 2>"$work/xvfb.log" &
        xvfb_pid=$!
        export DISPLAY=":$display"
        if wait_for "the X server" 30 screen_started; then
            # Qt wants a private runtime folder and warns without one.
            export XDG_RUNTIME_DIR=$work/runtime
            mkdir -p -m 700 "$XDG_RUNTIME_DIR"
            return
        fi
    done
    echo "FAIL: no X server started" >&2
    exit 1
}

# Succeeds once this test's server answers on its display, fails at once when
# the server has ended (another one took the display).
screen_started() {
    kill -0 "$xvfb_pid" 2>/dev/null || return 2
    local lock=/tmp/.X${DISPLAY#:}-lock
    [ -e "$lock" ] && [ "$(tr -d ' \n' <"$lock")" = "$xvfb_pid" ] \
        && xdotool getdisplaygeometry >/dev/null 2>&1
}

stop_all() {
    local pid
    for pid in ${program_pid:-} ${xvfb_pid:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}

# The visible windows with the program's title: the main window, and any
# dialog or error box open on top of it.
titled_windows() {
    xdotool search --onlyvisible --name '^Pisomir 2\.0$' 2>/dev/null
}

main_window_shown() {
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "FAIL: the program ended before its window appeared" >&2
        exit 1
    fi
    window=$(titled_windows | head -n 1)
    [ -n "$window" ]
}

# Waits for the main window and sets X, Y, WIDTH, HEIGHT to its place on the screen.
wait_for_main_window() {
    wait_for "the window \"Pisomir 2.0\"" 120 main_window_shown
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Clicks the left button at a point of the main window.
click_at() {
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}

# Starts $program on a screen of the given size from a folder holding the word
# lists of $lists, with further VARIABLE=VALUE settings, and waits for its main
# window. Its home and data folders are the test's own: the words it is answered
# never reach the user's notebook. Usage: start_program SCREEN-SIZE [VARIABLE=VALUE...]
start_program() {
    local size=$1 home=$work/home
    shift
    mkdir "$work/run" "$home"
    cp -r "$lists" "$work/run/Dane"
    start_screen "$size"
    (cd "$work/run" && exec env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$home" \
        XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
        "$@" SDL_AUDIODRIVER=dummy "$program") &
    program_pid=$!
    wait_for_main_window
}

# Opens a word with the next-word hotspot and waits for the active look.
open_word() {
    click_at $next_hotspot
    wait_for "the active look" 60 screen_shows saturation $left_button "> 0.2"
}

# Answers with the left button and waits for the idle look.
answer_left() {
    click_at $left_hotspot
    wait_for "the idle look after the answer" 60 screen_shows saturation $left_button "< 0.08"
}

shoot() {
    import -window root "$work/screen.png"
}

# The convert options that cut a rectangle of the main window (size+left+top)
# out of the screenshot.
window_crop() {
    local size=${1%%+*} offset=${1#*+}
    echo "-crop $size+$((X + ${offset%%+*}))+$((Y + ${offset#*+})) +repage"
}

# Measures a rectangle of the last screenshot given in window coordinates
# (WIDTHxHEIGHT+LEFT+TOP): the share of bright pixels, the share of dark ones, the
# share of inked ones (darker than 40 % grey: a bold word has far more than a thin one),
# the mean colour saturation, the share of pixels that a block-wise doubling
# (each pixel made 2×2) would not give, each between 0 and 1; or a signature
# that changes with any pixel.
measure() {
    local what=$1 crop
    read -ra crop <<<"$(window_crop "$2")"
    case $what in
        bright) convert "$work/screen.png" "${crop[@]}" -colorspace Gray -threshold 75% -format '%[fx:mean]' info: ;;
        dark) convert "$work/screen.png" "${crop[@]}" -colorspace Gray -negate -threshold 80% -format '%[fx:mean]' info: ;;
        inked) convert "$work/screen.png" "${crop[@]}" -colorspace Gray -negate -threshold 60% -format '%[fx:mean]' info: ;;
        saturation) convert "$work/screen.png" "${crop[@]}" -colorspace HSB -channel G -separate -format '%[fx:mean]' info: ;;
        unblocky) convert "$work/screen.png" "${crop[@]}" \( +clone -sample 50% -sample 200% \) \
            -compose Difference -composite -colorspace Gray -threshold 1% -format '%[fx:mean]' info: ;;
        signature) convert "$work/screen.png" "${crop[@]}" -format '%#' info: ;;
    esac
}

# Takes a screenshot and tells whether a measure meets a condition:
# screen_shows MEASURE RECTANGLE CONDITION, for use with wait_for.
screen_shows() {
    shoot
    awk "BEGIN { exit !($(measure "$1" "$2") $3) }"
}

# Records one check of a number: expect DESCRIPTION VALUE CONDITION,
# e.g. expect "white text" 0.1 "> 0.02".
expect() {
    if awk "BEGIN { exit !($2 $3) }"; then
        echo "ok: $1 ($2 $3)"
    else
        echo "FAIL: $1 ($2, expected $3)" >&2
        failures=$((failures + 1))
    fi
}

# Records one check by a command: check DESCRIPTION COMMAND...
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}

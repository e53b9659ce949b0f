# Shared by the tests of the pages pisomir-lista writes, as a teacher sees and prints them
# in a real browser (sourced): a temporary home, the lists' words, headless Chromium's
# screenshot and PDF of a page, and a look at the screenshot. Uses $lists and $keep.

# A folder of the test's own, $work, gone when the test ends, with a home in it.
use_temporary_home() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config XDG_CONFIG_DIRS=$work/machine
    mkdir -p "$HOME"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# The lists' lines with a gap ("b*br*ó") in UTF-8, as the notebook and the log keep them; a
# list may be UTF-8 or Windows-1250.
words() {
    local text
    text=$(iconv -f UTF-8 -t UTF-8 "$lists/$1" 2>/dev/null) || text=$(iconv -f CP1250 -t UTF-8 "$lists/$1")
    grep -a '\*' <<<"$text" | tr -d '\r'
}

# Headless Chromium's screenshot of PAGE ($1) as wide as an A4 sheet, $work/NAME.png, and
# its PDF, $work/NAME.pdf ($2 is NAME); both and the page are copied to $keep when it is set.
chromium_prints() {
    local page=$1 name=$2
    chromium_on "$page" --screenshot="$work/$name.png" --window-size=1240,1754 \
        || fail "Chromium's screenshot of $name failed or took over 2 minutes"
    chromium_on "$page" --print-to-pdf="$work/$name.pdf" --no-pdf-header-footer \
        || fail "Chromium's PDF of $name failed or took over 2 minutes"
    [ -s "$work/$name.png" ] || fail "Chromium took no screenshot of $name"
    [ -s "$work/$name.pdf" ] || fail "Chromium printed no PDF of $name"
    if [ -n "$keep" ]; then
        cp "$work/$name.png" "$work/$name.pdf" "$page" "$keep/"
    fi
}

chromium_on() {
    local page=$1
    shift
    timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$(mktemp -d -p "$work")" "$@" "file://$page" >/dev/null 2>&1
}

# The screenshot $work/NAME.png ($1) is no blank page and shows the coloured WHAT ($2): the
# page's only strong colour.
shows_colour() {
    local name=$1 what=$2 colours saturation
    colours=$(identify -format %k "$work/$name.png")
    saturation=$(convert "$work/$name.png" -colorspace HSL -channel G -separate +channel -format '%[fx:mean]' info:)
    echo "$name: screenshot of $colours colours, mean saturation $saturation"
    [ "$colours" -gt 100 ] || fail "the screenshot of $name is blank or nearly: $colours colours"
    awk -v s="$saturation" 'BEGIN { exit !(s > 0.01) }' || fail "the screenshot of $name shows no coloured $what"
}

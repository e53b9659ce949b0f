# Shared by the Windows tests of what a teacher or an administrator sees in a console
# (sourced after ../desktop/screen.sh, which gives check and expect): a new Wine
# prefix and home folder of the test's own, batch files run by cmd as a script or a
# shortcut runs them, and what a terminal shows of a console. Uses $work.

# A new Wine prefix under $work; the home folder Wine links the user's folders to is
# there too.
new_prefix() {
    export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
    mkdir -p "$HOME"
    wine wineboot --init >/dev/null 2>&1
    wineserver -w
}

# A new prefix and a 1024 × 768 screen for the installer's and the trainer's windows
# (needs ../desktop/screen.sh); Wine's server, the screen and $work go when the test ends.
new_prefix_on_screen() {
    trap 'wineserver -k 2>/dev/null || true; stop_all' EXIT
    new_prefix
    start_screen 1024x768
}

# pisomir-lista ($1) and the shipped lists ($2) laid out as the installer lays them out, in
# the prefix's Program Files; $installed names that folder.
install_lista() {
    installed="$WINEPREFIX/drive_c/Program Files/Pisomir"
    mkdir -p "$installed"
    cp "$1" "$installed/pisomir-lista.exe"
    cp -r "$2" "$installed/Dane"
}

# Writes standard input as the batch file $work/NAME with CR LF line ends and prints
# its Windows name: Wine's drive Z: is the Linux root. Said without asking winepath,
# which beside a dozen other Wine prefixes now and then failed and ended the test.
batch() {
    sed 's/$/\r/' >"$work/$1"
    printf 'Z:%s\n' "$(printf '%s' "$work/$1" | tr '/' '\\')"
}

# The value of a variable of cmd, such as APPDATA, as a Linux path.
wine_folder() {
    winepath -u "$(wine cmd /c "echo %$1%" | tr -d '\r')"
}

# What a terminal shows of a command run in Wine's console: the console's cursor
# moves forward become blanks, its other controls go. The command's own exit status is
# not this one's: what it shows is what is checked.
on_terminal() {
    { LANG=C.UTF-8 script -qec "$(printf '%q ' "$@")" /dev/null </dev/null || true; } \
        | perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g'
}

# Succeeds when the file holds no line matching the pattern.
lacks() {
    ! grep -q "$1" "$2"
}

# The same for a Perl pattern.
lacks_pattern() {
    ! grep -qP "$1" "$2"
}

#!/usr/bin/env bash
# The installer and uninstaller as an administrator's deployment script uses them: a
# reinstallation with /NoDesktopShortcut over one with the shortcut removes it; the
# quiet uninstall string from the list of programs, run by a batch file while the
# trainer runs, fails and removes nothing, and once the trainer is closed it has
# removed everything when it reports success (its own program a moment later).
# Usage: test-quiet-uninstall.sh INSTALLER.exe
set -euo pipefail
export LC_ALL=C.UTF-8
installer=$(readlink -f "$1")
work=$(mktemp -d)
tests=$(cd "$(dirname "$0")/.." && pwd)
. "$tests/desktop/screen.sh"
. "$tests/windows/console.sh"
new_prefix_on_screen
drive=$WINEPREFIX/drive_c
programs="$drive/Program Files/Pisomir"

desktop_shortcuts() {
    find "$drive/users" "$HOME" -name 'Pisomir.lnk' -path '*Desktop*' 2>/dev/null
}
wine "$installer" /S
wineserver -w
check "a default installation puts a desktop shortcut" test -n "$(desktop_shortcuts)"
wine "$installer" /S /NoDesktopShortcut
wineserver -w
check "a reinstallation with /NoDesktopShortcut removes it" test -z "$(desktop_shortcuts)"
check "the Start-menu shortcut stays" test -n "$(find "$drive" -path '*/Programs/Pisomir/Pisomir.lnk')"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pisomir'
quiet=$(wine reg query "$key" /v QuietUninstallString | tr -d '\r' | sed -n 's/.*QuietUninstallString *REG_SZ *//p')
check "the list of programs has a quiet uninstall string" test -n "$quiet"
uninstall=$(printf '%s\n' '@echo off' "$quiet" 'exit /b %ERRORLEVEL%' | batch uninstall.cmd)
exit_status() { wine cmd /c "$uninstall" >"$work/command.log" 2>&1 && echo 0 || echo $?; }
not_registered() {
    ! wine reg query "$key" >/dev/null 2>&1
}
installed_state() {
    find "$drive" -path '*Pisomir*' -printf '%p %s %T@\n' | LC_ALL=C sort
}

wine start /d 'C:\Program Files\Pisomir' 'C:\Program Files\Pisomir\pisomir.exe' >/dev/null 2>&1
wineserver -w &
program_pid=$!
wait_for_main_window
installed_state >"$work/before.state"
expect "exit status of the quiet uninstall string while the trainer runs" "$(exit_status)" "!= 0"
installed_state >"$work/after.state"
check "it removes nothing while the trainer runs" cmp -s "$work/before.state" "$work/after.state"
check "the trainer still runs" test "$(titled_windows | wc -l)" -eq 1
wineserver -k 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=

# What it reports is done when it reports it, but for its own program, which Windows
# lets no one delete while it runs: a copy of it removes that once it has ended.
expect "exit status of the quiet uninstall string" "$(exit_status)" "== 0"
left=$(cd "$programs" 2>/dev/null && find . -type f)
check "only the uninstaller itself is left when it returns" test -z "${left#./odinstaluj.exe}"
gone() { [ ! -e "$programs" ]; }
wait_for "the installation's folder to go" 10 gone
check "the entry in the list of programs is gone when it returns" not_registered
check "no shortcut is left when it returns" test -z "$(find "$drive" "$HOME" -name '*.lnk' -path '*Pisomir*')"

[ "$failures" -eq 0 ]

#!/bin/sh
# Runs a Qt Test program under Wine and shows its log: what Qt Test writes to the
# console does not reach a pipe under Wine, so the log goes to a file first.
# Usage: run-test.sh PROGRAM.exe [ARGUMENTS...]
log=$(mktemp)
wine "$@" -o "Z:$log,txt"
status=$?
cat "$log"
rm -f "$log"
exit $status

#!/usr/bin/env bash
# The real screen reader Orca on the real program: the congratulation must
# be heard with its text when the box opens (tests/app/orca_win.py); then
# Esc closes the box and Esc ends the program with status 0.
# Usage: orca_win_xvfb.sh PROGRAM   (runs itself under on_orca.sh)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_ORCA_WIN_INNER:-}" ] ||
  exec env SERPINA_ORCA_WIN_INNER=1 "$here/on_orca.sh" "$0" "$@"
program=$1
# shellcheck source=tests/app/xvfb_program.sh
source "$here/xvfb_program.sh"
trap 'stop_program' EXIT

# Speech is what this test hears; the program's leaks are the other tests'
# business, and Qt's accessibility bridge keeps an object of its own
# unfreed when a screen reader talks to it under a window manager.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" start_program "$program"
# Debian's Python, which has the AT-SPI bindings.
status=0
/usr/bin/python3 "$here/orca_win.py" || status=$?

xdotool key Escape
# The box is gone only once Qt has taken the key; until then it holds the
# main window's keys too.
for _ in $(seq 1 300); do
  [ "$(xdotool search --onlyvisible --name '^Serpina$' 2>/dev/null | wc -l)" -le 1 ] && break
  sleep 0.1
done
focus_program
xdotool key Escape
wait_program_end 30
echo "exit status $program_status"
[ "$program_status" -eq 0 ] || status=1
exit "$status"

#!/usr/bin/env bash
# What assistive technology sees of the real program on the real X11
# platform: on a session bus of its own, with the accessibility bus, the
# program's tree is read through AT-SPI and its board played with hints,
# clicks and the check box (tests/app/accessibility_tree.py); then Esc must
# still end the program with status 0.
# Usage: accessibility_xvfb.sh PROGRAM   (runs itself on a session bus and a
# virtual display)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_ATSPI_INNER:-}" ] ||
  exec env SERPINA_ATSPI_INNER=1 "$here/on_accessibility_bus.sh" "$here/on_xvfb.sh" "$0" "$@"
program=$1
# shellcheck source=tests/app/xvfb_program.sh
source "$here/xvfb_program.sh"
trap 'stop_program' EXIT

start_program "$program"
# Debian's Python, which has the AT-SPI bindings, whatever python3 comes
# first on the path.
status=0
/usr/bin/python3 "$here/accessibility_tree.py" || status=$?

focus_program
xdotool key Escape
wait_program_end 30
echo "exit status $program_status"
[ "$program_status" -eq 0 ] || status=1
exit "$status"

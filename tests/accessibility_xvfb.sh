#!/usr/bin/env bash
# What assistive technology sees of the real program on the real X11
# platform: on a session bus of its own, with the accessibility bus, the
# program's tree is read through AT-SPI (tests/accessibility_tree.py); then
# Esc must still end the program with status 0.
# Usage: accessibility_xvfb.sh PROGRAM   (runs itself on a session bus and a
# virtual display)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_ATSPI_INNER:-}" ] ||
  exec env SERPINA_ATSPI_INNER=1 dbus-run-session -- "$here/on_xvfb.sh" "$0" "$@"
program=$1
# shellcheck source=tests/xvfb_program.sh
source "$here/xvfb_program.sh"
trap 'stop_program' EXIT

# The session bus starts the accessibility bus on this first call, before
# the program starts, so that Qt finds it at once. Qt serves it only while a
# screen reader is said to run, or always with the variable below.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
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

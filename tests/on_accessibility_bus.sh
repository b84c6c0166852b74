#!/usr/bin/env bash
# Runs a command on a session bus of its own with the accessibility bus
# running and Qt's AT-SPI bridge switched on, as for a screen reader.
# Usage: on_accessibility_bus.sh COMMAND [ARGUMENTS...]
set -euo pipefail

[ -n "${SERPINA_A11Y_BUS_INNER:-}" ] ||
  exec env SERPINA_A11Y_BUS_INNER=1 dbus-run-session -- "$0" "$@"
# The session bus starts the accessibility bus on this first call, before
# the command starts, so that Qt finds it at once. Qt serves it only while a
# screen reader is said to run, or always with the variable below.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"

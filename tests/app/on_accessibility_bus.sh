#!/usr/bin/env bash
# Runs a command on a session bus of its own with the accessibility bus
# running and Qt's AT-SPI bridge switched on, as for a screen reader.
# Usage: on_accessibility_bus.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ -z "${SERPINA_A11Y_BUS_INNER:-}" ]; then
  # The accessibility bus's socket lies in the runtime folder, the same for
  # every session of the user without one: sessions at the same time would
  # take each other's, and the first to end removes it.
  runtime=$(mktemp -d)
  status=0
  env SERPINA_A11Y_BUS_INNER=1 XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
# The session bus starts the accessibility bus on this first call, before
# the command starts, so that Qt finds it at once. Qt serves it only while a
# screen reader is said to run, or always with the variable below.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"

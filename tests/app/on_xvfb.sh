#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with Qt's real X11
# platform plugin (xcb), for tests that need a true X server: its
# selections, its focus, its key and button events.
# Usage: on_xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail

# The server picks a free display itself and writes its number once it
# accepts clients, so tests that start at the same time never collide.
# -noreset: by default the server resets whenever its last client leaves,
# and a client that connects during the reset is refused.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$display_file"' EXIT

for _ in $(seq 1 300); do
  [ -s "$display_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "the virtual X server did not start"; exit 1; }
  sleep 0.1
done
[ -s "$display_file" ] || { echo "the virtual X server did not start within 30 s"; exit 1; }

DISPLAY=":$(head -n 1 "$display_file")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
status=0
SERPINA_XVFB_INNER=1 "$@" || status=$?
exit "$status"

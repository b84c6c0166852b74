#!/usr/bin/env bash
# Runs a command on a virtual X display with Qt's real X11 platform, which
# the offscreen platform stands in for elsewhere: selections, focus and
# scaling behave there as on a desktop.
# Usage: on_x11.sh COMMAND [ARGS...]
set -euo pipefail
if [ -z "${SERPINA_ON_X11:-}" ]; then
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client that connects during the reset is refused.
  SERPINA_ON_X11=1 exec xvfb-run -a -s "-screen 0 1400x1100x24 -noreset" "$0" "$@"
fi
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
export QT_QPA_PLATFORM=xcb
exec "$@"

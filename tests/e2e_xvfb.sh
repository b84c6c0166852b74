#!/usr/bin/env bash
# End to end on a virtual X display with the real platform plugin: start the
# program, wait for its window "Serpina", check that it shows a board, press
# Esc and expect the program to end with status 0.
# Usage: e2e_xvfb.sh PROGRAM   (runs itself under xvfb-run when needed)
set -euo pipefail

program=$1
if [ -z "${SERPINA_E2E_INNER:-}" ]; then
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client that connects during the reset is refused.
  SERPINA_E2E_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

unset QT_QPA_PLATFORM
# The server can take a moment to accept clients on a busy machine.
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "the virtual display $DISPLAY does not answer"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" &
pid=$!

window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name '^Serpina$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before its window appeared"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window named Serpina"; kill "$pid"; exit 1; }

# The board: a navy frame and grey cell borders must be on screen.
sleep 0.5
import -window "$window" "$work/shot.png"
navy=$(convert "$work/shot.png" -depth 8 txt:- | grep -c "#000080" || true)
grey=$(convert "$work/shot.png" -depth 8 txt:- | grep -c "#808080" || true)
echo "navy pixels: $navy, grey pixels: $grey"
if [ "$navy" -lt 1000 ] || [ "$grey" -lt 1000 ]; then
  echo "the window shows no board"
  kill "$pid"
  exit 1
fi
[ -n "${SERPINA_SCREENSHOT:-}" ] && cp "$work/shot.png" "$SERPINA_SCREENSHOT"

xdotool windowfocus --sync "$window"
xdotool key Escape

for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "Esc did not close the program"
  kill "$pid"
  exit 1
fi
wait "$pid"
status=$?
echo "exit status $status"
exit "$status"

#!/usr/bin/env bash
# End to end on a virtual X display with the real platform plugin: start the
# program, wait for its window "Serpina", check that it shows a board, press
# Esc and expect the program to end with status 0.
# Usage: e2e_xvfb.sh PROGRAM   (runs itself on a virtual display)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_XVFB_INNER:-}" ] || exec "$here/on_xvfb.sh" "$0" "$@"
program=$1
# shellcheck source=tests/app/xvfb_program.sh
source "$here/xvfb_program.sh"
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

start_program "$program"

# The board: a navy frame and grey cell borders must be on screen.
settled_shot "$work/shot.png"
navy=$(convert "$work/shot.png" -depth 8 txt:- | grep -c "#000080" || true)
grey=$(convert "$work/shot.png" -depth 8 txt:- | grep -c "#808080" || true)
echo "navy pixels: $navy, grey pixels: $grey"
if [ "$navy" -lt 1000 ] || [ "$grey" -lt 1000 ]; then
  echo "the window shows no board"
  exit 1
fi
[ -n "${SERPINA_SCREENSHOT:-}" ] && cp "$work/shot.png" "$SERPINA_SCREENSHOT"

# The icon the window system shows, in every size; the window sets it
# once its first frame is on screen.
icon_sizes() {
  xprop -len 1000000 -id "$program_window" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//' |
    tr -d ' ' | tr ',' '\n' |
    awk '{ v[NR] = $1 } END { for (i = 1; i + 1 <= NR; i += 2 + v[i] * v[i + 1]) printf "%sx%s ", v[i], v[i + 1] }'
}
expected_icons="16x16 24x24 32x32 48x48 64x64 128x128 "
for _ in $(seq 1 100); do
  [ "$(icon_sizes)" = "$expected_icons" ] && break
  sleep 0.1
done
echo "window icons: $(icon_sizes)"
[ "$(icon_sizes)" = "$expected_icons" ] || { echo "the window has not got its icon"; exit 1; }

focus_program
xdotool key Escape
wait_program_end 30
echo "exit status $program_status"
exit "$program_status"

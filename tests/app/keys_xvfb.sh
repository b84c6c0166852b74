#!/usr/bin/env bash
# Keys on the real X11 platform, sent to the real program as a user types
# them: from every place the keyboard focus can be (the check box, both
# buttons, the rules text) Enter and keypad Enter change nothing on screen
# and Esc ends the program with status 0. The tab stops are reached with
# Tab, and the focus frame on screen shows where the focus is.
# Usage: keys_xvfb.sh PROGRAM   (runs itself on a virtual display)
# SERPINA_KEYS_FAILED_SHOT: where to keep the last shot when a check fails
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_XVFB_INNER:-}" ] || exec "$here/on_xvfb.sh" "$0" "$@"
program=$1
# shellcheck source=tests/app/xvfb_program.sh
source "$here/xvfb_program.sh"
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT

# The tab stops and the rules text, in window coordinates (WxH+X+Y).
declare -A area=([CB1]=137x17+24+552 [D1]=113x25+40+516 [Button2]=113x25+40+24
                 [Memo1]=177x449+8+64)
tab_stops=(CB1 D1 Button2)

fail() {
  echo "$*"
  [ -n "${SERPINA_KEYS_FAILED_SHOT:-}" ] && [ -f "$work/now.png" ] && cp "$work/now.png" "$SERPINA_KEYS_FAILED_SHOT"
  exit 1
}

# focus_frame_on NAME: whether the shot now.png shows a focus frame on the
# tab stop NAME and on no other, against the shot taken before any Tab.
declare -A unfocused
focus_frame_on() {
  local name
  for name in "${tab_stops[@]}"; do
    if [ "$name" = "$1" ]; then
      [ "$(pixels "$work/now.png" "${area[$name]}")" != "${unfocused[$name]}" ] || return 1
    else
      [ "$(pixels "$work/now.png" "${area[$name]}")" = "${unfocused[$name]}" ] || return 1
    fi
  done
}

# changed_after WHAT... : runs an xdotool command and waits until the window
# shows its effect (any change), then until the window has settled.
changed_after() {
  local earlier _
  shot "$work/now.png"
  earlier=$(pixels "$work/now.png")
  xdotool "$@"
  for _ in $(seq 1 100); do
    sleep 0.2
    shot "$work/now.png"
    [ "$(pixels "$work/now.png")" = "$earlier" ] || { settled_shot "$work/now.png"; return 0; }
  done
  fail "no change on screen after: xdotool $*"
}

# tab_to NAME: one Tab must move the focus frame to the tab stop NAME.
tab_to() {
  changed_after key Tab
  focus_frame_on "$1" || fail "Tab did not move the focus to $1"
}

now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# unchanged_by KEY: presses KEY and watches the window for a while; every
# shot afterwards must equal one of those taken before. A blinking text
# cursor gives two different ones (it turns every 500 ms), so the shots
# before span more than its period and, in the rules text, go on until both
# have been seen: on a loaded machine a shot may take as long as a turn, and
# every one of them could catch the cursor shown.
unchanged_by() {
  local before=" " now shots=0 start states=0
  start=$(now_ms)
  while [ "$shots" -lt 3 ] || [ $(($(now_ms) - start)) -lt 1200 ] || { [ "$focus" = Memo1 ] && [ "$states" -lt 2 ]; }; do
    [ $(($(now_ms) - start)) -lt 30000 ] || fail "the text cursor never blinked in 30 s"
    shot "$work/now.png"
    now=$(pixels "$work/now.png")
    [[ "$before" == *" $now "* ]] || states=$((states + 1))
    before+="$now "
    shots=$((shots + 1))
    sleep 0.1
  done
  xdotool key "$1"
  shots=0
  start=$(now_ms)
  while [ "$shots" -lt 3 ] || [ $(($(now_ms) - start)) -lt 1500 ]; do
    sleep 0.1
    shot "$work/now.png"
    program_alive || fail "the program ended on $1"
    now=$(pixels "$work/now.png")
    [[ "$before" == *" $now "* ]] || fail "$1 changed the window"
    shots=$((shots + 1))
  done
}

# One run of the program per place of the focus, since Esc ends it.
for focus in CB1 D1 Button2 Memo1; do
  echo "focus on $focus"
  start_program "$program"
  # The pointer rests outside the window, so no control shows a hover look.
  xdotool mousemove 0 0
  focus_program
  settled_shot "$work/unfocused.png"
  for name in "${tab_stops[@]}"; do
    unfocused[$name]=$(pixels "$work/unfocused.png" "${area[$name]}")
  done

  if [ "$focus" = Memo1 ]; then
    # A click into a line of the rules text; the text cursor appears there.
    changed_after mousemove --window "$program_window" 100 300 click 1
  else
    # From the start the first Tabs reach the check box; then the cycle
    # check box -> "Hilfe geben" -> "Neues Spiel" -> check box.
    for _ in 1 2 3 4; do
      changed_after key Tab
      focus_frame_on CB1 && break
    done
    focus_frame_on CB1 || fail "Tab never reached the check box"
    if [ "$focus" = CB1 ]; then
      for next in D1 Button2 CB1; do tab_to "$next"; done
    elif [ "$focus" = D1 ]; then
      tab_to D1
    else
      tab_to D1
      tab_to Button2
    fi
  fi

  unchanged_by Return
  unchanged_by KP_Enter
  [ "$focus" = Memo1 ] || focus_frame_on "$focus" || fail "the focus left $focus"

  xdotool key Escape
  wait_program_end 30
  [ "$program_status" = 0 ] || fail "Esc from $focus: exit status $program_status"
  echo "  Return and KP_Enter changed nothing, Esc ended the program with status 0"
done

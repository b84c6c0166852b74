#!/usr/bin/env bash
# Random real input to the real program on a virtual X display: clicks of all
# three mouse buttons anywhere in the window (board, side panel, both
# buttons, check box, rules text), the paste keys and other keys, but never
# Esc. An xclip process owns the primary selection and the clipboard during
# some phases; in the others no program owns them. Congratulations that
# appear are closed with Return. The program must never end; at the end Esc
# must end it with status 0.
# Usage: random_input_xvfb.sh PROGRAM   (runs itself on a virtual display)
# SERPINA_RANDOM_SECONDS: how long to send input (default 20)
# SERPINA_RANDOM_SEED: the seed of the input (default: from the clock)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_XVFB_INNER:-}" ] || exec "$here/on_xvfb.sh" "$0" "$@"
program=$1
seconds=${SERPINA_RANDOM_SECONDS:-20}
seed=${SERPINA_RANDOM_SEED:-$(date +%s)}
# shellcheck source=tests/app/xvfb_program.sh
source "$here/xvfb_program.sh"

owners=()
drop_owners() {
  local owner
  for owner in "${owners[@]}"; do
    kill "$owner" 2>/dev/null || true
    wait "$owner" 2>/dev/null || true
  done
  owners=()
}
trap 'drop_owners; stop_program' EXIT

# own_selections: an xclip process owns the primary selection and another the
# clipboard until drop_owners; when they go, the selections have no owner,
# even if the program had taken them over.
own_selections() {
  local selection
  for selection in primary clipboard; do
    printf 'Einfügen-%s ' "$selection" | xclip -selection "$selection" -quiet >/dev/null 2>&1 &
    owners+=($!)
  done
}

echo "random input for $seconds s, seed $seed"
RANDOM=$seed

start_program "$program"
main_window=$program_window
focus_program

# Places with something to hit, in window coordinates (x y w h), next to
# the whole window: the rules text, the buttons, the check box, the board.
targets=(
  "0 0 848 663"
  "8 64 177 449"
  "40 24 113 25"
  "40 516 113 25"
  "24 552 137 17"
  "193 0 655 663"
)
keys=(ctrl+v shift+Insert ctrl+v shift+Insert Return KP_Enter space Tab shift+Tab
      ctrl+a ctrl+c ctrl+x ctrl+z ctrl+y BackSpace Delete Left Right Up Down Home End
      a x 1 9 F1 F10 Menu alt+d)

# close_boxes: closes the congratulation, a second window named Serpina,
# with Return; counts how many were closed.
boxes=0
close_boxes() {
  local window _
  for window in $(xdotool search --onlyvisible --name '^Serpina$' 2>/dev/null || true); do
    [ "$window" = "$main_window" ] && continue
    for _ in $(seq 1 50); do
      xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
      sleep 0.1
      xdotool search --onlyvisible --name '^Serpina$' 2>/dev/null | grep -qx "$window" || break
    done
    boxes=$((boxes + 1))
    focus_program
  done
}

# A context menu the last events left open (a right click in the rules
# text, the menu key) takes the next Esc for itself: one Esc per menu level.
close_menus() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    [ "$window" = "$main_window" ] && continue
    xdotool key Escape
    sleep 0.3
  done
}

events=0
owned_phases=0
free_phases=0
phase_end=0
owned=no
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  # Phases of a few seconds, with and without an owner of the selections.
  if [ "$SECONDS" -ge "$phase_end" ]; then
    drop_owners
    if [ "$owned" = no ] && [ $((RANDOM % 2)) = 0 ]; then
      own_selections
      owned=yes
      owned_phases=$((owned_phases + 1))
    else
      owned=no
      free_phases=$((free_phases + 1))
    fi
    phase_end=$((SECONDS + 2 + RANDOM % 5))
  fi

  program_alive || break
  close_boxes
  # Anything that took the keyboard away gives it back.
  [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$main_window" ] || focus_program

  read -r x y w h <<<"${targets[RANDOM % ${#targets[@]}]}"
  commands=()
  for _ in 1 2 3 4; do
    if [ $((RANDOM % 3)) = 0 ]; then
      commands+=(key "${keys[RANDOM % ${#keys[@]}]}")
    else
      commands+=(mousemove --window "$main_window" $((x + RANDOM % w)) $((y + RANDOM % h))
                 click $((1 + RANDOM % 3)))
    fi
    events=$((events + 1))
  done
  xdotool "${commands[@]}" 2>/dev/null || true
done
drop_owners

if ! program_alive; then
  program_status=0
  wait "$program_pid" || program_status=$?
  echo "the program ended during random input, status $program_status, after $events events (seed $seed)"
  exit 1
fi
echo "$events events, $boxes congratulations closed;" \
     "$owned_phases phases with an owner of the selections, $free_phases without"

# The program's windows but the main one: a box or a menu open.
other_windows() {
  xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main_window" || true
}

# The last events can still be on their way and open a box or a menu after
# a first look, which then takes the Esc meant for the program. Esc is sent
# again only when such a window came, so a program that ignores it fails.
for round in 1 2 3 4 5; do
  close_boxes
  close_menus
  focus_program
  xdotool key Escape
  for _ in $(seq 1 600); do
    program_alive || break 2
    [ -z "$(other_windows)" ] || break
    sleep 0.1
  done
  [ -n "$(other_windows)" ] || break
  echo "Esc $round met a box or a menu that opened late"
done
wait_program_end 5
echo "Esc: exit status $program_status"
[ "$program_status" = 0 ]

# shellcheck shell=bash
# Helpers for end-to-end scripts that drive the real program on an X display
# with xdotool and look at it with ImageMagick. Source this file; the caller
# runs under on_xvfb.sh and uses `set -euo pipefail`.
# Every wait polls, so a loaded machine only makes the scripts slower.

# start_program PROGRAM: starts PROGRAM in the background and waits for its
# window; sets program_pid and program_window.
start_program() {
  "$1" &
  program_pid=$!
  program_window=""
  local _
  for _ in $(seq 1 600); do
    program_window=$(xdotool search --onlyvisible --name '^Serpina$' 2>/dev/null | head -n 1 || true)
    [ -n "$program_window" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || { echo "the program ended before its window appeared"; return 1; }
    sleep 0.1
  done
  echo "no window named Serpina within 60 s"
  return 1
}

# focus_program: gives the program's window the keyboard (there is no
# window manager to do it).
focus_program() {
  xdotool windowfocus --sync "$program_window"
}

# program_alive: whether the program still runs.
program_alive() {
  kill -0 "$program_pid" 2>/dev/null
}

# wait_program_end SECONDS: waits for the program to end; sets
# program_status, or fails if it still runs after SECONDS.
# shellcheck disable=SC2034  # program_status is for the caller
wait_program_end() {
  local _
  for _ in $(seq 1 $(($1 * 10))); do
    program_alive || break
    sleep 0.1
  done
  if program_alive; then
    echo "the program still runs after $1 s"
    return 1
  fi
  program_status=0
  wait "$program_pid" || program_status=$?
}

# stop_program: ends a program left running after a failure.
stop_program() {
  if [ -n "${program_pid:-}" ] && program_alive; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
}

# shot FILE: the window's pixels now.
shot() {
  import -window "$program_window" "$1"
}

# pixels FILE [GEOMETRY]: a digest of a picture's pixels, or of the given
# part of them (WxH+X+Y); the same pixels give the same digest.
pixels() {
  if [ -n "${2:-}" ]; then
    convert "$1" -crop "$2" +repage -format '%#' info:
  else
    identify -format '%#' "$1"
  fi
}

# same_pixels A B [GEOMETRY]: whether two pictures, or the given part of
# them, have the same pixels.
same_pixels() {
  [ "$(pixels "$1" "${3:-}")" = "$(pixels "$2" "${3:-}")" ]
}

# settled_shot FILE: waits until two shots in a row are the same (a repaint
# or a focus frame has finished) and keeps the last one in FILE.
settled_shot() {
  local previous current _
  shot "$1"
  previous=$(pixels "$1")
  for _ in $(seq 1 100); do
    sleep 0.2
    shot "$1"
    current=$(pixels "$1")
    [ "$current" = "$previous" ] && return 0
    previous=$current
  done
  echo "the window did not settle"
  return 1
}

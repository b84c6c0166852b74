#!/usr/bin/env bash
# Runs a command while the real screen reader Orca runs, as a blind player
# would have it: on a virtual display of its own with a window manager (a
# dialog gets its focus from one), on a session bus of its own with the
# accessibility bus, Orca speaking through speech-dispatcher and espeak-ng
# into ALSA's null device (with no sound card espeak-ng blocks on its first
# sentence and Orca with it). What Orca says lands in its debug file, whose
# path the command finds in ORCA_DEBUG_FILE (tests/app/orca_speech.sh reads
# it); every setting lies in a home of its own, thrown away afterwards.
# Usage: on_orca.sh COMMAND [ARGUMENTS...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ -n "${SERPINA_ORCA_INNER:-}" ] ||
  exec env SERPINA_ORCA_INNER=1 "$here/on_accessibility_bus.sh" "$here/on_xvfb.sh" "$0" "$@"

home=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the trap on EXIT, which shellcheck misses after the exec above
cleanup() {
  local pid
  # Orca can take minutes to end after a program it watched has gone (it
  # still asks that program's tree): it has seconds, then is killed.
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for _ in $(seq 1 50); do
    kill -0 "${pids[@]}" 2>/dev/null || break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$home"
}
trap cleanup EXIT

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$home/speechd-log"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$XDG_CONFIG_HOME/speech-dispatcher/modules/"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$home/speechd-log"
AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
EOF

# Started here rather than by Orca's first sentence: espeak-ng lists its
# voices for seconds, longer than Orca waits for its speech to start.
speech-dispatcher --run-single --timeout 0 >"$home/speechd.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || { echo "speech-dispatcher did not start"; exit 1; }

openbox --config-file /dev/null >"$home/openbox.log" 2>&1 &
pids+=($!)

export ORCA_DEBUG_FILE=${SERPINA_ORCA_DEBUG_FILE:-$home/orca-debug.out}
# Through run_orca.py: the debug file written line by line, other tests' Orcas
# left running.
/usr/bin/python3 "$here/run_orca.py" --user-prefs "$home/orca" --debug-file "$ORCA_DEBUG_FILE" >"$home/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")

# Orca is ready once it has said that it starts ("Screen reader on").
ready=0
for _ in $(seq 1 600); do
  if grep -q "SPEECH OUTPUT:" "$ORCA_DEBUG_FILE" 2>/dev/null; then
    ready=1
    break
  fi
  kill -0 "$orca_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$ready" -ne 1 ]; then
  echo "Orca did not start speaking within 60 s; its output:"
  cat "$home/orca.log"
  tail -n 40 "$ORCA_DEBUG_FILE" 2>/dev/null || true
  exit 1
fi

status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -n "${SERPINA_ORCA_KEEP:-}" ]; then
  cp "$ORCA_DEBUG_FILE" "$SERPINA_ORCA_KEEP"
  echo "Orca's debug output kept in $SERPINA_ORCA_KEEP"
fi
exit "$status"

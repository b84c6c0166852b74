#!/usr/bin/env bash
# Runs apt-get with the given arguments, but where another apt or dpkg holds
# one of their locks (a fresh machine's own updates, say), waits for it for
# up to SERPINA_APT_LOCK_SECONDS (300) rather than failing at once. dpkg's
# lock apt waits for itself when told; the package lists' lock it does not,
# so a refusal for a lock is tried again until the time is up. Any other
# failure fails at once. SERPINA_APT_GET names another apt-get (the tests').
set -euo pipefail

apt_get="${SERPINA_APT_GET:-apt-get}"
deadline=$((SECONDS + ${SERPINA_APT_LOCK_SECONDS:-300}))
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT

while :; do
  left=$((deadline - SECONDS))
  [ "$left" -gt 0 ] || left=1
  status=0
  "$apt_get" -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors" || status=$?
  if [ "$status" -eq 0 ]; then
    cat "$errors" >&2
    exit 0
  fi
  if ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' "$errors" \
    || [ "$SECONDS" -ge "$deadline" ]; then
    cat "$errors" >&2
    exit "$status"
  fi
  echo "apt-get: another apt holds its lock; waiting" >&2
  sleep 3
done

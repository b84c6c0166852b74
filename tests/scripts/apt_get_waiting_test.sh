#!/usr/bin/env bash
# scripts/apt-get-waiting.sh against a stand-in apt-get that refuses for a
# lock a given number of times: it must wait those out, pass DPkg's own wait
# on, give up once its time is over, and fail at once on any other error.
set -euo pipefail
wrapper="$(cd "$(dirname "$0")/../.." && pwd)/scripts/apt-get-waiting.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The stand-in: refuses with MESSAGE and status 100 for the first REFUSALS
# calls, then succeeds; every call's arguments are logged.
cat >"$work/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/calls"
calls=$(wc -l <"$FAKE_DIR/calls")
if [ "$calls" -le "$REFUSALS" ]; then
  echo "$MESSAGE" >&2
  exit 100
fi
echo "installed" >&2
FAKE
chmod +x "$work/apt-get"

failures=0
# name | refusals | message | seconds to wait | expected status | expected
# calls, or their least-most where the time allowed ends among them (the
# wrapper counts whole seconds, and a call takes its time)
while IFS='|' read -r name refusals message seconds want_status want_calls; do
  least=${want_calls%-*}
  most=${want_calls#*-}
  rm -f "$work/calls"
  status=0
  FAKE_DIR="$work" REFUSALS="$refusals" MESSAGE="$message" SERPINA_APT_GET="$work/apt-get" \
    SERPINA_APT_LOCK_SECONDS="$seconds" bash "$wrapper" install -y foo 2>"$work/err" || status=$?
  calls=$(wc -l <"$work/calls")
  if [ "$status" != "$want_status" ] || [ "$calls" -lt "$least" ] || [ "$calls" -gt "$most" ]; then
    echo "FAIL $name: status $status (want $want_status), $calls calls (want $want_calls)"
    cat "$work/err"
    failures=$((failures + 1))
  elif ! grep -q -- '-o DPkg::Lock::Timeout=[0-9]* install -y foo' "$work/calls"; then
    echo "FAIL $name: apt-get was not told to wait for dpkg's lock: $(cat "$work/calls")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<'CASES'
free at once|0|E: none|300|0|1
lists lock held, then let go|1|E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)|300|0|2
dpkg's frontend lock past its own wait|1|E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?|300|0|2
lock held past the time allowed|99|E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)|2|100|1-2
another error fails at once|5|E: Unable to locate package foo|300|100|1
CASES
[ "$failures" -eq 0 ]

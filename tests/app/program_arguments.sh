#!/usr/bin/env bash
# The real program's command line: --help prints the usage and ends with
# status 0, a bad code or option prints why on stderr and ends with status 2,
# and neither opens a window (nothing to wait for: the program must end by
# itself). Usage: program_arguments.sh PROGRAM
set -euo pipefail
program=$1
failures=0
# arguments | expected status | expected on stderr (or stdout for 0)
while IFS='|' read -r arguments want said; do
  status=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  out=$(timeout 20 "$program" $arguments 2>&1) || status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$said" <<<"$out"; then
    echo "FAIL serpina $arguments: status $status (want $want), said: $out"
    failures=$((failures + 1))
  else
    echo "ok   serpina $arguments: status $status"
  fi
done <<'CASES'
--help|0|Aufruf: serpina
A5AAGm5UxPFa|2|ist kein gültiger Rätselcode: falsches Prüfzeichen
B5AAGm5UxPFb|2|ist kein gültiger Rätselcode
--tagesrätsel|2|unbekannte Option --tagesrätsel
A5AAGm5UxPFb A5AAGm5UxPFb|2|zu viele Argumente
CASES
[ "$failures" -eq 0 ]

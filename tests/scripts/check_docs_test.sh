#!/usr/bin/env bash
# scripts/check-docs.py over a small made-up repository, one README per case:
# a good one passes; a link to a missing file or heading, a docs/ page that
# links as if it stood at the top, and a missing path in a code span or a
# fenced command each fail and are named.
set -euo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-docs.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/scripts" "$work/game" "$work/web" "$work/docs"
touch "$work/scripts/play.sh" "$work/game/game_flow.h" "$work/web/main.js"
printf '# Testing\n\n## The checks of the code\n\nBack to [the README](../README.md), [play](../scripts/play.sh).\n' \
  >"$work/docs/testing.md"

failures=0
# name | README (printf %b) | expected status | expected message
while IFS='|' read -r name readme want_status want_message; do
  printf '%b' "$readme" >"$work/README.md"
  status=0
  python3 "$checker" "$work" >"$work/out" 2>&1 || status=$?
  if [ "$status" != "$want_status" ] || ! grep -qF -- "$want_message" "$work/out"; then
    echo "FAIL $name: status $status (want $want_status), output (want \"$want_message\"):"
    cat "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<'CASES'
good|# S\n\n![shot](docs/testing.md) `[code](nowhere.md)` [tests](docs/testing.md#the-checks-of-the-code) [web](https://example.org/x.md) [top](#s)\n\nRun `bash scripts/play.sh`, see `game/game_flow`, `web/*.js`, `build/web/site/`.\n\n```\nbash scripts/play.sh\nbuild/test/tests/engine_tests\n```\n|0|every relative link and repository path exists
missing linked file|# S\n\n[tests](docs/tests.md)\n|1|README.md: link docs/tests.md: no such file docs/tests.md
missing heading|# S\n\n[tests](docs/testing.md#checks)\n|1|README.md: link docs/testing.md#checks: docs/testing.md has no heading with the anchor #checks
missing anchor in the same file|# S\n\n[up](#play)\n|1|README.md: link #play: README.md has no heading with the anchor #play
missing path in a code span|# S\n\nRun `bash scripts/play-web.sh`.\n|1|README.md: path scripts/play-web.sh: not in the repository
missing path in a fenced command|# S\n\n```\nbash scripts/play.sh\nbash scripts/test.sh\n```\n|1|README.md: path scripts/test.sh: not in the repository
glob that matches nothing|# S\n\nThe types of `web/*.ts`.\n|1|README.md: path web/*.ts: not in the repository
stem of no file|# S\n\nSee `game/game_view`.\n|1|README.md: path game/game_view: not in the repository
CASES

# A page in docs/ whose link was copied from the README unchanged.
printf '# S\n' >"$work/README.md"
printf '# Testing\n\nRun [play](scripts/play.sh).\n' >"$work/docs/testing.md"
status=0
python3 "$checker" "$work" >"$work/out" 2>&1 || status=$?
if [ "$status" = 1 ] && grep -qF "docs/testing.md: link scripts/play.sh: no such file docs/scripts/play.sh" "$work/out"; then
  echo "ok   docs page linking as if at the top"
else
  echo "FAIL docs page linking as if at the top: status $status"
  cat "$work/out"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]

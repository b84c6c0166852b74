#!/usr/bin/env bash
# The checks of the code itself, quickest first: the documents' links and
# paths, C++ formatting, the scripts (shellcheck, pyflakes), the page's
# JavaScript (type check, lint), then clang-tidy over the native build. Each installs what it needs and
# can run alone; this runs them all and stops at the first that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

for check in docs format scripts js tidy; do
  echo "== check: $check"
  start=$SECONDS
  bash "scripts/check-$check.sh"
  echo "== check: $check passed in $((SECONDS - start)) s"
done

#!/usr/bin/env bash
# Checks the page's JavaScript without running it: TypeScript's checker over
# the scripts' JSDoc types (strict, nothing emitted; web/tsconfig.json for
# the page, web/tsconfig.worker.json for the service worker), then ESLint's
# recommended rules over the page's scripts and the browser and unit tests
# (tests/web/eslint.config.mjs). Fails on any finding. Both tools are pinned
# with the browser tests' packages (tests/web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."

command -v npm >/dev/null || bash scripts/install-packages.sh nodejs npm
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
bin=tests/web/node_modules/.bin

echo "== types"
"$bin/tsc" -p web/tsconfig.json
"$bin/tsc" -p web/tsconfig.worker.json

echo "== lint"
# From the root, where the config's file patterns start.
"$bin/eslint" --config tests/web/eslint.config.mjs --max-warnings 0 web tests/web
echo "JavaScript checks passed"

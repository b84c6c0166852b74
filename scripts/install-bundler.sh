#!/usr/bin/env bash
# Installs the bundler of the page's scripts (esbuild, pinned in
# scripts/bundle/package-lock.json) into scripts/bundle/node_modules, and
# again only when the lock changed; npm from Debian where node brings none.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v npm >/dev/null || bash scripts/install-packages.sh nodejs npm
if [ ! scripts/bundle/node_modules/.package-lock.json -nt scripts/bundle/package-lock.json ]; then
  (cd scripts/bundle && npm ci --no-audit --no-fund --loglevel=error)
fi

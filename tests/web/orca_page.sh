#!/usr/bin/env bash
# The page in Chromium with the real screen reader Orca, played by keys
# (tests/web/orca_page.py): what Orca says on the board and at the win.
# Usage: orca_page.sh [SITE_DIR]   (build/web/site by default, which
# scripts/build-web.sh makes; runs itself under tests/app/on_orca.sh)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
site=${1:-$here/../../build/web/site}
[ -f "$site/index.html" ] || { echo "no site in $site: bash scripts/build-web.sh makes one"; exit 1; }
site=$(cd "$site" && pwd)
[ -n "${SERPINA_ORCA_PAGE_INNER:-}" ] ||
  exec env SERPINA_ORCA_PAGE_INNER=1 "$here/../app/on_orca.sh" "$here/orca_page.sh" "$site"

work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the trap on EXIT, which shellcheck misses after the exec above
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

python3 "$here/../../scripts/serve-web.py" "$site" 0 >"$work/server.out" 2>&1 &
pids+=($!)
url=""
for _ in $(seq 1 100); do
  url=$(grep -o 'http://[^ ]*' "$work/server.out" 2>/dev/null || true)
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the site was not served"; cat "$work/server.out"; exit 1; }

# Accessibility on from the start, as Orca would switch it on; a fixed seed
# for the same games every run.
chromium --no-sandbox --disable-gpu --no-first-run --no-default-browser-check \
  --disable-background-networking --disable-component-update --disable-sync \
  --force-renderer-accessibility --lang=de --disable-features=Translate,TranslateUI --user-data-dir="$work/profile" --window-size=1000,800 \
  --app="${url}#seed=2" >"$work/chromium.log" 2>&1 &
pids+=($!)

status=0
/usr/bin/python3 "$here/orca_page.py" || status=$?
exit "$status"

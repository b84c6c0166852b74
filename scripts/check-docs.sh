#!/usr/bin/env bash
# Fails when README.md or docs/*.md link to a file that is not there or name
# a repository path (scripts/..., tests/..., a fenced command) that does not
# exist; paths under build/ are the build's and not checked.
# Usage: check-docs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh python3
python3 scripts/check-docs.py

#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format
# makes of it (.clang-format; Debian 12's clang-format 14). Usage:
# check-format.sh [--fix] to reformat the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh clang-format git

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
  echo "${#files[@]} C++ files formatted"
fi

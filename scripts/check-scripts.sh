#!/usr/bin/env bash
# Fails on any finding of shellcheck (style included) in the repository's
# shell scripts or of pyflakes in its Python files (Debian 12's). A script is
# known by its name (*.sh, *.py) or by its first line, so .ci/run counts too.
# Usage: check-scripts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh shellcheck pyflakes3 git

# A sourced file has no shebang; its "# shellcheck shell=" line names it.
shell_line='^#!.*[/[:space:]](ba|da)?sh([[:space:]]|$)|^#[[:space:]]*shellcheck[[:space:]]+shell='
python_line='^#!.*[/[:space:]]python3?([[:space:]]|$)'
shell=()
python=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue # deleted, not yet staged
  case "$file" in
    *.sh) shell+=("$file") ;;
    *.py) python+=("$file") ;;
    *)
      first=""
      IFS= read -r first <"$file" || true # a file without a newline still gives its line
      if [[ $first =~ $shell_line ]]; then
        shell+=("$file")
      elif [[ $first =~ $python_line ]]; then
        python+=("$file")
      fi
      ;;
  esac
done < <(git ls-files -z)

# From the top, with -x, so that the "# shellcheck source=" paths resolve and
# sourced files are followed; --norc so that no one's own rc file lets a
# finding through.
status=0
shellcheck --norc --external-sources --severity=style "${shell[@]}" || status=1
pyflakes3 "${python[@]}" || status=1
[ "$status" -eq 0 ] && echo "${#shell[@]} shell scripts pass shellcheck, ${#python[@]} Python files pyflakes"
exit "$status"

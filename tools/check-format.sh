#!/usr/bin/env bash
# Fails, listing the files, when a C++ file of the tree differs from what clang-format makes of it.
#   tools/check-format.sh          check
#   tools/check-format.sh --fix    format the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find app bench demo engine game platform tests tools -name '*.cpp' -o -name '*.h' | sort)
fi
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format -i
  exit 0
fi
unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "These files are not formatted (tools/check-format.sh --fix formats them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."

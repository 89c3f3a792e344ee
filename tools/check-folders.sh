#!/usr/bin/env bash
# Fails, naming each folder and its count, when a folder of the tree holds more than 60 files at
# its top level: such a folder splits into subfolders by sub-area. Not counted: .git, and what
# .gitignore leaves out of the tree at its root (build/, .cache/), which the build writes.
#   tools/check-folders.sh [root]     root: the tree to check (default: this checkout)
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
root=${1:-$tools/..}
cd "$root"
most=60

crowded=$(find . \( -path ./build -o -path ./.cache -o -name .git \) -prune -o ! -type d -printf '%h\n' |
  sort | uniq -c | awk -v most="$most" '$1 > most { sub(/^\.\/?/, "", $2); print ($2 == "" ? "." : $2) ": " $1 " files" }')
if [ -n "$crowded" ]; then
  echo "Folders with more than $most files at their top level (split them into subfolders):" >&2
  echo "$crowded" >&2
  exit 1
fi
echo "No folder holds more than $most files at its top level."

#!/usr/bin/env bash
# Fails, with the file and line, when a library's file includes a header of another library of the
# tree that it does not declare as a dependency.
#   tools/check-deps.sh [root]     root: the tree to check (default: this checkout)
#
# Which library owns a file comes from the CMakeLists.txt files of engine/, platform/, game/ and
# tools/: vornak_add_library owns its folder (with SUBFOLDERS, the folders below it too; with ALSO,
# the sibling areas it names), add_library owns the folders its file(GLOB) patterns name (the
# longest folder that holds a file wins, so a sub-folder library splits off its parent's),
# add_executable owns the files it lists. A header's library must be the including file's own or
# one it declares itself (DEPS, PRIVATE_DEPS, target_link_libraries), or a member of an umbrella
# INTERFACE library it declares (engine_gfx for engine/gfx/*): one that only a dependency
# declares compiles today but breaks when that dependency drops it.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
root=${1:-$tools/..}
cd "$root"
areas=()
for area in engine platform game tools; do
  [ -d "$area" ] && areas+=("$area")
done
[ ${#areas[@]} -gt 0 ] || { echo "check-deps: no engine/, platform/, game/ or tools/ under $root" >&2; exit 2; }

# One "@cmake <folder>" line before each CMakeLists.txt's text, then one
# "@include <file>:<line>:<text>" line per include of a project header.
{
  find "${areas[@]}" -name CMakeLists.txt | sort | while read -r lists; do
    echo "@cmake $(dirname "$lists")"
    cat "$lists"
    echo
  done
  grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|platform|game|tools)/' \
    "${areas[@]}" | sed 's/^/@include /'
} | awk -f "$tools/check-deps.awk"

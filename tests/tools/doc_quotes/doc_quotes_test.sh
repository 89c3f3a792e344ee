#!/usr/bin/env bash
# tools/check-doc-quotes.py on the fixture's tree: it fails and prints exactly the faults of
# fixture/expected.txt, the paths and quoted lines the fixture's guide names and its tree lacks.
#   doc_quotes_test.sh <path of check-doc-quotes.py>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if output=$(python3 "$1" "$here/fixture" docs/guide.md); then
  echo "FAIL: the check passed on a guide that names what its tree lacks"
  exit 1
fi
if ! diff -u "$here/fixture/expected.txt" - <<<"$output"; then
  echo "FAIL: the check's faults differ from fixture/expected.txt"
  exit 1
fi
echo "The check names every fault of the fixture's guide, and only those."

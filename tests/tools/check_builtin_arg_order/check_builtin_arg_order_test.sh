#!/usr/bin/env bash
# tools/check-builtin-arg-order.py on two small files: one whose calls read two arguments in one
# argument list (each such call is reported with its line), one that reads them in order.
#   check_builtin_arg_order_test.sh <path of check-builtin-arg-order.py>
set -uo pipefail
check=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

cp "$here/unordered.cpp.txt" "$work/unordered.cpp"
cp "$here/ordered.cpp.txt" "$work/ordered.cpp"

if output=$(python3 "$check" "$work/unordered.cpp" 2>&1); then
  echo "FAIL: the check passed on calls that read two arguments in one list"
  failed=1
fi
for line in 3 8; do
  if ! grep -qxF "$work/unordered.cpp:$line: two argument reads in one call's arguments" <<<"$output"; then
    echo "FAIL: the call on line $line was not reported; got:"
    echo "$output"
    failed=1
  fi
done
if ! output=$(python3 "$check" "$work/ordered.cpp" 2>&1); then
  echo "FAIL: the check failed on reads in order:"
  echo "$output"
  failed=1
fi
[ $failed -eq 0 ] && echo "Every case of tools/check-builtin-arg-order.py holds."
exit $failed

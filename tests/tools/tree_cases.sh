# What the tests of the tree checks (tools/check-*.sh) share, sourced by each: every case function
# (case_*) writes a small tree of its own and says whether the check passes on it or the lines it
# must print.
#   source tree_cases.sh <path of the check>
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# write <file> <text>: a file of the current case's tree.
write() {
  mkdir -p "$tree/$(dirname "$1")"
  printf '%s\n' "$2" >"$tree/$1"
}

expect_pass() {
  if ! output=$("$check" "$tree" 2>&1); then
    echo "FAIL $case: the check failed, expected it to pass:"
    echo "$output"
    failed=1
  fi
}

# expect_error <line>...: the check fails and prints each line.
expect_error() {
  if output=$("$check" "$tree" 2>&1); then
    echo "FAIL $case: the check passed, expected: $1"
    failed=1
    return
  fi
  for line in "$@"; do
    if ! grep -qxF -- "$line" <<<"$output"; then
      echo "FAIL $case: expected the line: $line"
      echo "got:"
      echo "$output"
      failed=1
    fi
  done
}

# Runs every case in a tree of its own and exits with the result.
run_cases() {
  for case in $(declare -F | awk '{print $3}' | grep '^case_'); do
    tree=$work/$case
    mkdir -p "$tree"
    "$case"
  done
  [ "$failed" -eq 0 ] && echo "Every case of $(basename "$check") holds."
  exit "$failed"
}

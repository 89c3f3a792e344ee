#!/usr/bin/env bash
# tools/check-folders.sh on small trees, one per case: each case writes its tree's files and says
# whether the check passes or the lines it must print.
#   check_folders_test.sh <path of check-folders.sh>
set -uo pipefail
source "$(dirname "$0")/../tree_cases.sh" "$1"

# files <folder> <count>: that many files at the top of a folder of the current case's tree.
files() {
  for i in $(seq 1 "$2"); do
    write "$1/file_$i.cpp" ''
  done
}

case_sixty_files_pass() {
  files engine/core 60
  expect_pass
}

case_sixty_one_files_fail() {
  files engine/core 61
  files engine/vm 60
  expect_error 'engine/core: 61 files'
  if grep -q '^engine/vm:' <<<"$output"; then
    echo "FAIL $case: named engine/vm, which holds 60 files"
    failed=1
  fi
}

# A folder's files below its subfolders count for the subfolders alone.
case_subfolders_count_apart() {
  files engine/core 20
  files engine/core/values 45
  files engine/core/strings 45
  expect_pass
}

case_each_crowded_folder_named() {
  files . 61
  files tests/app 62
  expect_error '.: 61 files' 'tests/app: 62 files'
}

# What the build writes, and git's own folder, are not the tree's.
case_build_output_and_git_not_counted() {
  files build/ci 200
  files .cache/clangd 100
  files .git/objects 100
  files engine/io 60
  expect_pass
}

run_cases

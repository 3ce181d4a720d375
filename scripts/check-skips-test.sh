#!/usr/bin/env bash
# The skip gate on ctest's own results: a small project of stand-in tests (a pass, a
# GoogleTest skip, a disabled test) run by ctest, then scripts/check-skips.py on its results.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-skipgate-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each case: the tests the project holds, the allowed reasons, the gate's status.
run() {
  local what=$1 tests=$2 allowed=$3 want=$4
  local project="$work/$what"
  mkdir -p "$project"
  {
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(gate NONE)'
    echo 'enable_testing()'
    echo "$tests"
  } > "$project/CMakeLists.txt"
  printf '%s\n' "# the reasons a test may skip" "$allowed" > "$project/allowed.txt"
  printf '%s\n' "[ RUN      ] Pack.ReadsZip" "/src/PackTest.cpp:190: Skipped" "zip is not installed" "" \
    "[  SKIPPED ] Pack.ReadsZip (0 ms)" > "$project/skip.txt"
  cmake -S "$project" -B "$project/build" > /dev/null
  (cd "$project/build" && ctest --output-junit results.xml > /dev/null 2>&1) || true
  local status=0
  python3 "$here/check-skips.py" "$project/build/results.xml" --allowed "$project/allowed.txt" \
    > "$project/out.txt" 2>&1 || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $what: the gate ended with $status, not $want" >&2
    cat "$project/out.txt" >&2
    exit 1
  fi
  echo "ok $what"
}

pass='add_test(NAME passes COMMAND true)'
# What GoogleTest prints for GTEST_SKIP() << "zip is not installed", with the pattern that
# gtest_discover_tests gives every test it finds.
skip='add_test(NAME Pack.ReadsZip COMMAND cat ${CMAKE_CURRENT_SOURCE_DIR}/skip.txt)
set_tests_properties(Pack.ReadsZip PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")'
disabled='add_test(NAME Pack.DISABLED_Old COMMAND true)
set_tests_properties(Pack.DISABLED_Old PROPERTIES DISABLED TRUE)'

run clean "$pass" "" 0
run skipped "$pass
$skip" "" 1
run skipped-for-a-listed-reason "$pass
$skip" "zip is not installed" 0
run skipped-for-another-reason "$pass
$skip" "unzip is not installed" 1
run disabled "$pass
$disabled" "" 1
grep -q "Pack.ReadsZip did not run: zip is not installed" "$work/skipped/out.txt" ||
  { echo "FAIL the gate does not name the skipped test and its reason" >&2; exit 1; }

#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test; then the whole suite again built
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing pass of the
# libFuzzer targets built in that same tree. The browser build is played in headless Chromium
# after the first stage (scripts/web/test.sh).
#   FW_SKIP_SANITIZE=1 / FW_SKIP_FUZZ=1 / FW_SKIP_WEB=1 leave those stages out (local iteration only).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

echo "== build and test"
bash scripts/build.sh -DFW_WERROR=ON
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${FW_SKIP_WEB:-0}" != "1" ]; then
  echo "== browser"
  bash scripts/web/test.sh
fi

if [ "${FW_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== sanitizers"
  # The plain build above holds the code to warnings as errors; this one is about reports.
  CC=clang CXX=clang++ FW_BUILD_DIR=build-asan bash scripts/build.sh -DFW_SANITIZE=ON -DFW_FUZZ=ON \
    -DFW_BENCH=OFF -DFW_WERROR=OFF
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
fi

if [ "${FW_SKIP_FUZZ:-0}" != "1" ] && [ -f scripts/fuzz.sh ]; then
  echo "== fuzzing"
  if [ "${FW_SKIP_SANITIZE:-0}" != "1" ]; then bash scripts/fuzz.sh 10 build-asan
  else bash scripts/fuzz.sh 10 build-fuzz; fi
fi

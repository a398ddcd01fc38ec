#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test; then the whole suite again built
# with AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing pass.
#   FW_SKIP_SANITIZE=1 / FW_SKIP_FUZZ=1 leave those stages out (local iteration only).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

echo "== build and test"
bash scripts/build.sh -DFW_WERROR=ON
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "${FW_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== sanitizers"
  # GCC 12's maybe-uninitialized warning misfires inside std::regex under ASan; the plain build
  # above already holds the code to warnings as errors.
  FW_BUILD_DIR=build-asan bash scripts/build.sh -DFW_SANITIZE=ON -DFW_BENCH=OFF -DFW_WERROR=OFF
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E e2e_real_window
  # SDL unloads the X11 libraries it opened when the window closes, so their one-time allocations
  # reach the leak report without a module name to suppress; the window run checks memory errors
  # with leak detection off (every other test above keeps it on).
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1" \
    ctest --test-dir build-asan --output-on-failure -R e2e_real_window
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
fi

if [ "${FW_SKIP_FUZZ:-0}" != "1" ] && [ -f scripts/fuzz.sh ]; then
  echo "== fuzzing"
  bash scripts/fuzz.sh 10 build-fuzz
fi

#!/usr/bin/env bash
# Whole-process performance figures (first drawn frame headless and in a window under Xvfb, a
# whole battle headless, window frame times on the busiest screens, peak resident memory) and the
# in-process battle benchmarks (a whole battle, one scoring frame, live nodes over 200 battles).
# Reports; asserts nothing. Build with the default RelWithDebInfo first.
#   bash scripts/perf.sh [BUILD_DIR=build] [RUNS=10]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-10}"
[[ -x "$build/fernwhistle" ]] || { echo "no $build/fernwhistle: build first (bash scripts/build.sh)"; exit 1; }
echo "## whole process ($build/fernwhistle, $runs runs, medians)"
python3 tests/e2e/perf.py "$build/fernwhistle" --runs "$runs"
if [[ -x "$build/bench/battle_bench" ]]; then
    echo
    echo "## in-process ($build/bench/battle_bench)"
    "$build/bench/battle_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null
fi

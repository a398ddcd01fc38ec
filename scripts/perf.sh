#!/usr/bin/env bash
# Whole-process performance figures beside a floor measured in the same run (first drawn frame
# headless and in a window under Xvfb, a whole battle headless, window frame times at 540x960 and
# 1080x1920 on home, dressing, scoring, a popup's first opening and every wardrobe tab's first
# visit, peak resident memory after 2 and after many battles) and the in-process benchmarks.
# Reports; asserts nothing. Build with the default RelWithDebInfo first. Timings move with the
# machine's load: pin it (taskset -c 2-9 bash scripts/perf.sh) and compare runs made side by side.
#   bash scripts/perf.sh [BUILD_DIR=build] [RUNS=5] [BATTLES=100]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-5}"
battles="${3:-100}"
for exe in fernwhistle render_floor; do
    [[ -x "$build/$exe" ]] || { echo "no $build/$exe: build first (bash scripts/build.sh)"; exit 1; }
done
echo "## whole process ($build/fernwhistle, $runs runs, medians; floor: $build/render_floor)"
python3 tests/e2e/perf.py "$build/fernwhistle" "$build/render_floor" "$build/content/Backgrounds/bg_theme00.png" \
    --runs "$runs" --battles "$battles"
if [[ -x "$build/bench/battle_bench" ]]; then
    echo
    echo "## in-process ($build/bench/battle_bench)"
    "$build/bench/battle_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null
fi

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer/UndefinedBehaviorSanitizer, then
# runs each from its committed corpus (tests/fuzz/corpus/<name>/) for SECONDS. New inputs go to a
# scratch folder, so the committed corpus only changes by hand. Any crash, hang or sanitizer
# report fails the run; the reproducer is left under BUILD_DIR/fuzz-findings/<name>/.
#   bash scripts/fuzz.sh [SECONDS=10] [BUILD_DIR=build-fuzz] [TARGET...]
# Known findings that still fail wait under tests/fuzz/findings/<name>/ (outside the corpus, so
# the timed runs stay green); FW_FUZZ_REPLAY=1 replays them instead of fuzzing. Once one is
# fixed, move its file into the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-10}"
build="${2:-build-fuzz}"
shift $(( $# > 2 ? 2 : $# ))
# A tree configured already (the test script's sanitizer tree) keeps its other settings.
CC=clang CXX=clang++ cmake -S . -B "$build" -DFW_FUZZ=ON -DFW_BENCH=OFF -DFW_SANITIZE=ON >/dev/null
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
if [[ "${FW_FUZZ_REPLAY:-0}" == 1 ]]; then
    for t in "${targets[@]}"; do
        name="${t#fuzz_}"
        for f in tests/fuzz/findings/"$name"/*; do
            [[ -f "$f" ]] || continue
            if "$build/tests/fuzz/$t" "$f" >/dev/null 2>&1; then echo "replay $f: fixed"
            else echo "replay $f: still fails"; failed+=("$f"); fi
        done
    done
    [[ ${#failed[@]} -eq 0 ]] || exit 1
    exit 0
fi
for t in "${targets[@]}"; do
    name="${t#fuzz_}"
    corpus="tests/fuzz/corpus/$name"
    work="$build/fuzz-work/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$work" "$findings" "$corpus"
    log="$build/fuzz-findings/$name.log"
    start=$(date +%s)
    # The data folder's settings files may be as large as the reader's cap (1 MiB).
    maxlen=4096
    case "$name" in ads|remote_config) maxlen=1048576 ;; esac
    if "$build/tests/fuzz/$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len="$maxlen" \
            -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$corpus" >"$log" 2>&1; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
        echo "fuzz $name: ok, $runs runs in $(( $(date +%s) - start )) s"
    else
        echo "fuzz $name: FINDING (log $log, reproducer in $findings/)"
        grep -m1 -E 'ERROR|runtime error|deadly signal|timeout' "$log" || true
        failed+=("$name")
    fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz: findings in ${failed[*]}"
    exit 1
fi
echo "fuzz: ${#targets[@]} targets, no findings"

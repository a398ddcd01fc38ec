#!/usr/bin/env bash
# The same commands and seed give the same run: one scripted battle, played five times from a
# fresh data folder at full speed, leaves byte-identical replies, analytics/attribution event logs
# and stores. (The analytics stand-in's dependency check finishes on a worker thread; automation
# hands its result over at a fixed point of game time.)
set -euo pipefail
prog="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script() {
    echo "advance 0.05"
    echo "tap LoadingScreen.OnClickPlay"
    echo "advance 2.5"
    echo "tap Home.OnClickBattle"
    echo "advance 8"
    echo "tap ItemBtn.OnClickBtn 1"
    echo "advance 0.5"
    echo "tap GamePlay.OnClickPreview"
    echo "advance 0.5"
    echo "tap GamePlay.OnClickSend"
    echo "advance 14"
    echo "tap Win.OnClickNothank"
    echo "advance 4"
    echo "quit"
}

for run in 1 2 3 4 5; do
    data="$work/run$run"
    mkdir -p "$data"
    script | "$prog" --headless --automation --data-dir "$data" --seed 11 > "$data/replies.jsonl" 2> /dev/null
    python3 - "$data/prefs.sqlite3" > "$data/store.txt" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, value in db.execute("SELECT key, value FROM prefs ORDER BY key"):
    print(f"{key}={value!r}")
PY
done

fail() { echo "FAIL: $*"; exit 1; }
grep -q '"ok":false' "$work/run1/replies.jsonl" && fail "a command failed: $(grep '"ok":false' "$work/run1/replies.jsonl" | head -1)"
grep -q '"name":"init_firebase_successfully"' "$work/run1/events.jsonl" || fail "analytics never became ready"
grep -q '"name":"start_battle' "$work/run1/events.jsonl" || fail "the battle's analytics events are missing"
for run in 2 3 4 5; do
    for f in replies.jsonl events.jsonl store.txt; do
        cmp -s "$work/run1/$f" "$work/run$run/$f" || {
            diff "$work/run1/$f" "$work/run$run/$f" | head -20
            fail "run $run differs from run 1 in $f"
        }
    done
done
echo "ok: five identical runs ($(wc -l < "$work/run1/events.jsonl") events)"

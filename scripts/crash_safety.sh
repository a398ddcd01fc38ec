#!/usr/bin/env bash
# Kills the game with SIGKILL before every write step of each multi-key player action and checks
# that each action left all of its keys or none; then kills it at random moments while it claims
# rewards, restarts it and checks that every acknowledged write survived and the store passes
# its integrity check.
#   bash scripts/crash_safety.sh [KILLS=500] [BUILD_DIR=build] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-500}"
build="${2:-build}"
seed="${3:-$(date +%s)}"
[[ -x "$build/fernwhistle" ]] || { echo "no $build/fernwhistle: build first (bash scripts/build.sh)"; exit 1; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
python3 tests/e2e/torn_actions.py "$build/fernwhistle"
python3 tests/e2e/crash_safety.py "$build/fernwhistle" --kills "$kills" --seed "$seed" --data "$data/store"

#!/usr/bin/env bash
# Soak: BATTLES fashion battles in a row in one headless process; memory flat after the first
# battles, counters right, clean quit, no sanitizer report (point BUILD_DIR at a -DFW_SANITIZE=ON
# build for leak checks). Prints the figures.
#   bash scripts/soak.sh [BATTLES=200] [BUILD_DIR=build]
set -euo pipefail
cd "$(dirname "$0")/.."
battles="${1:-200}"
build="${2:-build}"
[[ -x "$build/fernwhistle" ]] || { echo "no $build/fernwhistle: build first (bash scripts/build.sh)"; exit 1; }
python3 tests/e2e/soak.py "$build/fernwhistle" --battles "$battles"

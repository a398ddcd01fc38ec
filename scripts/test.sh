#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DFW_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"

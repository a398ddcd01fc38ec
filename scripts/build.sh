#!/usr/bin/env bash
# Configures and builds into build/ (or $FW_BUILD_DIR) with all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FW_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=${FW_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

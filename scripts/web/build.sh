#!/usr/bin/env bash
# Builds the browser build into build-web/ (or $FW_WEB_BUILD_DIR): the libraries (cached, see
# deps.sh), the content through a native build's generator (build/ or $FW_BUILD_DIR), then the
# game with Emscripten. Expects scripts/web/setup.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/../.."
NATIVE=${FW_BUILD_DIR:-build}
WEB=${FW_WEB_BUILD_DIR:-build-web}
JOBS=${FW_JOBS:-$(nproc)}
# Debian's Emscripten finds its JavaScript tools among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
PREFIX=$(bash scripts/web/deps.sh | tail -n 1)
cmake -S . -B "$NATIVE" >/dev/null
cmake --build "$NATIVE" --target fw_content -j"$JOBS"
# One source per compiler run: clang 14 crashes splitting some coroutines in batched sources.
emcmake cmake -S . -B "$WEB" -DCMAKE_BUILD_TYPE=Release -DFW_UNITY=OFF -DFW_WEB_PREFIX="$PREFIX" \
  -DFW_WEB_CONTENT="$PWD/$NATIVE/content" >/dev/null
cmake --build "$WEB" -j"$JOBS"
echo "web build: $WEB/index.html"

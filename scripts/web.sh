#!/usr/bin/env bash
# Sets up, builds and serves the browser build on localhost (port $FW_WEB_PORT, default 8080),
# printing the address. The libraries are built once into a cache folder (see web/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/web/setup.sh
bash scripts/web/build.sh
exec node web/serve.mjs "${FW_WEB_BUILD_DIR:-build-web}" "${FW_WEB_PORT:-8080}"

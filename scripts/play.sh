#!/usr/bin/env bash
# Sets up, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec ./build/fernwhistle "$@"

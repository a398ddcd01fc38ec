#!/usr/bin/env bash
# The browser check: sets up and builds the browser build, serves it on a free local port and
# plays it in headless Chromium (web/test/play.mjs), comparing its automation replies with the
# native program's. Screenshots and figures.json go to
# build-web/test-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
WEB=${FW_WEB_BUILD_DIR:-build-web}
bash scripts/web/setup.sh
bash scripts/web/build.sh
log=$(mktemp)
node web/serve.mjs "$WEB" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q 'http://' "$log" && break
  sleep 0.1
done
address=$(grep -o 'http://[^ ]*' "$log" | head -n 1)
[ -n "$address" ] || { echo "web test: the server did not start"; cat "$log"; exit 1; }
node web/test/play.mjs "$address" "$WEB/test-artifacts" "${FW_BUILD_DIR:-build}/fernwhistle"

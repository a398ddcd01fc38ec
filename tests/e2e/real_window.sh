#!/usr/bin/env bash
# The windowed build under Xvfb, driven by real X pointer events (see real_window.py).
# Arguments: <fernwhistle binary> <build dir>. Screenshots land in <build dir>/e2e-artifacts/.
set -euo pipefail
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
exec python3 "$(dirname "$0")/real_window.py" "$1" "$2"

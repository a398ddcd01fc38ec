#!/usr/bin/env bash
# The windowed build under Xvfb, driven by real X pointer events (see real_window.py).
# Arguments: <fernwhistle binary> <build dir>. Screenshots land in <build dir>/e2e-artifacts/.
set -euo pipefail
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
# Under the sanitizers: SDL unloads the X11 libraries it opened when the window closes, so their
# one-time allocations reach the leak report without a module name to suppress. This run checks
# memory errors with leak detection off; every other test keeps it on.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then export ASAN_OPTIONS="${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}"; fi
# SDL's silent stand-in device: the mixer opens and plays, and the test makes no noise.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec python3 "$(dirname "$0")/real_window.py" "$1" "$2"

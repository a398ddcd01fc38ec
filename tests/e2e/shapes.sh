#!/usr/bin/env bash
# Every screen and popup on the 16:9, 19.5:9, 20:9, 21:9 and 4:3 shapes, each walked in its own
# headless game at once (see shapes.py). Arguments: <fernwhistle binary> <build dir>.
set -euo pipefail
exec python3 "$(dirname "$0")/shapes.py" "$1" "$2"

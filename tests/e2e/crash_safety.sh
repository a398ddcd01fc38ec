#!/usr/bin/env bash
# Short crash-safety pass: 50 SIGKILLs at random moments of reward claims, every acknowledged
# write checked after each (see crash_safety.py). Arguments: <fernwhistle binary> <build dir>.
set -euo pipefail
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
exec python3 "$(dirname "$0")/crash_safety.py" "$1" --kills "${FW_CRASH_KILLS:-50}" --data "$data/store"

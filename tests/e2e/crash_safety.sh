#!/usr/bin/env bash
# Crash-safety pass: a SIGKILL before every write step of each multi-key player action
# (torn_actions.py), then 50 SIGKILLs at random moments of reward claims, every acknowledged
# write checked after each (crash_safety.py). Arguments: <fernwhistle binary> <build dir>.
set -euo pipefail
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
python3 "$(dirname "$0")/torn_actions.py" "$1"
exec python3 "$(dirname "$0")/crash_safety.py" "$1" --kills "${FW_CRASH_KILLS:-50}" --data "$data/store"

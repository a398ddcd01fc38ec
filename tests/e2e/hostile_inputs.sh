#!/usr/bin/env bash
# Hostile inputs against the whole program (hostile_inputs.py): a full disk (a small tmpfs where
# mounting is allowed), a read-only store, folders and FIFOs in the way, huge and deep settings
# files, a long data path, a second process, stored values out of range, automation abuse.
# Arguments: <fernwhistle binary> <build dir>.
set -euo pipefail
exec python3 "$(dirname "$0")/hostile_inputs.py" "$1"

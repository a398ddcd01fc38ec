#!/usr/bin/env bash
# Fails when a source folder includes a header from a folder at its own level or above.
# Layers, bottom to top (a folder may include only the ones before it on this list):
#   platform < core < services < ui < doll < progression, photo < modes < app
# usage: scripts/check_layers.sh [SRC_DIR]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

grep -rHE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    awk '
    BEGIN {
        split("platform core services ui doll progression photo modes app", names, " ")
        split("0 1 2 3 4 5 5 6 7", ranks, " ")
        for (i in names) rank[names[i]] = ranks[i]
        bad = 0
    }
    {
        file = substr($0, 3, index($0, ":") - 3)          # "./doll/X.cpp:#include ..." -> doll/X.cpp
        if (index(file, "/") == 0) next                   # main.cpp sits above every folder
        from = substr(file, 1, index(file, "/") - 1)
        if (!(from in rank)) {
            if (!(from in told)) print file ": folder \"" from "\" has no layer (add it to scripts/check_layers.sh)"
            told[from] = 1; bad = 1; next
        }
        split($0, q, "\"")
        target = q[2]
        if (index(target, "/") == 0) next                 # a header next to the file
        to = substr(target, 1, index(target, "/") - 1)
        if (to == from || !(to in rank)) next             # its own folder, or not one of ours
        if (rank[to] >= rank[from]) {
            print file " includes \"" target "\": " from " may not include " to
            bad = 1
        }
    }
    END {
        if (bad) { print "layer check failed"; exit 1 }
        print "layers hold"
    }'

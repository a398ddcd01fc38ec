#!/usr/bin/env bash
# Copies a native build's content folder for the browser build's download and recompresses its
# pictures losslessly with optipng (the same pixels, about a seventh smaller).
#   pack_content.sh SOURCE DEST
set -euo pipefail
src=$1 dst=$2
rm -rf "$dst"
mkdir -p "$dst"
cp -r "$src/." "$dst/"
rm -f "$dst/.generated" "$dst/.authored"
find "$dst" -name '*.png' -print0 | xargs -0 -r -P "$(nproc)" -n 16 optipng -quiet -o2 -strip all
touch "$dst/.packed"

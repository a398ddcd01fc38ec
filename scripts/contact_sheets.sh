#!/usr/bin/env bash
# Renders the wardrobe's contact sheets headless: one PNG per category (every item worn by the
# doll, its picture beside it). Usage: scripts/contact_sheets.sh [BUILD_DIR] [OUT_DIR] [zoom|poses|ANIM@SECONDS]
# BUILD_DIR is a configured game build whose content has been generated (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-$BUILD/contact_sheets}
cmake --build "$BUILD" --target fw_content -j"$(nproc)" >/dev/null
cmake -S tools/sheets -B "$BUILD/sheets" >/dev/null
cmake --build "$BUILD/sheets" -j"$(nproc)" >/dev/null
"$BUILD/sheets/contact_sheets" "$BUILD/content" "$OUT" ${3:-}

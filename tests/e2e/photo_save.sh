#!/usr/bin/env bash
# The photo studio reached from home through the automation protocol: a pose, a capture and a
# save leave one 8-bit RGB PNG of the canvas size in the gallery album, named with the product,
# the literal "{0}" and the local time stamp.
set -euo pipefail
prog="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

{
    echo "advance 0.5"
    echo "tap LoadingScreen.OnClickPlay"
    echo "advance 2.5"
    echo "tap Home.OnClickPhoto"
    echo "advance 0.5"
    echo "tap PoseBtn.OnClickPoseBtn 2"
    echo "advance 1"
    echo "tap PhotoShoot.OnClickCapture"
    echo "advance 3"
    echo "tap PhotoShoot.OnClickDownLoad"
    echo "advance 0.5"
    echo "quit"
} | "$prog" --headless --automation --data-dir "$data" --gallery-dir "$data/gallery" --seed 3 > "$data/out.jsonl" 2> "$data/err.log"

fail() { echo "FAIL: $*"; cat "$data/out.jsonl"; exit 1; }
grep -q '"ok":false' "$data/out.jsonl" && fail "a command failed"
album="$data/gallery/Fernwhistle Captures"
[[ -d "$album" ]] || fail "no album folder"
[[ -d "$data/CaptureImage" ]] || fail "no capture folder"
mapfile -t files < <(find "$album" -name '*.png')
[[ ${#files[@]} -eq 1 ]] || fail "expected one picture, got ${#files[@]}"
name="$(basename "${files[0]}")"
[[ "$name" =~ ^Fernwhistle_Capture\{0\}_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.png$ ]] || fail "bad name $name"
# IHDR: width, height (big-endian), bit depth 8, colour type 2 (RGB).
header="$(od -An -tx1 -j16 -N10 "${files[0]}" | tr -d ' \n')"
[[ "$header" == "00000438000007800802" ]] || fail "not a 1080x1920 8-bit RGB PNG: $header"
echo "ok: $name"

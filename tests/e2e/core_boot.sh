#!/usr/bin/env bash
# A fresh data folder reaches the home view after one tap on play, and the store then holds all
# twelve item-state strings equal to their defaults.
set -euo pipefail
prog="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

keys=(skinData hairData eyesData dressData topData coatData bottomData socksData shoesData
      headAccessoryData accessoryData handData)
defaults=(1111110111 11111101111011111111100001331311101111 111111111011110111111111111111111
          111112111202111011101111010001011 11101011111211201211111 11101122010110130313
          11111101011211211212111 11111111111211111111 1111111111111011101120111011111111111
          1121211110111110331011111 11111111210110111110111110 111111011122112111031101)

{
    echo "advance 0.5"
    echo "tap LoadingScreen.OnClickPlay"
    echo "advance 2.5"
    echo "active MainView/views/home"
    for k in "${keys[@]}"; do echo "prefs $k"; done
    echo "quit"
} | "$prog" --headless --automation --data-dir "$data" --seed 7 > "$data/out.jsonl"

fail() { echo "FAIL: $*"; cat "$data/out.jsonl"; exit 1; }
mapfile -t replies < "$data/out.jsonl"
[[ ${#replies[@]} -ge 16 ]] || fail "expected 16 replies, got ${#replies[@]}"
grep -q '"ok":false' <<<"${replies[1]}" && fail "tap on play failed"
grep -q 'true' <<<"${replies[3]}" || fail "home view is not active: ${replies[3]}"
for i in "${!keys[@]}"; do
    grep -q "\"${defaults[$i]}\"" <<<"${replies[$((4 + i))]}" || fail "${keys[$i]}: ${replies[$((4 + i))]}"
done
[[ -f "$data/prefs.sqlite3" ]] || fail "no prefs.sqlite3"
if command -v sqlite3 >/dev/null; then
    for i in "${!keys[@]}"; do
        v="$(sqlite3 "$data/prefs.sqlite3" "select value from prefs where key='${keys[$i]}'")"
        [[ "$v" == "${defaults[$i]}" ]] || fail "file holds '$v' for ${keys[$i]}"
    done
fi
echo "ok"

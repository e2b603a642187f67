#!/usr/bin/env bash
# Speed of `trillo --wav`: renders a three-voice piece of about 60 seconds
# (parsing, merging, synthesis, band-limiting, WAV writing) and reports how
# many times faster than real time that was. Target: at least 300 times.
# Usage: bench/trillo_render.sh [path/to/trillo]   (default: a release build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
trillo="${1:-$root/build/release/src/player/trillo}"
[ -x "$trillo" ] || { echo "no trillo at $trillo (run scripts/setup, or pass its path)"; exit 2; }
trillo="$(realpath "$trillo")"
. "$here/trillo_piece.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
trillo_write_piece PIECE.MUS
best=""
for run in 1 2 3; do
    start=$(date +%s.%N)
    "$trillo" --wav piece.wav PIECE.MUS 0 1 > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
done
# 852 units of 4,616 steps at 65,536 steps a second.
music=$(echo "852 * 4616 / 65536" | bc -l)
factor=$(echo "$music / $best" | bc -l)
printf 'trillo --wav: %.2f s of three-voice music rendered in %.3f s: %.0fx real time (target >= 300x)\n' \
    "$music" "$best" "$factor"
(( $(echo "$factor >= 300" | bc -l) ))

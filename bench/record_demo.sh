#!/usr/bin/env bash
# lanterna-record on the demonstration show: DEMO with --advance 5
# --dissolve --music 1 --intermission 3 (about four minutes of show) as WebM
# and as MP4. Reports CPU time (the player's runs included), the speed
# against the show's own length, the peak memory and the file's size.
# Targets: at most 10 s of CPU, at least 20 times real time, under 200 MB.
# Usage: bench/record_demo.sh LANTERNA-RECORD LANTERNA-DEMO TRILLO
set -euo pipefail
record="$(realpath "$1")" demo="$(realpath "$2")" trillo="$(realpath "$3")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/kit"
"$demo" "$work/kit" > /dev/null
cp "$trillo" "$work/kit/trillo"
status=0
for ending in webm mp4; do
    out="$work/demo.$ending"
    /usr/bin/time -o "$work/time" -f '%U %S %M' "$record" "$work/kit/DEMO" "$out" \
        --advance 5 --dissolve --music 1 --intermission 3 2> "$work/err"
    read -r user sys kb < "$work/time"
    length=$(sed -n 's/^recorded \([0-9.]*\) s.*/\1/p' "$work/err")
    cpu=$(echo "$user + $sys" | bc -l)
    speed=$(echo "$length / $cpu" | bc -l)
    printf '%s: %.1f s of show in %.2f s CPU (%.2f user + %.2f system) = %.0fx real time, peak %d MB, %d KB (targets: <= 10 s, >= 20x, < 200 MB)\n' \
        "$ending" "$length" "$cpu" "$user" "$sys" "$speed" $((kb / 1024)) $(($(stat -c %s "$out") / 1024))
    if (( $(echo "$cpu > 10 || $speed < 20 || $kb >= 200 * 1024" | bc -l) )); then status=1; fi
done
exit $status

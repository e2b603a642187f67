#!/usr/bin/env bash
# CPU that `trillo` uses while it plays through the audio device: plays the
# first 10 seconds of a three-voice piece and reports user + system time as
# a share of one core. Target: at most 5%.
# Without a sound card, SDL's disk driver stands in for the device (it
# takes the samples at the device's pace); SDL_AUDIODRIVER set by the
# caller is kept.
# Usage: bench/trillo_cpu.sh [path/to/trillo]   (default: a release build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
trillo="${1:-$root/build/release/src/player/trillo}"
[ -x "$trillo" ] || { echo "no trillo at $trillo (run scripts/setup, or pass its path)"; exit 2; }
trillo="$(realpath "$trillo")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# 10 seconds: 144 units of 4,616 steps in every voice.
{
    printf 'V1 O4 L8 CEGECEGE CEGECEGE CEGECEGE CEGECEGE CEGE\r\n\r\n'
    printf 'V2 O3 L4 CGAE CGAE CGAE CGAE CG\r\n\r\n'
    printf 'V3 O2 L2 CFGC CFGC C\r\n\r\n'
} > TEN.MUS
driver="${SDL_AUDIODRIVER:-}"
if [ -z "$driver" ] && ! { [ -e /dev/snd ] || [ -n "${PULSE_SERVER:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; }; then
    driver=disk
    export SDL_DISKAUDIOFILE="$work/disk.raw"
    echo "no sound card found: using SDL's disk audio driver"
fi
TIMEFORMAT='%U %S %R'
times=$( { time env ${driver:+SDL_AUDIODRIVER=$driver} TRILLO_WAV= "$trillo" TEN.MUS 0 1 > /dev/null; } 2>&1 | tail -1)
read -r user sys real <<< "$times"
share=$(echo "($user + $sys) / $real * 100" | bc -l)
printf 'trillo through the device (%s): %.2f s played, CPU %.2f s user + %.2f s system = %.1f%% of one core (target <= 5%%)\n' \
    "${driver:-default}" "$real" "$user" "$sys" "$share"
if [ "$driver" = disk ] && [ -f "$work/disk.raw" ]; then
    echo "device took $(( $(stat -c %s "$work/disk.raw") / 4 )) samples"
fi
if (( $(echo "$real < 9" | bc -l) )); then echo "the piece did not play in real time: no device?"; exit 1; fi
(( $(echo "$share <= 5" | bc -l) ))

#!/usr/bin/env bash
# Idle cost of the window front end: a program waiting for a key at a still
# screen, in a window under Xvfb: wake-ups a second and CPU, measured from
# /proc (bench/process_idle.py) over 20 seconds after 3 seconds to settle;
# for lanterna at its main menu and at its Other Options menu.
# Targets: at most 20 wake-ups a second and 0.3% of one core.
#
# Usage: bench/window_idle_cpu.sh [BUILD_DIR] [PROGRAM [ARGS...]]
#   BUILD_DIR  default build/release (configured and built here when
#              missing, Release, without sanitizers)
#   PROGRAM    default the test suite's window demo (BUILD_DIR/tests/e2e/
#              window_demo); e.g. BUILD_DIR/src/shell/lanterna for its
#              main menu (run from a copy in a fresh folder)
# Settings: SECONDS_MEASURED (default 20).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/release}")"
shift || true
seconds="${SECONDS_MEASURED:-20}"

if [ $# -eq 0 ]; then
    if [ ! -x "$build/tests/e2e/window_demo" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$build" -j"$(nproc)" --target window_demo >/dev/null
    fi
    set -- "$build/tests/e2e/window_demo"
fi
prog="$(realpath "$1")"
shift
set -- "$prog" "$@"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { . "$root/scripts/packages.sh"; lanterna_install xvfb xauth xdotool; }
done

work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY
export LANTERNA_FRONTEND=window SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The program runs from a copy in a fresh folder (LANTERNA looks for its
# own program file in the current folder).
cp "$1" "$work/"
shift
set -- "$work/$(basename "$prog")" "$@"
(cd "$work" && exec "$@") >/dev/null 2>"$work/err" &
pid=$!
timeout 20 xdotool search --sync --name "LANTERNA" >/dev/null ||
    { echo "no window appeared: $(cat "$work/err")"; exit 1; }
sleep 3

status=0
name="$(basename "$prog")"
python3 "$root/bench/process_idle.py" "$pid" "$seconds" "window idle ($name)" || status=1
if [ "$name" = lanterna ]; then
    xdotool search --name "LANTERNA" windowfocus --sync 2>/dev/null || true
    xdotool key o
    sleep 3
    python3 "$root/bench/process_idle.py" "$pid" "$seconds" "window idle ($name, Other Options menu)" || status=1
fi
kill -0 "$pid" 2>/dev/null || { echo "the program ended early: $(cat "$work/err")"; exit 1; }
exit $status

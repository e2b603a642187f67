#!/usr/bin/env bash
# The window front end in a real X server (Xvfb): a screen's screenshot
# must equal the headless picture of the same screen scaled to the
# window's 640 x 480 picture area (nearest neighbour), with the border
# colour around it.
#
#   window_xvfb.sh demo WINDOW_DEMO WINDOW_WM_CLOSE WORK_DIR
#       the demo's text and graphics screens; keys typed through X arrive
#       as PC keys (with the host's Caps Lock); Esc, closing the window
#       and SIGTERM end the program with exit code 0
#   window_xvfb.sh lanterna LANTERNA WORK_DIR
#       LANTERNA's main menu, then Esc ends it with exit code 0
set -euo pipefail
mode=$1
if [ "$mode" = demo ]; then
    demo=$2
    closer=$3
    work=$4
else
    demo=$2
    work=$3
fi
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

fail() { echo "FAIL: $*" >&2; exit 1; }

missing=0
for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || missing=1
done
if [ $missing -eq 1 ]; then
    . "$root/scripts/packages.sh"
    lanterna_install xvfb xauth xdotool imagemagick
fi

rm -rf "$work"
mkdir -p "$work"
cd "$work"
# The program runs from a copy in the work folder (LANTERNA looks for its
# own program file in the current folder).
cp "$demo" ./program
demo="$work/program"
title="LANTERNA window test"
[ "$mode" = lanterna ] && title="LANTERNA"

export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY LANTERNA_WAV LANTERNA_ADAPTER

# ---- the same screens, headless ------------------------------------------
if [ "$mode" = lanterna ]; then
    printf 'shot menu\n' > script.txt
else
    printf 'shot text\nkey g\nshot graphics\n' > script.txt
fi
LANTERNA_FRONTEND=headless LANTERNA_SCRIPT=script.txt LANTERNA_SHOTS="$work" \
    "$demo" headless.log || fail "headless run ended with $?"
if [ "$mode" = lanterna ]; then
    [ -f menu.png ] || fail "no headless picture"
else
    [ -f text.png ] && [ -f graphics.png ] || fail "no headless pictures"
fi

# ---- the X server ---------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb=$!
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s display.txt ] && break
    sleep 0.1
done
[ -s display.txt ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(head -1 display.txt)"

start_demo() {  # $1 log file; sets pid and id
    # The GL driver that SDL loads keeps allocations until the process
    # ends; leaks are the unit tests' business (they draw without GL).
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LANTERNA_FRONTEND=window \
        "$demo" "$1" 2>"$1.err" &
    pid=$!
    id=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1) ||
        fail "no window appeared: $(cat "$1.err")"
}

# Waits up to 20 s for the demo to end; fails unless its exit code is 0.
expect_exit_zero() {  # $1 what ended it
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$1 did not end the demo"
    local rc=0
    wait "$pid" || rc=$?
    pid=""
    [ $rc -eq 0 ] || fail "$1 ended the demo with exit code $rc"
}

# Takes screenshots until the window's picture area equals the headless
# picture scaled the same way ($1 picture, $2 border colour as RRGGBB).
# Trying again also waits out a blink phase: a headless picture shows
# the cursor and blinking characters.
expect_picture() {
    convert "$1" -sample 640x480\! want.png
    local n="" border=""
    for _ in $(seq 100); do
        import -window "$id" shot.png 2>/dev/null || { sleep 0.1; continue; }
        [ "$(identify -format '%wx%h' shot.png)" = "704x528" ] || fail "window is $(identify -format '%wx%h' shot.png)"
        convert shot.png -crop 640x480+32+24 +repage got.png
        n=$(compare -metric AE got.png want.png null: 2>&1 || true)
        border=$(convert shot.png -format '%[hex:p{3,3}]%[hex:p{700,525}]' info:)
        [ "$n" = "0" ] && [ "$border" = "$2$2" ] && return 0
        sleep 0.1
    done
    cp shot.png "fail_$1"
    fail "$1: $n pixels differ, border $border (want $2)"
}

# ---- LANTERNA's main menu ---------------------------------------------------
if [ "$mode" = lanterna ]; then
    start_demo lanterna.log
    xdotool windowfocus "$id"
    expect_picture menu.png 000000
    echo "main menu matches"
    xdotool key Escape
    expect_exit_zero Esc
    echo "PASS"
    exit 0
fi

# ---- the picture, keys and Esc ----------------------------------------------
start_demo window.log
xdotool windowfocus "$id"
expect_picture text.png 0000AA
echo "text screen matches"

xdotool key --delay 30 shift+Right Right alt+h ctrl+Home F1 a
xdotool key 66           # Caps Lock by its raw key code
xdotool key --delay 30 a
xdotool key 66
xdotool key --delay 30 g
expect_picture graphics.png 000000
echo "graphics screen matches"
xdotool key Escape
expect_exit_zero Esc

grep -q '^frontend window$' window.log || fail "not the window front end"
keys=$(grep '^key' window.log | tr '\n' ',')
want="key 54 77 2,key 0 77 0,key 0 35 8,key 0 119 4,key 0 59 0,key 97 30 0,key 65 30 0,key 103 34 0,key 27 1 0,"
[ "$keys" = "$want" ] || fail "keys: $keys (want $want)"
grep -Eq '^status [4-7C-F].$' window.log || fail "Caps Lock never showed in the status byte"
echo "keys arrive as PC keys"

# ---- closing the window -------------------------------------------------------
start_demo close.log
expect_picture text.png 0000AA
"$closer" "$id"
expect_exit_zero "closing the window"
echo "closing the window ends with code 0"

# ---- SIGTERM -------------------------------------------------------------------
# (SIGINT is ignored by programs started in the background of a script.)
start_demo sigterm.log
expect_picture text.png 0000AA
kill -TERM "$pid"
expect_exit_zero SIGTERM
echo "SIGTERM ends with code 0"
echo "PASS"

#!/usr/bin/env python3
"""Measures a program in the terminal front end inside tmux (100 x 30):

- bytes sent to the terminal when the highlight moves (Down, 10 times:
  min / median / max), read from the pane's output with pipe-pane;
- bytes of drawing the whole screen again (after a resize, which makes the
  front end repaint everything);
- wake-ups a second and CPU while the program idles at its menu (and,
  for lanterna, at the Other Options menu), over 20 seconds each
  (bench/process_idle.py).

Usage: terminal_tmux_bench.py [PROGRAM [MENU_TEXT]]
PROGRAM defaults to build/release/src/shell/lanterna (run in its own
folder, as lanterna wants); MENU_TEXT is the text that shows the menu is up
(default "Main Menu"). For the test program of the e2e tests:
  terminal_tmux_bench.py build/h4/tests/e2e/terminal_menu_demo "TERMINAL TEST MENU"
Targets: a highlight move at most 300 bytes, the whole menu at most 16 KiB,
idle at most 20 wake-ups a second and 0.3% of one core.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import process_idle

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(
    ROOT, "build/release/src/shell/lanterna")
MENU = sys.argv[2] if len(sys.argv) > 2 else "Main Menu"
SOCKET = "lanterna-term-bench-%d" % os.getpid()
CONF = None
IDLE_SECONDS = 20.0


def tmux(*args, check=True):
    r = subprocess.run(["tmux", "-L", SOCKET, "-f", CONF] + list(args), capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def wait_for(predicate, what, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return
        time.sleep(0.02)
    raise RuntimeError("timed out waiting for " + what)


def size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def wait_quiet(path, quiet=0.4):
    """Waits until the pane's output has not grown for `quiet` seconds."""
    last, since = size(path), time.time()
    while time.time() - since < quiet:
        time.sleep(0.05)
        now = size(path)
        if now != last:
            last, since = now, time.time()
    return last


def program_pid():
    shell = tmux("display-message", "-p", "-t", "b", "#{pane_pid}").strip()
    r = subprocess.run(["ps", "-o", "pid=,comm=", "--ppid", shell], capture_output=True, text=True)
    for line in r.stdout.split("\n"):
        parts = line.split()
        if len(parts) == 2 and parts[1] not in ("sleep", "sh"):
            return int(parts[0])
    # The shell may have been replaced by the program (exec).
    return int(shell)


def main():
    global CONF
    if shutil.which("tmux") is None:
        print("tmux is not installed")
        return 77
    if not os.path.exists(PROGRAM):
        print("no program at %s (build it first)" % PROGRAM)
        return 2
    work = tempfile.mkdtemp(prefix="lanterna-term-bench-")
    CONF = os.path.join(work, "tmux.conf")
    with open(CONF, "w") as f:
        f.write("set -g default-terminal tmux-256color\nset -sg escape-time 10\nset -g status off\n")
    out = os.path.join(work, "pane.out")
    try:
        cmd = "sleep 0.5; cd %s && LANTERNA_FRONTEND=terminal exec %s" % (os.path.dirname(PROGRAM), PROGRAM)
        tmux("new-session", "-d", "-x", "100", "-y", "30", "-s", "b", cmd)
        tmux("pipe-pane", "-t", "b", "-o", "cat >> %s" % out)
        wait_for(lambda: MENU in tmux("capture-pane", "-p", "-t", "b"), "the menu")
        start = wait_quiet(out)
        pid = program_pid()

        moves = []
        for _ in range(10):
            before = wait_quiet(out, 0.2)
            tmux("send-keys", "-t", "b", "Down")
            after = wait_quiet(out, 0.3)
            moves.append(after - before)

        before = wait_quiet(out, 0.2)
        tmux("resize-window", "-t", "b", "-x", "101", "-y", "30")
        full = wait_quiet(out) - before

        time.sleep(2)  # the sound device rests after 2 s of silence
        idle = [("idle at the menu",) + process_idle.measure(pid, IDLE_SECONDS)]
        if MENU == "Main Menu":
            tmux("send-keys", "-t", "b", "o")
            wait_for(lambda: "Other Options Menu" in tmux("capture-pane", "-p", "-t", "b"), "the other menu")
            time.sleep(2)
            idle.append(("idle at the Other Options menu",) + process_idle.measure(pid, IDLE_SECONDS))

        print("program: %s" % PROGRAM)
        print("start-up to the menu: %d bytes" % start)
        print("highlight move: min %d, median %d, max %d bytes (target <= 300)"
              % (min(moves), statistics.median(moves), max(moves)))
        print("whole screen again: %d bytes (target <= 16384)" % full)
        met = full <= 16384 and max(moves) <= 300
        for label, wakeups, percent in idle:
            met = process_idle.report(label, wakeups, percent, IDLE_SECONDS) and met
        return 0 if met else 1
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

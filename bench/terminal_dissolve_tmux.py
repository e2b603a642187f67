#!/usr/bin/env python3
"""The show's dissolve in the terminal front end inside tmux (100 x 30):
frames the front end sends a second, bytes a frame, and how long the
dissolves took against their 0.7 s each (a slower terminal must cost
frames, not time), for sixel, kitty and symbols.

Usage: terminal_dissolve_tmux.py PROGRAM [DISSOLVES]
PROGRAM is the bench program terminal_dissolve (bench/terminal_dissolve.cpp).
Targets: sixel at least 20 frames a second; every protocol's dissolves
within 10% of their 0.7 s.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SOCKET = "lanterna-dissolve-bench-%d" % os.getpid()
MIN_SIXEL_FPS = 20.0
MAX_SLOWDOWN = 1.10


def tmux(conf, *args, check=True):
    r = subprocess.run(["tmux", "-L", SOCKET, "-f", conf] + list(args), capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def run(conf, work, program, graphics, dissolves, mode):
    report = os.path.join(work, "report-%s-%s" % (graphics, mode))
    cmd = "sleep 0.3; LANTERNA_TERMINAL_GRAPHICS=%s exec %s %s %d %s" % (graphics, program, report, dissolves, mode)
    tmux(conf, "new-session", "-d", "-x", "100", "-y", "30", "-s", "d", cmd)
    end = time.time() + 60
    while time.time() < end and not os.path.exists(report):
        time.sleep(0.1)
    tmux(conf, "kill-server", check=False)
    if not os.path.exists(report):
        raise RuntimeError("no report from %s (%s)" % (program, graphics))
    time.sleep(0.1)
    values = {}
    with open(report) as f:
        for line in f:
            key, value = line.split()
            values[key] = value
    return values


def main():
    if shutil.which("tmux") is None:
        print("tmux is not installed")
        return 77
    if len(sys.argv) < 2 or not os.path.exists(sys.argv[1]):
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    dissolves = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    work = tempfile.mkdtemp(prefix="lanterna-dissolve-bench-")
    conf = os.path.join(work, "tmux.conf")
    with open(conf, "w") as f:
        f.write("set -g default-terminal tmux-256color\nset -sg escape-time 10\nset -g status off\n")
    ok = True
    try:
        for graphics, mode in (("sixel", "640"), ("sixel", "320"), ("kitty", "640"), ("symbols", "640"),
                               ("symbols", "320")):
            v = run(conf, work, program, graphics, dissolves, mode)
            seconds, frames, nbytes = float(v["seconds"]), int(v["frames"]), int(v["bytes"])
            fps = frames / seconds if seconds > 0 else 0.0
            slowdown = seconds / (0.7 * int(v["dissolves"]))
            line = ("dissolve %-7s %s x 200: %5.1f frames a second, %7d bytes a frame, %.2f s for %s dissolves "
                    "(x%.2f of 0.7 s each), CPU %.2f s" % (graphics, mode, fps, nbytes // max(frames, 1), seconds,
                                                         v["dissolves"], slowdown, float(v["cpu_seconds"])))
            targets = []
            if graphics == "sixel":
                targets.append("frames >= %g a second" % MIN_SIXEL_FPS)
                ok = ok and fps >= MIN_SIXEL_FPS
            targets.append("time x <= %.2f" % MAX_SLOWDOWN)
            ok = ok and slowdown <= MAX_SLOWDOWN
            print("%s (targets: %s)" % (line, ", ".join(targets)))
        return 0 if ok else 1
    finally:
        tmux(conf, "kill-server", check=False)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""How much a waiting process costs: its wake-ups a second (voluntary
context switches: each sleep that ends is one) and its CPU time as a
share of one core, over all its threads, measured from /proc.

As a module: measure(pid, seconds) -> (wakeups_per_second, percent_of_core).
As a program: process_idle.py PID SECONDS LABEL prints one line with the
targets (at most 20 wake-ups a second, at most 0.3% of a core) and exits
1 when a target is missed.
"""
import glob
import os
import sys
import time

MAX_WAKEUPS = 20.0
MAX_PERCENT = 0.3


def _sample(pid):
    """{thread id: (ns on a CPU, voluntary switches)} for the live threads."""
    out = {}
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            with open(task + "/schedstat") as f:
                ns = int(f.read().split()[0])
            switches = 0
            with open(task + "/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches = int(line.split()[1])
            out[task] = (ns, switches)
        except (OSError, ValueError, IndexError):
            pass  # the thread ended meanwhile
    return out


def measure(pid, seconds):
    a, t0 = _sample(pid), time.monotonic()
    time.sleep(seconds)
    b, t1 = _sample(pid), time.monotonic()
    if not os.path.exists("/proc/%d" % pid):
        raise RuntimeError("the program ended while it was measured")
    ns = sum(v[0] - a.get(k, (0, 0))[0] for k, v in b.items())
    switches = sum(v[1] - a.get(k, (0, 0))[1] for k, v in b.items())
    span = t1 - t0
    return switches / span, 100.0 * ns / 1e9 / span


def report(label, wakeups, percent, seconds):
    met = wakeups <= MAX_WAKEUPS and percent <= MAX_PERCENT
    print("%s: %.1f wake-ups a second, %.3f%% of one core over %.0f s (targets <= %g, <= %g%%)%s"
          % (label, wakeups, percent, seconds, MAX_WAKEUPS, MAX_PERCENT, "" if met else "  MISSED"))
    return met


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    pid, seconds, label = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    wakeups, percent = measure(pid, seconds)
    return 0 if report(label, wakeups, percent, seconds) else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The headless front end's frame log during a show: the share of the run
spent noting frames (FrameLog), sampled by `perf record`, for a show with
the dissolve between slides (every frame changes) and one without, beside
its target: at most 5%. Without a usable perf the figures are skipped.

Usage: frame_log_share.py LANTERNA TRILLO LANTERNA_DEMO"""
import os
import shutil
import subprocess
import sys
import tempfile

from headless_folder import CHOOSE_DEMO, headless, make_folder

TARGET = 5.0
ROUNDS = {"dissolve": 30, "plain": 100}


def show_script(dissolve, rounds):
    steps = "".join("wait 5\nkey n\nwait 5\nkey p\n" for _ in range(rounds))
    return CHOOSE_DEMO + "key r\n" + ("key t\n" if dissolve else "") + "key r\nkey Enter\n" + steps + "key q\nkey e\nkey q\n"


def share(root, folder, script):
    data = os.path.join(root, "perf.data")
    headless(root, folder, script, ("perf", "record", "-q", "-F", "20000", "-o", data))
    report = subprocess.run(["perf", "report", "-i", data, "--no-children", "--stdio", "--sort", "sym"],
                            capture_output=True, text=True).stdout
    total = 0.0
    for line in report.splitlines():
        parts = line.split()
        if parts and parts[0].endswith("%") and "FrameLog" in line:
            total += float(parts[0].rstrip("%"))
    return total


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    if not shutil.which("perf") or subprocess.run(["perf", "record", "-q", "-o", "/dev/null", "true"],
                                                  capture_output=True).returncode != 0:
        print("frame log share: perf is not usable here, skipped")
        return 0
    lanterna, trillo, demo = sys.argv[1:]
    ok = True
    with tempfile.TemporaryDirectory(prefix="frame_log_") as root:
        folder = make_folder(root, "folder", lanterna, trillo, demo)
        for kind, rounds in ROUNDS.items():
            runs = sorted(share(root, folder, show_script(kind == "dissolve", rounds)) for _ in range(5))
            med = runs[len(runs) // 2]
            met = med <= TARGET
            ok = ok and met
            print(f"frame log, show {kind:>8}: {med:5.2f}% of the run  target <= {TARGET}% "
                  f"{'met' if met else 'MISSED'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

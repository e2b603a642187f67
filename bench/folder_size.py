#!/usr/bin/env python3
"""Reorganising and a show in a programs' folder that also holds 0, 1,000
and 10,000 other files: a headless script through renumbering, two
relocations, a deletion and a show of the demo tray, timed in each folder
(the median of paired runs) and printed as a ratio to the empty folder,
beside its target: at most 1.5x.

Usage: folder_size.py LANTERNA TRILLO LANTERNA_DEMO"""
import statistics
import sys
import tempfile

from headless_folder import CHOOSE_DEMO, headless, make_folder

TARGET = 1.5
SIZES = (0, 1000, 10000)
RUNS = 9
SCRIPT = CHOOSE_DEMO + """key s
key r
key r
type 5
key Enter
type 1
key Enter
type 2
key Enter
type 6
key Enter
key Esc
key d
type 3
key Enter
key Esc
key e
key e
key r
key r
key Enter
key n
key n
key n
key q
key e
key q
"""


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    lanterna, trillo, demo = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="folder_size_") as root:
        folders = {n: make_folder(root, f"folder{n}", lanterna, trillo, demo, n) for n in SIZES}
        times = {n: [] for n in SIZES}
        for _ in range(RUNS):  # paired: each size once per round
            for n in SIZES:
                times[n].append(headless(root, folders[n], SCRIPT))
    base = statistics.median(times[0])
    ok = True
    print(f"{'other files':>12} {'median':>10} {'ratio':>7}  target")
    for n in SIZES:
        med = statistics.median(times[n])
        ratio = med / base
        met = ratio <= TARGET
        ok = ok and met
        print(f"{n:>12} {med * 1000:>8.1f} ms {ratio:>6.2f}x  <= {TARGET}x {'met' if met else 'MISSED'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

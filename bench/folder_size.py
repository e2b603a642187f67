#!/usr/bin/env python3
"""Reorganising and a show in a programs' folder that also holds 0, 1,000
and 10,000 other files: a headless script through renumbering, two
relocations, a deletion and a show of the demo tray, timed in each folder
(the median of paired runs) and printed as a ratio to the empty folder,
beside its target: at most 1.5x.

Usage: folder_size.py LANTERNA TRILLO LANTERNA_DEMO"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGET = 1.5
SIZES = (0, 1000, 10000)
RUNS = 9
SCRIPT = """key s
key u
key Enter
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


def make_folder(root, demo_folder, programs, others):
    folder = os.path.join(root, f"folder{others}")
    shutil.copytree(demo_folder, folder)
    for name, p in programs.items():
        shutil.copy2(p, os.path.join(folder, name))
    for i in range(others):
        open(os.path.join(folder, f"OTHER{i:05d}.DAT"), "wb").close()
    return folder


def one_run(root, template):
    work = os.path.join(root, "run")
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(template, work, symlinks=True)
    env = dict(os.environ, LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=os.path.join(root, "script.txt"))
    env.pop("TRILLO_WAV", None)
    start = time.perf_counter()
    r = subprocess.run(["./lanterna"], cwd=work, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=120)
    took = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit(f"lanterna ended with {r.returncode}: {r.stderr.decode(errors='replace')}")
    return took


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    lanterna, trillo, demo = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="folder_size_") as root:
        with open(os.path.join(root, "script.txt"), "w") as f:
            f.write(SCRIPT)
        demo_folder = os.path.join(root, "demo")
        os.mkdir(demo_folder)
        subprocess.run([demo, demo_folder], check=True, stdout=subprocess.DEVNULL)
        folders = {n: make_folder(root, demo_folder, {"lanterna": lanterna, "trillo": trillo}, n) for n in SIZES}
        times = {n: [] for n in SIZES}
        for _ in range(RUNS):  # paired: each size once per round
            for n in SIZES:
                times[n].append(one_run(root, folders[n]))
        base = statistics.median(times[0])
        ok = True
        print(f"{'other files':>12} {'median':>10} {'ratio':>7}  target")
        for n in SIZES:
            med = statistics.median(times[n])
            ratio = med / base
            met = ratio <= TARGET or n == 0
            ok = ok and met
            print(f"{n:>12} {med * 1000:>8.1f} ms {ratio:>6.2f}x  <= {TARGET}x {'met' if met else 'MISSED'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""lanterna-snap import of large pictures: peak memory (maximum resident
set) and CPU time for a 4000 x 3000 and an 8000 x 6000 JPEG and an
8000 x 6000 PNG (photographs drawn by ImageMagick: a soft gradient with
noise), the median of a few runs, beside the targets: at most 32 MiB
peak; the time is printed to compare with an earlier build (BEFORE, a
lanterna-snap to measure the same way, optional).

Usage: snap_import.py LANTERNA_SNAP [BEFORE]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

PEAK_MIB = 32
RUNS = 3
PICTURES = (("photo4000.jpg", "4000x3000"), ("photo8000.jpg", "8000x6000"), ("photo8000.png", "8000x6000"))


def draw(path, size):
    w, h = (int(v) for v in size.split("x"))
    # Drawn small and enlarged: quick, and still a photograph's soft detail.
    subprocess.run(["convert", "-size", f"{w // 8}x{h // 8}", "-seed", "7", "plasma:fractal",
                    "-resize", size + "!", "-attenuate", "0.3", "+noise", "Gaussian",
                    "-depth", "8", "-quality", "90", path], check=True)


def measure(snap, picture, folder):
    slide = os.path.join(folder, "OUT.000")
    r = subprocess.run(["/usr/bin/time", "-f", "%M %U %S", snap, "import", picture, slide, "--force"],
                       capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{snap} failed: {r.stderr}")
    kib, user, system = r.stderr.strip().splitlines()[-1].split()
    return int(kib) / 1024, float(user) + float(system)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    if not shutil.which("convert"):
        print("snap import: ImageMagick's convert is missing, skipped")
        return 0
    snaps = {"now": sys.argv[1]}
    if len(sys.argv) == 3:
        snaps["before"] = sys.argv[2]
    ok = True
    with tempfile.TemporaryDirectory(prefix="snap_import_") as folder:
        for name, size in PICTURES:
            path = os.path.join(folder, name)
            draw(path, size)
            for label, snap in snaps.items():
                runs = [measure(snap, path, folder) for _ in range(RUNS)]
                peak = statistics.median(r[0] for r in runs)
                cpu = statistics.median(r[1] for r in runs)
                met = peak <= PEAK_MIB
                if label == "now":
                    ok = ok and met
                print(f"{name} {size:>9} {label:>6}: peak {peak:6.1f} MiB (target <= {PEAK_MIB}: "
                      f"{'met' if met else 'MISSED'}), CPU {cpu:.3f} s")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

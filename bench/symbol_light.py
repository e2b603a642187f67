#!/usr/bin/env python3
"""Photographs in the terminal's symbol mode against chafa's symbols: the
walkthrough's ball, a plasma picture, a line drawing and the demo show's
slides, each drawn back into pixels in DejaVu Sans Mono and compared with
the slide in linear light over 160 x 100 patches (symbol_light): the
correlation (target: at least chafa's), the mean light as a share of the
slide's (target: within 15 %), and the cost of a frame (target: at least
10 times lower than chafa's run on the slide's picture). chafa is run as
`chafa --size 80x25 --format symbols --stretch -c 256` on the slide
exported at 4:3; without chafa only our figures are printed.

Usage: symbol_light.py SYMBOL_LIGHT LANTERNA_SNAP LANTERNA_DEMO"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def slides(snap, demo, folder):
    """(name, slide file) of every slide measured."""
    out = []
    ball = os.path.join(folder, "BALL.000")
    subprocess.run([snap, "import", os.path.join(ROOT, "docs", "slide.png"), ball], check=True,
                   stdout=subprocess.DEVNULL)
    out.append(("ball", ball))
    if shutil.which("convert"):
        plasma_png, lines_png = os.path.join(folder, "plasma.png"), os.path.join(folder, "lines.png")
        subprocess.run(["convert", "-size", "160x120", "-seed", "5", "plasma:fractal", "-resize",
                        "640x480!", "-depth", "8", plasma_png], check=True)
        subprocess.run(["convert", "-size", "640x480", "xc:black", "-stroke", "white", "-strokewidth",
                        "2", "-fill", "none", "-draw", "circle 320,240 320,100", "-draw",
                        "line 20,20 620,460", "-draw", "line 20,460 620,20", "-draw",
                        "rectangle 60,60 580,420", "-draw", "ellipse 200,300 80,40 0,360", "-draw",
                        "line 0,240 640,240", "-draw", "polyline 100,400 150,300 200,380 250,280 300,360",
                        lines_png], check=True)
        for name, png, extra in (("plasma", plasma_png, []), ("line drawing", lines_png, ["--threshold"])):
            slide = os.path.join(folder, name.split()[0].upper() + ".000")
            subprocess.run([snap, "import", png, slide, *extra], check=True, stdout=subprocess.DEVNULL)
            out.append((name, slide))
    demo_folder = os.path.join(folder, "demo")
    os.mkdir(demo_folder)
    subprocess.run([demo, demo_folder], check=True, stdout=subprocess.DEVNULL)
    for n in range(6):
        out.append((f"DEMO.00{n}", os.path.join(demo_folder, f"DEMO.00{n}")))
    return out


def chafa(snap, slide, folder):
    """chafa's symbols for the slide and the seconds a run of it takes."""
    png = os.path.join(folder, "chafa.png")
    subprocess.run([snap, "export", slide, png, "--colour", "15", "--force"], check=True,
                   stdout=subprocess.DEVNULL)
    command = ["chafa", "--size", "80x25", "--format", "symbols", "--stretch", "-c", "256", png]
    times, text = [], b""
    for _ in range(5):
        start = time.perf_counter()
        text = subprocess.run(command, check=True, capture_output=True).stdout
        times.append(time.perf_counter() - start)
    ans = os.path.join(folder, "chafa.ans")
    with open(ans, "wb") as f:
        f.write(text)
    return ans, statistics.median(times)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    measure, snap, demo = sys.argv[1:]
    if not os.path.exists(FONT):
        print("symbol light: DejaVu Sans Mono is missing (fonts-dejavu-core), skipped")
        return 0
    have_chafa = shutil.which("chafa") is not None
    ok = True
    print(f"{'slide':<13} {'correlation':>17} {'light':>15} {'frame ms':>17}")
    print(f"{'':<13} {'ours':>8} {'chafa':>8} {'ours':>7} {'chafa':>7} {'ours':>8} {'chafa':>8}")
    with tempfile.TemporaryDirectory(prefix="symbol_light_") as folder:
        for name, slide in slides(snap, demo, folder):
            args = [measure, FONT, slide]
            chafa_s = None
            if have_chafa:
                ans, chafa_s = chafa(snap, slide, folder)
                args.append(ans)
            lines = subprocess.run(args, check=True, capture_output=True, text=True).stdout.split("\n")
            ours = lines[0].split()
            corr, light, ms = float(ours[2]), float(ours[4]), float(ours[6])
            other = lines[1].split() if have_chafa else None
            c_corr, c_light = (float(other[2]), float(other[4])) if other else (None, None)
            met_corr = c_corr is None or corr >= c_corr
            met_light = abs(light - 1) <= 0.15
            met_cost = chafa_s is None or ms * 10 <= chafa_s * 1000
            ok = ok and met_corr and met_light and met_cost
            fmt = lambda v, spec: format(v, spec) if v is not None else "-"
            print(f"{name:<13} {corr:8.3f} {fmt(c_corr, '8.3f'):>8} {light:7.2f} {fmt(c_light, '7.2f'):>7}"
                  f" {ms:8.3f} {fmt(chafa_s and chafa_s * 1000, '8.2f'):>8}"
                  f"  {'' if met_corr else 'correlation below chafa; '}"
                  f"{'' if met_light else 'light off by more than 15 %; '}"
                  f"{'' if met_cost else 'frame not 10x cheaper'}")
    print("targets: correlation >= chafa's, light within 15 % of the slide's, frame cost <= 1/10 of chafa's")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The demonstration show played end to end: the built programs run headless.

    demo_show_e2e.py LANTERNA LANTERNA-DEMO TRILLO

From the main menu: R, U (the DEMO tray), M (one music cycle), R. The show's
opening, every slide in its colour to " finis ", one intermission with its
texts and its six tunes played by the player (rendered to WAV files through
TRILLO_WAV), and back to the run menu with Q. Then on a Hercules card with
HERC: every slide of the show in light grey (colour 7), without its colour,
and a slide viewed from the reorganise menu.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import lanterna_e2e
import png_rgb
from lanterna_e2e import check, read_dump

TUNES = ("ODETOJOY", "FRERE", "AMAZING", "TWINKLE", "SAINTS", "SUSANNA")
SLIDES = 6


def text(screen, row, col, n):
    return "".join(screen.ch[row - 1][col - 1:col - 1 + n])


def run(folder, script, env_more, args=()):
    path = os.path.join(folder, "script.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(script) + "\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("LANTERNA_")}
    env.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=path, **env_more)
    p = subprocess.run([os.path.join(folder, "lanterna"), *args], cwd=folder, env=env,
                       capture_output=True, text=True, timeout=300)
    check(p.returncode == 0, "exit code %d (%r)" % (p.returncode, p.stderr[-500:]))


def lit_colours(folder, name):
    """The colours of a shot's lit pixels, with how many of each."""
    _, _, pixels = png_rgb.read(os.path.join(folder, name + ".png"))
    found = {}
    for row in pixels:
        for p in row:
            if p != (0, 0, 0):
                found[p] = found.get(p, 0) + 1
    return found


def hercules(folder):
    # The show: the title page and GO, then every slide.
    script = ["key r", "key u", "key Enter", "key r", "key Enter"]
    for n in range(1, SLIDES + 1):
        script += ["shot herc%d" % n, "key n"]
    script += ["key q", "key Esc", "key q"]
    run(folder, script, {"LANTERNA_ADAPTER": "hercules"}, ["HERC"])
    grey = (0xAA, 0xAA, 0xAA)
    for n in range(1, SLIDES + 1):
        got = lit_colours(folder, "herc%d" % n)
        check(list(got) == [grey] and got[grey] > 1000,
              "hercules slide %d: lit pixels %r, not colour 7" % (n, list(got)[:4]))
    # View a Slide (setup, reorganise, V): the slide in colour 7 too, and
    # after it the menus again on the monochrome text screen.
    run(folder, ["key s", "key u", "key Enter", "key r", "key v", "type 1", "key Enter",
                 "shot hercview", "key x", "key Esc", "shot hercmenu"],
        {"LANTERNA_ADAPTER": "hercules"}, ["HERC"])
    got = lit_colours(folder, "hercview")
    check(list(got) == [grey] and got[grey] > 1000,
          "hercules View Slide: lit pixels %r, not colour 7" % list(got)[:4])
    menu = read_dump(os.path.join(folder, "hercmenu.txt"))
    check(any("Reorganize" in "".join(row) for row in menu.ch),
          "hercules: no menu after View Slide: %r" % ["".join(r) for r in menu.ch][:3])


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, demo, trillo = (os.path.abspath(a) for a in sys.argv[1:])
    folder = tempfile.mkdtemp(prefix="lanterna_demo_e2e_")
    try:
        shutil.copy2(program, os.path.join(folder, "lanterna"))
        shutil.copy2(trillo, os.path.join(folder, "trillo"))
        subprocess.run([demo, folder], check=True, capture_output=True)
        wav = os.path.join(folder, "wav")
        os.mkdir(wav)
        script = ["key r", "key u", "key Enter",          # the run menu, the DEMO tray
                  "key m", "type 1", "key Enter",         # one music cycle
                  "key r", "shot go", "key Enter"]        # the show: "GO"
        for n in range(2, SLIDES + 1):
            script += ["shot slide%d" % (n - 1), "key n"]
        script += ["shot finis", "key b", "shot intermission", "key Enter",
                   "shot after", "key q", "shot menu", "key Esc", "key q"]
        run(folder, script, {"TRILLO_WAV": wav})

        def shot(name):
            return read_dump(os.path.join(folder, name + ".txt"))

        check(text(shot("go"), 25, 78, 2) == "GO", "no GO prompt: %r" % text(shot("go"), 25, 70, 11))
        check(text(shot("finis"), 25, 37, 7) == " finis ", "no finis: %r" % text(shot("finis"), 25, 30, 20))
        check(" finis " not in text(shot("slide1"), 25, 1, 80), "finis on the first slide")
        pictures = set()
        for n in range(1, SLIDES):
            with open(os.path.join(folder, "slide%d.png" % n), "rb") as f:
                pictures.add(f.read())
        check(len(pictures) == SLIDES - 1, "the slides do not differ: %d pictures" % len(pictures))
        inter = shot("intermission")
        check(text(inter, 10, 23, 12) == "Intermission", "intermission text %r" % text(inter, 10, 1, 40))
        check(text(inter, 14, 9, 26) == "And our Finest Candy Bars.", "intermission texts %r" % text(inter, 14, 1, 40))
        for tune in TUNES:
            out = os.path.join(wav, tune + ".wav")
            check(os.path.exists(out) and os.path.getsize(out) > 100000, "the player did not play %s" % tune)
        check(text(shot("after"), 25, 37, 7) == " finis ", "the last slide not back after the intermission")
        check("Run Slide Show Menu" in "".join(text(shot("menu"), r, 1, 80) for r in range(1, 26)),
              "not back at the run menu")
        hercules(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return lanterna_e2e.outcome()


if __name__ == "__main__":
    sys.exit(main())

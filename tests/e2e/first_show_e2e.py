#!/usr/bin/env python3
"""The README's first show, followed literally: the built programs run headless.

    first_show_e2e.py SOURCE_DIR LANTERNA LANTERNA-SNAP LANTERNA-DEMO TRILLO

In a fresh folder laid out as the project's (build/release/dist holding
lanterna, trillo, the test tune and the demo show, as scripts/run makes
it, and build/release/src/tools/lanterna-snap), with two PNG pictures and
one JPEG in ~/pictures, it runs the README's blocks as they stand: the
lanterna-snap import, the headless script of the walkthrough with its run
command, and the contact sheet. It checks what the show's files, shots
and music came to, that the walkthrough's intermission ends on the same
picture as the demonstration show's, and that the README's pictures in docs/ are the shots
of this run (4:3), writing new ones where they are not (the test then
fails: look at them and commit them).

Exit code 77: ImageMagick's convert, which makes the JPEG, is missing.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import first_show_pictures
import lanterna_e2e
import png_rgb
from lanterna_e2e import check, read_dump

SLIDE_BYTES = 16384
YELLOW, LIGHT_CYAN = (0xFF, 0xFF, 0x55), (0x55, 0xFF, 0xFF)
# The README's pictures: the shot (or file) each is made from.
DOCS = {"main-menu.png": "shots/main-menu.png", "slide.png": "shots/slide.png",
        "intermission.png": "shots/intermission.png", "editor.png": "shots/editor.png"}


def readme_blocks(path):
    """The fenced blocks that follow each <!-- first-show: NAME --> line."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    blocks = {}
    for m in re.finditer(r"<!-- first-show: (\w+) -->\s*```[a-z]*\n(.*?)```", text, re.S):
        blocks[m.group(1)] = m.group(2)
    return blocks


def text(screen, row, col, n):
    return "".join(screen.ch[row - 1][col - 1:col - 1 + n])


def screen_text(screen):
    return "\n".join("".join(row) for row in screen.ch)


def block_light(width, height, rows, size=16):
    """Mean brightness (0-1, by sRGB value) of each size x size block."""
    out = []
    for by in range(0, height - size + 1, size):
        for bx in range(0, width - size + 1, size):
            total = 0
            for y in range(by, by + size):
                for r, g, b in rows[y][bx:bx + size]:
                    total += r + g + b
            out.append(total / (3 * 255 * size * size))
    return out


def same_picture(a, b):
    """Pixel for pixel, or (a dithered picture from a slightly different
    decoder) every 16 x 16 block within 2 % of the same brightness."""
    if (a[0], a[1]) != (b[0], b[1]):
        return False
    if a[2] == b[2]:
        return True
    return max(abs(p - q) for p, q in zip(block_light(*a), block_light(*b))) <= 0.02


def refresh_docs(source, root, dist):
    docs = os.path.join(source, "docs")
    os.makedirs(docs, exist_ok=True)
    pictures = {name: png_rgb.to_four_by_three(*png_rgb.read(os.path.join(dist, shot)))
                for name, shot in DOCS.items()}
    pictures["holiday-sheet.png"] = png_rgb.read(os.path.join(root, "holiday.png"))
    for name, picture in pictures.items():
        path = os.path.join(docs, name)
        if os.path.exists(path) and same_picture(png_rgb.read(path), picture):
            continue
        png_rgb.write(path, *picture)
        check(False, "docs/%s was not the picture this run makes: it is written anew; look at it and "
                     "commit it" % name)


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    source = os.path.abspath(sys.argv[1])
    lanterna, snap, demo, trillo = (os.path.abspath(a) for a in sys.argv[2:])
    if not shutil.which("convert"):
        print("ImageMagick's convert is missing: skipped", file=sys.stderr)
        return 77
    blocks = readme_blocks(os.path.join(source, "README.md"))
    for name in ("snap", "script", "run", "sheet"):
        check(name in blocks, "README.md has no first-show block %r" % name)
    if lanterna_e2e.FAILURES:
        return 1

    root = tempfile.mkdtemp(prefix="lanterna_first_show_")
    try:
        # The project's folders, as scripts/run leaves them.
        dist = os.path.join(root, "build", "release", "dist")
        tools = os.path.join(root, "build", "release", "src", "tools")
        os.makedirs(dist)
        os.makedirs(tools)
        shutil.copy2(lanterna, os.path.join(dist, "lanterna"))
        shutil.copy2(trillo, os.path.join(dist, "trillo"))
        shutil.copy2(os.path.join(source, "assets", "dist", "GREEN.TST"), dist)
        subprocess.run([demo, dist], check=True, capture_output=True)
        os.symlink(snap, os.path.join(tools, "lanterna-snap"))
        # The user's pictures.
        home = os.path.join(root, "home")
        pictures = os.path.join(home, "pictures")
        os.makedirs(pictures)
        for name, draw in (("ball.png", first_show_pictures.ball), ("lighthouse.png", first_show_pictures.lighthouse),
                           ("sunset.png", first_show_pictures.sunset)):
            png_rgb.write(os.path.join(root, name) if name == "sunset.png" else os.path.join(pictures, name), *draw())
        subprocess.run(["convert", os.path.join(root, "sunset.png"), "-quality", "90",
                        os.path.join(pictures, "sunset.jpg")], check=True)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LANTERNA_", "TRILLO_"))}
        env["HOME"] = home

        def shell(block, cwd=root):
            p = subprocess.run(["bash", "-e", "-c", block], cwd=cwd, env=env, capture_output=True, text=True,
                               timeout=280)
            check(p.returncode == 0, "%r: exit code %d (%s)" % (block.strip(), p.returncode, p.stderr[-800:]))
            return p

        shell(blocks["snap"])
        for n in range(3):
            path = os.path.join(dist, "HOLIDAY.%03d" % n)
            check(os.path.exists(path) and os.path.getsize(path) == SLIDE_BYTES, "no slide %s" % path)
        with open(os.path.join(dist, "first-show.txt"), "w", encoding="utf-8") as f:
            f.write(blocks["script"])
        shell(blocks["run"])
        shell(blocks["sheet"])
        # The demonstration show's intermission, run as the walkthrough runs HOLIDAY's.
        with open(os.path.join(dist, "demo-show.txt"), "w", encoding="utf-8") as f:
            f.write("key r\nkey u\nkey Enter\nkey m\ntype 1\nkey Enter\nkey r\nkey Enter\n"
                    "key b\nshot shots/demo-intermission\nkey Enter\nkey q\nkey e\nkey q\n")
        shell("mkdir -p demo-music\nLANTERNA_FRONTEND=headless LANTERNA_SCRIPT=demo-show.txt "
              "TRILLO_WAV=demo-music ./lanterna", cwd=dist)

        # The show's files.
        def read(name, mode="rb"):
            with open(os.path.join(dist, name), mode) as f:
                return f.read()
        colours = [int(v) for v in read("HOLIDAY.CLR").split()]
        check(colours == [14, 7, 11], "the colours are %r" % colours)
        tray = read("HOLIDAY.TIT")
        check(tray[:20] == b"A holiday by the sea", "the title is %r" % tray[:20])
        check(tray[174:176] == b"\x02\x00", "the last slide is %r, not 2" % tray[174:176])
        check(tray[176:200] == b"BIGCONE CANDYBOXSODA    ", "the objects are %r" % tray[176:200])
        tunes = [tray[k:k + 8].rstrip() for k in range(200, 248, 8)]
        check(len(tunes) == 6 and all(tunes), "the tunes are %r" % tunes)
        index = read("HOLIDAY.INX")
        check(len(index) == 1794 and index[78:78 + 24] == b"Slide 2   The lighthouse",
              "the index page holds %r" % index[:160])
        music = sorted(os.listdir(os.path.join(dist, "music")))
        check(music == sorted(t.decode() + ".wav" for t in tunes), "the music played: %r" % music)

        # What the shots show.
        def shot(name):
            return read_dump(os.path.join(dist, "shots", name + ".txt"))
        check("Main Menu" in screen_text(shot("main-menu")), "main-menu: not the main menu")
        check(text(shot("editor"), 4, 2, 32) == "Slide 3   Evening over the hills", "editor: %r" % text(shot("editor"), 4, 1, 40))
        check(text(shot("last"), 25, 37, 7) == " finis ", "last: no finis: %r" % text(shot("last"), 25, 30, 20))
        check("Index Page 1 of 1" in text(shot("index"), 25, 1, 80), "index: %r" % text(shot("index"), 25, 1, 80))
        check("Intermission" in screen_text(shot("intermission")), "intermission: no intermission")
        pictures = [png_rgb.read(os.path.join(dist, "shots", name + ".png"))
                    for name in ("intermission", "demo-intermission")]
        check(pictures[0] == pictures[1], "the walkthrough's intermission is not the demonstration show's")
        check("Run Slide Show Menu" in screen_text(shot("run-menu")), "run-menu: not back at the run menu")
        for name, colour in (("slide", YELLOW), ("last", LIGHT_CYAN)):
            _, _, rows = png_rgb.read(os.path.join(dist, "shots", name + ".png"))
            seen = {p for row in rows[:180] for p in row}
            check(seen == {(0, 0, 0), colour}, "%s: the slide's pixels are %r" % (name, sorted(seen)[:4]))
        refresh_docs(source, root, dist)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return lanterna_e2e.outcome()


if __name__ == "__main__":
    sys.exit(main())

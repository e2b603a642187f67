#!/usr/bin/env python3
"""The screen object editor in LANTERNA end to end: the built program run headless.

    object_editor_e2e.py LANTERNA LANTERNA-DEMO

editor: the other-options menu's M opens the editor; with no ".DRA" file
the picker's notice leads to a new name; the colour screen, the edit screen
under the reference table, the drawing after Esc, S and Q; the file read
back byte for byte, and in a second run read back into the editor.
show: in the demo folder without SODA.DRA, a new SODA is drawn and saved;
the show's intermission (B) ends with it in the top-right corner, pixel
for pixel as the editor showed it.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import lanterna_e2e
import png_rgb
from lanterna_e2e import check
from page_editor_e2e import run, text

MENU_LINE = "[E]dit, [C]olor, [S]ave, [Esc] = [Q]uit "
DRAWING = "U20 R30 D20 L30 BE5 P1,3"


def read_png(path):
    """The rows of a PNG picture, each a list of (r, g, b) pixels."""
    return png_rgb.read(path)[2]


def pixel(rows, x, y):
    """A pixel of the 320 x 200 mode (two pixels wide in the picture)."""
    return rows[y][2 * x]


def group_editor(folder, _demo):
    drawing = DRAWING.lower()  # Caps Lock is on: typed in capitals
    shot = run(folder, [
        "key o", "key m",                              # no files: the picker's notice, a name
        "shot name", "type ROBOT", "key Enter",
        "shot colours", "key Enter", "key Enter",
        "type " + drawing, "shot edit",
        "key Esc", "shot view",
        "key s", "key q", "shot back",
        "key Esc", "key q",
    ])
    check(text(shot("name"), 13, 16, 24) == "Please type a file name.", "editor: no name prompt")
    check(text(shot("colours"), 6, 27, 10) == "Background", "editor: no colour screen")
    edit = shot("edit")
    check(text(edit, 16, 36, 11) == "Make Object", "editor: no edit frame")
    check(text(edit, 2, 25, 15) == "Cn        Color", "editor: no reference table")
    check(text(edit, 17, 2, len(DRAWING)) == DRAWING, "editor: typed %r" % text(edit, 17, 2, 40))
    view = shot("view")
    check(text(view, 1, 1, 40) == MENU_LINE, "editor: menu line %r" % text(view, 1, 1, 40))
    check(text(view, 11, 21, 4) == "░" * 4, "editor: the rectangle is not on the screen")
    check("Other Options" in "".join(text(shot("back"), r, 1, 80) for r in range(1, 26)),
          "editor: not back in the other-options menu")
    with open(os.path.join(folder, "ROBOT.DRA"), "rb") as f:
        lines = f.read().split(b"\r\n")
    check(lines[:3] == [b"' robot", b"' CODE \"" + DRAWING.encode() + b"\"", b"'"],
          "editor: ROBOT.DRA begins %r" % lines[:3])
    check(len(lines) == 7 and lines[5:] == [b" ", b""],
          "editor: ROBOT.DRA has %d lines" % len(lines))
    check(lines[3].split(b",")[1:] == [b"0", b"0", b"32", b"22"], "editor: header %r" % lines[3])
    saved = open(os.path.join(folder, "ROBOT.DRA"), "rb").read()

    shot = run(folder, [
        "key o", "key m", "shot picker", "key Enter",
        "key Enter", "key Enter", "shot edit",
        "key Esc", "key q", "shot question", "key n",
        "key Esc", "key q",
    ])
    check("ROBOT" in "".join(text(shot("picker"), r, 1, 80) for r in range(1, 26)), "editor: ROBOT not listed")
    check(text(shot("edit"), 17, 2, len(DRAWING)) == DRAWING, "editor: the text is not read back")
    check(text(shot("question"), 1, 1, 26) == "Do you wish to Save [Y/N]?", "editor: no save question")
    check(open(os.path.join(folder, "ROBOT.DRA"), "rb").read() == saved, "editor: ROBOT.DRA changed")


def group_show(folder, demo):
    subprocess.run([demo, folder], check=True, capture_output=True)
    os.remove(os.path.join(folder, "SODA.DRA"))
    run(folder, [
        "key o", "key m", "key Esc",                  # the picker lists the others: Esc, a name
        "type SODA", "key Enter", "key Enter", "key Enter",
        "type u12 r16 d12 l16 be4 p2,3 bm+4,-16 c1 e4 f4",
        "key Esc", "shot view", "key s", "key q", "key Esc",
        "key r", "key u", "key Enter", "key r",       # the show
        "wait 5", "key Enter", "wait 2",
        "key b", "shot intermission",
        "key x", "key q", "wait 3", "key Esc", "key q",
    ])
    with open(os.path.join(folder, "SODA.DRA"), "rb") as f:
        lines = f.read().split(b"\r\n")
    header = lines[lines.index(b"'") + 1].split(b",")
    extent_x, extent_y = int(header[3]), int(header[4])
    view = read_png(os.path.join(folder, "view.png"))
    shown = read_png(os.path.join(folder, "intermission.png"))
    background = pixel(view, 319, 199)
    found = [(x, y) for y in range(17, 200) for x in range(320) if pixel(view, x, y) != background]
    check(bool(found), "show: nothing drawn in the editor")
    left, top = min(x for x, _ in found), min(y for _, y in found)
    check(max(x for x, _ in found) - left + 2 == extent_x and max(y for _, y in found) - top + 2 == extent_y,
          "show: the file's extents %d, %d are not the drawing's" % (extent_x, extent_y))
    # Object 3 ends with its capture's corner at (315 - extent x, 0): the
    # picture one pixel in.
    x0, y0 = 316 - extent_x, 1
    differ = sum(1 for y in range(extent_y - 1) for x in range(extent_x - 1)
                 if pixel(shown, x0 + x, y0 + y) != pixel(view, left + x, top + y))
    check(differ == 0, "show: %d pixels of SODA differ in the intermission" % differ)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, demo = (os.path.abspath(a) for a in sys.argv[1:])
    for group in (group_editor, group_show):
        folder = tempfile.mkdtemp(prefix="lanterna_object_e2e_")
        try:
            shutil.copy2(program, os.path.join(folder, "lanterna"))
            group(folder, demo)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return lanterna_e2e.outcome()


if __name__ == "__main__":
    sys.exit(main())

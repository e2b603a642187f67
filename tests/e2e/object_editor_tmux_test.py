#!/usr/bin/env python3
"""The screen object editor in a real terminal (tmux), with the keys its screens name.

    object_editor_tmux_test.py LANTERNA

LANTERNA runs with LANTERNA_FRONTEND=terminal in an empty folder; the
other-options menu's M opens the editor, a name is typed, the colour screen
is left with Enter, a rectangle is drawn and filled, Esc = view shows it
(the menu line as characters, the picture as symbols), then S saves, E
edits again, C chooses other colours with the arrows, Q asks the save
question and Y saves; the file is read back. Exit code 77 means tmux is
missing (the test is skipped).
"""
import os
import shutil
import sys

import terminal_tmux_test as term
from page_editor_tmux_test import on_screen, send

DRAWING = "u20 r30 d20 l30 be5 p1,3"
MENU_LINE = "[E]dit, [C]olor, [S]ave, [Esc] = [Q]uit"


def type_text(text):
    """Types a few characters at a time: the keyboard buffer holds 15 keys."""
    for i in range(0, len(text), 8):
        send(text[i:i + 8], literal=True)
        term.wait_for(on_screen(text[:i + 8].upper()), "the text typed")


def view():
    """Waits for the drawing after Esc = view; checks that the rectangle is
    there as symbols and the rest of the picture blank."""
    spaced = " ".join(MENU_LINE)  # a cell of 8 x 8 pixels is two terminal cells
    screen = term.wait_for(on_screen(spaced), "the menu line over the drawing")
    lines = screen.split("\n")
    top = next(i for i, line in enumerate(lines) if spaced in line)
    left = lines[top].index(spaced)
    # 320 x 200 in 80 x 25 cells of 4 x 8 pixels: the rectangle (160, 80) to
    # (190, 100) covers cells 41-48 of rows 11-13.
    rows = [lines[top + r - 1][left:left + 80].ljust(80) for r in range(1, 26)]
    assert all(rows[r - 1][40:48].strip() for r in (11, 12, 13)), "no rectangle:\n" + "\n".join(rows)
    assert not any(rows[r - 1].strip() for r in range(15, 26)), "more than the rectangle:\n" + "\n".join(rows)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    workdir, folder = term.lanterna_in_scratch("lanterna-object-tmux-", sys.argv[1])
    path = os.path.join(folder, "ROBOT.DRA")
    try:
        term.start(workdir)
        term.wait_for(on_screen("Main Menu", "Q)uit"), "the main menu")
        send("o")
        term.wait_for(on_screen("Other Options Menu"), "the other-options menu")
        send("m")
        term.wait_for(on_screen("Please type a file name."), "the name prompt")
        send("ROBOT", literal=True)
        send("Enter")
        term.wait_for(on_screen("Background", "Palette 1", "[Esc] to Abort"), "the colour screen")
        send("Enter", "Enter")
        term.wait_for(on_screen("Make Object", "[Esc = view]", "[Caps Lock]", "Cn        Color"), "the edit screen")
        type_text(DRAWING)

        send("Escape")
        view()
        send("s")
        term.wait_for(lambda s: os.path.exists(path) and os.path.getsize(path) > 0, "ROBOT.DRA written")
        send("e")
        term.wait_for(on_screen("Make Object", DRAWING.upper()), "the edit screen again")
        send("Escape")
        view()
        send("c")
        term.wait_for(on_screen("Background", "[Esc] to Abort"), "the colour screen again")
        send("Down", "Enter", "Down", "Enter")
        term.wait_for(on_screen("Make Object", DRAWING.upper()), "the edit screen after the colours")
        send("Escape")
        view()
        send("q")
        term.wait_for(on_screen(" ".join("Do you wish to Save [Y/N]?")), "the save question")
        send("y")
        view()
        send("q")
        term.wait_for(lambda s: "Other Options Menu" in s and "Make Object" not in s, "the other-options menu again")
        send("Escape")
        term.wait_for(lambda s: "Main Menu" in s and "Other Options Menu" not in s, "the main menu again")
        send("q")
        term.expect_given_back(workdir, r"EXIT=0")

        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        want = [b"' robot", b"' CODE \"" + DRAWING.upper().encode() + b"\"", b"'"]
        assert lines[:3] == want, "ROBOT.DRA begins %r" % lines[:3]
        assert lines[3].split(b",")[1:] == [b"0", b"0", b"32", b"22"], "ROBOT.DRA header %r" % lines[3]
        assert not os.path.exists(os.path.join(folder, "ROBOT.TMP")), "the work file is left"
        print("object editor in tmux: all checks passed")
        return 0
    finally:
        term.tmux("kill-server", check=False)
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

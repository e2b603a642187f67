#!/usr/bin/env python3
"""The page editor in a real terminal (tmux), with the keys a terminal sends.

    page_editor_tmux_test.py LANTERNA

LANTERNA runs with LANTERNA_FRONTEND=terminal in a folder holding one slide
tray; through the setup menu's M the editor opens, a paragraph is typed, a
row is marked with Shift+Down, stored and erased with Shift+Del, pasted
lower with Alt+Ins (the stand-in for Shift+Ins that terminals keep for
pasting), and the page is saved; the index file and the screen are read
back. Then the editor on a new index is ended from outside: SIGTERM leaves
neither its work file nor the empty index it made; after SIGKILL the next
start clears them and says so. Exit code 77 means tmux is missing (the test
is skipped).
"""
import os
import shutil
import signal
import sys

import terminal_tmux_test as term

PARAGRAPH = "The quick brown fox jumps over the lazy dog."


def send(*keys, literal=False):
    term.tmux("send-keys", "-t", "t", *(["-l"] if literal else []), *keys)


def type_text(text):
    """Types as a person does: the machine's keyboard buffer holds 15 keys
    and drops the rest of a faster burst, so the text goes in pieces, each
    once the one before it is on the screen."""
    for end in range(10, len(text) + 10, 10):
        send(text[end - 10:end], literal=True)
        term.wait_for(on_screen("[Col %02d]" % (min(end, len(text)) + 1)), "%r typed" % text[:end])


def on_screen(*words):
    return lambda s: all(w in s for w in words)


def choose_first_tray():
    """From the main menu: the setup menu with its first tray chosen."""
    term.wait_for(on_screen("Main Menu", "Q)uit"), "the main menu")
    send("s")
    term.wait_for(on_screen("Setup Slide Show Menu"), "the setup menu")
    send("u")
    term.wait_for(on_screen("Select a File Name"), "the tray picker")
    send("Enter")
    term.wait_for(lambda s: "Setup Slide Show Menu" in s and "Select a File" not in s, "the tray chosen")


def quit_from_setup(workdir, leaving):
    """Back in the setup menu once `leaving` is gone, then Esc and Q: the
    program ends with 0 and gives the terminal back."""
    term.wait_for(lambda s: "Setup Slide Show Menu" in s and leaving not in s, "the setup menu again")
    send("Escape")
    term.wait_for(lambda s: "Main Menu" in s and "Setup Slide Show Menu" not in s, "the main menu again")
    send("q")
    term.expect_given_back(workdir, r"EXIT=0")


def open_editor():
    choose_first_tray()
    send("m")
    term.wait_for(on_screen("Edit Index", "[Screen 001]"), "the editor")


def stopped_editor(workdir, folder):
    """The editor on a new index ended by SIGTERM, then by SIGKILL."""
    def names():
        return sorted(os.listdir(folder))
    os.remove(os.path.join(folder, "SHOW.INX"))
    before = names()
    term.start(workdir)
    open_editor()
    type_text("Not saved")
    assert "SHOW.TMP" in names() and "SHOW.INX" in names(), names()
    os.kill(term.program_pid(), signal.SIGTERM)
    term.expect_given_back(workdir, r"EXIT=143")
    assert names() == before, "SIGTERM left %s" % names()
    term.stop()
    for f in ("before", "after"):
        os.remove(os.path.join(workdir, f))

    term.start(workdir)
    open_editor()
    os.kill(term.program_pid(), signal.SIGKILL)
    term.wait_for(on_screen("EXIT=137"), "the program killed")
    assert "SHOW.TMP" in names(), names()
    term.stop()
    for f in ("before", "after"):
        if os.path.exists(os.path.join(workdir, f)):
            os.remove(os.path.join(workdir, f))
    term.start(workdir)
    term.wait_for(on_screen("Removed SHOW.TMP", "left by an editor that was stopped"), "the notice at start")
    term.wait_for(on_screen("Main Menu", "Q)uit"), "the main menu")
    assert names() == before, "the next start left %s" % names()
    send("q")
    term.expect_given_back(workdir, r"EXIT=0")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    workdir, folder = term.lanterna_in_scratch("lanterna-editor-tmux-", sys.argv[1])
    with open(os.path.join(folder, "SHOW.000"), "wb") as f:
        f.write(bytes(16384))
    try:
        term.start(workdir)
        open_editor()

        type_text(PARAGRAPH)
        send("Enter")
        type_text("Second line")
        term.wait_for(on_screen(PARAGRAPH, "Second line", "[Row 02]", "[Col 12]"), "the typed text")
        send("Up", "Home", "S-Down")
        term.wait_for(on_screen("[Row 02]", "[Col 01]"), "the row marked")
        send("S-DC")
        term.wait_for(lambda s: "{Storage}" in s and PARAGRAPH not in s, "the row stored and erased")
        send("Down", "Down", "M-IC")
        screen = term.wait_for(lambda s: "{Storage}" not in s and PARAGRAPH in s, "the row pasted")
        lines = screen.split("\n")
        top = next(i for i, l in enumerate(lines) if "Edit Index" in l)
        assert PARAGRAPH in lines[top + 4], "the paragraph is not on text row 4:\n%s" % screen

        send("Escape")
        term.wait_for(on_screen("Do you wish to save your edits [Y/N]?"), "the save question")
        send("y")
        quit_from_setup(workdir, "Edit Index")

        with open(os.path.join(folder, "SHOW.INX"), "rb") as f:
            written = f.read()
        want = "".join(r.ljust(78) for r in ("", "Second line", "", PARAGRAPH)).ljust(1794).encode()
        assert written == want, "SHOW.INX holds %r" % written[:320]
        assert not os.path.exists(os.path.join(folder, "SHOW.TMP")), "the work file is left"
        term.stop()
        for f in ("before", "after"):
            os.remove(os.path.join(workdir, f))
        stopped_editor(workdir, folder)
        print("page editor in tmux: all checks passed")
        return 0
    finally:
        term.tmux("kill-server", check=False)
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

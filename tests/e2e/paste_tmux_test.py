#!/usr/bin/env python3
"""A bracketed paste in a real terminal (tmux): longer than the keyboard buffer.

    paste_tmux_test.py LANTERNA LANTERNA-DEMO

LANTERNA runs with LANTERNA_FRONTEND=terminal in a folder holding the demo
show; in the setup menu's title page a text of 200 characters is pasted
(tmux's paste-buffer -p, bracketed since the program asks for it) into the
title box, which holds 70. The program gets the pasted characters one at a
time as it reads the keyboard: the first 70 fill the box, the other 130
beep as typed keys would, and nothing is lost to the 15-key buffer. Enter,
Enter, Enter then save the page; the tray record holds the first 70
characters as its title, its producer and date as they were. Exit code 77
means tmux is missing (the test is skipped).
"""
import os
import shutil
import subprocess
import sys
import time

import terminal_tmux_test as term
from page_editor_tmux_test import choose_first_tray, on_screen, quit_from_setup, send

# 200 characters that tell their places apart.
TEXT = "".join("%03d%s " % (i, "abcdefghijklmnopqrstuvwxyz"[i % 26]) for i in range(0, 200, 5))[:200]
BEEP_SECONDS = 0.080  # the field editor's beep when the box is full


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    workdir, folder = term.lanterna_in_scratch("lanterna-paste-tmux-", sys.argv[1])
    subprocess.run([os.path.abspath(sys.argv[2]), folder], check=True, capture_output=True)
    with open(os.path.join(folder, "DEMO.TIT"), "rb") as f:
        before = f.read()
    try:
        term.start(workdir)
        choose_first_tray()
        send("c")
        term.wait_for(on_screen("-=> Title of Show <=-", "LANTERNA MAGICA demonstration"), "the title page")
        term.tmux("set-buffer", "-b", "title", "--", TEXT)
        term.tmux("paste-buffer", "-p", "-d", "-b", "title", "-t", "t")
        term.wait_for(on_screen(TEXT[:70]), "the first 70 pasted characters in the title box")
        # The rest beeps, one character at a time; keys typed before it is
        # through would come first.
        time.sleep(130 * BEEP_SECONDS + 3)
        screen = term.capture()
        assert "the LANTERNA MAGICA project" in screen, "the producer box changed:\n" + screen
        send("Enter")
        send("Enter")
        send("Enter")
        quit_from_setup(workdir, "Title of Show")

        with open(os.path.join(folder, "DEMO.TIT"), "rb") as f:
            after = f.read()
        assert after[:70] == TEXT[:70].encode(), "the title is %r" % after[:70]
        assert after[70:] == before[70:], "more than the title changed: %r" % after[70:174]
        print("a paste in tmux: all checks passed")
        return 0
    finally:
        term.tmux("kill-server", check=False)
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

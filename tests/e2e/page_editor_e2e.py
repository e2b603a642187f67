#!/usr/bin/env python3
"""The page editor in LANTERNA end to end: the built program run headless.

    page_editor_e2e.py LANTERNA LANTERNA-DEMO TRILLO

index: two index pages written through the setup menu's M on the demo tray,
the .INX file read back byte for byte, and the show's I showing both pages.
music: a music file made through the other-options menu's C, saved, and
played by the player (rendered to a WAV file).
"""

import os
import shutil
import subprocess
import sys
import tempfile

import lanterna_e2e
from lanterna_e2e import check, read_dump

PAGE = 1794


def page(*rows):
    """An index page record of these rows (from the top)."""
    return "".join(r.ljust(78) for r in rows).ljust(PAGE).encode("cp437")


def run(folder, script, env=None):
    """LANTERNA in `folder` with this script; its shots are read from there."""
    path = os.path.join(folder, "script.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(script) + "\n")
    e = {k: v for k, v in os.environ.items() if not k.startswith("LANTERNA_")}
    e.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=path)
    e.update(env or {})
    p = subprocess.run([os.path.join(folder, "lanterna")], cwd=folder, env=e, capture_output=True,
                       text=True, timeout=120)
    check(p.returncode == 0, "exit code %d (%r)" % (p.returncode, p.stderr[-500:]))
    return lambda name: read_dump(os.path.join(folder, name + ".txt"))


def text(screen, row, col, n):
    return "".join(screen.ch[row - 1][col - 1:col - 1 + n])


def group_index(folder, demo, _trillo):
    subprocess.run([demo, folder], check=True, capture_output=True)
    os.remove(os.path.join(folder, "DEMO.INX"))
    shot = run(folder, [
        "key s", "key u", "key Enter",              # the demo tray
        "key m", "type First index page",
        "key Ctrl+J",                               # one page: the second without a question
        "type Second index page", "shot editor",
        "key Esc", "key y", "key Esc",
        "key r", "key u", "key Enter", "key r",     # the show
        "wait 5", "key Enter", "wait 2",
        "key i", "shot index1", "key Down", "shot index2",
        "key Esc", "key q", "wait 3", "key Esc", "key q",
    ])
    editor = shot("editor")
    check(text(editor, 2, 2, 17) == "Second index page", "index: page 2 not on the screen")
    check(text(editor, 25, 67, 12) == "[Screen 002]", "index: page number %r" % text(editor, 25, 67, 12))
    with open(os.path.join(folder, "DEMO.INX"), "rb") as f:
        written = f.read()
    check(written == page("First index page") + page("Second index page"),
          "index: DEMO.INX holds %d bytes, not the two pages" % len(written))
    check(not os.path.exists(os.path.join(folder, "DEMO.TMP")), "index: the work file is left")
    for name, line, heading in (("index1", "First index page", "Index Page 1 of 2"),
                                ("index2", "Second index page", "Index Page 2 of 2")):
        got = shot(name)
        check(text(got, 2, 2, len(line)) == line, "index: the show's %s shows %r" % (name, text(got, 2, 2, 30)))
        check(heading in text(got, 25, 1, 80), "index: the show's %s heading" % name)


def group_music(folder, _demo, trillo):
    with open(os.path.join(folder, "MUSICVAL.CFG"), "w", newline="") as f:
        f.write(" 0 , 2 \r\n")
    os.mkdir(os.path.join(folder, "wav"))
    shot = run(folder, [
        "key o", "key c",                            # no music files: the picker's notice, a name
        "type SONG", "key Enter",
        "type t120 o3 c4 d4 e4",                     # Caps Lock is on: capitals
        "key Ctrl+J", "type 2", "key Enter", "key Space", "type c2", "shot voice2",
        "key Esc", "key y",
        "shot test", "key y",                        # test the music: the player runs
        "shot more", "key n",
        "key Esc", "key q",
    ], env={"PATH": os.path.dirname(trillo) + os.pathsep + os.environ.get("PATH", ""),
            "TRILLO_WAV": os.path.join(folder, "wav")})
    check(text(shot("voice2"), 14, 2, 5) == "V2 C2", "music: voice 2 %r" % text(shot("voice2"), 14, 2, 20))
    check(text(shot("test"), 17, 22, 37) == "Do you wish to test your music [Y/N]?", "music: no test question")
    check(text(shot("more"), 17, 22, 37) == "Do you wish to do more editing [Y/N]?", "music: no more-editing question")
    with open(os.path.join(folder, "SONG.MUS"), "rb") as f:
        written = f.read()
    check(written == b"V1 T120 O3 C4 D4 E4\r\n\r\nV2 C2\r\n\r\nV3\r\n\r\n", "music: SONG.MUS holds %r" % written)
    wav = os.path.join(folder, "wav", "SONG.wav")
    check(os.path.exists(wav) and os.path.getsize(wav) > 10000, "music: the player did not play SONG.MUS")
    check(not os.path.exists(os.path.join(folder, "SONG.TMP")), "music: the work file is left")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, demo, trillo = (os.path.abspath(a) for a in sys.argv[1:])
    for group in (group_index, group_music):
        folder = tempfile.mkdtemp(prefix="lanterna_editor_e2e_")
        try:
            shutil.copy2(program, os.path.join(folder, "lanterna"))
            group(folder, demo, trillo)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return lanterna_e2e.outcome()


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""LANTERNA end to end: the built program run headless in temporary folders.

    lanterna_e2e.py LANTERNA GROUP...

Groups: menu (the main menu cell for cell, highlight, hot keys, Quit),
display (Hercules and monochrome start-ups), memory, path (the search for
the program's own file), sound (TwoToneBeep heard through LANTERNA_WAV). Each run copies the program into a fresh folder,
writes a script, runs it with LANTERNA_FRONTEND=headless and reads the
shots' text dumps.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import wave
import array

PROGRAM = None
FAILURES = []

# Code page 437 characters the screen uses, by code.
BOX = {
    1: dict(tl="┌", tr="┐", bl="└", br="┘", h="─", v="│"),
    3: dict(tl="╒", tr="╕", bl="╘", br="╛", h="═", v="│"),
}
BANNER = "LANTERNA MAGICA  (c) 2026  the LANTERNA MAGICA project"
ITEMS = ["S)etup Slide Show", "O)ther Options   ", "R)un Slide Show  ", "Q)uit Slide Show "]


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL:", message, file=sys.stderr)


def outcome():
    """The exit code of the checks so far: 1 after a failure, else 0."""
    if FAILURES:
        print("%d failures" % len(FAILURES), file=sys.stderr)
        return 1
    print("all passed")
    return 0


class Screen:
    def __init__(self):
        self.ch = [[" "] * 80 for _ in range(25)]
        self.at = [[0x07] * 80 for _ in range(25)]

    def put(self, row, col, text, attr):
        for i, c in enumerate(text):
            self.ch[row - 1][col - 1 + i] = c
            self.at[row - 1][col - 1 + i] = attr

    def box(self, fill, style, frame, top, left, bottom, right):
        f = BOX[style]
        w = right - left - 1
        self.put(top, left, f["tl"] + f["h"] * w + f["tr"], frame)
        for row in range(top + 1, bottom):
            self.put(row, left, f["v"], frame)
            self.put(row, left + 1, " " * w, fill)
            self.put(row, right, f["v"], frame)
        self.put(bottom, left, f["bl"] + f["h"] * w + f["br"], frame)


def main_menu(colour, highlight):
    """The main menu screen with entry `highlight` highlighted."""
    s = Screen()
    s.box(112, 1, 13, 1, 1, 25, 80)
    if colour:
        for row in range(2, 25):
            s.put(row, 2, "▓" * 78, 18)
    s.box(7, 1, 0, 2, 13, 4, 71)
    s.box(7, 1, 13, 1, 11, 3, 69)
    s.put(1, 11, "╒" + "═" * 57 + "╕", 13)
    s.put(2, 13, BANNER, 15)
    s.box(7, 3, 0, 7, 28, 18, 57)
    s.box(7, 3, 13, 6, 26, 17, 55)
    s.put(7, 37, "Main Menu", 14)
    s.put(8, 29, "─" * 24, 12)
    for k, item in enumerate(ITEMS, 1):
        s.put(9 + k, 33, item[:2], 14)
        s.put(9 + k, 35, item[2:], 3)
    s.put(14, 29, "_" * 24, 12)
    s.put(16, 33, "S  O  R  Q  ═> ", 11)
    s.put(9 + highlight, 33, ITEMS[highlight - 1], 112)
    s.put(16, 49, ITEMS[highlight - 1][0], 14)
    return s


def read_dump(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    s = Screen()
    for r in range(25):
        s.ch[r] = list(lines[r])
        hexes = lines[25 + r]
        s.at[r] = [int(hexes[2 * c:2 * c + 2], 16) for c in range(80)]
    return s


def compare(got, expected, name):
    diffs = []
    for r in range(25):
        for c in range(80):
            if (got.ch[r][c], got.at[r][c]) != (expected.ch[r][c], expected.at[r][c]):
                diffs.append("row %d col %d: %r %02X, expected %r %02X" % (
                    r + 1, c + 1, got.ch[r][c], got.at[r][c], expected.ch[r][c], expected.at[r][c]))
    check(not diffs, "%s: %d cells differ, first: %s" % (name, len(diffs), diffs[:3]))


class Run:
    """One run of the program in its own folder."""

    def __init__(self, script, args=(), env=None, program_dir="", cwd_dir="", path=None):
        self.root = tempfile.mkdtemp(prefix="lanterna_e2e_")
        self.program_dir = os.path.join(self.root, program_dir)
        self.cwd = os.path.join(self.root, cwd_dir)
        os.makedirs(self.program_dir, exist_ok=True)
        os.makedirs(self.cwd, exist_ok=True)
        self.program = os.path.join(self.program_dir, "lanterna")
        shutil.copy2(PROGRAM, self.program)
        script_path = os.path.join(self.root, "script.txt")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(script + "\n")
        e = {k: v for k, v in os.environ.items() if not k.startswith("LANTERNA_")}
        e.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=script_path)
        e["PATH"] = path(self.root) if path else os.environ.get("PATH", "")
        e.update(env or {})
        p = subprocess.run([self.program, *args], cwd=self.cwd, env=e, capture_output=True,
                           text=True, timeout=60)
        self.code, self.stdout, self.stderr = p.returncode, p.stdout, p.stderr

    def shot(self, name, folder=None):
        path = os.path.join(folder or self.cwd, name + ".txt")
        return read_dump(path) if os.path.exists(path) else None

    def has_shot(self, name, folder=None):
        return os.path.exists(os.path.join(folder or self.cwd, name + ".txt"))

    def done(self):
        shutil.rmtree(self.root, ignore_errors=True)


def group_menu():
    script = "\n".join([
        "shot start",
        "key Up", "shot up",            # 1 -> 4
        "key Down", "shot wrap",        # 4 -> 1
        "key Down", "key Down", "shot third",
        "key o", "key Esc", "shot other",  # Esc leaves the other-options menu
        "key r", "key Esc", "shot run",  # Esc leaves the run menu
        "key s", "key Esc", "shot setup",  # Esc leaves the setup menu
        "key x", "key F1", "shot ignored",
        "key Down", "key Enter", "key Esc", "shot enter",  # Enter on the other-options entry
        "key q",
        "wait 1", "shot never",
    ])
    r = Run(script)
    for name, entry in [("start", 1), ("up", 4), ("wrap", 1), ("third", 3), ("other", 2),
                        ("run", 3), ("setup", 1), ("ignored", 1), ("enter", 2)]:
        got = r.shot(name)
        check(got is not None, "menu: shot %s missing (stderr %r)" % (name, r.stderr))
        if got:
            compare(got, main_menu(True, entry), "menu " + name)
    check(r.code == 0, "menu: exit code %d after q, expected 0 (%r)" % (r.code, r.stderr))
    check(not r.has_shot("never"), "menu: the program went on after q")
    r.done()

    for keys in (["Up", "Enter"], ["Esc"], ["Down", "Down", "Esc"], ["Q"]):
        r = Run("\n".join("key " + k for k in keys) + "\nwait 1\nshot never")
        check(r.code == 0, "quit %s: exit code %d (%r)" % (keys, r.code, r.stderr))
        check(not r.has_shot("never"), "quit %s: the program went on" % keys)
        r.done()


def group_display():
    # Hercules with HERC (any case, blanks around): the menu on the
    # monochrome screen, without the background pattern.
    for arg in ("HERC", " herc ", "herc  "):
        r = Run("shot start\nkey Down\nshot down\nkey q", args=[arg],
                env={"LANTERNA_ADAPTER": "hercules"})
        got = r.shot("start")
        check(got is not None, "hercules %r: no menu (%r)" % (arg, r.stderr))
        if got:
            compare(got, main_menu(False, 1), "hercules %r start" % arg)
            compare(r.shot("down"), main_menu(False, 2), "hercules %r down" % arg)
        check(r.code == 0, "hercules %r: exit code %d" % (arg, r.code))
        r.done()

    # Hercules without HERC: the notice, a key ends it.
    for args in ([], ["hercules"], ["herc", "x"]):
        r = Run("shot notice\nkey Enter\nwait 1\nshot late", args=args,
                env={"LANTERNA_ADAPTER": "hercules"})
        got = r.shot("notice")
        check(got is not None, "hercules %r: no notice" % args)
        if got:
            check("".join(got.ch[7][27:47]) == " PROGRAM TERMINATED ", "hercules notice title")
            check(got.at[7][27] == 0x0F, "hercules notice title colour")
            check("".join(got.ch[9][9:67]) ==
                  "A Hercules Graphics Card Detected - You must Run MONOVIEW.", "hercules notice line")
        check(r.code == 1, "hercules %r: exit code %d, expected 1" % (args, r.code))
        check(not r.has_shot("late"), "hercules %r: a key did not end the notice" % args)
        check("MONOVIEW" in r.stderr, "hercules: no note on stderr")
        r.done()

    # Monochrome only: the warning, ended at once by a key...
    r = Run("shot warning\nkey x\nwait 1\nshot late", env={"LANTERNA_ADAPTER": "mono"})
    got = r.shot("warning")
    check(got is not None, "mono: no warning")
    if got:
        expected = Screen()
        expected.put(8, 34, " WARNING ", 15)
        expected.put(10, 8, "You have no graphics display adapter installed in your computer.", 7)
        expected.put(12, 15, "You cannot use the graph making abilities of the", 7)
        expected.put(14, 26, "Lanterna Utility program.", 15)
        expected.put(18, 12, "This message will remain on the screen for 15 seconds.", 7)
        compare(got, expected, "mono warning")
    check(r.code == 1, "mono key: exit code %d" % r.code)
    check(not r.has_shot("late"), "mono: a key did not end the warning at once")
    r.done()
    # ... or after 15 seconds of program time without one.
    r = Run("wait 14\nshot still\nwait 30\nshot late", env={"LANTERNA_ADAPTER": "mono"})
    still = r.shot("still")
    check(still is not None and "".join(still.ch[7][33:42]) == " WARNING ",
          "mono: the warning went before 15 seconds")
    check(not r.has_shot("late"), "mono: the warning stayed after 15 seconds")
    check(r.code == 1, "mono wait: exit code %d" % r.code)
    r.done()


def group_memory():
    for setting, menu in (("222151", False), ("0", False), ("222152", True)):
        r = Run("shot start\nkey q", env={"LANTERNA_FREE_MEMORY": setting})
        if menu:
            check(r.code == 0 and r.has_shot("start"), "memory %s: no menu" % setting)
        else:
            check(r.code == 1, "memory %s: exit code %d" % (setting, r.code))
            check("Not enough memory to run LANTERNA." in r.stderr, "memory %s: no note" % setting)
            check(not r.has_shot("start"), "memory %s: the menu came" % setting)
        r.done()


def group_path():
    # Neither here nor along PATH: started by its full name from elsewhere.
    r = Run("shot start\nkey q", program_dir="prog", cwd_dir="work",
            path=lambda root: os.path.join(root, "empty"))
    check(r.code == 1, "nowhere: exit code %d" % r.code)
    check("You must check into LANTERNA's path before you run LANTERNA." in r.stderr,
          "nowhere: no note (%r)" % r.stderr)
    check(not r.has_shot("start"), "nowhere: the menu came")
    r.done()

    # Only along PATH: that folder becomes current before the menu, so the
    # shot (written to the current folder) lands there.
    r = Run("shot where\nkey q", program_dir="bin", cwd_dir="work",
            path=lambda root: os.path.join(root, "none") + ":" + os.path.join(root, "bin"))
    check(r.code == 0, "along PATH: exit code %d (%r)" % (r.code, r.stderr))
    got = r.shot("where", folder=r.program_dir)
    check(got is not None, "along PATH: the program's folder did not become current")
    if got:
        compare(got, main_menu(True, 1), "along PATH menu")
    check(not r.has_shot("where"), "along PATH: the shot stayed in the starting folder")
    r.done()


def tones(path):
    """The tones of a mono 16-bit WAV as (frequency, start, end) in seconds.

    A tone is a run of full periods (sign changes of the signal, at least
    0.2 of full scale) whose lengths stay within 5% of each other."""
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        data = array.array("h", w.readframes(w.getnframes()))
    rising = []
    last = 0
    for i, v in enumerate(data):
        if abs(v) < 6500:
            continue
        sign = 1 if v > 0 else -1
        if sign > 0 and last < 0:
            rising.append(i)
        last = sign
    found = []
    start = 0
    for k in range(1, len(rising) + 1):
        period = rising[k] - rising[k - 1] if k < len(rising) else None
        first = rising[start + 1] - rising[start] if start + 1 < len(rising) else None
        if period is None or first is None or abs(period - first) > 0.05 * first:
            n = k - 1 - start
            if n >= 10:
                length = (rising[k - 1] - rising[start]) / rate
                found.append((n / length, rising[start] / rate, rising[k - 1] / rate))
            start = k - 1 if period is not None else k
    return found


def group_sound():
    # A Hercules card without HERC: TwoToneBeep, then the notice, which a key ends.
    r = Run("key Enter", env={"LANTERNA_ADAPTER": "hercules", "LANTERNA_WAV": "beep.wav"})
    wav = os.path.join(r.cwd, "beep.wav")
    check(os.path.exists(wav), "sound: no WAV (%r)" % r.stderr)
    if os.path.exists(wav):
        got = tones(wav)
        check(len(got) == 2, "sound: %d tones, not 2: %r" % (len(got), got))
        tick = 65536 / 1193180
        for (freq, start, end), want in zip(got, (899.0, 759.0)):
            check(abs(freq - want) <= want * 0.01, "sound: %.1f Hz, not %.0f" % (freq, want))
            check(abs((end - start) - 6 * tick) <= tick, "sound: %.3f s long, not 6 ticks" % (end - start))
    r.done()


GROUPS = dict(menu=group_menu, display=group_display, memory=group_memory, path=group_path,
              sound=group_sound)


def main():
    global PROGRAM
    if len(sys.argv) < 3 or any(g not in GROUPS for g in sys.argv[2:]):
        print(__doc__, file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    for g in sys.argv[2:]:
        GROUPS[g]()
    return outcome()


if __name__ == "__main__":
    sys.exit(main())

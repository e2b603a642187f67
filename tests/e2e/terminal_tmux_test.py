#!/usr/bin/env python3
"""End-to-end test of the terminal front end in a real terminal (tmux).

Runs a program (the menu test program, or lanterna) in a detached tmux
session of 100 x 30 on a private socket, reads the screen back with
capture-pane (characters, and colours with -e), moves the highlight with the
arrow keys, checks decoded keys, resizing, and that Esc, SIGINT, SIGTERM and
a crash all give the terminal back (alternate screen left, cursor shown, tty
settings as before).

Usage: terminal_tmux_test.py PROGRAM
       terminal_tmux_test.py --lanterna LANTERNA
       terminal_tmux_test.py --player LANTERNA STAND_IN
The second form runs lanterna itself (in its own folder, with
LANTERNA_FRONTEND=terminal): its main menu read back with colours, the
highlight moved with Down and Up, Esc to quit, the terminal given back.
The third runs lanterna in a scratch folder with STAND_IN (the process
tests' probe) as its player, which plays until it is stopped: the test
tune of the tempo and pitch screen started, the program's picture, raw
mode and no echo kept while it plays, keys typed meanwhile lost, Ctrl+C
stopping the player and the program going on; then SIGTERM, SIGINT,
SIGHUP and SIGKILL of lanterna while the tune plays, each ending the
player within a second.
Exit code 77 means tmux is missing (the test is skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

MODE = sys.argv[1] if len(sys.argv) > 2 and sys.argv[1] in ("--lanterna", "--player") else None
LANTERNA = MODE is not None
PROGRAM = os.path.abspath(sys.argv[2 if MODE else 1]) if len(sys.argv) > 1 else None
STAND_IN = os.path.abspath(sys.argv[3]) if MODE == "--player" and len(sys.argv) > 3 else None
SOCKET = "lanterna-term-e2e-%d" % os.getpid()
CONF = None  # the server's configuration file, set in main()
TIMEOUT = 15.0

# Code page 437 as the program shows it (the symbols of 1-31 and 127).
LOW = ("\u0020\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
       "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC")


def cp437(c):
    if c < 32:
        return LOW[c]
    if c == 127:
        return "\u2302"
    return bytes([c]).decode("cp437")


def tmux(*args, check=True):
    r = subprocess.run(["tmux", "-L", SOCKET, "-f", CONF] + list(args), capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout


def capture(colours=False):
    args = ["capture-pane", "-p", "-t", "t"]
    if colours:
        args.insert(2, "-e")
    return tmux(*args)


def wait_for(predicate, what, timeout=TIMEOUT):
    end = time.time() + timeout
    last = ""
    while time.time() < end:
        last = capture()
        if predicate(last):
            return last
        time.sleep(0.02)
    raise AssertionError("timed out waiting for %s; screen:\n%s" % (what, last))


def colour_grid(text):
    """Per row, per column: (fg, bg) as SGR parameter strings, kept across
    the changes that capture-pane -e reports."""
    rows = []
    fg, bg = "default", "default"
    for line in text.split("\n"):
        cells = []
        i = 0
        while i < len(line):
            m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if m:
                params = [p for p in m.group(1).split(";")] if m.group(1) else ["0"]
                k = 0
                while k < len(params):
                    p = params[k]
                    if p in ("", "0"):
                        fg, bg = "default", "default"
                    elif p in ("38", "48") and k + 2 < len(params) and params[k + 1] == "5":
                        if p == "38":
                            fg = params[k + 2]
                        else:
                            bg = params[k + 2]
                        k += 2
                    elif p == "39":
                        fg = "default"
                    elif p == "49":
                        bg = "default"
                    k += 1
                i += len(m.group(0))
                continue
            cells.append((fg, bg))
            i += 1
        rows.append(cells)
    return rows


def highlighted_item(screen_colours, top, left):
    """Which of the four items has the highlight (black on light grey)."""
    found = []
    for i in range(4):
        row = screen_colours[top + 7 + 2 * i]
        cell = row[left + 24 + 5] if len(row) > left + 29 else None
        if cell == ("16", "248"):
            found.append(i)
    return found


def pane_flags():
    return tmux("display-message", "-p", "-t", "t", "#{alternate_on} #{cursor_flag}").split()


def start(workdir, folder=None, settings=""):
    """Starts the program in tmux; lanterna runs in `folder` (its own by
    default) with `settings` (NAME=VALUE words) added."""
    run = PROGRAM
    if LANTERNA:
        run = "(cd %s && LANTERNA_FRONTEND=terminal %s %s)" % (folder or os.path.dirname(PROGRAM), settings, PROGRAM)
    cmd = ("stty -g > %s/before; %s; echo EXIT=$?; stty -g > %s/after; sleep 600"
           % (workdir, run, workdir))
    tmux("new-session", "-d", "-x", "100", "-y", "30", "-s", "t", cmd)


def stop():
    tmux("kill-session", "-t", "t", check=False)


def program_pid():
    shell = tmux("display-message", "-p", "-t", "t", "#{pane_pid}").strip()
    end = time.time() + TIMEOUT
    while time.time() < end:
        r = subprocess.run(["ps", "-o", "pid=,comm=", "--ppid", shell], capture_output=True, text=True)
        for line in r.stdout.split("\n"):
            parts = line.split()
            if len(parts) == 2 and parts[1] != "stty" and parts[1] != "sleep":
                return int(parts[0])
        time.sleep(0.02)
    raise AssertionError("the program did not start")


def expect_given_back(workdir, exit_pattern):
    screen = wait_for(lambda s: re.search(exit_pattern, s) is not None, "the exit line " + exit_pattern)
    alternate, cursor = pane_flags()
    assert alternate == "0", "still on the alternate screen"
    assert cursor == "1", "the cursor is still hidden"
    wait_for(lambda s: os.path.exists(workdir + "/after"), "the tty settings after the run", 5)
    time.sleep(0.05)
    before = open(workdir + "/before").read().strip()
    after = open(workdir + "/after").read().strip()
    assert before == after, "tty settings differ: %s / %s" % (before, after)
    return screen


def highlighted_rows(text):
    """The screen lines that carry the highlight (black on light grey)."""
    grid = colour_grid(capture(colours=True))
    lines = text.split("\n")
    return [lines[r].strip() for r, row in enumerate(grid)
            if sum(1 for c in row if c == ("16", "248")) >= 10 and r < len(lines)]


def lanterna_checks(workdir):
    screen = wait_for(lambda s: "Main Menu" in s and "Q)uit" in s, "the main menu")
    assert "\u2550" in screen and "\u2502" in screen, "box characters missing"

    def highlight_on(word):
        return lambda s: any(word in r for r in highlighted_rows(s))

    wait_for(highlight_on("S)etup"), "the highlight on S)etup")
    tmux("send-keys", "-t", "t", "Down")
    wait_for(highlight_on("O)ther"), "the highlight on O)ther")
    tmux("send-keys", "-t", "t", "Up", "Up")
    wait_for(highlight_on("Q)uit"), "the highlight wrapped to Q)uit")
    tmux("send-keys", "-t", "t", "Escape")
    expect_given_back(workdir, r"EXIT=0")
    print("lanterna in tmux: all checks passed")
    return 0


def start_test_tune(workdir):
    """lanterna started in workdir/show (its own file there, and the stand-in
    player, which is looked for there first), the test tune of the tempo
    and pitch screen started; gives the pids of lanterna and the player and
    the player's state file."""
    show = os.path.join(workdir, "show")
    if not os.path.isdir(show):
        os.makedirs(show)
        os.symlink(PROGRAM, os.path.join(show, "lanterna"))
        shutil.copy2(STAND_IN, os.path.join(show, "trillo"))
    state = os.path.join(workdir, "player-state")
    if os.path.exists(state):
        os.remove(state)
    start(workdir, show, "PROCESS_PROBE_STATE=%s PROCESS_PROBE_WAIT=60" % state)
    lanterna_pid = program_pid()
    wait_for(lambda s: "Main Menu" in s and "Q)uit" in s, "the main menu")
    tmux("send-keys", "-t", "t", "o")
    wait_for(lambda s: "Other Options Menu" in s, "the other-options menu")
    tmux("send-keys", "-t", "t", "s")
    wait_for(lambda s: "Tempo & Pitch Values" in s, "the tempo and pitch screen")
    tmux("send-keys", "-t", "t", "0", "Enter")
    wait_for(lambda s: re.search(r"Tempo ═► 0", s) is not None, "the tempo typed")
    tmux("send-keys", "-t", "t", "2", "Enter")
    wait_for(lambda s: "Do you wish to Test" in s, "the offer to test")
    tmux("send-keys", "-t", "t", "y")
    wait_for(lambda s: os.path.exists(state) and len(open(state).read().split()) > 1, "the player to start")
    return lanterna_pid, int(open(state).read().split()[1]), state


def gone_within(pid, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if not os.path.exists("/proc/%d" % pid):
            return True
        try:
            with open("/proc/%d/stat" % pid) as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return True  # ended, not yet reaped by its new parent
        except OSError:
            return True
        time.sleep(0.01)
    return False


def player_signal_checks(workdir):
    """A signal that ends lanterna while a tune plays ends the player too,
    within a second: SIGTERM, SIGINT and SIGHUP from outside (the terminal
    given back), and SIGKILL, which no program can catch."""
    for sig, pattern in (("TERM", r"EXIT=143"), ("INT", r"EXIT=130"), ("HUP", r"EXIT=129"),
                         ("KILL", r"EXIT=137")):
        for f in ("before", "after"):
            if os.path.exists(os.path.join(workdir, f)):
                os.remove(os.path.join(workdir, f))
        lanterna_pid, player_pid, _ = start_test_tune(workdir)
        sent = time.time()
        subprocess.run(["kill", "-" + sig, str(lanterna_pid)], check=True)
        assert gone_within(player_pid, 1.0), "the player still runs a second after SIG%s of lanterna" % sig
        took = time.time() - sent
        if sig == "KILL":
            wait_for(lambda s: re.search(pattern, s) is not None, "the exit line " + pattern)
        else:
            expect_given_back(workdir, pattern)
        print("SIG%s of lanterna: the player ended after %.0f ms" % (sig, took * 1000))
        stop()
    print("lanterna's player and signals in tmux: all checks passed")
    return 0


def player_checks(workdir):
    lanterna_pid, player_pid, state = start_test_tune(workdir)

    # --- while the player plays ------------------------------------------
    screen = wait_for(lambda s: "Testing Tempo & Pitch Choices" in s, "the testing notice")
    assert "Tempo & Pitch Values" in screen, "the program's picture is gone while the player plays:\n" + screen
    alternate, _ = pane_flags()
    assert alternate == "1", "the alternate screen was left while the player plays"
    tty = tmux("display-message", "-p", "-t", "t", "#{pane_tty}").strip()
    modes = subprocess.run(["stty", "-a", "-F", tty], capture_output=True, text=True).stdout.split()
    for mode in ("-icanon", "-echo", "-isig"):
        assert mode in modes, "the terminal is not in raw mode while the player plays: %s" % " ".join(modes)
    state_lines = open(state).read().split("\n")
    assert "stdin null" in state_lines, "the player's input is not the null device: %r" % state_lines
    tmux("send-keys", "-t", "t", "7", "7")
    tmux("send-keys", "-t", "t", "C-c")

    # --- the player stopped, the program goes on ----------------------------
    wait_for(lambda s: "Testing Tempo & Pitch Choices" not in s and "Tempo & Pitch Values" in s,
             "the tempo and pitch screen after Ctrl+C")
    end = time.time() + TIMEOUT
    while time.time() < end and os.path.exists("/proc/%d" % player_pid):
        time.sleep(0.02)
    assert not os.path.exists("/proc/%d" % player_pid), "the player still runs after Ctrl+C"
    assert os.path.exists("/proc/%d" % lanterna_pid), "lanterna ended with the player"
    # The keys typed while the player played are lost: the next one is the
    # first in the tempo field.
    tmux("send-keys", "-t", "t", "5")
    wait_for(lambda s: re.search(r"Tempo ═► 5__ ", s) is not None, "5 alone in the tempo field")
    tmux("send-keys", "-t", "t", "Escape")
    wait_for(lambda s: "Other Options Menu" in s, "the other-options menu again")
    tmux("send-keys", "-t", "t", "Escape")
    wait_for(lambda s: "Main Menu" in s and "Other Options Menu" not in s, "the main menu again")
    tmux("send-keys", "-t", "t", "q")
    expect_given_back(workdir, r"EXIT=0")
    print("lanterna's player in tmux: all checks passed")
    stop()
    return player_signal_checks(workdir)


def write_conf(workdir):
    """The tmux server's configuration for the tests, in workdir."""
    global CONF
    CONF = os.path.join(workdir, "tmux.conf")
    with open(CONF, "w") as f:
        # exit-empty off: the test starts one session after another, and a
        # server that exits with its last session races the next start.
        f.write("set -g default-terminal tmux-256color\nset -sg escape-time 10\n"
                "set -g status off\nset -s exit-empty off\n")


def lanterna_in_scratch(prefix, program):
    """A scratch folder holding the tmux configuration and a folder "show"
    with a copy of lanterna, which the next start() runs; gives both."""
    global LANTERNA, PROGRAM
    workdir = tempfile.mkdtemp(prefix=prefix)
    folder = os.path.join(workdir, "show")
    os.mkdir(folder)
    shutil.copy2(os.path.abspath(program), os.path.join(folder, "lanterna"))
    write_conf(workdir)
    LANTERNA = True
    PROGRAM = os.path.join(folder, "lanterna")
    return workdir, folder


def main():
    if PROGRAM is None:
        print(__doc__)
        return 2
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    workdir = tempfile.mkdtemp(prefix="lanterna-term-e2e-")
    write_conf(workdir)
    try:
        if MODE == "--player":
            return player_checks(workdir)
        if LANTERNA:
            start(workdir)
            return lanterna_checks(workdir)

        # --- the menu, its characters and colours ---------------------------
        start(workdir)
        # A frame can reach tmux in pieces: wait until its last rows are there.
        last_row = "".join(cp437(c) for c in range(192, 256)).rstrip()
        screen = wait_for(lambda s: "TERMINAL TEST MENU" in s and last_row in s, "the whole menu")
        lines = screen.split("\n")
        top = next(i for i, l in enumerate(lines) if "TERMINAL TEST MENU" in l) - 5
        left = lines[top + 5].index("TERMINAL TEST MENU") - 30
        assert (top, left) == (2, 10), "the 80 x 25 screen is not centred in 100 x 30: %r" % ((top, left),)
        for r in range(4):
            want = "".join(cp437(c) for c in range(64 * r, 64 * r + 64))
            got = lines[top + 19 + r][left + 8:left + 72]
            assert got.rstrip() == want.rstrip(), "row %d of the characters:\n%r\n%r" % (r, got, want)

        def highlight_is(n):
            return lambda s: highlighted_item(colour_grid(capture(colours=True)), top, left) == [n]

        wait_for(highlight_is(0), "the highlight on the first item")
        grid = colour_grid(capture(colours=True))
        assert grid[top + 9][left + 28][1] == "19", "the menu background is not blue: %r" % (grid[top + 9][left + 28],)
        assert grid[top + 9][left + 24][0] == "227", "the hot key is not yellow: %r" % (grid[top + 9][left + 24],)

        # --- the highlight moves with the arrows ----------------------------

        tmux("send-keys", "-t", "t", "Down")
        wait_for(highlight_is(1), "the highlight on the second item")
        tmux("send-keys", "-t", "t", "Up", "Up")
        wait_for(highlight_is(3), "the highlight wrapped to the last item")

        # --- keys as tmux sends them ----------------------------------------
        keys = [
            ("C-Right", "0,116,4"), ("C-Left", "0,115,4"), ("C-Home", "0,119,4"), ("C-End", "0,117,4"),
            ("C-PPage", "0,132,4"), ("C-NPage", "0,118,4"), ("S-Right", "54,77,2"), ("S-Down", "50,80,2"),
            ("S-DC", "46,83,2"), ("S-IC", "48,82,2"), ("M-h", "0,35,8"), ("Home", "0,71,0"),
            ("End", "0,79,0"), ("PPage", "0,73,0"), ("NPage", "0,81,0"), ("IC", "0,82,0"), ("DC", "0,83,0"),
            ("F1", "0,59,0"), ("F10", "0,68,0"), ("BTab", "0,15,2"), ("C-j", "10,36,4"), ("C-u", "21,22,4"),
            ("C-c", "3,46,4"), ("Enter", "13,28,0"), ("BSpace", "8,14,0"), ("Tab", "9,15,0"),
            ("M-IC", "48,82,2"), ("M-PPage", "0,132,4"),
        ]
        for name, code in keys:
            tmux("send-keys", "-t", "t", name)
            wait_for(lambda s, c=code: re.search(r"Last key: %s *$" % c, s, re.M) is not None, "%s giving %s" % (name, code), 5)
        tmux("send-keys", "-t", "t", "-l", "\u00e9")
        wait_for(lambda s: re.search(r"Last key: 130,0,0 *$", s, re.M) is not None, "UTF-8 e acute as code page 437 130", 5)

        # --- graphics mode as symbols, its text as characters ---------------
        tmux("send-keys", "-t", "t", "G")
        wait_for(lambda s: "GRAPHICS TEXT" in s and "TERMINAL TEST MENU" not in s, "the graphics screen")
        tmux("send-keys", "-t", "t", "T")
        wait_for(lambda s: "TERMINAL TEST MENU" in s, "the text screen again")

        # --- too small, then large enough again -----------------------------
        tmux("resize-window", "-t", "t", "-x", "70", "-y", "20")
        wait_for(lambda s: "at least 80 x 25" in s, "the too-small message")
        tmux("resize-window", "-t", "t", "-x", "100", "-y", "30")
        wait_for(lambda s: "TERMINAL TEST MENU" in s, "the menu after resizing")

        # --- Esc quits and the terminal is given back -----------------------
        sent = time.time()
        tmux("send-keys", "-t", "t", "Escape")
        expect_given_back(workdir, r"EXIT=0")
        print("Esc to exit line: %.0f ms" % ((time.time() - sent) * 1000))
        stop()

        # --- signals --------------------------------------------------------
        # (a crash under the sanitizers ends with their exit code 1)
        for sig, pattern in (("INT", r"EXIT=130"), ("HUP", r"EXIT=129"), ("TERM", r"EXIT=143"),
                             ("SEGV", r"EXIT=(139|1)\b"), ("key:!", r"EXIT=(139|1)\b"),
                             ("key:@", r"EXIT=(134|1)\b")):
            for f in ("before", "after"):
                if os.path.exists(os.path.join(workdir, f)):
                    os.remove(os.path.join(workdir, f))
            start(workdir)
            wait_for(lambda s: "TERMINAL TEST MENU" in s, "the menu")
            if sig.startswith("key:"):
                tmux("send-keys", "-t", "t", "-l", sig[4:])
            else:
                subprocess.run(["kill", "-" + sig, str(program_pid())], check=True)
            expect_given_back(workdir, pattern)
            stop()
        print("terminal e2e: all checks passed")
        return 0
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

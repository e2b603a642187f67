#!/usr/bin/env python3
"""The screen object editor in the window front end, in a real X server (Xvfb).

    object_editor_window_test.py LANTERNA WORK_DIR

The same keys go to LANTERNA twice: headless, with a shot after each step,
and in a window through xdotool, where after each step the window's
picture must equal that shot (scaled as the window shows it): the name
prompt, the colour screen, the edit screen, the drawing after Esc = view,
E and Esc, C with the arrows and Enter, Q with the save question and Y.
The file saved in the window is the one saved headless.
"""
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = ("Xvfb", "xdotool", "import", "convert", "compare", "identify")
DRAWING = "u20 r30 d20 l30 be5 p1,3"

# Each step: its keys headless (script lines), the same through xdotool
# (the arguments of one xdotool call each), and the shot that must follow.
def keys(*names):
    return ["key", "--delay", "200", *names]


def typed(text):
    return ["type", "--delay", "60", text]


STEPS = [
    (["key o", "key m"], [keys("o", "m")], "name"),
    (["type ROBOT", "key Enter"], [typed("ROBOT"), keys("Return")], "colours"),
    (["key Enter", "key Enter", "type " + DRAWING], [keys("Return", "Return"), typed(DRAWING)], "edit"),
    (["key Esc"], [keys("Escape")], "view"),
    (["key s", "key e"], [keys("s", "e")], "edit2"),
    (["key Esc"], [keys("Escape")], "view2"),
    (["key c", "key Down", "key Enter", "key Down", "key Enter"], [keys("c", "Down", "Return", "Down", "Return")],
     "edit3"),
    (["key Esc"], [keys("Escape")], "recoloured"),
    (["key q"], [keys("q")], "question"),
    (["key y"], [keys("y")], "saved"),
    (["key q"], [keys("q")], "menu"),
]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def headless(program, work):
    folder = os.path.join(work, "headless")
    os.makedirs(folder)
    shutil.copy2(program, os.path.join(folder, "lanterna"))
    script = []
    for keys, _, shot in STEPS:
        script += keys + ["shot " + shot]
    script += ["key Esc", "key q"]
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("\n".join(script) + "\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("LANTERNA_")}
    env.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT="script.txt")
    subprocess.run(["./lanterna"], cwd=folder, env=env, check=True, capture_output=True, timeout=120)
    for _, _, shot in STEPS:
        subprocess.run(["convert", shot + ".png", "-sample", "640x480!", "want_" + shot + ".png"], cwd=folder,
                       check=True)
    return folder


def expect_picture(window, want, work):
    """Screenshots until the window's picture area equals `want`."""
    shot, got = os.path.join(work, "shot.png"), os.path.join(work, "got.png")
    differ = "no screenshot"
    for _ in range(100):
        if subprocess.run(["import", "-window", window, shot], capture_output=True).returncode == 0:
            size = subprocess.run(["identify", "-format", "%wx%h", shot], capture_output=True, text=True).stdout
            if size != "704x528":
                fail("the window is %s" % size)
            subprocess.run(["convert", shot, "-crop", "640x480+32+24", "+repage", got], check=True)
            r = subprocess.run(["compare", "-metric", "AE", got, want, "null:"], capture_output=True, text=True)
            differ = r.stderr.strip()
            if differ == "0":
                return
        time.sleep(0.1)
    if os.path.exists(shot):
        shutil.copy2(shot, os.path.join(work, "fail_" + os.path.basename(want)))
    fail("%s: %s pixels differ" % (os.path.basename(want), differ))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if any(shutil.which(t) is None for t in TOOLS):
        subprocess.run(["bash", "-c", '. "%s/scripts/packages.sh" && lanterna_install xvfb xauth xdotool imagemagick'
                        % ROOT], check=True)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    shots = headless(program, work)

    folder = os.path.join(work, "window")
    os.makedirs(folder)
    shutil.copy2(program, os.path.join(folder, "lanterna"))
    with open(os.path.join(work, "display.txt"), "w") as display, open(os.path.join(work, "xvfb.log"), "w") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset", "-nolisten",
                                 "tcp"], stdout=display, stderr=log)
    lanterna = None
    try:
        for _ in range(100):
            if os.path.getsize(os.path.join(work, "display.txt")) > 0:
                break
            time.sleep(0.1)
        # The screenshots too are taken from this display.
        os.environ["DISPLAY"] = ":" + open(os.path.join(work, "display.txt")).read().strip()
        env = {k: v for k, v in os.environ.items() if not k.startswith("LANTERNA_") and k != "WAYLAND_DISPLAY"}
        env.update(SDL_AUDIODRIVER="dummy",
                   LANTERNA_FRONTEND="window",
                   # The GL driver keeps allocations until the process ends.
                   ASAN_OPTIONS=(env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":"))
        lanterna = subprocess.Popen(["./lanterna"], cwd=folder, env=env, stderr=subprocess.DEVNULL)
        window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name", "^LANTERNA$"], env=env,
                                capture_output=True, text=True).stdout.split()
        if not window:
            fail("no window appeared")
        window = window[0]
        subprocess.run(["xdotool", "windowfocus", window], env=env, check=True)
        for _, calls, shot in STEPS:
            for call in calls:
                subprocess.run(["xdotool", *call], env=env, check=True)
            expect_picture(window, os.path.join(shots, "want_" + shot + ".png"), work)
            print("%s matches" % shot)
        subprocess.run(["xdotool", *keys("Escape", "q")], env=env, check=True)
        if lanterna.wait(timeout=20) != 0:
            fail("LANTERNA ended with exit code %d" % lanterna.returncode)
        lanterna = None
        saved = [open(os.path.join(f, "ROBOT.DRA"), "rb").read() for f in (shots, folder)]
        if saved[0] != saved[1]:
            fail("the window saved another ROBOT.DRA: %r" % saved[1][:200])
        print("PASS")
        return 0
    finally:
        if lanterna is not None:
            lanterna.kill()
            lanterna.wait()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())

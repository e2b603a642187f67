"""A programs' folder with the demo tray for the benchmark scripts: the
demo show drawn by lanterna-demo, lanterna and trillo beside it, and any
number of other files; and a headless run of a script in a copy of it."""
import os
import shutil
import subprocess
import time

# Setup: the demo tray chosen and renumbered; then the main menu.
CHOOSE_DEMO = """key s
key u
key Enter
key r
key e
key e
"""


def make_folder(root, name, lanterna, trillo, demo, others=0):
    folder = os.path.join(root, name)
    os.mkdir(folder)
    subprocess.run([demo, folder], check=True, stdout=subprocess.DEVNULL)
    shutil.copy2(lanterna, os.path.join(folder, "lanterna"))
    shutil.copy2(trillo, os.path.join(folder, "trillo"))
    for i in range(others):
        open(os.path.join(folder, f"OTHER{i:05d}.DAT"), "wb").close()
    return folder


def headless(root, template, script, wrap=()):
    """Runs the script in a fresh copy of the folder; the seconds it took."""
    work = os.path.join(root, "run")
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(template, work, symlinks=True)
    path = os.path.join(root, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    env = dict(os.environ, LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=path)
    env.pop("TRILLO_WAV", None)
    start = time.perf_counter()
    r = subprocess.run([*wrap, "./lanterna"], cwd=work, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=300)
    took = time.perf_counter() - start
    if r.returncode != 0:
        raise SystemExit(f"lanterna ended with {r.returncode}: {r.stderr.decode(errors='replace')}")
    return took

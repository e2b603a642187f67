#!/usr/bin/env python3
"""Writes a folder (or with --single-file one .html) that plays one show.

    web_publish.py SITE DATA LANTERNA TRAY OUT [--advance SECONDS] [--dissolve]
                   [--music CYCLES] [--single-file]

SITE is the built page (lanterna.js, .wasm, speaker_worklet.js), DATA the
folder of its fonts (DATA/fonts), LANTERNA a native lanterna (it takes the
picture of the title page, headless), TRAY the show's .000 file's name
without extension. OUT gets the tray's slides, title record, colours and index
pages, the screen objects and tunes its record names, MUSICVAL.CFG, and the
page, which opens straight into the show with these run options.
"""

import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

RECORD_SIZE = 248
OBJECT_NAMES, MUSIC_NAMES, NAME_WIDTH = 176, 200, 8
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "platform", "web", "page")


def fail(text):
    print("scripts/web --publish: " + text, file=sys.stderr)
    sys.exit(1)


def show_files(tray):
    """The files of the show: (path, name) pairs."""
    folder, name = os.path.split(os.path.abspath(tray))
    name = name.upper()
    by_upper = {f.upper(): f for f in os.listdir(folder)}
    if name + ".000" not in by_upper:
        fail("%s.000 is not there" % tray)
    files = [f for u, f in sorted(by_upper.items()) if u.startswith(name + ".")]
    record = os.path.join(folder, by_upper.get(name + ".TIT", ""))
    named = []
    if os.path.isfile(record):
        with open(record, "rb") as f:
            data = f.read()
        if len(data) >= RECORD_SIZE:
            for at, ext in [(OBJECT_NAMES + i * NAME_WIDTH, ".DRA") for i in range(3)] + \
                           [(MUSIC_NAMES + i * NAME_WIDTH, ".MUS") for i in range(6)]:
                n = data[at:at + NAME_WIDTH].decode("latin-1").strip()
                if n:
                    named.append(n.upper() + ext)
    for n in named + ["MUSICVAL.CFG"]:
        if n in by_upper and by_upper[n] not in files:
            files.append(by_upper[n])
    return [(os.path.join(folder, f), f) for f in files]


def page_key(k):
    """A key of the headless script's names as the page's keyboard event."""
    if k in ("Enter", "Down"):
        return {"key": {"Down": "ArrowDown"}.get(k, k), "code": {"Down": "ArrowDown"}.get(k, k)}
    return {"key": k, "code": ("Digit" if k.isdigit() else "Key") + k.upper()}


def run_keys(advance, dissolve, music):
    """The run menu's choices (as the headless script's key names) up to
    the highlight on R, where the mark goes."""
    keys, last = ["r", "u", "Enter"], 0  # the run menu: U A M T R E
    if advance is not None:
        keys += ["a"] + list(str(advance)) + ["Enter"]
        last = 1
    if music is not None:
        keys += ["m"] + list(str(music)) + ["Enter"]
        last = 2
    if dissolve:
        keys += ["t"]
        last = 3
    # The highlight on R, as the menu shows it again after the show.
    return keys + ["Down"] * (4 - last)


def title_picture(lanterna, seed, keys, work):
    """The title page at the show's "GO", shot by the native lanterna run
    headless in a copy of the show's folder, as a data: URL."""
    folder = os.path.join(work, "title")
    shutil.copytree(seed, folder)
    shutil.copy2(lanterna, os.path.join(folder, "lanterna"))
    os.chmod(os.path.join(folder, "lanterna"), 0o755)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as f:
        f.write("".join("key %s\n" % k for k in keys) + "key r\nshot title\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("LANTERNA_")}
    env.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=script)
    subprocess.run([os.path.join(folder, "lanterna")], cwd=folder, env=env, capture_output=True,
                   timeout=120)
    shot = os.path.join(folder, "title.png")
    if not os.path.exists(shot):
        fail("the title page's picture could not be taken")
    with open(shot, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("site")
    p.add_argument("data")
    p.add_argument("lanterna")
    p.add_argument("tray")
    p.add_argument("out")
    p.add_argument("--advance", type=int, choices=range(0, 61), metavar="SECONDS")
    p.add_argument("--dissolve", action="store_true")
    p.add_argument("--music", type=int, choices=range(0, 21), metavar="CYCLES")
    p.add_argument("--single-file", action="store_true")
    a = p.parse_args()

    files = show_files(a.tray)
    title = os.path.basename(a.tray).upper()
    with tempfile.TemporaryDirectory() as work:
        seed = os.path.join(work, "seed")
        os.mkdir(seed)
        for path, name in files:
            shutil.copy2(path, os.path.join(seed, name))
        # The program looks for its own file in its folder.
        with open(os.path.join(seed, "lanterna"), "w") as f:
            f.write("LANTERNA runs in this page; this file stands for the program.\n")
        data = os.path.join(work, "show.data")
        loader = os.path.join(work, "show-data.js")
        packed = subprocess.run([sys.executable, FILE_PACKAGER, data, "--preload", seed + "@/seed",
                                 os.path.join(a.data, "fonts") + "@/fonts", "--js-output=" + loader],
                                cwd=work, capture_output=True, text=True)
        if packed.returncode != 0:
            fail("the file packager failed: " + packed.stderr)
        with open(os.path.join(PAGE, "show.html")) as f:
            page = f.read()
        keys = run_keys(a.advance, a.dissolve, a.music)
        show = {"keys": [page_key(k) for k in keys] + [{"key": "\x01", "code": ""}],
                "start": [page_key("r"), page_key("Enter")],
                "title": title_picture(a.lanterna, seed, keys, work)}
        page = page.replace("@TITLE@", title).replace("@SHOW@", json.dumps(show))
        if a.single_file:
            write_single(a, page, data, loader)
        else:
            write_folder(a, page, data, loader)


def write_folder(a, page, data, loader):
    os.makedirs(a.out, exist_ok=True)
    for f in ("lanterna.js", "lanterna.wasm", "speaker_worklet.js"):
        shutil.copy2(os.path.join(a.site, f), os.path.join(a.out, f))
    shutil.copy2(data, os.path.join(a.out, "show.data"))
    shutil.copy2(loader, os.path.join(a.out, "show-data.js"))
    page = page.replace("@SCRIPTS@", '<script src="show-data.js"></script>\n<script src="lanterna.js"></script>')
    with open(os.path.join(a.out, "index.html"), "w") as f:
        f.write(page)
    print("scripts/web --publish: wrote %s (open index.html through a web server)" % a.out, file=sys.stderr)


def write_single(a, page, data, loader):
    """One .html: the module, its data and the worklet inlined (the
    worklet as a data: URL, which Chromium takes where it refuses blob:)."""
    def b64(path):
        with open(path, "rb") as f:
            return base64.b64encode(f.read()).decode("ascii")

    def script(path):
        with open(path) as f:
            return "<script>\n" + f.read().replace("</script", "<\\/script") + "\n</script>"
    inline = (
        "<script>\n"
        "  const bytesOf = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));\n"
        "  Module.wasmBinary = bytesOf(\"%s\");\n"
        "  const showData = bytesOf(\"%s\").buffer;\n"
        "  Module.getPreloadedPackage = () => showData;\n"
        "  Module.lanternaWorklet = \"data:text/javascript;base64,%s\";\n"
        "</script>\n" % (b64(os.path.join(a.site, "lanterna.wasm")), b64(data),
                         b64(os.path.join(a.site, "speaker_worklet.js"))))
    page = page.replace("@SCRIPTS@", inline + script(loader) + "\n" + script(os.path.join(a.site, "lanterna.js")))
    out = a.out if a.out.endswith(".html") else os.path.join(a.out, "index.html")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w") as f:
        f.write(page)
    print("scripts/web --publish: wrote %s (opens from disk)" % out, file=sys.stderr)


if __name__ == "__main__":
    main()

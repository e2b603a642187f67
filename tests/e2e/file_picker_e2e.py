#!/usr/bin/env python3
"""The file picker end to end: a test program that calls FilePicker, run
headless over folders of real files.

    file_picker_e2e.py PROBE

Each case makes a fresh folder with its files, writes a script of keys
and expects, runs the probe there with LANTERNA_FRONTEND=headless and
checks its exit code (a failed expect ends it with 3) and its output.
"""

import os
import subprocess
import sys
import tempfile

CASES = [
    dict(name="sorted, Enter on the second",
         files=["B.000", "A.000", "C.000", "OTHER.MUS"], pattern="*.000", kind=1,
         script="""
expect 8 21 " Select a File Name for the Slide Tray "
expect 11 15 "A "
expect 12 15 "B "
expect 13 15 "C "
expect 14 15 "  "
key Down
key Enter
expect 25 1 "RESULT [B] KEY 13"
""", output="RESULT [B] KEY 13"),
    dict(name="Esc returns nothing",
         files=["B.000", "A.000", "C.000"], pattern="*.000", kind=1,
         script="""
key Down
key Esc
expect 25 1 "RESULT [] KEY 27"
""", output="RESULT [] KEY 27"),
    dict(name="an empty folder shows the notice",
         files=[], pattern="*.000", kind=1,
         script="""
expect 14 22 "No files are available for selection."
expect 25 1 "RESULT [] KEY 27"
""", output="RESULT [] KEY 27"),
    dict(name="music files, names without extension",
         files=["TALK.MUS", "ANTHEM.MUS"], pattern="*.MUS", kind=2,
         script="""
expect 8 26 " Select a Music File to Edit "
expect 11 15 "ANTHEM "
expect 12 15 "TALK   "
key End
key Enter
expect 25 1 "RESULT [TALK] KEY 13"
""", output="RESULT [TALK] KEY 13"),
]


def run(probe, case):
    with tempfile.TemporaryDirectory(prefix="picker_e2e_") as folder:
        for name in case["files"]:
            with open(os.path.join(folder, name), "w") as f:
                f.write("x")
        script = os.path.join(folder, "test.script")
        with open(script, "w") as f:
            f.write(case["script"])
        env = dict(os.environ)
        env.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=script, LANTERNA_SHOTS=folder)
        p = subprocess.run([probe, case["pattern"], str(case["kind"])], cwd=folder, env=env,
                           capture_output=True, text=True, timeout=60)
        problems = []
        if p.returncode != 0:
            problems.append("exit code %d: %s" % (p.returncode, p.stderr.strip()))
        if case["output"] not in p.stdout:
            problems.append("output %r" % p.stdout.strip())
        return problems


def main():
    probe = sys.argv[1]
    failed = 0
    for case in CASES:
        problems = run(probe, case)
        for problem in problems:
            print("FAIL: %s: %s" % (case["name"], problem), file=sys.stderr)
        failed += bool(problems)
        if not problems:
            print("ok: %s" % case["name"])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""lanterna-record end to end: the demonstration show recorded in every format.

    record_e2e.py LANTERNA-RECORD LANTERNA-DEMO TRILLO LANTERNA [GIF-OUT]

The DEMO kit, its six tunes replaced by one short tune, is recorded with
--advance 1 --dissolve --music 1 --intermission 2 as WebM, MP4, GIF and APNG,
and the headless LANTERNA plays the same show by hand for its shots. Checked
with ffprobe and ffmpeg (Debian's ffmpeg): codecs, size, frame rate, length;
every slide, the intermission's last picture and " finis " equal to the
headless shots (exactly in GIF and APNG, at a luma PSNR of 40 dB or more in
WebM and MP4) at the times the show gives them; a dissolve frame; the
splash tone and the tune in the sound track; the error cases; a script
recording; the same command giving the same file. GIF-OUT receives the
README's GIF of the demo.
"""

import array
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

import lanterna_e2e
import png_rgb
from lanterna_e2e import check

W, H, FPS = 640, 480, 30
ADVANCE = 1
SLIDES = 6
INTERMISSION = 2
TUNES = ("ODETOJOY", "FRERE", "AMAZING", "TWINKLE", "SAINTS", "SUSANNA")
TUNE = "V1 L8 O4 C E G >C <G E C2\n"  # one voice, so its zero crossings give its pitch
SHOW = ["--advance", str(ADVANCE), "--dissolve", "--music", "1", "--intermission", str(INTERMISSION)]


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=300, **kw)


def scaled(path):
    """A 640 x 200 shot as the recording scales it: rgb24 rows of 640 x 480."""
    width, height, rows = png_rgb.read(path)
    lines = [bytes(c for px in row for c in px) for row in rows]
    return b"".join(lines[y * height // H] for y in range(H))


def luma(rgb):
    """BT.601 studio-range luma, as the encoder's colour conversion makes it."""
    return bytes(int(16.5 + (65.481 * rgb[i] + 128.553 * rgb[i + 1] + 24.966 * rgb[i + 2]) / 255)
                 for i in range(0, len(rgb), 3))


def psnr(a, b):
    se = sum((x - y) * (x - y) for x, y in zip(a, b))
    return 99.0 if se == 0 else 10 * math.log10(255 * 255 * len(a) / se)


def frames_rgb(path):
    """Every picture of a GIF or APNG file, decoded in order."""
    p = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-fps_mode", "passthrough",
                        "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], capture_output=True, timeout=300)
    check(p.returncode == 0, "ffmpeg cannot decode %s: %s" % (path, p.stderr[-300:]))
    n = W * H * 3
    return [p.stdout[i:i + n] for i in range(0, len(p.stdout), n)]


def gif_delays(path):
    """The delays (hundredths) of a GIF's pictures, from its control blocks."""
    with open(path, "rb") as f:
        d = f.read()
    pos = 13 + (3 << ((d[10] & 7) + 1) if d[10] & 0x80 else 0)
    delays, delay = [], 0
    while pos < len(d) and d[pos] != 0x3B:
        if d[pos] == 0x21:
            if d[pos + 1] == 0xF9:
                delay = struct.unpack("<H", d[pos + 4:pos + 6])[0]
            pos += 2
            while d[pos]:
                pos += d[pos] + 1
            pos += 1
        else:  # an image: descriptor, local colours, LZW size, data blocks
            flags = d[pos + 9]
            pos += 10 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0) + 1
            while d[pos]:
                pos += d[pos] + 1
            pos += 1
            delays.append(delay / 100)
    return delays


def apng_delays(path):
    with open(path, "rb") as f:
        d = f.read()
    pos, delays = 8, []
    while pos < len(d):
        length, kind = struct.unpack(">I4s", d[pos:pos + 8])
        if kind == b"fcTL":
            num, den = struct.unpack(">HH", d[pos + 28:pos + 32])
            delays.append(num / (den or 100))
        pos += 12 + length
    return delays


def runs(frames, delays, picture):
    """(start, length) of each run of pictures equal to `picture`."""
    found, t, start = [], 0.0, None
    for f, d in zip(frames, delays):
        if f == picture and start is None:
            start = t
        elif f != picture and start is not None:
            found.append((start, t - start))
            start = None
        t += d
    if start is not None:
        found.append((start, t - start))
    return found


def recorded_length(stderr):
    for line in stderr.splitlines():
        if line.startswith("recorded "):
            return float(line.split()[1])
    return None


def check_timeline(name, frames, delays, shots, music):
    """The slides, the intermission and " finis " as the show gives them; the
    times of each slide's last run, for the video formats."""
    mids = {}
    t_end = sum(delays)
    for k in range(1, SLIDES + 1):
        r = runs(frames, delays, shots["slide%d" % k])
        check(r, "%s: slide %d never shows as in the headless shot" % (name, k))
        if not r:
            continue
        start, length = r[-1]
        if k == SLIDES:  # " finis " for one more advance, to the end
            check(abs(start + length - t_end) < 1e-6, "%s: the recording does not end on finis" % name)
            check(abs(length - ADVANCE) < 0.03, "%s: finis stands %.3f s" % (name, length))
        else:  # each slide 0.5 to 1.5 s after it has been loaded
            check(ADVANCE - 0.5 <= length <= ADVANCE + 0.55,
                  "%s: slide %d stands %.3f s" % (name, k, length))
        mids[k] = start + length / 2
    r = runs(frames, delays, shots["intermission"])
    check(len(r) == 1 and r[0][1] >= music - 0.01,
          "%s: the intermission's last picture is not held for the music (%r, %.2f s)" % (name, r, music))
    if not r:
        return mids, 0
    mids["intermission"] = r[0][0] + r[0][1] / 2
    return mids, r[0][0]


def check_dissolve(name, frames, old, new):
    """Some picture between two slides shows the new one's lines over the old
    one's, in the order of the display memory: even lines, then odd ones."""
    i = max(j for j, f in enumerate(frames) if f == old)
    between = []
    for f in frames[i + 1:]:
        if f == new:
            break
        between.append(f)
    check(between, "%s: no dissolve between slides 3 and 4" % name)
    order = list(range(0, 200, 2)) + list(range(1, 200, 2))

    def row(pic, r):  # the set pixels of source row r (the colour comes at the end of the load)
        line = pic[(r * H + 199) // 200 * W * 3:][:W * 3]
        return bytes(1 if line[i] | line[i + 1] | line[i + 2] else 0 for i in range(0, len(line), 3))

    for f in between:
        seen = []
        for r in order:
            a, b, o = row(f, r), row(new, r), row(old, r)
            if b != o:
                seen.append("new" if a == b else "old" if a == o else "other")
        check("other" not in seen and seen == sorted(seen, key=lambda s: s != "new"),
              "%s: a dissolve frame is not the new lines over the old in memory order" % name)
    mid = between[len(between) // 2]
    return mid


def audio(path):
    p = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "f32le", "-ac", "1",
                        "-ar", "48000", "-"], capture_output=True, timeout=300)
    check(p.returncode == 0, "no sound track in %s" % path)
    a = array.array("f")
    a.frombytes(p.stdout)
    return a


def read_wav(path):
    with wave.open(path) as w:
        a = array.array("h")
        a.frombytes(w.readframes(w.getnframes()))
        return [x / 32768 for x in a]


def first_sound(s, start=0, level=0.05):
    return next(i for i in range(start, len(s)) if abs(s[i]) > level)


def pitch(s, a, b):
    crossings = sum(1 for i in range(a + 1, b) if (s[i - 1] < 0) != (s[i] < 0))
    return crossings / 2 / ((b - a) / 48000)


def rms(s, a, b):
    return math.sqrt(sum(x * x for x in s[a:b]) / max(1, b - a))


def check_sound(name, s, tune, music_at):
    # The splash tone: 1500 Hz rising in 62 Hz steps, twelve steps of 5 ticks.
    check(first_sound(s) < 4800, "%s: the splash tone does not open the track" % name)
    f = pitch(s, 960, 9600)
    check(abs(f - 1500) < 30, "%s: the splash tone starts at %.0f Hz" % (name, f))
    end = max(i for i in range(0, 48000 * 5) if abs(s[i]) > 0.05) / 48000
    check(abs(end - 12 * 5 / 18.2065) < 0.2, "%s: the splash tone lasts %.2f s" % (name, end))
    # The tune, where the intermission's music begins, as the player renders it.
    at = first_sound(s, int(music_at * 48000))
    ref = first_sound(tune)
    n = 2400  # 50 ms windows, up to the player's ring-out and fade (its last 0.1 s)
    for w in range(0, len(tune) - ref - n - 4800, n):
        a, b = ref + w, at + w
        level = rms(tune, a, a + n)
        if level < 0.1:
            continue
        got = rms(s, b, b + n)
        check(abs(20 * math.log10(got / level)) < 1.0,
              "%s: the tune's level at %.2f s is %.3f, the player's %.3f" % (name, w / 48000, got, level))
        fp, fg = pitch(tune, a, a + n), pitch(s, b, b + n)
        check(abs(fg - fp) <= max(20, fp * 0.03),
              "%s: the tune's pitch at %.2f s is %.0f Hz, the player's %.0f" % (name, w / 48000, fg, fp))


def frame_at(path, t):
    p = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-ss", "%.3f" % t, "-frames:v", "1",
                        "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"], capture_output=True, timeout=300)
    return p.stdout[:W * H]  # the luma plane


def probe(path):
    p = run(["ffprobe", "-v", "error", "-count_frames", "-show_entries",
             "stream=codec_type,codec_name,width,height,avg_frame_rate,nb_read_frames:format=duration",
             "-of", "flat", path])
    check(p.returncode == 0, "ffprobe cannot read %s" % path)
    return dict(line.split("=", 1) for line in p.stdout.split("\n") if "=" in line)


def make_kit(folder, demo, trillo, lanterna):
    subprocess.run([demo, folder], check=True, capture_output=True)
    for tune in TUNES:
        with open(os.path.join(folder, tune + ".MUS"), "w") as f:
            f.write(TUNE)
    shutil.copy2(trillo, os.path.join(folder, "trillo"))
    shutil.copy2(lanterna, os.path.join(folder, "lanterna"))


def headless(folder, script, wavs):
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LANTERNA_", "TRILLO_"))}
    env.update(LANTERNA_FRONTEND="headless", LANTERNA_SCRIPT=path, TRILLO_WAV=wavs)
    p = run([os.path.join(folder, "lanterna")], cwd=folder, env=env)
    check(p.returncode == 0, "headless lanterna: %d %r" % (p.returncode, p.stderr[-300:]))


def shots_by_hand(folder, wavs):
    """The same show in manual mode: each slide, the intermission after its music."""
    script = ["key r", "key u", "key Enter", "key m", "type 1", "key Enter", "key r", "key Enter"]
    for k in range(1, SLIDES + 1):
        script += ["shot slide%d" % k] + (["key n"] if k < SLIDES else [])
    script += ["key b", "shot intermission", "key Enter"]
    headless(folder, script, wavs)
    return {name: scaled(os.path.join(folder, name + ".png"))
            for name in ["slide%d" % k for k in range(1, SLIDES + 1)] + ["intermission"]}


def check_errors(tool, folder, out):
    with open(os.path.join(folder, "DEMO.TIT"), "rb") as f:
        record = bytearray(f.read())
    record[0xC0:0xC8] = b" " * 8  # the third object's name blank
    with open(os.path.join(folder, "NOOBJ.TIT"), "wb") as f:
        f.write(record)
    shutil.copy2(os.path.join(folder, "DEMO.000"), os.path.join(folder, "NOOBJ.000"))
    record[0xAE:0xB0] = b"\0\0"  # LastSlide 0: never reorganised
    with open(os.path.join(folder, "ONE.TIT"), "wb") as f:
        f.write(record)
    exists = os.path.join(out, "exists.webm")
    with open(exists, "w") as f:
        f.write("kept")
    tray = os.path.join(folder, "DEMO")
    failing = os.path.join(folder, "failing.txt")
    with open(failing, "w") as f:
        f.write("expect 1 1 no such text\n")
    cases = [
        ([], 1, "Usage: lanterna-record "),
        ([tray, os.path.join(out, "x.webm"), "--bogus"], 1, "unknown option --bogus\nUsage: lanterna-record "),
        ([tray, os.path.join(out, "x.avi")], 1, "unknown format"),
        ([tray, os.path.join(out, "x.webm"), "--advance", "0"], 1, "--advance takes"),
        ([tray, os.path.join(out, "x.webm"), "--intermission", "7"], 1, "has 6 slides"),
        ([tray, os.path.join(out, "x.webm"), "--size", "641x480"], 1, "--size takes"),
        ([os.path.join(folder, "NOPE"), os.path.join(out, "x.webm")], 2, "cannot read the tray record"),
        ([os.path.join(folder, "ONE"), os.path.join(out, "x.webm")], 2, "must be reorganised"),
        ([os.path.join(folder, "NOOBJ"), os.path.join(out, "x.webm")], 2, "three intermission objects"),
        ([tray, os.path.join(out, "no", "x.webm")], 2, "x.webm"),
        (["--script", os.path.join(folder, "none.txt"), os.path.join(out, "x.gif")], 2, "cannot read the script"),
        (["--script", failing, os.path.join(out, "x.gif")], 2, "expected \"no such text\""),
        ([tray, exists], 3, "exists already"),
    ]
    for args, code, message in cases:
        p = run([tool] + args, cwd=folder)
        check(p.returncode == code and message in p.stderr,
              "%r: exit %d (%r), not %d with %r" % (args, p.returncode, p.stderr[-200:], code, message))
        check(sorted(os.listdir(out)) == ["exists.webm"], "%r left %r" % (args, os.listdir(out)))
    with open(exists) as f:
        check(f.read() == "kept", "an existing OUT was replaced")
    check(not os.path.exists(os.path.join(folder, "NOPE.TIT")), "a missing tray record was made")
    os.remove(exists)


def main():
    if len(sys.argv) not in (5, 6):
        print(__doc__, file=sys.stderr)
        return 2
    tool, demo, trillo, lanterna = (os.path.abspath(a) for a in sys.argv[1:5])
    if not shutil.which("ffprobe") or not shutil.which("ffmpeg"):
        print("ffmpeg is not installed", file=sys.stderr)
        return 77
    root = tempfile.mkdtemp(prefix="lanterna_record_e2e_")
    try:
        folder = os.path.join(root, "kit")
        out = os.path.join(root, "out")
        os.mkdir(folder)
        os.mkdir(out)
        make_kit(folder, demo, trillo, lanterna)
        # The show by hand, its player's music rendered as TRILLO_WAV does.
        wavs = os.path.join(root, "wav")
        os.mkdir(wavs)
        shots = shots_by_hand(folder, wavs)
        tune = read_wav(os.path.join(wavs, "ODETOJOY.wav"))
        music = len(TUNES) * len(tune) / 48000

        files, lengths = {}, {}
        for ending in ("gif", "png", "webm", "mp4"):
            path = os.path.join(out, "demo." + ending)
            p = run([tool, os.path.join(folder, "DEMO"), path] + SHOW)
            check(p.returncode == 0 and os.path.exists(path),
                  "recording %s: exit %d %r" % (ending, p.returncode, p.stderr[-300:]))
            check(" frames, " in p.stderr and "real time" in p.stderr, "no progress line: %r" % p.stderr[-200:])
            lengths[ending] = recorded_length(p.stderr)
            files[ending] = path
            print("%s: %d bytes, %s" % (ending, os.path.getsize(path), p.stderr.strip().splitlines()[-1]))
        length = lengths["gif"]
        check(length and all(abs(v - length) < 1e-6 for v in lengths.values()),
              "the formats record different lengths: %r" % lengths)

        # The pictures alone: exact, with their own durations.
        timeline = {}
        for ending, delays_of in (("gif", gif_delays), ("png", apng_delays)):
            info = probe(files[ending])
            codec = "gif" if ending == "gif" else "apng"
            check(info.get("streams.stream.0.codec_name") == '"%s"' % codec, "%s codec %r" % (ending, info))
            check(info.get("streams.stream.0.width") == str(W) and info.get("streams.stream.0.height") == str(H),
                  "%s size" % ending)
            check("streams.stream.1.codec_type" not in info, "%s has a second stream" % ending)
            frames, delays = frames_rgb(files[ending]), delays_of(files[ending])
            check(len(frames) == len(delays), "%s: %d pictures, %d delays" % (ending, len(frames), len(delays)))
            tick = 0.01 if ending == "gif" else 0.001
            check(abs(sum(delays) - length) <= tick / 2 + 1e-9,
                  "%s: the delays sum to %.3f s, the show lasts %.3f s" % (ending, sum(delays), length))
            timeline[ending], music_at = check_timeline(ending, frames, delays, shots, music)
            check_dissolve(ending, frames, shots["slide3"], shots["slide4"])
        for key, t in timeline["gif"].items():
            check(abs(t - timeline["png"].get(key, -1)) < 0.02, "GIF and APNG disagree on %s" % key)

        # The videos: codecs, size, rate, length, the pictures by luma PSNR, the sound.
        for ending, (video, sound) in (("webm", ("vp9", "opus")), ("mp4", ("h264", "aac"))):
            info = probe(files[ending])
            check(info.get("streams.stream.0.codec_name") == '"%s"' % video, "%s video %r" % (ending, info))
            check(info.get("streams.stream.1.codec_name") == '"%s"' % sound, "%s sound %r" % (ending, info))
            check(info.get("streams.stream.0.avg_frame_rate") == '"%d/1"' % FPS, "%s rate" % ending)
            check(info.get("streams.stream.0.width") == str(W) and info.get("streams.stream.0.height") == str(H),
                  "%s size" % ending)
            n = int(info.get("streams.stream.0.nb_read_frames", "0").strip('"'))
            check(n == math.ceil(length * FPS - 1e-6), "%s: %d frames for %.3f s" % (ending, n, length))
            duration = float(info.get("format.duration", "0").strip('"'))
            check(abs(duration - length) <= 1.5 / FPS, "%s lasts %.3f s, the show %.3f s" % (ending, duration, length))
            qs = []
            for key, t in timeline["gif"].items():
                shot = shots["slide%d" % key if isinstance(key, int) else key]
                got = frame_at(files[ending], t)
                qs.append(psnr(got, luma(shot)) if len(got) == W * H else 0)
                check(qs[-1] >= 40, "%s: %s at %.2f s has a luma PSNR of %.1f dB" % (ending, key, t, qs[-1]))
            print("%s: luma PSNR of the slides and the intermission %.1f to %.1f dB" % (ending, min(qs), max(qs)))
            check_sound(ending, audio(files[ending]), tune, music_at)

        errors = os.path.join(root, "errors")
        os.mkdir(errors)
        check_errors(tool, folder, errors)

        # A script: LANTERNA's main menu for a second, as the headless shot shows it.
        script = os.path.join(folder, "menu.txt")
        with open(script, "w") as f:
            f.write("wait 1\nshot menu\n")
        path = os.path.join(out, "menu.gif")
        p = run([tool, "--script", script, path], cwd=folder)
        check(p.returncode == 0, "script recording: %d %r" % (p.returncode, p.stderr[-300:]))
        frames = frames_rgb(path)
        check(frames and frames[-1] == scaled(os.path.join(folder, "menu.png")),
              "the script's recording does not end on its shot")
        check(abs(sum(gif_delays(path)) - recorded_length(p.stderr)) < 0.006, "the script's GIF delays")

        # The README's GIF, twice: the same command gives the same file.
        readme = [os.path.join(folder, "DEMO"), "--advance", "1"]
        for name in ("readme1.gif", "readme2.gif"):
            p = run([tool] + readme[:1] + [os.path.join(out, name)] + readme[1:])
            check(p.returncode == 0, "README GIF: %r" % p.stderr[-300:])
        with open(os.path.join(out, "readme1.gif"), "rb") as a, open(os.path.join(out, "readme2.gif"), "rb") as b:
            check(a.read() == b.read(), "the same command gave two different GIFs")
        if len(sys.argv) == 6:
            shutil.copy2(os.path.join(out, "readme1.gif"), sys.argv[5])
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return lanterna_e2e.outcome()


if __name__ == "__main__":
    sys.exit(main())

// The browser version in headless Chromium: the page's canvas against the
// native program's headless shots of the same keys, the demo show, the
// player's sound against its WAV rendering and stopped by Ctrl+C, pictures
// in and a tray out, the programs' folder across a reload, a table of keys
// against the desktop's PC codes, a frame in the middle of a dissolve
// against the headless one of the same program time, and a published
// show, from a server and as one file opened from disk.
//
//   node web_test.mjs SITE NATIVE_LANTERNA NATIVE_TRILLO
//
// Prints the benchmarks' figures beside their targets ("figure: ..."): the
// page's load time to the main menu, its idle CPU at the menu and while a
// tune plays, the distinct frames of a dissolve and the module's size.
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [site, nativeLanterna, nativeTrillo] = process.argv.slice(2);
if (!site || !nativeLanterna || !nativeTrillo) {
  console.error("usage: node web_test.mjs SITE NATIVE_LANTERNA NATIVE_TRILLO");
  process.exit(2);
}
const here = path.dirname(new URL(import.meta.url).pathname);
// LANTERNA_WEB_BENCH=1 (bench/web_page.sh): a figure beside its target
// that misses it fails the run.
const bench = process.env.LANTERNA_WEB_BENCH === "1";
let failures = 0;
function figure(text, ok) {
  console.log("figure: " + text + (ok ? "" : " (missed)"));
  if (bench && !ok) failures++;
}
function check(ok, what) {
  if (!ok) {
    failures++;
    console.error("FAIL: " + what);
  } else {
    console.log("ok: " + what);
  }
}

// ---- the native program's shots of a script, in a copy of the seed folder
function nativeShots(lines) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "lanterna_web_native_"));
  fs.cpSync(path.join(site, "..", "data", "seed"), folder, { recursive: true });
  fs.copyFileSync(nativeLanterna, path.join(folder, "lanterna"));
  fs.chmodSync(path.join(folder, "lanterna"), 0o755);
  fs.writeFileSync(path.join(folder, "script.txt"), lines.join("\n") + "\n");
  const env = Object.fromEntries(Object.entries(process.env).filter(([k]) => !k.startsWith("LANTERNA_")));
  Object.assign(env, { LANTERNA_FRONTEND: "headless", LANTERNA_SCRIPT: path.join(folder, "script.txt") });
  execFileSync(path.join(folder, "lanterna"), [], { cwd: folder, env, stdio: "ignore", timeout: 120000 });
  const shots = {};
  for (const f of fs.readdirSync(folder))
    if (f.endsWith(".png")) shots[f.slice(0, -4)] = "data:image/png;base64," + fs.readFileSync(path.join(folder, f)).toString("base64");
  fs.rmSync(folder, { recursive: true, force: true });
  return shots;
}

// ---- a static server of the site's folder and the published shows beside it
const root = path.dirname(path.resolve(site));
const work = fs.mkdtempSync(path.join(root, "test-"));
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/\/$/, "/index.html"));
  if (!file.startsWith(root) || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}/`;
const url = origin + path.basename(path.resolve(site)) + "/";

// ---- the browser
function chromium() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return "/usr/bin/chromium";
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lanterna_web_profile_"));
const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--autoplay-policy=no-user-gesture-required", "--window-size=1000,700"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: process.env.LANTERNA_CHROMIUM || chromium(), args, userDataDir: profile });

// Given to every page before its own scripts: a PNG (data: URL) as RGBA
// pixels, and the number of pixels two pictures differ in (-1 when their
// sizes differ).
function pageHelpers() {
  window.lanternaTest = {
    async pixels(png) {
      const img = new Image();
      img.src = png;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const cx = c.getContext("2d");
      cx.drawImage(img, 0, 0);
      return cx.getImageData(0, 0, c.width, c.height).data;
    },
    differ(got, want) {
      if (got.length !== want.length) return -1;
      let n = 0;
      for (let i = 0; i < got.length; i += 4) if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) n++;
      return n;
    },
  };
}

async function open(at = url) {
  const page = await browser.newPage();
  page.on("pageerror", (e) => console.error("page error: " + (e.stack || e.message)));
  await page.evaluateOnNewDocument(pageHelpers);
  await page.goto(at);
  await page.waitForFunction(() => window.Module && Module.lanternaFrames > 0, { timeout: 30000 });
  const loaded = await page.evaluate(() => Module.lanternaFirstFrame);
  return { page, loaded };
}

// Waits until the canvas equals the picture (a data: URL of a PNG);
// returns the number of pixels that differ at the end.
async function waitForPicture(page, png, timeout = 15000, name = "") {
  const differ = await comparePicture(page, png, timeout);
  if (differ !== 0) {
    // The canvas and the picture it should have shown, to look at.
    const dir = path.join(site, "..", "shots");
    fs.mkdirSync(dir, { recursive: true });
    const n = name || `mismatch${++mismatches}`;
    await page.screenshot({ path: path.join(dir, `${n}-page.png`) });
    fs.writeFileSync(path.join(dir, `${n}-expected.png`), Buffer.from(png.split(",")[1], "base64"));
  }
  return differ;
}
let mismatches = 0;
async function comparePicture(page, png, timeout) {
  return page.evaluate(async (png, timeout) => {
    const want = await lanternaTest.pixels(png);
    const screen = document.getElementById("screen");
    const sx = screen.getContext("2d");
    const until = performance.now() + timeout;
    let differ = -1;
    for (;;) {
      differ = lanternaTest.differ(sx.getImageData(0, 0, screen.width, screen.height).data, want);
      if (differ === 0 || performance.now() > until) return differ;
      await new Promise((r) => setTimeout(r, 20));
    }
  }, png, timeout);
}

// The headless script's key names as the page's keys.
const KEYS = { Enter: "Enter", Esc: "Escape", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Home: "Home", End: "End", PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete", Tab: "Tab", Space: " " };
for (let n = 1; n <= 10; n++) KEYS["F" + n] = "F" + n;
async function key(page, name) {
  const [mod, k] = name.includes("+") ? name.split("+") : [null, name];
  const key = KEYS[k] || (k.length === 1 ? k : null);
  if (!key) throw new Error("no page key for " + name);
  const modKey = { Ctrl: "Control", Alt: "Alt", Shift: "Shift" }[mod];
  if (modKey) await page.keyboard.down(modKey);
  await page.keyboard.press(key.length === 1 && modKey ? "Key" + key.toUpperCase() : key);
  if (modKey) await page.keyboard.up(modKey);
  await new Promise((r) => setTimeout(r, 30));
}
async function type(page, text) {
  for (const ch of text) await key(page, ch === " " ? "Space" : ch);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The share of a core the page's main thread took over `ms`, in percent.
async function cpuShare(page, ms) {
  const task = async () => (await page.metrics()).TaskDuration;
  const before = await task();
  await sleep(ms);
  return ((await task()) - before) / (ms / 1000) * 100;
}

try {
  // The reference pictures: the same keys in the native program, headless.
  const show = nativeShots(["shot menu", "key r", "key u", "key Enter", "key m", "type 1", "key Enter",
    "key r", "shot go", "key Enter", "shot slide1", "key n", "shot slide2", "key Esc", "key q", "key Esc", "key q"]);
  // A published DEMO's run options: advance 5, music 1, dissolve.
  const published = nativeShots(["key r", "key u", "key Enter", "key a", "type 5", "key Enter", "key m", "type 1",
    "key Enter", "key t", "key Down", "key r", "shot title", "key Enter", "shot next", "key q", "key e", "key q"]);
  // The first slide dissolving in: a frame in the middle of it (between
  // two of its frames, 17.5 ms apart), and the frames around it.
  const DISSOLVE_AT = 0.202, PIECE = 0.0175;
  const dissolve = nativeShots(["key r", "key u", "key Enter", "key t", "key Down", "key r", "shot go",
    "key Enter", ...[-2, -1, 0, 1, 2].map((k) => `shot mid${k} at ${(DISSOLVE_AT + k * PIECE).toFixed(4)}`),
    "key q", "key e", "key q"]);
  const music = nativeShots(["key o", "key c", "key Enter", "shot editor", "type T120", "key Esc",
    "key y", "shot test", "key y", "shot more", "key n", "key Esc", "key e", "key q"]);

  // 1. The main menu, pixel for pixel, and how soon it is there.
  let { page, loaded } = await open();
  check((await waitForPicture(page, show.menu)) === 0, "the main menu equals the native headless shot");
  const menuAt = await page.evaluate(async (png) => {
    // The first frame that is the menu but for what blinks (the cursor).
    const want = await lanternaTest.pixels(png);
    const frame = Module.lanternaFrameLog.find((f) => {
      if (!f.bytes) return false;
      const differ = lanternaTest.differ(f.bytes, want);
      return differ >= 0 && differ < 8 * 8 * 4;
    });
    return frame ? frame.t : -1;
  }, show.menu);
  figure(`page load to the main menu: ${menuAt.toFixed(0)} ms after navigation start (target <= 150 ms; first frame at ${loaded.toFixed(0)} ms)`,
    menuAt >= 0 && menuAt <= 150);
  await sleep(2500);  // the speaker's output rests after two seconds of silence
  const idleShare = await cpuShare(page, 3000);
  figure(`idle page at the main menu: ${idleShare.toFixed(1)}% of a core (target <= 1%)`, idleShare <= 1);
  // The README's picture of the page, made where there is none.
  const readmePicture = path.join(here, "..", "..", "docs", "web-page.png");
  if (!fs.existsSync(readmePicture)) await page.screenshot({ path: readmePicture });

  // 2. The demo show: run menu, the DEMO tray, one music cycle, run; GO, two slides.
  for (const k of ["r", "u", "Enter", "m", "1", "Enter", "r"]) await key(page, k);
  check((await waitForPicture(page, show.go)) === 0, "the show's GO prompt equals the native shot");
  await key(page, "Enter");
  check((await waitForPicture(page, show.slide1)) === 0, "the demo's first slide equals the native shot");
  await key(page, "n");
  check((await waitForPicture(page, show.slide2)) === 0, "the demo's second slide equals the native shot");
  await page.close();

  // 3. The music editor: an edit saved, the player run in the page with
  // its sound, stopped by Ctrl+C; the edit is there after a reload.
  ({ page } = await open());
  await page.evaluate(() => (Module.lanternaAudio.record = []));
  for (const k of ["o", "c", "Enter"]) await key(page, k);
  check((await waitForPicture(page, music.editor)) === 0, "the music editor equals the native shot");
  await type(page, "T120");
  await key(page, "Esc");
  await key(page, "y");
  check((await waitForPicture(page, music.test)) === 0, "the test question equals the native shot");
  await key(page, "y");  // the player plays the tune
  await sleep(300);
  const tuneShare = await cpuShare(page, 1500);
  figure(`the page while a tune plays: ${tuneShare.toFixed(1)}% of a core (target <= 5%)`, tuneShare <= 5);
  const sound = await page.evaluate(() => {
    let n = 0, energy = 0;
    for (const b of Module.lanternaAudio.record) for (const v of b) { n++; energy += v * v; }
    return { seconds: n / Module.lanternaAudio.ctx.sampleRate, rms: Math.sqrt(energy / Math.max(1, n)) };
  });
  check(sound.seconds > 0.5 && sound.rms > 0.05, `the player's sound reaches Web Audio (${sound.seconds.toFixed(2)} s, rms ${sound.rms.toFixed(3)})`);
  await key(page, "Ctrl+c");
  check((await waitForPicture(page, music.more, 5000)) === 0, "Ctrl+C stops the tune: the more-editing question");
  await key(page, "n");

  // 4. Pictures in: a picture given to the page's file input becomes a
  // slide of the tray named beside it; the tray out as a .zip.
  const picture = path.join(profile, "picture.png");
  fs.writeFileSync(picture, Buffer.from(show.slide1.split(",")[1], "base64"));
  await page.$eval("#tray", (field) => (field.value = "PICS"));
  const input = await page.$("#pictures");
  await input.uploadFile(picture);
  await page.waitForFunction(() => Module.lanternaFS.analyzePath("/lanterna/PICS.000").exists, { timeout: 10000 });
  const slideSize = await page.evaluate(() => Module.lanternaFS.stat("/lanterna/PICS.000").size);
  check(slideSize === 16384, `a picture given to the page is a slide of its tray (PICS.000, ${slideSize} bytes)`);
  const zip = await page.evaluate(() => {
    const z = Module.lanternaExport();
    return z ? { head: Array.from(z.slice(0, 4)), size: z.length, names: new TextDecoder().decode(z).includes("PICS.000") } : null;
  });
  check(zip && zip.head.join() === "80,75,3,4" && zip.names && zip.size > 16384,
    "the tray goes out as a .zip of its files");

  await page.waitForFunction(() => !Module.lanternaSyncing, { timeout: 5000 });
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.lanternaFrames > 0, { timeout: 30000 });
  const tune = await page.evaluate(() => new TextDecoder().decode(Module.lanternaFS.readFile("/lanterna/AMAZING.MUS")));
  check(/t120/i.test(tune), "the edited tune is kept across a reload");
  check(await page.evaluate(() => Module.lanternaFS.analyzePath("/lanterna/PICS.000").exists),
    "the imported slide is kept across a reload");
  await page.close();

  // 6. The sound of the test tune as the page schedules it, against the
  // native player's WAV of the same command line ("GREEN.TST 0 1"): level
  // and pitch (zero crossings) per 50 ms window, and the length.
  ({ page } = await open());
  await page.evaluate(() => (Module.lanternaAudio.record = []));
  for (const k of ["o", "s", "0", "Enter", "1", "Enter", "y"]) await key(page, k);
  await page.waitForFunction(() => Module.lanternaAudio.record.length > 0, { timeout: 10000 });
  await page.waitForFunction(() => !Module.lanternaPlayerRunning, { timeout: 60000, polling: 200 });
  const played = await page.evaluate(() => {
    const rate = Module.lanternaAudio.ctx.sampleRate, blocks = Module.lanternaAudio.record;
    const all = new Float32Array(blocks.reduce((n, b) => n + b.length, 0));
    let at = 0;
    for (const b of blocks) {
      all.set(b, at);
      at += b.length;
    }
    return { rate, windows: Array.from(windowsOf(all, rate)) };
    function windowsOf(v, rate) {
      const n = Math.round(rate * 0.05), out = [];
      for (let w = 0; (w + 1) * n <= v.length; w++) {
        let e = 0, z = 0;
        for (let i = w * n; i < (w + 1) * n; i++) {
          e += v[i] * v[i];
          if (i > w * n && (v[i - 1] < 0) !== (v[i] < 0)) z++;
        }
        out.push(Math.sqrt(e / n), z / 0.05 / 2);
      }
      return out;
    }
  });
  const wavFolder = path.join(work, "wav");
  fs.mkdirSync(wavFolder);
  const tuneFolder = fs.mkdtempSync(path.join(work, "tune-"));
  fs.copyFileSync(path.join(root, "data", "seed", "GREEN.TST"), path.join(tuneFolder, "GREEN.TST"));
  execFileSync(nativeTrillo, ["GREEN.TST", "0", "1"], { cwd: tuneFolder, env: { ...process.env, TRILLO_WAV: wavFolder }, stdio: "ignore" });
  const wav = fs.readFileSync(path.join(wavFolder, "GREEN.wav"));
  const wavRate = wav.readUInt32LE(24), dataAt = wav.indexOf("data") + 8;
  const samples = new Float32Array((wav.length - dataAt) >> 1).map((_, i) => wav.readInt16LE(dataAt + 2 * i) / 32768);
  const rendered = [];
  {
    const n = Math.round(wavRate * 0.05);
    for (let w = 0; (w + 1) * n <= samples.length; w++) {
      let e = 0, z = 0;
      for (let i = w * n; i < (w + 1) * n; i++) {
        e += samples[i] * samples[i];
        if (i > w * n && (samples[i - 1] < 0) !== (samples[i] < 0)) z++;
      }
      rendered.push(Math.sqrt(e / n), z / 0.05 / 2);
    }
  }
  const length = [played.windows.length / 2 * 0.05, rendered.length / 2 * 0.05];
  let alike = 0, sounding = 0;
  for (let w = 0; w < Math.min(played.windows.length, rendered.length) / 2; w++) {
    const [l1, p1, l2, p2] = [played.windows[2 * w], played.windows[2 * w + 1], rendered[2 * w], rendered[2 * w + 1]];
    if (l2 < 0.01) continue;
    sounding++;
    if (Math.abs(l1 - l2) <= 0.15 * l2 && Math.abs(p1 - p2) <= 0.05 * p2 + 20) alike++;
  }
  check(Math.abs(length[0] - length[1]) <= 0.01 * length[1] + 0.05,
    `the test tune's length in the page ${length[0].toFixed(2)} s, rendered ${length[1].toFixed(2)} s (within 1%)`);
  check(sounding > 0 && alike >= 0.9 * sounding,
    `the test tune's level and pitch per 50 ms window as rendered: ${alike} of ${sounding} windows (at least 90%)`);
  await page.close();

  // 7. A table of keys as the page's keyboard gives them, in the music
  // editor (nothing saved): each reaches the program with the PC code
  // (character, scan code) the desktop gives it (window_keys_test.cpp).
  ({ page } = await open());
  for (const k of ["o", "c", "Enter"]) await key(page, k);
  await sleep(500);  // (its tune as edited above)
  const table = [["a", 97, 30], ["s", 115, 31], ["Up", 0, 72], ["Down", 0, 80], ["Left", 0, 75], ["Right", 0, 77],
    ["Home", 0, 71], ["End", 0, 79], ["PgUp", 0, 73], ["PgDn", 0, 81], ["Ins", 0, 82], ["Del", 0, 83],
    ...Array.from({ length: 10 }, (_, n) => ["F" + (n + 1), 0, 59 + n]),
    ["Alt+h", 0, 35], ["Alt+x", 0, 45], ["Ctrl+a", 1, 30], ["Ctrl+z", 26, 44], ["Ctrl+Right", 0, 116],
    ["Shift+Tab", 0, 15], ["Esc", 27, 1]];
  await page.evaluate(() => (Module.lanternaKeyLog = []));
  const wrong = [];
  for (const [name, ch, scan] of table) {
    const before = await page.evaluate(() => Module.lanternaKeyLog.length);
    await key(page, name);
    await page.waitForFunction((n) => Module.lanternaKeyLog.length > n, { timeout: 3000 }, before).catch(() => {});
    const got = await page.evaluate((n) => Module.lanternaKeyLog.slice(n), before);
    if (got.length !== 1 || got[0].ch !== ch || got[0].scan !== scan)
      wrong.push(`${name}: ${JSON.stringify(got)}, desktop ${ch}/${scan}`);
  }
  check(wrong.length === 0, `${table.length} keys of the page reach the program with the desktop's codes` +
    (wrong.length ? ": " + wrong.join("; ") : ""));
  await page.close();

  // 8. A frame in the middle of a dissolve: the page's picture at the same
  // program time after the key as the headless `shot ... at`.
  ({ page } = await open());
  for (const k of ["r", "u", "Enter", "t", "Down", "r"]) await key(page, k);
  check((await waitForPicture(page, dissolve.go)) === 0, "the dissolving show's GO prompt equals the native shot");
  await page.evaluate((seconds) => {
    Module.lanternaShotAt = { seconds };
    Module.lanternaShotAt.picture = new Promise((resolve) => (Module.lanternaShotAt.resolve = resolve));
  }, DISSOLVE_AT);
  await key(page, "Enter");
  const got = await page.evaluate(async () => Array.from(await Module.lanternaShotAt.picture));
  const mid = {};
  for (const k of [-2, -1, 0, 1, 2]) mid[k] = await page.evaluate(async (got, png) =>
    lanternaTest.differ(got, await lanternaTest.pixels(png)), got, dissolve["mid" + k]);
  console.log("mid-dissolve: pixels that differ from the headless frames 2 before .. 2 after: " + JSON.stringify(mid));
  // The page runs on the real clock: its key reaches the program a few
  // milliseconds after it is sent, so its picture may be the frame on
  // either side of that time, but it must be one of the dissolve's frames
  // exactly.
  const near = [-1, 0, 1].filter((k) => mid[k] === 0);
  check(near.length > 0, `the page's frame ${DISSOLVE_AT} s into a dissolve equals the headless one of that ` +
    `time or a frame (${PIECE} s) to either side (${mid[-1]}, ${mid[0]}, ${mid[1]} pixels differ)`);
  await page.close();

  // 5. A published DEMO, from the server and as one file opened from disk:
  // the title page under "press a key to start", then on a key the show.
  const publish = (out, ...options) => execFileSync("python3", [path.join(here, "..", "..", "scripts", "web_publish.py"),
    site, path.join(root, "data"), nativeLanterna, path.join(root, "data", "seed", "DEMO"), out,
    "--advance", "5", "--dissolve", "--music", "1", ...options], { stdio: "ignore" });
  publish(path.join(work, "demo"));
  publish(path.join(work, "demo.html"), "--single-file");
  for (const [at, how] of [[origin + path.basename(work) + "/demo/", "from the server"],
    [pathToFileURL(path.join(work, "demo.html")).href, "as one file from disk"]]) {
    ({ page } = await open(at));
    await page.waitForFunction(() => document.getElementById("status").textContent === "press a key to start", { timeout: 15000 });
    check((await waitForPicture(page, published.title)) === 0, `a published show ${how} shows its title page`);
    await key(page, "Space");
    check((await waitForPicture(page, published.next)) === 0, `a published show ${how} plays on a key`);
    if (how === "from the server") {
      // The first slide dissolves in: the distinct frames of the 0.7 s before it stood.
      const frames = await page.evaluate(async (png) => {
        const sum = Module.lanternaChecksum(await lanternaTest.pixels(png));
        const log = Module.lanternaFrameLog;
        const done = log.findIndex((f) => f.sum === sum);
        if (done < 0) return -1;
        return new Set(log.filter((f) => f.t > log[done].t - 700 && f.t <= log[done].t).map((f) => f.sum)).size;
      }, published.next);
      figure(`distinct frames in one dissolve: ${frames} (target >= 30)`, frames >= 30);
      // Q ends the show; back at the run menu the page offers it again.
      await key(page, "q");
      const over = "The show is over: press a key to play it again.";
      await page.waitForFunction((t) => document.getElementById("status").textContent === t, { timeout: 10000 }, over)
        .catch(() => {});
      check(await page.evaluate((t) => document.getElementById("status").textContent === t, over),
        "at the end of a published show the page offers to play it again");
      await key(page, "Space");
      check((await waitForPicture(page, published.next, 20000)) === 0, "a key plays the published show again");
    }
    await page.close();
  }

  const wasm = fs.readFileSync(path.join(site, "lanterna.wasm"));
  const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
  figure(`lanterna.wasm: ${wasm.length} bytes, ${gzipped} gzipped (target <= 400 KB gzipped)`, gzipped <= 400 * 1024);
} catch (e) {
  failures++;
  console.error("FAIL: " + (e.stack || e));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : "all passed");
process.exit(failures ? 1 : 0);

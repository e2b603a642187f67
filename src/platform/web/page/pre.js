// The page's side of LANTERNA's module (linked in with --pre-js): the
// programs' folder kept in the browser, the keyboard queue, the canvas and
// the speaker's AudioWorklet.
//
// The programs' folder is /lanterna, an IDBFS folder: loaded before main()
// runs, given the files of /seed it lacks (as scripts/run lays out the
// programs' folder: a user's own changes are kept), and written back after
// every file closed from writing and every rename, removal or new folder.
// A published show (page/published.js) keeps nothing: its folder is an
// ordinary one in memory.
(function () {
  const FOLDER = "/lanterna";
  Module.lanternaKeys = [];
  Module.lanternaFrames = 0;
  Module.lanternaSyncs = 0;
  Module.lanternaSyncing = false;
  Module.arguments = Module.arguments || [];

  let again = false;
  function persist() {
    if (Module.lanternaPublished) return;
    if (Module.lanternaSyncing) {
      again = true;
      return;
    }
    Module.lanternaSyncing = true;
    FS.syncfs(false, (err) => {
      if (err) console.warn("LANTERNA: the programs' folder could not be saved", err);
      Module.lanternaSyncing = false;
      Module.lanternaSyncs++;
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.lanternaPersist = persist;

  // Whether a path (relative ones from the current folder, as the C
  // library hands them to rename and unlink) lies in the programs' folder.
  function inFolder(path) {
    if (typeof path !== "string") return false;
    if (!path.startsWith("/")) path = FS.cwd() + "/" + path;
    return path === FOLDER || path.startsWith(FOLDER + "/");
  }

  function seed(from, to) {
    for (const name of FS.readdir(from)) {
      if (name === "." || name === "..") continue;
      const src = from + "/" + name, dst = to + "/" + name;
      if (FS.isDir(FS.stat(src).mode)) {
        if (!FS.analyzePath(dst).exists) FS.mkdir(dst);
        seed(src, dst);
      } else if (!FS.analyzePath(dst).exists) {
        FS.writeFile(dst, FS.readFile(src));
      }
    }
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(() => {
    ENV.LANTERNA_FONT_DIR = "/fonts";
    FS.mkdir(FOLDER);
    if (Module.lanternaPublished) return;
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency("lanterna-folder");
    FS.syncfs(true, (err) => {
      if (err) console.warn("LANTERNA: the programs' folder could not be loaded", err);
      removeRunDependency("lanterna-folder");
    });
  });

  const ready = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    Module.lanternaFS = FS;
    if (FS.analyzePath("/seed").exists) seed("/seed", FOLDER);
    FS.chdir(FOLDER);
    const close = FS.close;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (inFolder(stream.path) && (stream.flags & 3) !== 0) persist();
      return result;
    };
    for (const name of ["rename", "unlink", "rmdir", "mkdir"]) {
      const f = FS[name];
      FS[name] = function (path) {
        const result = f.apply(this, arguments);
        if (inFolder(path)) persist();
        return result;
      };
    }
    persist();
    if (ready) ready();
    if (Module.lanternaOnStart) Module.lanternaOnStart();
  };

  // ---- keyboard ---------------------------------------------------------
  const MODIFIERS = ["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "ScrollLock"];
  // Keys the page leaves to the browser (others the browser keeps anyway:
  // Ctrl+W, Ctrl+T, Ctrl+N, Ctrl+Tab, Alt+F4, F11 on most desktops).
  const BROWSER_KEYS = ["F11", "F12"];
  let rightShift = false;
  function flags(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.getModifierState("CapsLock") ? 8 : 0) | (e.getModifierState("NumLock") ? 16 : 0) |
      (e.getModifierState("ScrollLock") ? 32 : 0) | (e.shiftKey && rightShift ? 64 : 0);
  }
  // flags bit 7: a key the page types for the viewer, given to the program
  // only once it waits for a key (web_frontend.cpp).
  function queue(e, key) {
    Module.lanternaKeys.push({ key: key, code: e.code, flags: flags(e) | (e.scripted ? 128 : 0) });
    if (Module.lanternaWake) Module.lanternaWake();
  }
  // Work for the program, done when it next waits (web_frontend.h).
  Module.lanternaJobs = [];
  Module.lanternaAsk = (text) => new Promise((resolve) => {
    Module.lanternaJobs.push({ text, resolve });
    if (Module.lanternaWake) Module.lanternaWake();
  });
  Module.lanternaType = (key, code) => queue({ code: code, scripted: true, getModifierState: () => false }, key);
  Module.lanternaStartAudio = () => {
    const a = Module.lanternaAudio;
    if (a && a.ctx && a.ctx.state === "suspended") a.ctx.resume();
  };
  window.addEventListener("keydown", (e) => {
    Module.lanternaStartAudio();
    if (e.metaKey || BROWSER_KEYS.includes(e.key)) return;
    if (e.target && e.target.tagName === "INPUT" && e.target.type !== "file") return;
    e.preventDefault();
    if (Module.lanternaKeyFilter && Module.lanternaKeyFilter(e)) return;
    if (e.code === "ShiftRight") rightShift = true;
    queue(e, MODIFIERS.includes(e.key) ? "" : e.key);
  });
  window.addEventListener("keyup", (e) => {
    if (e.code === "ShiftRight") rightShift = false;
    if (MODIFIERS.includes(e.key)) queue(e, "");
  });
  window.addEventListener("pointerdown", () => Module.lanternaStartAudio());

  // ---- screen -------------------------------------------------------------
  let context = null, image = null;
  // When the latest frames came and a checksum of each (for the
  // benchmarks: when the main menu was first on the screen, how many
  // frames a dissolve shows).
  Module.lanternaFrameLog = [];
  Module.lanternaChecksum = (bytes) => {
    let sum = 0;
    for (let i = 0; i < bytes.length; i += 4)
      sum = (Math.imul(sum, 31) + (bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16))) | 0;
    return sum;
  };
  Module.lanternaShow = (bytes, width, height, border) => {
    if (Module.lanternaFrames++ === 0) Module.lanternaFirstFrame = performance.now();
    Module.lanternaFrameLog.push({ t: performance.now(), sum: Module.lanternaChecksum(bytes),
      bytes: Module.lanternaFrames <= 8 ? bytes.slice() : null });
    if (Module.lanternaFrameLog.length > 1000) Module.lanternaFrameLog.splice(0, 500);
    if (Module.lanternaOnFrame) Module.lanternaOnFrame(bytes);
    if (Module.lanternaHold) return; // the page shows a picture of its own
    const canvas = document.getElementById("screen");
    if (!context) {
      context = canvas.getContext("2d");
      image = context.createImageData(width, height);
    }
    image.data.set(bytes);
    context.putImageData(image, 0, 0);
    const colour = "#" + border.toString(16).padStart(6, "0");
    if (canvas.parentElement && canvas.parentElement.style.background !== colour)
      canvas.parentElement.style.background = colour;
  };

  // ---- pictures in, trays out -------------------------------------------------
  // An imported picture is decoded by the browser and handed to
  // lanterna-snap's import as a PNG of stored (uncompressed) blocks; a tray
  // goes out as a .zip of its files, stored.
  const CRC = new Uint32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  function crc32(bytes, crc = 0) {
    crc = ~crc >>> 0;
    for (const b of bytes) crc = CRC[(crc ^ b) & 0xff] ^ (crc >>> 8);
    return ~crc >>> 0;
  }
  function bytesOf(parts) {
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }
  const be32 = (v) => [v >>> 24, (v >>> 16) & 255, (v >>> 8) & 255, v & 255];
  const le16 = (v) => [v & 255, (v >>> 8) & 255];
  const le32 = (v) => [...le16(v & 0xffff), ...le16(v >>> 16)];
  function pngOf(width, height, rgba) {
    const stride = width * 4 + 1, raw = new Uint8Array(stride * height);
    for (let y = 0; y < height; y++) raw.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * stride + 1);
    const blocks = [new Uint8Array([0x78, 0x01])];
    for (let at = 0; at < raw.length; at += 65535) {
      const n = Math.min(65535, raw.length - at);
      blocks.push(new Uint8Array([at + n >= raw.length ? 1 : 0, ...le16(n), ...le16(~n & 0xffff)]), raw.subarray(at, at + n));
    }
    let a = 1, b = 0;
    for (const v of raw) {
      a = (a + v) % 65521;
      b = (b + a) % 65521;
    }
    blocks.push(new Uint8Array(be32(((b << 16) | a) >>> 0)));
    const chunk = (type, data) => {
      const body = bytesOf([new TextEncoder().encode(type), data]);
      return bytesOf([new Uint8Array(be32(data.length)), body, new Uint8Array(be32(crc32(body)))]);
    };
    return bytesOf([new Uint8Array([0x89, 80, 78, 71, 13, 10, 26, 10]),
      chunk("IHDR", new Uint8Array([...be32(width), ...be32(height), 8, 6, 0, 0, 0])),
      chunk("IDAT", bytesOf(blocks)), chunk("IEND", new Uint8Array(0))]);
  }
  function zipOf(files) {
    const local = [], central = [];
    let offset = 0;
    for (const file of files) {
      const data = file.data, n = new TextEncoder().encode(file.name), crc = crc32(data);
      const common = [...le16(20), ...le16(0), ...le16(0), ...le16(0), ...le16(0x21), ...le32(crc), ...le32(data.length), ...le32(data.length), ...le16(n.length), ...le16(0)];
      local.push(new Uint8Array([...le32(0x04034b50), ...common]), n, data);
      central.push(new Uint8Array([...le32(0x02014b50), ...le16(20), ...common, ...le16(0), ...le16(0), ...le16(0), ...le32(0), ...le32(offset)]), n);
      offset += 30 + n.length + data.length;
    }
    const dir = bytesOf(central);
    return bytesOf([...local, dir, new Uint8Array([...le32(0x06054b50), 0, 0, 0, 0, ...le16(files.length), ...le16(files.length), ...le32(dir.length), ...le32(offset), 0, 0])]);
  }
  function say(text) {
    const status = document.getElementById("status");
    if (status) status.textContent = text;
  }
  function trayName() {
    const field = document.getElementById("tray");
    const name = (field ? field.value : "").trim().toUpperCase();
    if (!/^[A-Z0-9_-]{1,8}$/.test(name)) {
      say("A tray's name is 1 to 8 letters, digits, _ or -.");
      return null;
    }
    return name;
  }
  Module.lanternaImport = async (files) => {
    const tray = trayName();
    if (!tray || !files.length) return null;
    const paths = [];
    try {
      for (let i = 0; i < files.length; i++) {
        const bitmap = await createImageBitmap(files[i]);
        const canvas = document.createElement("canvas");
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const cx = canvas.getContext("2d");
        cx.drawImage(bitmap, 0, 0);
        const path = `/tmp/picture${i}.png`;
        FS.writeFile(path, pngOf(bitmap.width, bitmap.height, cx.getImageData(0, 0, bitmap.width, bitmap.height).data));
        paths.push(path);
      }
      const result = await Module.lanternaAsk(["import", ...paths, "--tray", tray].join("\n"));
      const cut = result.indexOf("\n");
      say(result.slice(cut + 1).trim() || `${files.length} slides made in the tray ${tray}.`);
      return Number(result.slice(0, cut));
    } catch (e) {
      say("The pictures could not be read: " + e.message);
      return null;
    } finally {
      for (const p of paths) FS.unlink(p);
    }
  };
  Module.lanternaExport = () => {
    const tray = trayName();
    if (!tray) return null;
    const files = FS.readdir(FOLDER).filter((n) => n.toUpperCase().startsWith(tray + ".")).sort()
      .map((name) => ({ name, data: FS.readFile(FOLDER + "/" + name) }));
    if (!files.length) {
      say(`There is no tray ${tray} in the programs' folder.`);
      return null;
    }
    const zip = zipOf(files);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([zip], { type: "application/zip" }));
    link.download = tray + ".zip";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return zip;
  };
  window.addEventListener("DOMContentLoaded", () => {
    const pictures = document.getElementById("pictures");
    if (pictures) pictures.addEventListener("change", () => Module.lanternaImport(pictures.files));
    const button = document.getElementById("export");
    if (button) button.addEventListener("click", () => Module.lanternaExport());
  });
  window.addEventListener("dragover", (e) => e.preventDefault());
  window.addEventListener("drop", (e) => {
    e.preventDefault();
    if (e.dataTransfer && e.dataTransfer.files.length) Module.lanternaImport(e.dataTransfer.files);
  });

  // ---- speaker --------------------------------------------------------------
  const audio = (Module.lanternaAudio = { end: 0 });
  try {
    audio.ctx = new AudioContext({ latencyHint: "interactive" });
    audio.ready = audio.ctx.audioWorklet
      .addModule(Module.lanternaWorklet || "speaker_worklet.js")
      .then(() => {
        audio.node = new AudioWorkletNode(audio.ctx, "lanterna-speaker", { outputChannelCount: [1] });
        audio.node.connect(audio.ctx.destination);
      });
  } catch (e) {
    audio.ready = Promise.reject(e);
  }
  audio.ready.catch((e) => console.warn("LANTERNA: no sound", e));
})();

// The page's side of LANTERNA's module (linked in with --pre-js): the
// programs' folder kept in the browser, the keyboard queue, the canvas and
// the speaker's AudioWorklet.
//
// The programs' folder is /lanterna, an IDBFS folder: loaded before main()
// runs, given the files of /seed it lacks (as scripts/run lays out the
// programs' folder: a user's own changes are kept), and written back after
// every file closed from writing and every rename, removal or new folder.
(function () {
  const FOLDER = "/lanterna";
  Module.lanternaKeys = [];
  Module.lanternaFrames = 0;
  Module.lanternaSyncs = 0;
  Module.lanternaSyncing = false;
  Module.arguments = Module.arguments || [];

  let again = false;
  function persist() {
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

  function inFolder(path) {
    return typeof path === "string" && (path === FOLDER || path.startsWith(FOLDER + "/"));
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
  function queue(e, key) {
    Module.lanternaKeys.push({ key: key, code: e.code, flags: flags(e) });
    if (Module.lanternaWake) Module.lanternaWake();
  }
  Module.lanternaStartAudio = () => {
    const a = Module.lanternaAudio;
    if (a && a.ctx && a.ctx.state === "suspended") a.ctx.resume();
  };
  window.addEventListener("keydown", (e) => {
    Module.lanternaStartAudio();
    if (e.metaKey || BROWSER_KEYS.includes(e.key)) return;
    if (e.target && e.target.tagName === "INPUT" && e.target.type !== "file") return;
    e.preventDefault();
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
  Module.lanternaShow = (bytes, width, height, border) => {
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
    if (Module.lanternaFrames++ === 0) Module.lanternaFirstFrame = performance.now();
  };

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

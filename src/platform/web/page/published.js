// A published show's page (linked in with --pre-js; active when the page
// sets Module.lanternaPublished = { keys, start, title }): the run menu's
// choices typed for the viewer (`keys`, page keys as { key, code }, ending
// in the mark { key: "\x01" } where the run menu shows as it will again
// after the show), then the title page's picture (`title`, a PNG data: URL)
// under "press a key to start" until the viewer's first key or click, which
// starts the sound and types `start` (R, and the key for the title page's
// "GO"). At the end of the show, back at the run menu, a key runs it again.
(function () {
  const show = Module.lanternaPublished;
  if (!show) return;
  const say = (text) => {
    const line = document.getElementById("status");
    if (line) line.textContent = text;
  };
  let state = "starting"; // starting, waiting (for the viewer), playing, over
  let menu = null; // the run menu's picture at the mark
  let away = false; // a picture other than the run menu seen since the start
  const type = (keys) => keys.forEach((k) => Module.lanternaType(k.key, k.code));
  const same = (a, b) => {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  };
  Module.lanternaHold = true;
  if (show.title) {
    const picture = new Image();
    picture.onload = () => {
      if (Module.lanternaHold) document.getElementById("screen").getContext("2d").drawImage(picture, 0, 0);
    };
    picture.src = show.title;
  }
  Module.lanternaMarked = (bytes) => {
    menu = bytes;
    state = "waiting";
    say("press a key to start");
  };
  Module.lanternaOnStart = () => type(show.keys);
  Module.lanternaOnFrame = (bytes) => {
    if (state !== "playing" || !menu) return;
    if (!same(bytes, menu)) {
      away = true;
      return;
    }
    if (!away) return;
    state = "over";
    away = false;
    say("The show is over: press a key to play it again.");
  };
  // The viewer's key starts the show, and at its end runs it again;
  // while it plays, keys go to the show as they are.
  Module.lanternaKeyFilter = () => {
    if (state === "starting") return true;
    if (state !== "waiting" && state !== "over") return false;
    say("");
    Module.lanternaHold = false;
    type(show.start);
    state = "playing";
    return true;
  };
  window.addEventListener("pointerdown", () => Module.lanternaKeyFilter());
})();

// Runs before the game starts: where the game finds its files, the saved-data folder kept in the
// browser's own storage (IndexedDB), and what the page tells the game (safe area, first frame).
(function () {
  var kFolder = "/data";
  var kWatchMs = 2000;  // how soon a change between level ends reaches the storage
  var writing = false, again = false, written = "";

  // Names, sizes and change times of the saved files: a cheap sign that something changed.
  function signature() {
    var parts = [];
    try {
      FS.readdir(kFolder).forEach(function (name) {
        if (name === "." || name === "..") return;
        var s = FS.stat(kFolder + "/" + name);
        parts.push(name + ":" + s.size + ":" + s.mtime.getTime());
      });
    } catch (e) {
      return written;
    }
    return parts.join("|");
  }

  // One write at a time; a request during a write runs after it.
  function save() {
    if (writing) { again = true; return; }
    writing = true;
    var now = signature();
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) err("veltrane: could not save to the browser's storage (" + error + ")");
      else written = now;
      if (again) { again = false; save(); }
    });
  }

  // The folder is loaded before main() runs, so the preference store opens on what the last
  // visit saved.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.VELTRANE_ASSETS = "/assets";
    ENV.VELTRANE_FONTS = "/fonts";
    ENV.VELTRANE_DATA_DIR = kFolder;
    FS.mkdir(kFolder);
    FS.mount(IDBFS, {}, kFolder);
    addRunDependency("veltrane-data");
    FS.syncfs(true, function (error) {
      if (error) err("veltrane: could not load the saved data (" + error + "); starting afresh");
      written = signature();
      removeRunDependency("veltrane-data");
    });
  });

  // The game asks at each level end; the page saves when it is hidden, since a hidden page may
  // never come back (a phone closes it); a change between level ends (settings, coins) is saved
  // within a few seconds.
  Module.veltraneSave = save;
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") save();
  });
  window.addEventListener("pagehide", save);
  setInterval(function () {
    if (!writing && Module.calledRun && signature() !== written) save();
  }, kWatchMs);
  // True when everything in the folder has reached the browser's storage.
  Module.veltraneSaved = function () { return !writing && !again && signature() === written; };
})();

// A few of the game's options from the page's address: ?scene=scenes/Showcase.scene&seed=7 run
// a scene or seed the randomness as --scene and --seed do; ?levels=hex plays the hex-tile
// catalogue (the desktop hands the game a copy of its assets for that).
(function () {
  var query = new URLSearchParams(location.search);
  var args = [];
  ["scene", "seed"].forEach(function (name) {
    if (query.has(name)) args.push("--" + name, query.get(name));
  });
  Module.arguments = args;
  if (query.get("levels") === "hex") {
    Module.onRuntimeInitialized = function () {
      FS.writeFile("/assets/data/LevelManager.asset", FS.readFile("/assets/data/HexLevelManager.asset"));
    };
  }
})();

// A game that could not start (no WebGL 2, a scene that does not load) says so on the page.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (!EXITSTATUS) return;
  Module.veltraneFailure = "The game could not start (the console says why).";
  Module.setStatus(Module.veltraneFailure);
});

// Sound starts at the first touch. A browser lets a page's sound begin only in answer to the
// player: the end of a touch, a click or a key; the audio library listens for the start of a
// touch, which phones do not count, so the page answers the later events too.
(function () {
  var kEvents = ["touchend", "pointerup", "mousedown", "keydown"];
  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === "suspended") context.resume();
    else if (context.state === "running")
      kEvents.forEach(function (e) { document.removeEventListener(e, resume, true); });
  }
  kEvents.forEach(function (e) { document.addEventListener(e, resume, true); });
})();

// The safe area as fractions of the canvas [left, top, right, bottom], top-left origin.
Module.veltraneSafeRect = function () {
  var probe = document.getElementById("safe-area");
  var c = Module.canvas.getBoundingClientRect();
  if (!probe || c.width <= 0 || c.height <= 0) return [0, 0, 1, 1];
  var s = probe.getBoundingClientRect();
  return [(Math.max(s.left, c.left) - c.left) / c.width, (Math.max(s.top, c.top) - c.top) / c.height,
          (Math.min(s.right, c.right) - c.left) / c.width,
          (Math.min(s.bottom, c.bottom) - c.top) / c.height];
};

// Milliseconds from the page's start to the game's first frame on screen.
Module.veltraneFirstFrame = function () {
  Module.firstFrameMs = performance.now();
  console.log("veltrane: first frame after " + Math.round(Module.firstFrameMs) + " ms");
};

// The browser test's read-only view of the game (src/app/web/TestHook.cpp).
Module.veltraneTestState = function () {
  return JSON.parse(UTF8ToString(Module._veltrane_test_state()));
};

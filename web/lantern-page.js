// The page around the game: the canvas, the loading bar, the data folder kept in the
// browser's IndexedDB, the sound unlocked by the first tap, the game's life cycle as the
// page is hidden and shown, and the service worker that lets it play offline.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const statusLine = document.getElementById("status");
  const bar = document.querySelector("#bar > div");
  // SDL's preference path (the game's data folder) lies under this folder.
  const DATA_ROOT = "/libsdl";

  function canvasSize() {
    const r = canvas.getBoundingClientRect();
    return [Math.max(1, Math.round(r.width)), Math.max(1, Math.round(r.height))];
  }

  // Copies of the data folder into IndexedDB: one at a time, and a request while one runs
  // makes one more after it, so the last write is always in the copy.
  let persisting = false;
  let persistAgain = false;
  const persistWaiters = [];
  function persist(done) {
    if (done) persistWaiters.push(done);
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    Module.FS.syncfs(false, function (error) {
      persisting = false;
      if (error) console.warn("Could not keep the saves in the browser's storage: " + error);
      if (persistAgain) { persistAgain = false; persist(); return; }
      const waiting = persistWaiters.splice(0);
      for (const w of waiting) w();
    });
  }

  const [width, height] = canvasSize();
  window.Module = {
    canvas: canvas,
    arguments: ["--size", width + "x" + height],
    preRun: [function () {
      Module.FS.mkdir(DATA_ROOT);
      Module.FS.mount(Module.IDBFS, {}, DATA_ROOT);
      Module.addRunDependency("saved-data");
      Module.FS.syncfs(true, function (error) {
        if (error) console.warn("Could not read the saves from the browser's storage: " + error);
        Module.removeRunDependency("saved-data");
      });
    }],
    // The game asks for a copy after each committed write (engine/storage).
    lanternPersist: function () { persist(); },
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + "%";
    },
    monitorRunDependencies: function (left) {
      if (left === 0) bar.style.width = "100%";
    },
    onRuntimeInitialized: function () {
      loading.style.display = "none";
      document.body.dataset.state = "running";
      followReducedMotion();
    },
    // The game ended (退出游戏, or an error): its last writes go into the copy.
    lanternExited: function (code) {
      document.body.dataset.state = "exited";
      document.body.dataset.exitCode = String(code);
      persist();
    },
    onAbort: function (what) {
      statusLine.textContent = "出错了：" + what;
      loading.style.display = "flex";
      document.body.dataset.state = "failed";
    },
    print: function (text) { console.log(text); },
    printErr: function (text) {
      // The game's own log lines carry their level; only errors are errors.
      if (/^\[(Error|Exception|Assert)/.test(text)) console.error(text);
      else console.warn(text);
    },
  };

  // The sound waits for the first tap or key: web/sdl_post.js resumes it then.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext : null;
  }

  // The page hidden (another app or tab, the phone locked) may be frozen or discarded
  // without another word: the game writes slot 0 as it stands, finishes its saves in
  // flight and stops its frames,
  // then the data folder goes into IndexedDB and the sound pauses.  Shown again, both
  // go on.  The two events of one departure (visibilitychange, pagehide) drain once.
  let inBackground = false;
  function pageHidden() {
    if (inBackground || document.body.dataset.state !== "running") return;
    inBackground = true;
    Module.ccall("lantern_web_page_hidden", null, [], []);
    persist();
    const sound = audioContext();
    if (sound && sound.state === "running") sound.suspend();
  }
  function pageShown() {
    if (!inBackground || document.body.dataset.state !== "running") return;
    inBackground = false;
    const sound = audioContext();
    if (sound && sound.state === "suspended") sound.resume();
    Module.ccall("lantern_web_page_shown", null, [], []);
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") pageHidden(); else pageShown();
  });
  window.addEventListener("pagehide", pageHidden);
  window.addEventListener("pageshow", function (event) { if (event.persisted) pageShown(); });

  // The system's wish for less motion (the reader's own choice in the settings wins).
  function followReducedMotion() {
    if (!window.matchMedia) return;
    const query = window.matchMedia("(prefers-reduced-motion: reduce)");
    const report = function () {
      Module.ccall("lantern_web_set_prefers_reduced_motion", null, ["number"], [query.matches ? 1 : 0]);
    };
    report();
    if (query.addEventListener) query.addEventListener("change", report);
  }

  // What a test or a tool may ask the game (engine/platform/web_page_queries.cpp).
  function locate(query, what) {
    const xy = Module._malloc(8);
    try {
      if (!Module.ccall(query, "number", ["string", "number"], [what, xy])) return null;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + Module.HEAPF32[xy >> 2] * r.width,
               y: r.top + Module.HEAPF32[(xy >> 2) + 1] * r.height };
    } finally {
      Module._free(xy);
    }
  }
  Module.lanternFindText = function (text) { return locate("lantern_web_find_clickable", text); };
  Module.lanternFindNode = function (path) { return locate("lantern_web_find_node", path); };
  Module.lanternTextShowing = function (text) {
    return !!Module.ccall("lantern_web_text_showing", "number", ["string"], [text]);
  };
  Module.lanternPersistNow = function () { return new Promise(function (resolve) { persist(resolve); }); };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("service-worker.js").catch(function (error) {
        console.warn("No offline copy: " + error);
      });
    });
  }
})();

// Joins the game's module to the page (linked in with --pre-js): the data folder on IndexedDB,
// written back after every save; the page's hidden/shown and back-gesture events queued for the
// game's next frame (hiding is handled at once); sound resumed on the first touch; the second asset pack fetched once the
// title shows.
Module.gridoraPage = Module.gridoraPage || { back: 0 };

Module.preRun = Module.preRun || [];
Module.preRun.push(function mountDataFolder() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("gridora-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("gridora: saved progress could not be read from IndexedDB: " + err);
    Module.gridoraWatchSaves();
    removeRunDependency("gridora-data");
  });
});

// One write to IndexedDB at a time; changes made while one runs are written right after it.
(function () {
  let running = false;
  let again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn("gridora: progress could not be written to IndexedDB: " + err);
      if (Module.gridoraOnSynced) Module.gridoraOnSynced(err);
      if (again) { again = false; sync(); }
    });
  }
  Module.gridoraSync = sync;
  // A save ends with a rename of its temporary file (or a removal); after it, IndexedDB follows.
  Module.gridoraWatchSaves = function () {
    const inData = (p) => typeof p === "string" && (p === "/data" || p.startsWith("/data/"));
    for (const name of ["rename", "unlink", "rmdir"]) {
      const original = FS[name];
      FS[name] = function (a, b) {
        const result = original.apply(FS, arguments);
        if (inData(a) || inData(b)) setTimeout(sync, 0);
        return result;
      };
    }
  };
})();

// The page hides when the tab changes, the phone locks or the app switcher opens. A hidden page
// gets no frames, so the game's background work (the last save) runs right here.
let pageIsHidden = false;
function pageHidden() {
  if (pageIsHidden) return;
  pageIsHidden = true;
  if (runtimeInitialized && Module._gridora_page_hidden) Module._gridora_page_hidden();
}
function pageShown() {
  if (!pageIsHidden) return;
  pageIsHidden = false;
  if (runtimeInitialized && Module._gridora_page_shown) Module._gridora_page_shown();
}
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") pageHidden();
  else pageShown();
});
window.addEventListener("pagehide", pageHidden);
window.addEventListener("pageshow", pageShown);

// The back gesture: the page keeps one history entry of its own and turns its loss into a back key.
history.replaceState({ gridora: "base" }, "");
history.pushState({ gridora: "game" }, "");
window.addEventListener("popstate", function () {
  history.pushState({ gridora: "game" }, "");
  Module.gridoraPage.back += 1;
});

// Browsers keep sound off until the player touches the page.
(function () {
  function resume() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  for (const type of ["touchend", "pointerup", "keydown"]) document.addEventListener(type, resume, true);
})();

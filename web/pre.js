// Runs inside the game's JavaScript before the program starts (emcc --pre-js).
//
// The data folder (/data: progress, preferences, window.cfg, recordings) lives on IndexedDB:
// it is filled from there before main() runs, and copied back whenever the game has replaced
// a file the safe way (engine::Browser::dataChanged), when the page is hidden and when it is
// closed. Copies run one at a time; changes that come during one are copied by the next.
// Module.whenDataStored() resolves once every change asked for so far is on IndexedDB (with
// false when the browser refused to store it).

var Module = typeof Module !== "undefined" ? Module : {};
Module["preRun"] = Module["preRun"] || [];

(function () {
  var DATA = "/data";
  var asked = 0;    // copies asked for
  var stored = 0;   // the last ask that a finished copy covered
  var running = false;
  var failed = false;
  var waiting = []; // [ask number, resolve]

  function settle() {
    waiting = waiting.filter(function (w) {
      if (stored >= w[0]) { w[1](!failed); return false; }
      return true;
    });
  }

  function copy() {
    if (running || stored >= asked) return;
    running = true;
    var covers = asked;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        failed = true;
        console.error("grubdelve: cannot store the data folder: " + err);
      }
      stored = covers;
      settle();
      copy();
    });
  }

  Module["storeData"] = function () {
    asked++;
    // After the current frame, so the files of one save go over in one copy.
    setTimeout(copy, 0);
  };

  Module["whenDataStored"] = function () {
    var ask = asked;
    return new Promise(function (resolve) {
      if (stored >= ask && !running) { resolve(!failed); return; }
      waiting.push([ask, resolve]);
    });
  };

  Module["preRun"].push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency("grubdelve-data");
    FS.syncfs(true, function (err) {
      if (err) console.error("grubdelve: cannot read the stored data folder: " + err);
      removeRunDependency("grubdelve-data");
    });
  });

  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden" && Module["calledRun"]) Module["storeData"]();
    });
    window.addEventListener("pagehide", function () {
      if (Module["calledRun"]) Module["storeData"]();
    });
  }
})();

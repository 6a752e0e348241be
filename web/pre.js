// Runs inside the game's JavaScript before the program starts (emcc --pre-js).
//
// The data folder (/data: progress, preferences, window.cfg, recordings) lives on IndexedDB:
// it is filled from there before main() runs, and copied back whenever the game has replaced
// a file the safe way (engine::Browser::dataChanged), when the page is hidden and when it is
// closed. Copies run one at a time; changes that come during one are copied by the next.
// Module.whenDataStored() resolves once every change asked for so far is on IndexedDB (with
// false when the browser refused to store the last copy).
//
// Module.storageState tells the game (engine::Browser::onStorage) what the storage did:
// 0 every copy stored, 1 the stored folder could not be opened at the start, 2 the last copy
// was refused for want of room, 3 it was refused for another reason. A copy that is stored
// later puts it back to 0. Module.storageNews is set at the end of every copy, for the game to
// hear the state anew (a save it has made since may have told the player otherwise).

var Module = typeof Module !== "undefined" ? Module : {};
Module["preRun"] = Module["preRun"] || [];

(function () {
  var DATA = "/data";
  var asked = 0;    // copies asked for
  var stored = 0;   // the last ask that a finished copy covered
  var running = false;
  var failed = false;
  var waiting = []; // [ask number, resolve]
  var covers = 0;   // the last ask that the running copy covers
  var copying = 0;  // the number of the copy running, so an answer of an older one is ignored
  var NO_STORAGE = { name: "the browser gave the data folder no storage" };
  Module["storageState"] = 0;

  // What the browser's refusal means for the player: no room, or no storage at all.
  function refusal(err) {
    var name = err && err.name ? err.name : String(err);
    return /Quota/i.test(name) ? 2 : 3;
  }

  function settle() {
    waiting = waiting.filter(function (w) {
      if (stored >= w[0]) { w[1](!failed); return false; }
      return true;
    });
  }

  function copy() {
    if (running || stored >= asked) return;
    running = true;
    covers = asked;
    var mine = ++copying;
    // Without the folder's database (the browser refused it at the start) there is nothing
    // to copy to: the copy fails at once, and the state stays what the start found.
    if (!watchAborts()) {
      setTimeout(function () { copied(mine, NO_STORAGE); }, 0);
      return;
    }
    FS.syncfs(false, function (err) { copied(mine, err); });
  }

  // The end of copy number `mine`, told once: by its own answer, or by the abort of its
  // transaction (the browser's own file store does not always answer when that happens).
  function copied(mine, err) {
    if (mine !== copying || !running) return;
    running = false;
    failed = !!err;
    if (err === NO_STORAGE) {
      console.error("grubdelve: cannot store the data folder: " + NO_STORAGE.name);
    } else if (err) {
      Module["storageState"] = refusal(err);
      console.error("grubdelve: cannot store the data folder: " + (err.name || err));
    } else {
      Module["storageState"] = 0;
    }
    Module["storageNews"] = true;
    stored = covers;
    settle();
    copy();
  }

  // A transaction of the stored folder that the browser aborts (no room, most often) ends the
  // copy that runs it as refused.
  function watchAborts() {
    var db = typeof IDBFS !== "undefined" && IDBFS.dbs ? IDBFS.dbs[DATA] : null;
    if (!db || db.grubdelveWatched) return !!db;
    db.grubdelveWatched = true;
    var transaction = db.transaction;
    db.transaction = function () {
      var t = transaction.apply(db, arguments);
      var mine = copying;
      t.addEventListener("abort", function () {
        copied(mine, t.error || new Error("the browser aborted the copy"));
      });
      return t;
    };
    return true;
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
      // The folder is opened only when the browser gave it: an opening it refused does not
      // always come back as an error.
      if (!watchAborts() && !err) err = new Error("no database");
      if (err) {
        Module["storageState"] = 1;
        Module["storageNews"] = true;
        console.error("grubdelve: cannot read the stored data folder: " + (err.name || err));
      }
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

// A browser that will not keep the data folder (its storage full, or none given to the page)
// tells the player as a save that cannot be written does: the banner over the menu, and a line
// in the game's trace; a copy that is kept later says so; the plain path stores.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { frames, openGame, outDir, useBrowser, waitFor, waitForEvent, widget } from "./lib.mjs";

const held = useBrowser();
const desktop = { width: 1280, height: 720 };
const refusedLine = (e) => e.ev === "log" && e.text.startsWith("Progress cannot be saved: cannot write /data");

// Until the menu is up and has told the player (or not) of a problem with the save.
async function menuOf(game) {
  await waitForEvent(game, (e) => e.ev === "scene" && e.name === "StartMenu");
  await frames(game.page, 30);
}

const storedSoFar = (game) => game.page.evaluate(() => Module.whenDataStored());

test("the browser's storage is full: the player is told, and a copy kept later clears it", async () => {
  const game = await openGame(held.chrome.browser, held.server.url, {
    viewport: desktop,
    before: (page) => page.evaluateOnNewDocument(() => {
      window.refuseToStore = true;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.refuseToStore) throw new DOMException("no room left", "QuotaExceededError");
        return put.apply(this, args);
      };
    }),
  });
  await menuOf(game);
  const told = await waitForEvent(game, refusedLine);
  assert.match(told.text, /\(Disk quota exceeded\)$/);
  assert.ok(await waitFor("the banner", () => widget(game, "MainMenu/SaveProblem")), "the banner is shown");
  assert.equal(await storedSoFar(game), false, "the copy counts as not stored");
  await game.page.screenshot({ path: path.join(outDir, "storage-full-1280x720.png") });

  // Room again: the next copy is kept, and the game hears of it.
  await game.page.evaluate(() => { window.refuseToStore = false; Module.storeData(); });
  assert.equal(await storedSoFar(game), true);
  await waitForEvent(game, (e) => e.ev === "log" && e.text === "Progress is stored again");
  assert.equal(game.trace.filter(refusedLine).length, 1, "told once while the refusal stood");
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test("a browser that gives the page no storage at all: the player is told at the start", async () => {
  const game = await openGame(held.chrome.browser, held.server.url, {
    viewport: desktop,
    before: (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException("storage is blocked", "SecurityError");
      };
    }),
  });
  await menuOf(game);
  const told = await waitForEvent(game, refusedLine);
  assert.match(told.text, /\(This browser does not keep the game's data\)$/);
  assert.ok(await waitFor("the banner", () => widget(game, "MainMenu/SaveProblem")), "the banner is shown");
  assert.equal(await storedSoFar(game), false);
  await game.page.screenshot({ path: path.join(outDir, "storage-none-1280x720.png") });
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test("a browser that keeps the data folder: stored, and no banner", async () => {
  const game = await openGame(held.chrome.browser, held.server.url, { viewport: desktop });
  await menuOf(game);
  assert.equal(await storedSoFar(game), true);
  await frames(game.page, 10);
  assert.equal(await widget(game, "MainMenu/SaveProblem"), null);
  assert.equal(game.trace.filter(refusedLine).length, 0);
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

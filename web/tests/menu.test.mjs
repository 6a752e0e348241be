// The page loads and draws the main menu in a desktop-sized browser window; the sizes of the
// build and the time to the first menu frame are printed (measured, not asserted).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { framesPerSecond, openGame, outDir, screenshotStats, site, useBrowser, waitForEvent } from "./lib.mjs";

const held = useBrowser();

test("the build's files and their sizes", () => {
  let total = 0;
  for (const f of ["grubdelve.wasm", "grubdelve.js", "grubdelve.data", "grubdelve.worker.js", "index.html"]) {
    const size = fs.statSync(path.join(site, f)).size;
    total += size;
    console.log(`size: ${f} ${(size / 1024).toFixed(0)} KiB`);
  }
  console.log(`size: all ${(total / 1048576).toFixed(2)} MiB before compression`);
  assert.ok(total > 0);
});

test("the page loads and draws the main menu with its title", async () => {
  const game = await openGame(held.chrome.browser, held.server.url, { viewport: { width: 1280, height: 720 } });
  const menu = await waitForEvent(game, (e) => e.ev === "scene" && e.name === "StartMenu");
  // The first menu frame is drawn in the frame that loaded the scene.
  console.log(`first menu frame: ${((menu.at - game.started) / 1000).toFixed(2)} s after the page was asked for`);
  // The doors swing open over the first seconds.
  await new Promise((r) => setTimeout(r, 4000));
  const shot = await screenshotStats(game.page, path.join(outDir, "menu-1280x720.png"), {
    title: { x: 0.3, y: 0.02, w: 0.4, h: 0.16 },
    lower: { x: 0.05, y: 0.75, w: 0.3, h: 0.2 },
  });
  console.log(`menu screenshot: ${JSON.stringify(shot)}`);
  assert.equal(shot.width, 1280);
  assert.ok(shot.colours > 200, "the picture is not blank");
  // The title's golden letters stand at the top, and nowhere near as dense elsewhere.
  assert.ok(shot.bands.title > 0.08, "the title is drawn");
  assert.ok(shot.bands.title > 3 * shot.bands.lower);
  assert.deepEqual(game.errors, []);
});

test("level 1 at 1280 x 720: frames per second", async () => {
  const game = await openGame(held.chrome.browser, held.server.url, { viewport: { width: 1280, height: 720 }, query: "?trace&level=1" });
  await waitForEvent(game, (e) => e.ev === "scene" && e.name === "LevelS");
  await new Promise((r) => setTimeout(r, 2000));
  console.log(`level 1 at 1280x720: ${(await framesPerSecond(game)).toFixed(1)} frames per second`);
  await screenshotStats(game.page, path.join(outDir, "level1-1280x720.png"));
  assert.deepEqual(game.errors, []);
});

test("a browser without WebGL 2 gets a plain message instead of the game", async () => {
  const page = await held.chrome.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.goto(held.server.url, { waitUntil: "load" });
  const shown = await page.evaluate(() => ({
    text: document.getElementById("message-text").textContent,
    visible: !document.getElementById("message").hidden,
    game: !!document.querySelector("script[src='grubdelve.js']"),
  }));
  assert.ok(shown.visible);
  assert.match(shown.text, /no WebGL 2/);
  assert.equal(shown.game, false, "the game's files are not even loaded");
  await page.close();
});

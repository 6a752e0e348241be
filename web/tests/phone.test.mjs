// The game on an emulated phone (390 x 844 CSS pixels, touch, device pixel ratio 3): a first
// run taps through the language chooser, taps Level 1, digs with the touch button and drags
// the joystick; the page's trace equals the desktop game's headless replay of the recording the
// page made of that game; the progress is still there after a reload; the page goes on working
// after a turn to landscape.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import {
  dataFile, dataFolder, dataStored, frames, framesPerSecond, headlessReplay, openGame, outDir,
  screenshotStats, soundState, tap, tapAt, useBrowser, waitFor, waitForEvent, widget,
} from "./lib.mjs";

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const landscape = { ...phone, width: 844, height: 390, isLandscape: true };
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

const held = useBrowser();
let game;

// A finger pressed on `from`, slid to `to` over a few frames and held there for `holdFrames`
// of the game's frames, then lifted.
async function drag(page, from, to, holdFrames) {
  await page.touchscreen.touchStart(from.x, from.y);
  await frames(page, 2);
  for (let i = 1; i <= 4; i++) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    await frames(page, 1);
  }
  await frames(page, holdFrames);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

test("a first game on the phone, by touch, traced as the desktop game replays it", async () => {
  game = await openGame(held.chrome.browser, held.server.url, { viewport: phone });
  // The menu takes touches once its doors have swung open, as its music starts.
  await waitForEvent(game, (e) => e.ev === "music" && e.playing);
  // The browser holds the sound back until the first touch.
  assert.equal(await soundState(game), "suspended");
  // A first run opens the language chooser.
  await tap(game, "MainMenu/LanChanger/UK");
  await waitForEvent(game, (e) => e.ev === "save" && e.Language === "UK", { timeout: 20000 });
  await waitFor("the chooser to close", async () => !(await widget(game, "MainMenu/LanChanger/UK")));
  await waitFor("the sound to start", async () => (await soundState(game)) === "running");
  await screenshotStats(game.page, path.join(outDir, "phone-menu.png"));
  await tap(game, "MainMenu/Fon/Level1");
  await waitForEvent(game, (e) => e.ev === "scene" && e.name === "LevelS");
  const dig = await waitFor("the dig button", () => widget(game, "Canvas/PlayButtoms/Kopai"));
  await pause(1500);

  // Walk right with the joystick (the left half of the screen), dig, walk left, dig again.
  const stick = { x: 90, y: 844 - 140 };
  await drag(game.page, stick, { x: stick.x + 70, y: stick.y }, 20);
  for (let i = 0; i < 3; i++) {
    await tapAt(game.page, dig.x, dig.y);
    await frames(game.page, 10);
  }
  await drag(game.page, stick, { x: stick.x - 70, y: stick.y + 40 }, 15);
  await tapAt(game.page, dig.x, dig.y);
  await frames(game.page, 10);
  const shot = await screenshotStats(game.page, path.join(outDir, "phone-level1.png"));
  assert.ok(shot.colours > 200, "the level is drawn");
  console.log(`phone level 1: ${(await framesPerSecond(game)).toFixed(1)} frames per second`);

  const kinds = new Set(game.trace.map((e) => e.ev));
  assert.ok(kinds.has("player"), "the character moved");
  // The pick's swing sounds at every dig.
  assert.ok(game.trace.some((e) => e.ev === "sound" && /^Vzmax/.test(e.name)), "the dig button dug");

  // The page's own recording of this game, replayed by the desktop game headless, gives the
  // same trace, event for event, frame for frame, up to the last frame the recording holds.
  const replays = await dataFolder(game, "replays");
  assert.equal(replays.length, 1);
  const recording = await dataFile(game, "replays/" + replays[0]);
  fs.writeFileSync(path.join(outDir, "phone-recording.txt"), recording);
  const desktop = headlessReplay(recording, "phone");
  const lastFrame = desktop.length ? desktop[desktop.length - 1].frame : 0;
  const web = game.trace.filter((e) => e.frame <= lastFrame).map(({ at, ...e }) => e);
  fs.writeFileSync(path.join(outDir, "phone-web.jsonl"), web.map((e) => JSON.stringify(e)).join("\n") + "\n");
  console.log(`trace: ${web.length} events in ${lastFrame} frames, kinds ${[...kinds].join(" ")}`);
  assert.ok(web.length > 10);
  assert.deepEqual(web, desktop.filter((e) => e.frame <= lastFrame));
  assert.deepEqual(game.errors, []);
});

test("the progress is still there after a reload", async () => {
  assert.ok(await dataStored(game), "the data folder was stored");
  const save = await dataFile(game, "maps/countmap.gd");
  assert.ok(save, "a save file was written");
  const traceBefore = game.trace.length;
  await game.page.reload({ waitUntil: "load" });
  await waitForEvent(game, (e) => e.ev === "scene" && e.name === "StartMenu", { from: traceBefore });
  assert.equal(await dataFile(game, "maps/countmap.gd"), save);
  // Not a first run any more: no language chooser once the doors are open, and the game
  // before the reload is kept.
  await waitForEvent(game, (e) => e.ev === "music" && e.playing, { from: traceBefore });
  assert.equal(await widget(game, "MainMenu/LanChanger/UK"), null);
  assert.equal((await dataFolder(game, "replays")).length, 2);
});

test("the page goes on working when the phone turns to landscape", async () => {
  await tap(game, "MainMenu/Fon/Level1");
  const from = game.trace.length;
  await waitForEvent(game, (e) => e.ev === "scene" && e.name === "LevelS", { from });
  await game.page.emulate({ viewport: landscape, userAgent: await held.chrome.browser.userAgent() });
  await pause(1000);
  const size = await game.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  assert.deepEqual(size, [844 * 3, 390 * 3], "the canvas follows the new size at the pixel ratio");
  const at = await waitFor("the pause button", () => widget(game, "Canvas/PlayButtoms/Pause"));
  assert.ok(at.x > 0 && at.x < 844 && at.y > 0 && at.y < 390, "the button sits on the landscape screen");
  const before = game.trace.length;
  await tapAt(game.page, at.x, at.y);
  await waitForEvent(game, (e) => e.ev === "menu", { from: before });
  const shot = await screenshotStats(game.page, path.join(outDir, "phone-landscape.png"));
  assert.equal(shot.width, 844 * 3);
  assert.ok(shot.colours > 100);
  assert.deepEqual(game.errors, []);
});

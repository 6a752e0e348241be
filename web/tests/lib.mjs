// What the browser tests share: the local server, Debian's chromium driven over the DevTools
// protocol (puppeteer-core; no browser of its own), and a page of the game whose trace, widgets
// and files a test can read.
//
// The tests read these from the environment (CTest sets them):
//   GRUBDELVE_SITE      the web build's output folder (index.html, grubdelve.js, ...)
//   GRUBDELVE_BIN       the desktop game, for headless replays of the web game's recordings
//   GRUBDELVE_OUT       a folder for screenshots and traces
//   CHROMIUM            the browser (default: chromium on PATH)

import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import puppeteer from "puppeteer-core";

export const site = process.env.GRUBDELVE_SITE;
export const gameBin = process.env.GRUBDELVE_BIN;
export const outDir = process.env.GRUBDELVE_OUT || fs.mkdtempSync(path.join(os.tmpdir(), "grubdelve-web-"));
fs.mkdirSync(outDir, { recursive: true });
const serveScript = process.env.GRUBDELVE_SERVE || new URL("../serve.py", import.meta.url).pathname;

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("chromium not found on PATH (scripts/setup.sh installs Debian's)");
}

// The web build served on a free port of 127.0.0.1; stop() ends the server.
export async function serve() {
  const server = spawn("/usr/bin/python3", [serveScript, site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (d) => {
      text += d;
      const m = /serving (http:\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
  return { url, stop: () => server.kill() };
}

// Headless chromium with a new empty profile; without the network-quietening flags it keeps
// trying to reach hosts this machine cannot reach. --no-sandbox only for root, who cannot run
// it otherwise. WebGL runs on SwiftShader, the browser's software renderer.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "grubdelve-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ["--disable-gpu"],
    protocolTimeout: 120000,
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The server and the browser for the tests of one file: started before its first test, ended
// after its last. The fields fill in once the tests run.
export function useBrowser() {
  const held = {};
  before(async () => {
    held.server = await serve();
    held.chrome = await launch();
  });
  after(async () => {
    await held.chrome?.close();
    held.server?.stop();
  });
  return held;
}

// A page of the game: its console trace (lines of JSON), other console lines and errors.
// `before(page)` runs before the page is asked for (to change what the page will find).
export async function openGame(browser, url, { viewport, query = "?trace", before } = {}) {
  const page = await browser.newPage();
  if (before) await before(page);
  if (viewport) await page.emulate({ viewport, userAgent: await browser.userAgent() });
  const game = { page, trace: [], lines: [], errors: [], started: Date.now(), timing: {} };
  page.on("console", (m) => {
    const text = m.text();
    if (text.startsWith("{\"frame\"")) {
      const ev = JSON.parse(text);
      ev.at = Date.now();
      game.trace.push(ev);
    } else {
      game.lines.push(text);
    }
  });
  page.on("pageerror", (e) => game.errors.push(e.message));
  await page.goto(url + query, { waitUntil: "load" });
  return game;
}

export async function waitFor(what, check, { timeout = 60000, every = 100 } = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > until) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, every));
  }
}

// Waits for a trace event that `match` accepts, after the first `from` events.
export function waitForEvent(game, match, { from = 0, timeout = 60000 } = {}) {
  return waitFor("a trace event", () => {
    if (game.errors.length) throw new Error("page error: " + game.errors.join("; "));
    return game.trace.slice(from).find(match);
  }, { timeout });
}

// Where a widget is, in the page's CSS pixels from the top left; null when it is not active.
export async function widget(game, objectPath) {
  return game.page.evaluate((p) => {
    if (!window.Module || !Module.calledRun) return null;
    const r = JSON.parse(Module.ccall("grubdelve_widget", "string", ["string"], [p]));
    if (!r.active) return null;
    const c = document.getElementById("canvas").getBoundingClientRect();
    const sx = c.width / r.screenW, sy = c.height / r.screenH;
    return {
      x: c.left + (r.x + r.w / 2) * sx,
      y: c.top + (r.screenH - (r.y + r.h / 2)) * sy,
      w: r.w * sx, h: r.h * sy,
    };
  }, objectPath);
}

// Until the page has drawn `n` more animation frames (the game runs one frame in each).
export async function frames(page, n = 2) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

// A finger on (x, y) for a few of the game's frames, as a tap on a phone lasts.
export async function tapAt(page, x, y) {
  await page.touchscreen.touchStart(x, y);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
  await frames(page, 2);
}

// Taps a widget with a finger once it is on screen.
export async function tap(game, objectPath) {
  const at = await waitFor(objectPath, () => widget(game, objectPath));
  await tapAt(game.page, at.x, at.y);
  return at;
}

// A file of the game's data folder (IndexedDB-backed /data), as text; null when absent.
export async function dataFile(game, name) {
  return game.page.evaluate((n) => {
    try { return new TextDecoder().decode(Module.FS.readFile("/data/" + n)); } catch (e) { return null; }
  }, name);
}

export async function dataFolder(game, name) {
  return game.page.evaluate((n) => {
    try { return Module.FS.readdir("/data/" + n).filter((f) => f !== "." && f !== ".."); } catch (e) { return []; }
  }, name);
}

// The state of the page's sound ("suspended" until the player first touches, clicks or
// presses a key; "running" after).
export async function soundState(game) {
  return game.page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
}

// Resolves once every change of the data folder asked for so far is stored in IndexedDB.
export async function dataStored(game) {
  return game.page.evaluate(() => Module.whenDataStored());
}

// Browser animation frames per second over `ms` milliseconds: the game runs one frame in each.
export async function framesPerSecond(game, ms = 4000) {
  return game.page.evaluate((span) => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    function step(t) {
      n++;
      if (t - t0 < span) requestAnimationFrame(step);
      else resolve(n * 1000 / (t - t0));
    }
    requestAnimationFrame(step);
  }), ms);
}

// A screenshot of the page, saved to `file`, and what it shows: its size, how many colours
// (a blank page has one or two) and, for each band (fractions of the picture: x, y, w, h), the
// share of its pixels in the golden yellow of the game's title. Chromium decodes the picture,
// so the tests need no image library.
export async function screenshotStats(page, file, bands = {}) {
  await page.screenshot({ path: file });
  const png = fs.readFileSync(file).toString("base64");
  const probe = await page.browser().newPage();
  try {
    return await probe.evaluate(async (png, bands) => {
      const img = new Image();
      img.src = "data:image/png;base64," + png;
      await img.decode();
      const g = new OffscreenCanvas(img.width, img.height).getContext("2d");
      g.drawImage(img, 0, 0);
      const all = g.getImageData(0, 0, img.width, img.height).data;
      const colours = new Set();
      for (let i = 0; i < all.length; i += 4) colours.add((all[i] >> 3) << 10 | (all[i + 1] >> 3) << 5 | (all[i + 2] >> 3));
      const golden = (r, gr, b) => r > 90 && r > b + 45 && gr > b + 25 && r >= gr;
      const out = { width: img.width, height: img.height, colours: colours.size, bands: {} };
      for (const [name, b] of Object.entries(bands)) {
        const d = g.getImageData(Math.round(b.x * img.width), Math.round(b.y * img.height),
                                 Math.round(b.w * img.width), Math.round(b.h * img.height)).data;
        let hits = 0;
        for (let i = 0; i < d.length; i += 4) if (golden(d[i], d[i + 1], d[i + 2])) hits++;
        out.bands[name] = hits / (d.length / 4);
      }
      return out;
    }, png, bands);
  } finally {
    await probe.close();
  }
}

// The desktop game's headless replay of a recording: its trace lines as objects.
export function headlessReplay(recordingText, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "grubdelve-replay-"));
  const rec = path.join(dir, "recording.txt");
  fs.writeFileSync(rec, recordingText);
  const trace = path.join(outDir, name + "-headless.jsonl");
  execFileSync(gameBin, ["--headless", "--replay", rec, "--trace", trace], { stdio: ["ignore", "inherit", "inherit"] });
  fs.rmSync(dir, { recursive: true, force: true });
  return fs.readFileSync(trace, "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));
}

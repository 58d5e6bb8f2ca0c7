// Browser tests: the built site in Debian's headless chromium, driven by playwright-core.
//   node tests/browser/run.mjs build/web
// Serves the site from this process on an ephemeral loopback port, runs every test in a fresh
// profile, keeps a screenshot in test-artifacts/, prints "N passed, M failed"; BROWSER_TESTS=regex
// runs only the tests whose names match.
import { execSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { callExportOn, centre, check, clickItem, clientOn, gameHelpers, hoverItem, itemPoint, newCaseIn } from "./game.mjs";
import { REDRAW_TOLERANCE } from "./redraw.mjs";
import { captionTexts } from "./captions.mjs";
import { everyPageInEveryLanguage } from "./pages.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");

let site = path.resolve(process.argv[2] || path.join(repo, "build", "web"));
if (fs.existsSync(path.join(site, "site", "index.html"))) site = path.join(site, "site");
if (!fs.existsSync(path.join(site, "index.html"))) {
  console.error(`browser tests: ${site} has no index.html (build the web preset first)`);
  console.log("0 passed, 1 failed");
  process.exit(1);
}

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (e) {
  console.error("browser tests: playwright-core is missing (npm install)");
  console.log("0 passed, 1 failed");
  process.exit(1);
}

// ---- A static server for the site ----

const MIME = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm",
  ".ttf": "font/ttf",
  ".png": "image/png",
  ".mp3": "audio/mpeg",
  ".ogg": "audio/ogg",
  ".wav": "audio/wav",
};
const siteReal = fs.realpathSync(site);
const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (rel.endsWith("/")) rel += "index.html";
  // The tests' module in place of the player's (tools/serve.py --test-module): the player's page
  // with the checks the tests call on it.
  if (rel === "/vantor.js" || rel === "/vantor.wasm") rel = rel.replace("vantor", "vantor_test");
  const full = path.resolve(siteReal, "." + rel);
  if (!full.startsWith(siteReal + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
    res.writeHead(404).end("not found");
    return;
  }
  const data = fs.readFileSync(full);
  res.writeHead(200, {
    "Content-Type": MIME[path.extname(full)] || "application/octet-stream",
    "Content-Length": data.length,
    "Cache-Control": "no-cache",
  });
  res.end(data);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- The browser ----

const executablePath = execSync("command -v chromium || command -v chromium-browser", {
  shell: "/bin/sh",
  encoding: "utf8",
}).trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-browser-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  viewport: { width: 1000, height: 700 },
  locale: "de-DE",
  hasTouch: true,
  args: [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--autoplay-policy=no-user-gesture-required",
  ],
});
// The page the helpers drive; a test of another device swaps in its own for a while.
let page = context.pages()[0] || (await context.newPage());

const problems = [];
page.on("console", (m) => {
  if (m.type() === "error") problems.push("console error: " + m.text());
});
page.on("pageerror", (e) => problems.push("page error: " + e.message));
// A fetch the page itself dropped by navigating away (the next test opening its page while the
// room sounds of the last one still load) is no failure of the site.
page.on("requestfailed", (r) => {
  const why = r.failure() ? r.failure().errorText : "";
  if (!why.includes("ERR_ABORTED")) problems.push("request failed: " + r.url() + " " + why);
});
page.on("response", (r) => {
  if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
});

// ---- Helpers ----

// The runtime's demonstration unless a test asks for the game itself.
async function open(query = "?demo", file = "index.html") {
  await page.goto(base + file + query, { waitUntil: "load" });
  await page.waitForFunction(
    () => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null,
    null,
    { timeout: 20000 },
  );
}

// The page is read at each call: a test may put another page in its place for a while.
const game = () => gameHelpers(page, base);
const callExport = (result, fn, args) => callExportOn(page, result, fn, args);
const debug = (fn, ...args) => callExport("string", fn, args);
const debugNumber = (fn, ...args) => callExport("number", fn, args);

// Canvas pixel at a stage point, [r, g, b, a].
function pixel(x, y) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById("stage");
    const s = c.width / 800;
    const d = c.getContext("2d").getImageData(Math.floor(x * s), Math.floor(y * s), 1, 1).data;
    return Array.from(d);
  }, [x, y]);
}

// Client coordinates of a stage point.
const client = (x, y) => clientOn(page, x, y);

// The canvas's picture now, kept in the page; the id names it for canvasOff and untilCanvas.
function canvasPicture() {
  return page.evaluate(() => {
    const c = document.getElementById("stage");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    window.keptPictures = window.keptPictures || [];
    window.keptPictures.push(d);
    return window.keptPictures.length - 1;
  });
}

// How many channel values of the canvas differ from a kept picture by more than the rounding
// of still layers' translucent edges (a picture drawn in part from them may be a level or two
// off a whole one, never more).
function canvasOff(id) {
  return page.evaluate(([id, tolerance]) => {
    const c = document.getElementById("stage");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const k = window.keptPictures[id];
    if (!k || k.length !== d.length) return d.length;
    let off = 0;
    for (let i = 0; i < d.length; i++) if (Math.abs(d[i] - k[i]) > tolerance) off++;
    return off;
  }, [id, REDRAW_TOLERANCE]);
}

// Waits up to ms for the canvas to show that kept picture (a slow machine may take a tick
// longer than a few display frames to take in the input); true when it did.
async function untilCanvas(id, ms = 2000) {
  const t0 = Date.now();
  for (;;) {
    if ((await canvasOff(id)) === 0) return true;
    if (Date.now() - t0 > ms) return false;
    await frames(1);
  }
}

// Waits for the next drawn frames (the loop renders after input on the next display frame).
const frames = (n = 3) => game().frames(n);

// Frames until no main flow runs or waits to start: the player has control.
const untilPlayerHasControl = (ms = 30000) => game().untilPlayerHasControl(ms);

// A new game from a cleared storage in the page's language, played until the hero has walked to
// his spot on the pier and the player has control (the one road to a room, game.mjs).
const newGameOnThePier = (language) => game().roadToThePier(language);

// The stage box of a named child of the root, from the running game.
const boundsOf = (name) => game().boundsOf(name);

// The demo's palette ("palette" of art/demo.json: name -> "#rrggbb"), as numbers.
function demoPalette() {
  const file = path.join(site, "art", "demo.json");
  const art = JSON.parse(fs.readFileSync(file, "utf8"));
  const out = {};
  for (const [k, v] of Object.entries(art.palette || {})) out[k] = parseInt(String(v).slice(1), 16);
  return out;
}
const rgbOf = (c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255];

function near(px, colour, tol = 6) {
  const c = rgbOf(colour);
  return c.every((v, i) => Math.abs(px[i] - v) <= tol);
}

// On the gradient between two colours (within tol on every channel).
function between(px, from, to, tol = 6) {
  const a = rgbOf(from), b = rgbOf(to);
  const d = b.map((v, i) => v - a[i]);
  const len2 = d.reduce((n, v) => n + v * v, 0) || 1;
  const t = Math.min(1, Math.max(0, d.reduce((n, v, i) => n + v * (px[i] - a[i]), 0) / len2));
  return a.every((v, i) => Math.abs(px[i] - (v + t * d[i])) <= tol);
}

// ---- Tests ----

const results = [];
const measures = {}; // printed together at the end
// BROWSER_TESTS=regex runs only the tests whose names match (while working on a few).
const only = process.env.BROWSER_TESTS ? new RegExp(process.env.BROWSER_TESTS) : null;
if (only) await open(); // the site's own storage for the first test
async function test(name, fn) {
  if (only && !only.test(name)) return;
  const before = problems.length;
  try {
    await fn();
    if (problems.length > before) throw new Error(problems.slice(before).join("; "));
    results.push({ name, ok: true });
    console.log(`ok    ${name}`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL  ${name}: ${e && e.message ? e.message : e}`);
  }
}

await test("the page loads and draws with no console error", async () => {
  await open();
  const st = await page.evaluate(() => window.vantorStats);
  check(st.wasmBytes > 0, "no wasm loaded");
  check(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display === "none"),
    "the loading bar is still shown");
  const root = JSON.parse(await debug("vantor_debug_root"));
  check(root.label === "Start", "root label is " + JSON.stringify(root.label));
});

await test("the canvas shows the demo art", async () => {
  const pal = demoPalette();
  for (const k of ["bulbOff", "button", "buttonLight", "floor", "wallTop", "wall"])
    check(pal[k] !== undefined, `art/demo.json has no palette colour ${k}`);
  const button = await boundsOf("btnPress");
  const bulb = await boundsOf("bulb");
  check(button && button.width > 0, "no btnPress on the stage");
  check(bulb && bulb.width > 0, "no bulb in mcLight");
  const px = await pixel(button.x + 20, button.y + 27);
  check(between(px, pal.buttonLight, pal.button), `button face ${px} is not its gradient`);
  const b = await pixel(...centre(bulb));
  check(near(b, pal.bulbOff), `bulb ${b} is not bulbOff`);
  const floor = await pixel(20, 590);
  check(near(floor, pal.floor), `floor ${floor}`);
  const wall = await pixel(300, 60);
  check(between(wall, pal.wallTop, pal.wall), `wall ${wall} is not its gradient`);
});

await test("a click on the button reaches the game and changes the drawing", async () => {
  const pal = demoPalette();
  const button = await boundsOf("btnPress");
  const bulb = await boundsOf("bulb");
  const [bx, by] = centre(button);
  const p = await client(bx, by);
  await page.mouse.move(p.x, p.y);
  await frames();
  check((await page.evaluate(() => document.getElementById("stage").style.cursor)) === "pointer",
    "no hand cursor over the button");
  const before = await canvasPicture();
  await page.mouse.click(p.x, p.y);
  await frames();
  const root = JSON.parse(await debug("vantor_debug_root"));
  check(root.label === "Pressed", "root label after the click: " + JSON.stringify(root.label));
  check((await canvasOff(before)) > 0, "the drawing did not change");
  const lit = await pixel(...centre(bulb));
  check(near(lit, pal.bulbOn), `the bulb shows ${lit}, not bulbOn`);
  check(await page.evaluate(() => window.vantorHost.audio.unlocked), "the press did not unlock audio");
  // A touch tap goes the same way, back to the start.
  await page.touchscreen.tap(p.x, p.y);
  await frames();
  const again = JSON.parse(await debug("vantor_debug_root"));
  check(again.label === "Start", "root label after a tap: " + JSON.stringify(again.label));
  check(near(await pixel(...centre(bulb)), pal.bulbOff), "the bulb did not go off again");
});

await test("a storage record written before a reload is read after it", async () => {
  const value = "record " + Date.now() + " ñЖ\n2";
  check((await debugNumber("vantor_debug_storage_write", "browserTest", value)) === 0, "the write failed");
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null);
  check((await debug("vantor_debug_storage_read", "browserTest")) === value, "read back something else");
  check((await debug("vantor_debug_storage_read", "noSuchRecord")) === null, "a missing record reads as text");
});

await test("the page bridge answers the Language parameter and rejects bad ones", async () => {
  const ask = async (q) => JSON.parse(await debug("vantor_debug_page_call", "GetLanguage"));
  await open("?demo&Language=Ruso");
  check((await ask()) === "Ruso", "Language=Ruso");
  // Not one of the nine names: the browser's language (the profile is de-DE) decides.
  for (const bad of ["Klingon", "ruso", "%3Cscript%3Ealert(1)%3C/script%3E", "English%00"]) {
    await open("?demo&Language=" + bad);
    const got = await ask();
    check(got === "Aleman", `Language=${bad} gave ${JSON.stringify(got)}`);
  }
  check(JSON.parse(await debug("vantor_debug_page_call", "GetTimeEn")) === "0", "GetTimeEn before any save");
  check(JSON.parse(await debug("vantor_debug_page_call", "SaveTimeEn")) !== null, "SaveTimeEn gave no answer");
  const t = Number(JSON.parse(await debug("vantor_debug_page_call", "GetTimeEn")));
  check(Number.isFinite(t) && t >= 0 && t < 60000, "GetTimeEn after a save: " + t);
  check(JSON.parse(await debug("vantor_debug_page_call", "NoSuchFunction")) === null, "unknown function answered");
});

await test("the page's own texts follow the Language parameter, else the browser, else English", async () => {
  const cases = [
    ["?Language=Ruso", ["de-DE"], "ru"],
    ["?demo&Language=Italiano", [], "it"],
    ["?Language=Chino", ["de-DE"], "de"], // a game language the page texts do not have
    ["?Language=ruso", ["xx"], "en"],
    ["", ["pt-BR", "en"], "pt"],
    ["", ["den", "it-CH"], "it"],
    ["", ["ja-JP", "zh"], "en"],
    ["?Language=%ZZ", [], "en"],
  ];
  const got = await page.evaluate((cases) =>
    cases.map(([q, langs]) => window.VantorPageText.pageLanguage(q, langs)), cases);
  cases.forEach(([q, langs, want], i) =>
    check(got[i] === want, `${q} ${langs}: ${got[i]}, not ${want}`));
  // This profile is de-DE: the page itself is German.
  await open("?demo");
  const page_ = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    loading: document.querySelector("#loading .text").textContent,
    fullscreen: document.getElementById("fullscreen").title,
  }));
  check(page_.lang === "de" && page_.loading.startsWith("Wird geladen…") && page_.fullscreen === "Vollbild",
    "the page is not German: " + JSON.stringify(page_));
});

await test("the canvas keeps its aspect at two window sizes", async () => {
  for (const [w, h] of [[1200, 600], [500, 900]]) {
    await page.setViewportSize({ width: w, height: h });
    await frames();
    const r = await page.evaluate(() => {
      const b = document.getElementById("stage").getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    check(Math.abs(r.width / r.height - 4 / 3) < 0.01, `${w}x${h}: aspect ${r.width}x${r.height}`);
    check(r.width <= w + 0.5 && r.height <= h + 0.5, `${w}x${h}: canvas ${r.width}x${r.height} overflows`);
    check(Math.abs(r.width - w) <= 1 || Math.abs(r.height - h) <= 1, `${w}x${h}: canvas does not fill a side`);
    check(Math.abs(r.left + r.width / 2 - w / 2) <= 1 && Math.abs(r.top + r.height / 2 - h / 2) <= 1,
      `${w}x${h}: canvas not centred`);
    // Input still lands where it is drawn.
    const button = await boundsOf("btnPress");
    const [bx, by] = centre(button);
    const p = await client(bx, by);
    const label = JSON.parse(await debug("vantor_debug_root")).label;
    await page.mouse.click(p.x, p.y);
    await frames();
    const now = JSON.parse(await debug("vantor_debug_root")).label;
    check(now !== label, `${w}x${h}: the click on the button did not reach it`);
  }
  await page.setViewportSize({ width: 1000, height: 700 });
});

await test("the fullscreen control never covers the stage at rest", async () => {
  await open();
  const state = () => page.evaluate(() => {
    const fs = document.getElementById("fullscreen");
    const a = fs.getBoundingClientRect(), b = document.getElementById("stage").getBoundingClientRect();
    const cs = getComputedStyle(fs);
    return {
      visible: cs.display !== "none" && cs.visibility !== "hidden" && Number(cs.opacity) > 0.01 && a.width > 0,
      overlaps: a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom,
      inWindow: a.left >= 0 && a.top >= 0 && a.right <= innerWidth && a.bottom <= innerHeight,
    };
  });
  // Window size, and whether it leaves a margin beside or below the 4:3 stage.
  for (const [w, h, margin] of [[800, 600, false], [1280, 720, true], [1024, 768, false], [480, 800, true]]) {
    await page.setViewportSize({ width: w, height: h });
    await page.mouse.move(w / 2, h / 2);
    await page.mouse.move(w / 2 + 10, h / 2 + 5);
    await frames();
    const moving = await state();
    check(moving.visible && moving.inWindow, `${w}x${h}: no control while the pointer moves`);
    if (w === 800) await page.screenshot({ path: path.join(repo, "test-artifacts", "fullscreen-800-moving.png") });
    await page.waitForTimeout(3300);
    const rest = await state();
    check(!(rest.visible && rest.overlaps), `${w}x${h}: the control covers the stage at rest`);
    check(rest.visible === margin, `${w}x${h}: the control is ${rest.visible ? "shown" : "hidden"} at rest`);
    if (w === 480) await page.screenshot({ path: path.join(repo, "test-artifacts", "fullscreen-480.png") });
  }
  await page.setViewportSize({ width: 1000, height: 700 });
});

await test("sound: locked until a press, loops, start offset, completion, stop", async () => {
  await open();
  // A 200 ms test tone stands in for a library sound (the art may have none yet). This context
  // lets audio run at once; suspending it stands for a browser that holds audio back.
  await page.evaluate(async () => {
    const a = window.vantorHost.audio;
    const ctx = a.context();
    await ctx.suspend();
    a.unlocked = false;
    const buf = ctx.createBuffer(1, Math.round(ctx.sampleRate * 0.2), ctx.sampleRate);
    const d = buf.getChannelData(0);
    for (let i = 0; i < d.length; i++) d[i] = 0.1 * Math.sin(i / 10);
    a.buffers.set("browserTestTone", buf);
  });
  const play = (start, loops) => debugNumber("vantor_debug_sound_play", "browserTestTone", start, loops);
  const state = async () => JSON.parse(await debug("vantor_debug_sound_state"));
  check((await play(0, 1)) === -1, "a channel before the first press");
  const p = await client(5, 5);
  await page.mouse.click(p.x, p.y);
  check((await debugNumber("vantor_debug_sound_play", "noSuchSound", 0, 1)) === -1, "a channel for an unknown sound");
  const twice = await play(0, 2); // 400 ms
  const offset = await play(150, 3); // 3 x 50 ms
  const stopped = await play(0, 1);
  check(twice >= 0 && offset >= 0 && stopped >= 0, "no channel after the press");
  await page.waitForTimeout(100);
  let s = await state();
  check(s[twice].playing && s[twice].position > 0 && s[twice].position < 200, "twice at 100 ms: " + JSON.stringify(s[twice]));
  await debugNumber("vantor_debug_sound_stop", stopped);
  s = await state();
  const stoppedAt = s[stopped].position;
  check(!s[stopped].playing && stoppedAt > 0, "stopped channel: " + JSON.stringify(s[stopped]));
  await page.waitForTimeout(700);
  s = await state();
  check(!s[twice].playing && s[twice].completions === 1, "twice after 800 ms: " + JSON.stringify(s[twice]));
  check(s[offset].completions === 1, "offset channel: " + JSON.stringify(s[offset]));
  check(s[stopped].completions === 0 && s[stopped].position === stoppedAt, "stop completed or moved: " + JSON.stringify(s[stopped]));
});

await test("ticks follow the stage frame rate as the game changes it", async () => {
  const ticksIn = async (fps, ms) => {
    check((await debugNumber("vantor_debug_set_frame_rate", fps)) === 1, "rate " + fps + " refused");
    await page.waitForTimeout(150); // settle into the new rate
    const t0 = await page.evaluate(() => window.vantorStats.ticks);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => window.vantorStats.ticks)) - t0;
  };
  const fast = await ticksIn(250, 1000);
  check(fast > 180 && fast < 300, `250 fps gave ${fast} ticks in 1 s`);
  const slow = await ticksIn(2, 2000);
  check(slow >= 2 && slow <= 6, `2 fps gave ${slow} ticks in 2 s`);
  const normal = await ticksIn(25, 1000);
  check(normal > 18 && normal < 32, `25 fps gave ${normal} ticks in 1 s`);
});

await test("the replayer draws gradients, clips and glows of a hand-made buffer", async () => {
  const r = await page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 200;
    canvas.height = 100;
    const rd = new window.VantorHost.Renderer(canvas);
    rd.stageW = 200;
    rd.stageH = 100;
    rd.s = 1;
    const bytes = [];
    const dv = new DataView(new ArrayBuffer(4));
    const u8 = (v) => bytes.push(v);
    const u32 = (v) => { dv.setUint32(0, v, true); bytes.push(...new Uint8Array(dv.buffer)); };
    const f32 = (v) => { dv.setFloat32(0, v, true); bytes.push(...new Uint8Array(dv.buffer)); };
    const str = (s) => { const b = new TextEncoder().encode(s); u32(b.length); bytes.push(...b); };
    const mat = (tx, ty) => [1, 0, 0, 1, tx, ty].forEach(f32);
    u8(1); u32(1); f32(200); f32(100); u32(0xffffff);           // BeginFrame, white
    u8(2); u32(7); u8(0); str("M 0 0 L 40 0 L 40 40 L 0 40 Z"); // DefinePath 7: 40 x 40 square
    u8(4); u32(7); mat(0, 0); f32(1); u8(2);                    // linear red -> blue, left to right
    f32(0); f32(0); f32(40); f32(0); u32(2); f32(0); u32(0xff0000); f32(1); f32(1); u32(0x0000ff); f32(1);
    u8(8); u32(1); u32(7); mat(60, 0);                          // clip to the square at x 60
    u8(4); u32(7); mat(50, 0); f32(1); u8(1); u32(0x00ff00);    // green square at 50: only 60..90 shows
    u8(9);
    u8(10); u32(0xff00ff); f32(1); f32(8); f32(8); f32(2);      // magenta glow around a black square
    u8(4); u32(7); mat(140, 30); f32(1); u8(1); u32(0x000000);
    u8(11);
    u8(12);
    const heap = new Uint8Array(bytes);
    rd.replay(heap, 0, heap.length);
    const ctx = canvas.getContext("2d");
    const px = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data);
    return { left: px(2, 20), right: px(37, 20), clipOut: px(55, 20), clipIn: px(70, 20),
             glow: px(137, 50), inside: px(160, 50), far: px(120, 5), failed: rd.reported };
  });
  const is = (p, c, tol = 40) => p.slice(0, 3).every((v, i) => Math.abs(v - c[i]) <= tol);
  check(!r.failed, "the replayer reported a fault");
  check(is(r.left, [255, 0, 0], 30) && is(r.right, [0, 0, 255], 30), `gradient ends ${r.left} ${r.right}`);
  check(is(r.clipOut, [255, 255, 255], 2) && is(r.clipIn, [0, 255, 0], 2), `clip ${r.clipOut} ${r.clipIn}`);
  check(is(r.inside, [0, 0, 0], 2), `glowing square ${r.inside}`);
  check(r.glow[0] > 200 && r.glow[1] < 200 && r.glow[2] > 200, `no magenta halo beside the square: ${r.glow}`);
  check(is(r.far, [255, 255, 255], 2), `halo reaches too far: ${r.far}`);
});

// ---- Measures ----

// Polls the running game until its root (and title page) say what is wanted.
const waitForRoot = (want, ms = 5000) => game().waitForRoot(want, ms);
const waitForRootOn = (p, want, ms = 5000) => gameHelpers(p, base).waitForRoot(want, ms);

// A named child's middle clicked, then three frames drawn.
async function clickChild(name) {
  await game().clickChild(name);
  await frames(1);
}

// The sounds are Ogg Vorbis, played at exactly the lengths the art declares (the headless
// mixer's), so loops meet without a gap and completions come on time: every sound of every art
// file the page fetches (the shell's in shell/startup.json, the rooms' in sounds.json).
await test("the Ogg sounds decode to the lengths the art declares", async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8"));
  const declared = [];
  for (const f of manifest.files) {
    if (f.kind !== "art" || f.group === "demo") continue;
    const art = JSON.parse(fs.readFileSync(path.join(site, f.path), "utf8"));
    declared.push(...Object.entries(art.sounds || {}));
  }
  check(declared.length >= 11, "the art declares " + declared.length + " sounds");
  // Only the buttons' click comes with the start, the title music once the title shows; the
  // rest waits for the game's files, the prologue's music comes after them, and the other
  // regions' and the ending's with the later ones.
  const groupOf = { boton_click: ["start"], fondo_suspenso: ["title"], fondo_celda: ["music"], murkel_music: ["music"] };
  for (const [name, s] of declared) {
    const group = (manifest.files.find((f) => f.kind === "sound" && f.path === s.file) || {}).group;
    check((groupOf[name] || ["game", "later"]).includes(group), `${name} (${s.file}) is fetched with the ${group} files`);
  }
  await open("?Language=Spanish");
  // As the game asks for them: the game frame's and the game's together (the rooms name the
  // game frame's markers), then the music and the later ones.
  await page.evaluate(() => ["title", "frame", "game", "music", "later"].forEach((g) => window.vantorHost.requestGroup(g)));
  await page.waitForFunction(() => ["title", "game", "music", "later"].every((g) => window.vantorHost.groupState(g).complete),
    null, { timeout: 10000 });
  const lengths = await page.evaluate((names) => names.map((n) => window.vantorHost.audio.lengthMs(n)),
    declared.map(([name]) => name));
  declared.forEach(([name, s], i) => {
    check(String(s.file).endsWith(".ogg"), `${name} is ${s.file}`);
    check(Math.abs(lengths[i] - s.ms) < 1e-6, `${name} decodes to ${lengths[i]} ms, the art says ${s.ms}`);
  });
  // What Chromium's decoder itself makes of each file, at the files' own rate (no resampling):
  // every sample but the few it drops from a one-page file, and no peak at clipping.
  const raw = await page.evaluate(async (files) => Promise.all(files.map(async (file) => {
    const bytes = await (await fetch(file)).arrayBuffer();
    const buf = await new OfflineAudioContext(1, 1, 22050).decodeAudioData(bytes);
    const data = buf.getChannelData(0);
    let peak = 0;
    for (let i = 0; i < data.length; ++i) peak = Math.max(peak, Math.abs(data[i]));
    return { rate: buf.sampleRate, samples: buf.length, peak };
  })), declared.map(([, s]) => s.file));
  declared.forEach(([name, s], i) => {
    const want = Math.round((s.ms * 22050) / 1000);
    const r = raw[i];
    console.log(`  ${name}: ${r.samples} of ${want} samples decoded, peak ${r.peak.toFixed(3)}`);
    check(r.rate === 22050, `${name} decodes at ${r.rate} Hz`);
    check(r.samples <= want && r.samples >= want - 256, `${name} decodes to ${r.samples} samples, the art says ${want}`);
    check(r.peak < 0.9, `${name} decodes to a peak of ${r.peak}`);
  });
});

// This context lets audio start without the player (--autoplay-policy=no-user-gesture-required):
// the title music must then play from the first title page, with no click at all.
// The music is fetched once the title shows: the title does not wait for it, and it starts
// when it comes in.
await test("where audio may start at once, the title music plays without a click", async () => {
  let release;
  const held = new Promise((ok) => { release = ok; });
  const music = /fondo_suspenso\.[a-z0-9]+$/;
  await page.route(music, async (route) => { await held; await route.continue().catch(() => {}); });
  try {
    await page.evaluate(() => localStorage.clear());
    await open("?Language=Spanish");
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    check(!(await page.isVisible("#start")), "a start button although audio may play");
    await frames(3);
    check(!(await page.evaluate(() => window.vantorHost.groupState("title").complete)), "the title music is in while held back");
    check((await page.evaluate(() => window.vantorHost.audio.channels.size)) === 0, "a sound plays before the title music came");
    release();
    await page.waitForFunction(() => window.vantorHost.audio.channels.size > 0, null, { timeout: 5000 })
      .catch(() => { throw new Error("no sound plays on the title"); });
    check(JSON.parse(await debug("vantor_debug_state")).sound.music, "the title music does not play once it is in");
    check((await page.evaluate(() => window.vantorHost.audio.ctx.state)) === "running", "audio is not running");
  } finally {
    release();
    await page.unroute(music);
  }
});

// The main thread's busy share over a stretch of wall time: Chromium's own count of the time its
// tasks took (Performance.getMetrics, TaskDuration), so canvas painting counts as well as script.
async function busyShare(p, ms) {
  const cdp = await p.context().newCDPSession(p);
  await cdp.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const get = (n) => (metrics.find((m) => m.name === n) || { value: 0 }).value;
    return { task: get("TaskDuration"), t: get("Timestamp") };
  };
  const a = await sample();
  await new Promise((ok) => setTimeout(ok, ms));
  const b = await sample();
  await cdp.detach();
  return (b.task - a.task) / Math.max(1e-6, b.t - a.t);
}

await test("the still title redraws only on change and keeps the main thread free", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await page.mouse.move(1, 1);
  await page.waitForTimeout(1000);
  const before = await page.evaluate(() => ({ ...window.vantorStats }));
  const share = await busyShare(page, 3000);
  const after = await page.evaluate(() => ({ ...window.vantorStats }));
  const ticks = after.ticks - before.ticks, renders = after.renders - before.renders;
  measures.idleBusy = share;
  console.log(`      idle title: main thread busy ${(share * 100).toFixed(1)}% over 3 s` +
    ` (${ticks} ticks, ${renders} canvas redraws, ${after.unchangedFrames - before.unchangedFrames} unchanged frames skipped)`);
  check(ticks > 20, "the logic stopped ticking: " + ticks);
  check(share < 0.25, `the idle title keeps the main thread ${(share * 100).toFixed(1)}% busy`);
  // A resize redraws even though the game's frame did not change.
  await page.setViewportSize({ width: 900, height: 700 });
  await frames();
  check((await page.evaluate(() => window.vantorStats.renders)) > after.renders, "no redraw after a resize");
  await page.setViewportSize({ width: 1000, height: 700 });
  await frames();
});

await test("the title shows, and Play leads through the instructions to the game frame", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  const artifacts = path.join(repo, "test-artifacts");
  fs.mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: path.join(artifacts, "title.png") });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  await waitForRoot({ label: "BeginGame" });
});

await test("the first load fetches the start files only; the game frame fetches the rest", async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8")).files;
  const inGroup = (g) => manifest.filter((f) => f.group === g).map((f) => f.path);
  check(inGroup("title").some((p) => /fondo_suspenso\./.test(p)), "the title music is not a title file");
  check(inGroup("later").some((p) => /gana2\./.test(p)), "the ending music is not a later file");
  check(inGroup("music").some((p) => /fondo_celda\./.test(p)), "the pier's music is not a music file");
  for (const p of ["art/ui/screens.json", "art/ui/dialog.json", "art/ui/game_over.json", "art/ui/markers.json", "art/shell/test_panel.json"])
    check(inGroup("frame").includes(p), p + " is not fetched with the game frame");
  check(inGroup("demo").includes("art/demo.json"), "the demo's art is not a demo file");
  // The rooms a new game plays first come with the game's files, the other regions' after them.
  const first = fs.readFileSync(path.join(repo, "art", "first_region.txt"), "utf8").split("\n")
    .filter((l) => l && !l.startsWith("#")).map((l) => "art/" + l);
  for (const f of manifest)
    if (/^art\/(rooms|characters)\//.test(f.path))
      check(f.group === (first.includes(f.path) ? "game" : "later"), f.path + " is fetched with the " + f.group + " files");

  // Counted from the new page's navigation: the page before may still be fetching its later files.
  const fetched = [];
  const onRequest = (r) => {
    if (r.isNavigationRequest() && r.frame() === page.mainFrame()) fetched.length = 0;
    fetched.push(new URL(r.url()).pathname.slice(1));
  };
  page.on("request", onRequest);
  // The hero's art comes slowly, so the game frame is seen waiting for it.
  let release;
  const held = new Promise((ok) => { release = ok; });
  // A request still held when the route goes away is answered by the page itself.
  await page.route(/art\/characters\/vantor\.[a-z0-9]+$/, async (route) => { await held; await route.continue().catch(() => {}); });
  try {
    await page.evaluate(() => localStorage.clear());
    await open("?Language=Spanish");
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    const first = fetched.slice();
    const firstBytes = await page.evaluate(() => {
      const all = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
      return {
        raw: all.reduce((n, e) => n + (e.decodedBodySize || 0), 0),
        served: all.reduce((n, e) => n + (e.encodedBodySize || 0), 0),
      };
    });
    measures.firstLoad = { files: first.length, ...firstBytes };
    measures.gameFirstFrameMs = await page.evaluate(() => window.vantorStats.navigationToFirstFrameMs);
    console.log(`      first load: ${first.length} requests, ${firstBytes.raw} bytes (${firstBytes.served} as served)` +
      ` before the title shows: ${first.filter((p) => p !== "files.json").join(" ")}`);
    for (const p of inGroup("start")) check(first.includes(p), "the first load lacks " + p);
    for (const p of [...inGroup("frame"), ...inGroup("game"), ...inGroup("music"), ...inGroup("later"), ...inGroup("demo")])
      check(!first.includes(p), "the first load fetches " + p);

    await clickChild("btnMainJugar");
    await waitForRoot({ titlePage: "Instructions" });
    await clickChild("btnMainContinuar");
    await waitForRoot({ label: "BeginGame" });
    await page.waitForTimeout(300);
    const bar = await boundsOf("mcBar");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "game-frame-loading.png") });
    const waiting = await page.evaluate(() => window.vantorHost.groupState("game"));
    check(!waiting.complete, "the game files are complete while the hero's art is held back");
    const part = waiting.total > 0 ? waiting.loaded / waiting.total : 0;
    check(bar && bar.width > 0 && bar.width < 380 && Math.abs(bar.width - 380 * part) < 380 * 0.05,
      `the loader bar does not show the part fetched: ${bar && bar.width} of 380 (${waiting.loaded} / ${waiting.total} bytes)`);
    release();
    await page.waitForFunction(() => window.vantorHost.groupState("game").complete, null, { timeout: 10000 });
    await frames(3);
    for (const p of inGroup("game")) check(fetched.includes(p), "the game frame did not fetch " + p);
    check(!fetched.includes("art/demo.json"), "the game fetched the demo's art");
    await page.waitForFunction(() => window.vantorHost.groupState("later").complete, null, { timeout: 10000 });
    for (const p of inGroup("later")) check(fetched.includes(p), "the later files lack " + p);
    await page.waitForFunction(() => window.vantorHost.groupState("music").complete, null, { timeout: 10000 });
    for (const p of inGroup("music")) check(fetched.includes(p), "the music files lack " + p);
    check(await page.evaluate(() => window.vantorHost.audio.has("gana2")), "the ending music cannot play");
    const g = await page.evaluate(() => window.vantorStats.groups.game);
    console.log(`      game frame files: ${g.files} files, ${g.bytes} bytes`);

    // Once the files are in, the loader's own steps fill the bar again, from empty to full and
    // never past it, and play begins on the pier with the hero standing there.
    const widths = [];
    const t0 = Date.now();
    let state = {};
    while (Date.now() - t0 < 15000) {
      state = JSON.parse(await debug("vantor_debug_state"));
      const b = await boundsOf("mcBar");
      if (b) widths.push(b.width);
      if (state.GameState === 101) break;
      await frames(1);
    }
    check(state.GameState === 101, "play did not begin: " + JSON.stringify(state));
    check(state.scene === "CUARTO_MUELLE" && state.nScenes === 26, "not on the pier: " + JSON.stringify(state));
    // Play begins with the hero on his spot, facing the front; the entry turns him to the right,
    // towards the water, where he stays (he stands on the walk's target already). The turn may
    // be done or still to come when play begins, so the check waits for it; the hero never
    // leaves his spot on the way (no press of the title's reaches the pier).
    let hero = state.characters && state.characters.mcVantor;
    const spots = new Set();
    for (const t1 = Date.now(); hero && (hero.walking || hero.label !== "Stand_Lateral") && Date.now() - t1 < 5000; ) {
      spots.add(hero.x + "," + hero.y);
      await frames(1);
      hero = JSON.parse(await debug("vantor_debug_state")).characters.mcVantor;
    }
    if (hero) spots.add(hero.x + "," + hero.y);
    check(hero && hero.scene === "CUARTO_MUELLE" && hero.label === "Stand_Lateral" && hero.scaleX > 0,
      "the hero does not face the water: " + JSON.stringify(hero));
    check([...spots].join(" ") === "420,452", "the hero left his spot: " + [...spots].join(" "));
    const full = Math.max(...widths);
    check(full <= 380 + 1e-6, "the loader bar passed its full width: " + full);
    const grew = widths.every((w, i) => i === 0 || w >= widths[i - 1] || w === 0);
    check(grew, "the loader bar shrank while loading: " + widths.map((w) => w.toFixed(0)).join(" "));
    await frames(3);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier.png") });
    // The pier's sky above, its deck below, the hero's coat in between (stage points).
    const px = await page.evaluate((pts) => {
      const c = document.getElementById("stage");
      const ctx = c.getContext("2d");
      return pts.map(([x, y]) => Array.from(ctx.getImageData(Math.round((x * c.width) / 800),
        Math.round((y * c.height) / 600), 1, 1).data).slice(0, 3));
    }, [[400, 30], [150, 450], [420, 380]]);
    const [sky, deck, coat] = px;
    check(sky[2] > 180 && sky[2] > sky[0], "no sky over the pier: " + sky);
    check(deck[0] > deck[2] + 40, "no wooden deck: " + deck);
    check(coat.join() !== deck.join(), "the hero is not drawn on the deck: " + coat);
    console.log(`      new game: play began on the pier ${Date.now() - t0} ms after the game files were in`);

    // The pointer over the bucket shows its name in the page's language, outlined above it;
    // leaving it takes the name away.
    const names = ["un balde con gusanos", "a bucket of worms", "um balde de minhocas", "un seau de vers",
      "ein Eimer voller Würmer", "un secchio di vermi", "ведро с червяками"];
    // (first the pier's entry plays: the hero walks to his spot and muses, a fish jumps)
    await untilPlayerHasControl();
    const bucket = await client(262, 398);
    await page.mouse.move(bucket.x, bucket.y);
    await frames(3);
    let shown = JSON.parse(await debug("vantor_debug_state")).balloons || [];
    check(shown.length === 1 && shown[0].source === "DRAGGED" && names.includes(shown[0].text),
      "no caption over the bucket: " + JSON.stringify(shown));
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-bucket-caption.png") });
    const away = await client(700, 120);
    await page.mouse.move(away.x, away.y);
    await frames(3);
    shown = JSON.parse(await debug("vantor_debug_state")).balloons || [];
    check(shown.length === 0, "the caption stayed after the pointer left: " + JSON.stringify(shown));

    // A click on the pier's floor walks the hero there along the grid; the cost of a tick and
    // of a drawing while he walks and the depth sort follows him.
    const stats0 = await page.evaluate(() => ({ ...window.vantorStats }));
    const to = await client(150, 470);
    await page.mouse.click(to.x, to.y);
    await frames(4);
    let walker = JSON.parse(await debug("vantor_debug_state")).characters.mcVantor;
    check(walker.walking && walker.path.length > 2, "the hero does not walk: " + JSON.stringify(walker));
    check(walker.x < 420, "the hero does not head for the click: " + walker.x);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-walking.png") });
    const w0 = Date.now();
    while (walker.walking && Date.now() - w0 < 15000) {
      await frames(2);
      walker = JSON.parse(await debug("vantor_debug_state")).characters.mcVantor;
    }
    // (the page maps the pointer to the stage through the canvas's scale: a hair off the point)
    check(!walker.walking && Math.abs(walker.x - 150) < 0.01 && Math.abs(walker.y - 470) < 0.01,
      "the hero did not arrive: " + JSON.stringify(walker));
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-walked.png") });
    const stats1 = await page.evaluate(() => ({ ...window.vantorStats }));
    const ticks = stats1.ticks - stats0.ticks;
    measures.walkTickMs = (stats1.tickTotalMs - stats0.tickTotalMs) / ticks;
    measures.walkRenderMs = (stats1.renderTotalMs - stats0.renderTotalMs) / ticks;
    console.log(`      walking on the pier: ${ticks} ticks, ${measures.walkTickMs.toFixed(3)} ms a tick ` +
      `(max ${stats1.tickMaxMs.toFixed(2)} ms over the run), ${measures.walkRenderMs.toFixed(3)} ms a drawing`);

    // The rod the game starts with: a press on its box picks it up (the box's border shows), a
    // press on the water, which takes nothing yet, puts it back; then the same with touches,
    // and a touch on the deck while it is picked up drops it without a walk.
    const inventory = async () => JSON.parse(await debug("vantor_debug_state")).inventory;
    check((await inventory()).boxes[0] === "CANA_PESCAR_INV", "the rod is not in the first box");
    // (a press while the walk's flow is still ending picks nothing up: wait for it to end)
    for (let i = 0; i < 100 && JSON.parse(await debug("vantor_debug_state")).mainFlow !== ""; i++)
      await frames(1);
    const box1 = await itemPoint(page, "CANA_PESCAR_INV");
    const deckPoint = await client(470, 470);
    await page.mouse.click(box1.x, box1.y);
    await frames(2);
    check((await inventory()).picked === "CANA_PESCAR_INV", "a click on the rod's box did not pick it up");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-rod-picked.png") });
    const water = await itemPoint(page, "AUX_CAÑA");
    await page.mouse.click(water.x, water.y);
    await frames(4);
    check((await inventory()).picked === "", "a click on the water did not put the rod down");
    // A rod without bait on the water: the hero says no, and the rod stays in the bar.
    const refusal = JSON.parse(await debug("vantor_debug_state")).balloons;
    check(refusal.length === 1 && refusal[0].source === "TEXT", "no refusal: " + JSON.stringify(refusal));
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-no-bait.png") });
    for (let i = 0; i < 400 && JSON.parse(await debug("vantor_debug_state")).mainFlow !== ""; i++)
      await frames(1);
    check((await inventory()).boxes[0] === "CANA_PESCAR_INV", "the rod left the bar");
    await page.touchscreen.tap(box1.x, box1.y);
    await frames(2);
    check((await inventory()).picked === "CANA_PESCAR_INV", "a touch on the rod's box did not pick it up");
    await page.touchscreen.tap(deckPoint.x, deckPoint.y);
    await frames(4);
    const after = JSON.parse(await debug("vantor_debug_state"));
    check(after.inventory.picked === "", "a touch on the deck did not put the rod down");
    check(!after.characters.mcVantor.walking, "the touch that dropped the rod also walked the hero");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-rod-dropped.png") });

    // The code keypad over the pier, typed on the keyboard; then a game over left by its button.
    check(await debugNumber("vantor_debug_open_screen", "mcIngresoCodigo", "Teclado") === 1,
      "the keypad did not open");
    await frames(2);
    for (const k of ["1", "9", "7"]) await page.keyboard.press(k);
    await frames(2);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "keypad.png") });
    await page.keyboard.press("Enter");
    await frames(2);
    let st = JSON.parse(await debug("vantor_debug_state"));
    check(st.code === "197" && st.screen === null, "the keypad did not take 197: " + JSON.stringify([st.code, st.screen]));
    check(await debugNumber("vantor_debug_open_screen", "mcPerdiste", "Tv3") === 1, "the game over did not open");
    await frames(2);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "game-over.png") });
    const again = await boundsOf("mcVolverJuego");
    check(again && again.width > 0, "no try-again button");
    const againAt = await client(...centre(again));
    await page.mouse.click(againAt.x, againAt.y);
    await frames(2);
    st = JSON.parse(await debug("vantor_debug_state"));
    check(st.screen === null, "the try-again button did not close the game over: " + JSON.stringify(st.screen));

    // The inventory menu over the rod's box, its entries chosen with the pointer: "look" makes
    // the hero speak, "use" picks the rod up.
    await page.mouse.move(box1.x, box1.y);
    await frames(1);
    check(await debugNumber("vantor_debug_open_inventory_menu", "CANA_PESCAR_INV") === 1,
      "the inventory menu did not open");
    await frames(2);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "inventory-menu.png") });
    const use = await boundsOf("mcOpcion2");
    check(use && use.width > 0, "no second menu entry");
    const useAt = await client(...centre(use));
    await page.mouse.click(useAt.x, useAt.y);
    await frames(2);
    st = JSON.parse(await debug("vantor_debug_state"));
    check(st.menus.length === 0 && st.inventory.picked === "CANA_PESCAR_INV",
      "the menu's use entry did not pick the rod up: " + JSON.stringify([st.menus, st.inventory.picked]));
    await page.mouse.click(deckPoint.x, deckPoint.y);
    await frames(2);

    // A dialog on the pier: the bucket asks, the window offers three answers, the pointer
    // clicks the second row; the hero says that answer and the dialog ends.
    for (let i = 0; i < 100 && JSON.parse(await debug("vantor_debug_state")).mainFlow !== ""; i++)
      await frames(1);
    check((await debugNumber("vantor_debug_dialog")) === 1, "the dialog did not start");
    let talk = {};
    const d0 = Date.now();
    while (Date.now() - d0 < 15000) {
      talk = JSON.parse(await debug("vantor_debug_state"));
      if (talk.dialog && talk.dialog.answers.length) break;
      await frames(2);
    }
    const rows = (talk.dialog && talk.dialog.answers) || [];
    check(rows.length === 3 && rows.every((r, i) => r.text.startsWith(`${i + 1}. `)),
      "the dialog window's answers: " + JSON.stringify(talk.dialog));
    await frames(3);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-dialog-answers.png") });
    const row2 = await boundsOf("mcOption2Button");
    const at = await client(row2.x + row2.width / 2, row2.y + row2.height / 2);
    await page.mouse.move(at.x, at.y);
    await frames(2);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-dialog-hover.png") });
    await page.mouse.click(at.x, at.y);
    await frames(4);
    talk = JSON.parse(await debug("vantor_debug_state"));
    const said = (talk.balloons || []).find((b) => b.source === "TALK");
    check(said && rows[1].text.endsWith(said.text), "the hero does not say the answer: " + JSON.stringify(talk.balloons));
    check(talk.actions.includes("RESPUESTA_WEB_2"), "the second answer was not chosen: " + talk.actions);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-dialog-said.png") });
    const e0 = Date.now();
    while (talk.dialog && Date.now() - e0 < 15000) {
      await frames(2);
      talk = JSON.parse(await debug("vantor_debug_state"));
    }
    check(!talk.dialog && !(talk.balloons || []).length, "the dialog did not end: " + JSON.stringify(talk.dialog));
    console.log(`      dialog: answers shown ${rows.length}, row 2 chosen by the pointer, ended after ${Date.now() - e0} ms`);

    // A scene change in the page: into the hideout, leaving the hero on the pier, then back to
    // the pier at its left arrow, the hero carried and turned right.
    check(await debugNumber("vantor_debug_change_scene", "CUARTO_INICIO", "mcBrilloPad", "", 0) === 1,
      "the hideout did not become the current scene");
    await frames(3);
    st = JSON.parse(await debug("vantor_debug_state"));
    check(st.scene === "CUARTO_INICIO" && st.characters.mcVantor.scene === "CUARTO_MUELLE",
      "the hideout change: " + JSON.stringify([st.scene, st.characters.mcVantor]));
    await page.screenshot({ path: path.join(repo, "test-artifacts", "scene-hideout.png") });
    check(await debugNumber("vantor_debug_change_scene", "CUARTO_MUELLE", "mcFlechaIzquierda.mcTarget",
      "RIGHT", 1) === 1, "the pier did not become the current scene again");
    await frames(3);
    st = JSON.parse(await debug("vantor_debug_state"));
    const carried = st.characters.mcVantor;
    check(st.scene === "CUARTO_MUELLE" && Math.abs(carried.x - 24) <= 1 && Math.abs(carried.y - 450) <= 1,
      "the hero did not come back at the arrow: " + JSON.stringify([st.scene, carried]));
    await page.screenshot({ path: path.join(repo, "test-artifacts", "scene-back-on-pier.png") });
  } finally {
    release();
    await page.unroute(/art\/characters\/vantor\.[a-z0-9]+$/);
    page.off("request", onRequest);
  }
});

// The sounds the page starts, by their library names: each AudioBufferSourceNode started on a
// decoded buffer of the host's is written down, in order, until the hook is taken off.
async function hearSounds() {
  await page.evaluate(() => {
    const start = AudioBufferSourceNode.prototype.start;
    window.vantorHeard = [];
    window.vantorUnhear = () => { AudioBufferSourceNode.prototype.start = start; };
    AudioBufferSourceNode.prototype.start = function (...args) {
      for (const [name, buf] of window.vantorHost.audio.buffers)
        if (buf === this.buffer) window.vantorHeard.push(name);
      return start.apply(this, args);
    };
  });
}
async function soundsHeard() {
  return page.evaluate(() => { window.vantorUnhear(); return window.vantorHeard; });
}

await test("a new game plays the pier with the pointer, from the hero's entry to the caption card", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish");
  await hearSounds();
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const t0 = Date.now();
  while ((await state()).GameState !== 101 && Date.now() - t0 < 20000) await frames(2);
  // The entry: the hero walks to his spot and muses; the player waits.
  for (let i = 0; i < 200 && !(await state()).balloons.length; i++) await frames(1);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-entry.png") });
  check((await state()).balloons.some((b) => b.source === "TEXT"), "the hero does not muse on his way in");
  await untilPlayerHasControl();
  const click = async (id) => {
    await clickItem(page, id);
    await frames(2);
    await untilPlayerHasControl();
  };
  const carried = async () => (await state()).inventory.boxes.filter((b) => b);
  await click("BALDE_GUSANOS_INV"); // the bucket
  check((await state()).actions.includes("AGARRO_BALDE_GUSANOS"), "the bucket was not taken");
  check((await carried()).join() === "LATA_GUSANOS_INV2,CANA_PESCAR_INV", "after the bucket: " + await carried());
  await click("LATA_GUSANOS_INV2"); // the can, first in the bar: a worm
  check((await carried()).join() === "GUSANO_INV,LATA_GUSANOS_INV2,CANA_PESCAR_INV", "after the can: " + await carried());
  await click("GUSANO_INV"); // the worm picked up ...
  await click("CANA_PESCAR_INV"); // ... and dropped on the rod
  check((await state()).actions.includes("PUSO_GUSANO_CANA"), "the rod was not baited");
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-baited-rod.png") });
  // The cast, measured: the worst tick and drawing while the hero casts, reels in and falls.
  await page.evaluate(() => { window.vantorStats.tickMaxMs = 0; window.vantorStats.renderMaxMs = 0; });
  await clickItem(page, "CANA_PESCAR_INV");
  await frames(2);
  await clickItem(page, "AUX_CAÑA"); // the water
  let fell = false, zoomed = null;
  const c0 = Date.now();
  while (Date.now() - c0 < 60000) {
    const st = await state();
    const hero = st.characters && st.characters.mcVantor;
    if (!fell && hero && /CaeMuelle/.test(hero.label)) {
      fell = true;
      await frames(6);
      await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-fall.png") });
    }
    if (!zoomed) {
      const z = await boundsOf("mcCuartoMuelle.mcZoom");
      if (z && z.width > 790) {
        await frames(2);
        zoomed = await boundsOf("mcCuartoMuelle.mcZoom");
        await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-close-up.png") });
      }
    }
    if (st.scene === "CUARTO_LEYENDA") break;
    await frames(2);
  }
  check(fell, "the hero never fell off the pier");
  // The close-up: its frame covers the stage, so no strip of what lies behind shows.
  check(zoomed && Math.abs(zoomed.x) < 0.5 && Math.abs(zoomed.y) < 0.5 &&
    Math.abs(zoomed.width - 800) < 0.5 && Math.abs(zoomed.height - 600) < 0.5,
  "the close-up does not cover the stage: " + JSON.stringify(zoomed));
  const st = await state();
  check(st.scene === "CUARTO_LEYENDA" && !st.inventory.visible, "no caption card: " + JSON.stringify([st.scene, st.inventory.visible]));
  await frames(3);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-caption.png") });
  // What was heard, in order: the title's buttons click, the pier's music starts, the rod and
  // the can pop into the bar, the bucket clanks, and the clips' frames start the fish's plops,
  // the cast, the reel, the fall, the splash and the pig's squeak.
  const heard = await soundsHeard();
  console.log("      heard: " + heard.join(" "));
  const want = ["boton_click", "boton_click", "fondo_celda", "objeto_pop", "agua_plop", "agua_plop",
    "objeto_pop", "lata_clank", "boton_click", "objeto_pop", "boton_click", "boton_click",
    "agua_plop", "cana_lanza", "agua_plop", "cana_carrete", "chancho_chirrido", "cae_silbato",
    "chapuzon", "burbujas", "escupe", "chancho_chirrido"];
  let at = 0;
  for (const name of heard) if (at < want.length && name === want[at]) ++at;
  check(at === want.length, `the page never started ${want[at]} (after ${want.slice(0, at).join(" ")})`);
  const stats = await page.evaluate(() => ({ ...window.vantorStats }));
  measures.castTickMaxMs = stats.tickMaxMs;
  measures.castRenderMaxMs = stats.renderMaxMs;
  console.log(`      the cast: worst tick ${stats.tickMaxMs.toFixed(2)} ms, worst drawing ${stats.renderMaxMs.toFixed(2)} ms`);
});

// The prologue after the pier: the options window of Murkel's greeting answered with the pointer.
// The first two answers are said by the hero and bring the options back; the third leads on to
// the recording of the main office.
await test("the prologue's options are answered with the pointer, and only the third leads on", async () => {
  await newGameOnThePier("Spanish");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const shot = (name) => page.screenshot({ path: path.join(repo, "test-artifacts", name + ".png") });
  const click = async (x, y) => {
    const p = await client(x, y);
    await page.mouse.click(p.x, p.y);
    await frames(2);
    await untilPlayerHasControl();
  };
  await click(262, 420); // the bucket
  await click(40, 546.5); // the can: a worm
  await click(40, 546.5); // the worm picked up ...
  await click(160, 546.5); // ... and dropped on the rod
  const rod = (await state()).inventory.boxes.filter((b) => b).indexOf("CANA_PESCAR_INV");
  const p1 = await client(40 + 60 * rod, 546.5);
  await page.mouse.click(p1.x, p1.y);
  await frames(2);
  const water = await client(742, 400);
  await page.mouse.click(water.x, water.y);
  const untilAnswers = async (ms) => {
    const t0 = Date.now();
    for (;;) {
      const st = await state();
      if (st.dialog && st.dialog.answers.length === 3) return st;
      check(Date.now() - t0 < ms, "no options window: " + JSON.stringify([st.scene, st.dialog]));
      await frames(4);
    }
  };
  let st = await untilAnswers(120000);
  check(st.scene === "CUARTO_INICIO", "the options show in " + st.scene);
  const rows = st.dialog.answers;
  check(rows.every((r, i) => r.text.startsWith(`${i + 1}. `)), "the answers: " + JSON.stringify(rows));
  await frames(3);
  await shot("prologue-options");
  const pointAt = async (row) => {
    const b = await boundsOf(`mcOption${row}Button`);
    check(b, "no row " + row);
    const at = await client(b.x + b.width / 2, b.y + b.height / 2);
    await page.mouse.move(at.x, at.y, { steps: 3 });
    await frames(2);
    return at;
  };
  for (const row of [1, 2]) {
    const at = await pointAt(row);
    if (row === 1) await shot("prologue-options-hover");
    await page.mouse.click(at.x, at.y);
    await frames(4);
    st = await state();
    const said = (st.balloons || []).find((b) => b.source === "TALK");
    check(said && rows[row - 1].text.endsWith(said.text), `answer ${row} is not said: ` + JSON.stringify(st.balloons));
    await shot(`prologue-answer-${row}`);
    st = await untilAnswers(60000);
    check(st.scene === "CUARTO_INICIO" && st.dialog.answers.length === 3, `after answer ${row}: ` + st.scene);
  }
  const at = await pointAt(3);
  await page.mouse.click(at.x, at.y);
  const t0 = Date.now();
  let screen = false;
  while (Date.now() - t0 < 90000) {
    st = await state();
    if (!screen && (st.balloons || []).some((b) => b.text.startsWith("Hace poco"))) {
      screen = true;
      await shot("prologue-cameras");
    }
    if (st.scene === "CUARTO_OVAL") break;
    await frames(4);
  }
  check(st.scene === "CUARTO_OVAL", "the third answer did not lead to the recording: " + st.scene);
  check(st.actions.includes("PUSO_MASCARA_HUMANO"), "the adviser has no human face: " + st.actions);
  for (let i = 0; i < 400 && !((await state()).balloons || []).length; i++) await frames(2);
  await shot("opening-office");
  // The rest of the recording, played fast: each moment is shot once as it first shows, and the
  // recording leads back to the hideout for the plan with the president's face on the impostor.
  const moments = [
    ["opening-mask-off", (s) => s.scene === "CUARTO_OVAL" && !s.actions.includes("PUSO_MASCARA_HUMANO") && (s.balloons || []).length],
    ["opening-hologram", (s) => s.scene === "CUARTO_OVAL" && s.dialog && s.dialog.block === "HOLOGRAMA_2" && (s.balloons || []).length],
    ["opening-president-face", (s) => s.scene === "CUARTO_OVAL" && (s.balloons || []).some((b) => b.text.startsWith("Y ahora me haré pasar"))],
    ["prologue-plan", (s) => s.scene === "CUARTO_INICIO" && (s.balloons || []).length],
  ];
  st = await game().shootMoments(moments, shot);
  check(st.actions.includes("PUSO_MASCARA_KALVEX") && !st.skipIntro, "the plan: " + JSON.stringify([st.actions, st.skipIntro]));
});

// The one road to a room: a new game begun through the page in the park, where its own start
// kit runs and the pier's (the rod into the bar) does not.
await test("a new game begins in the room a test names", async () => {
  await game().newGameIn("CUARTO_PARQUE");
  const st = JSON.parse(await debug("vantor_debug_state"));
  check(st.scene === "CUARTO_PARQUE", "the game began in " + st.scene);
  check(!st.inventory.boxes.includes("CANA_PESCAR_INV"), "the pier's start kit ran: " + st.inventory.boxes);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "new-game-in-park.png") });
});

// Outside the laboratory from its test start: the barrel placed and climbed, the jungle's loaded
// crossbow shot at the pole, the bar over the rope, the countdown in the root's timer, the keypad
// typed with the keyboard (a wrong code: the fall and the game-over screen, the bar back), then,
// read off the notice board as a player would, the right code typed with the pointer: the gate
// opens and the hero walks into the laboratory.
await test("outside the laboratory the keypad takes the keyboard and the pointer", async () => {
  const g = await newCaseIn(page, base, "CUARTO_AFUERA_LABORATORIO", "outside-lab");
  const { shot, has, texts, drop } = g;
  await shot("yard");
  const board = (await texts()).find((t) => /^\d{4}$/.test(t));
  check(board, "no code on the notice board: " + JSON.stringify(await texts()));
  await drop("BARRIL_INV", "AUX_BARRIL");
  await g.untilPlayerHasControl();
  check(await has("PUSO_BARRIL_AFUERA_LABORATORIO"), "the barrel was not placed");
  const across = async (shoot) => {
    await g.clickItem("DIRECCION_ARRIBA_BARRIL");
    await g.untilPlayerHasControl();
    if (shoot) {
      await drop("BALLESTA_CARGADA", "AUX_BALLESTA");
      await g.until("the rope tied to the pole", () => has("ATO_SOGA_POSTE"));
      await g.untilPlayerHasControl();
    }
    await drop("FIERRO_VINV", "AUX_FIERRO_V");
    await g.until("the countdown", () => has("ACTIVO_TIEMPO_1_LABORATORIO"));
    await g.untilPlayerHasControl();
  };
  await across(true);
  const timer = (await texts()).find((t) => /^00:1\d$/.test(t));
  check(timer, "no countdown shows: " + JSON.stringify(await texts()));
  await shot("across");
  const keypad = async () => {
    await drop("RAMA_ARBOL_INV", "AUX_TECLADO");
    await g.until("the keypad screen", async () => (await texts()).includes("Teclea el código"));
    await g.frames(3);
  };
  // A wrong code on the keyboard: the hero falls and the second game-over screen shows.
  await keypad();
  await page.keyboard.type(board === "1234" ? "4321" : "1234", { delay: 60 });
  await g.frames(3);
  await shot("keypad-typed");
  check((await texts()).some((t) => /^\d{4}$/.test(t) && t !== board), "the typed digits do not show: " + JSON.stringify(await texts()));
  await page.keyboard.press("Enter");
  await g.until("the wrong code's fall", () => has("PIERDE_AFUERA_LABORATORIO_2"));
  await g.until("the game-over screen", async () => {
    const b = await g.boundsOf("mcVolverJuego");
    return b && b.width > 0;
  });
  await g.frames(20);
  await shot("lost-code");
  await g.clickChild("mcVolverJuego");
  await g.untilPlayerHasControl();
  check((await g.state()).inventory.boxes.includes("FIERRO_VINV"), "the bar did not come back");
  // The board's code with the pointer on the keypad's keys.
  await across();
  await keypad();
  for (const digit of board) await g.clickChild("btnNum" + digit);
  await shot("keypad-pointer");
  await g.clickChild("btnAceptarTablero");
  await g.until("the gate to open", () => has("DERROTO_PERROS_LABORATORIO"));
  await g.until("the laboratory", async () => (await g.state()).scene === "CUARTO_LABORATORIO", 20000);
  await shot("gate-open");
  check(!(await has("PIERDE_AFUERA_LABORATORIO_2")), "the right code lost");
});

// The Area 51 hangar from its test start, with the pointer: the ladder taken (three objects), left
// on the airship's flank, the arrow up refused while the kid's drone is not in the bar (the climb
// is the point of no return), then with the drone the climb, the deck, the hatch, the rise through
// the cracking roof and the ship flying in to the mothership; each moment shot once as it shows.
await test("the Area 51 hangar: the ladder, the climb kept back without the drone, the rise and the flight", async () => {
  const g = await newCaseIn(page, base, "CUARTO_HANGAR51", "hangar");
  const { shot, has, state } = g;
  const carried = async () => (await state()).inventory.boxes.filter((b) => b);
  await shot("arrival");
  // The way back to the yard says where it leads under the pointer.
  await hoverItem(page, "FLECHA_ABAJO_SHIP");
  await g.frames(3);
  const under = (await state()).balloons.map((b) => b.text);
  check(under.includes("volver al patio"), "no caption over the way back: " + JSON.stringify(under));
  await g.clickItem("LADDER_INV");
  await g.untilPlayerHasControl();
  for (const id of ["LADDER_INV", "SOMNIFERO_INV", "MAGNET"])
    check((await carried()).includes(id), id + " not in the bar: " + (await carried()));
  await g.clickItem("LADDER_INV");
  await g.clickItem("AUX_LADDER");
  await g.untilPlayerHasControl();
  check(await has("PUT_LADDER"), "the ladder was not leant on the airship");
  await g.frames(3);
  await shot("ladder");
  // Without the drone the hero will not climb: he says so, and the teleporter stays.
  await g.debug("vantor_debug_take", "DRONE");
  const refused = !(await carried()).includes("DRONE");
  if (refused) {
    await g.clickItem("FLECHA_ARRIBA_CUARTO_HANGAR51");
    await g.until("the hero's refusal", async () => (await state()).balloons.some((b) => b.text.includes("dron")));
    await g.frames(6);
    await shot("no-drone");
    await g.untilPlayerHasControl();
    check(!(await has("ON_DECK")) && (await carried()).includes("TELEPORTER"), "the climb went ahead without the drone");
    await g.debug("vantor_debug_give", "DRONE");
  }
  const hero = (s) => (s.characters && s.characters.mcVantor ? s.characters.mcVantor.label : "");
  await g.clickItem("FLECHA_ARRIBA_CUARTO_HANGAR51");
  await g.until("the climb", async () => /ClimbAirship/.test(hero(await state())));
  await g.frames(22);
  await shot("climb");
  await g.until("the deck", () => has("ON_DECK"), 20000);
  await g.frames(12);
  await shot("deck");
  await g.until("the hatch", async () => /EnterAirship/.test(hero(await state())), 20000);
  await g.frames(8);
  await shot("hatch");
  await g.frames(90);
  await shot("rise");
  await g.frames(70);
  await shot("crash");
  await g.until("space", async () => (await state()).scene === "CUARTO_ESPACIO", 30000);
  check(!(await state()).inventory.visible, "the bar shows while the ship flies in");
  await g.frames(40);
  await shot("space");
  await g.until("the bar back after the arrival", async () => (await state()).inventory.visible, 20000);
  const st = await state();
  check(!st.inventory.boxes.includes("TELEPORTER"), "the teleporter flew along");
  check(st.inventory.boxes.includes("DRONE") && st.inventory.boxes.includes("MAGNET"), "the drone or the magnet stayed behind: " + st.inventory.boxes);
});

// The way home from the cockpit's test start, in English: the hero's line in the violet cockpit,
// the lizard pilot sinking behind his seat, the hero at the controls, the caption card, the
// landing shown straight after it (two changes of scene in one frame), the ship coming down
// with nobody on the scene, the hatch, the crew running off, the slip and the last line, the
// bar hidden throughout and no click taken; it ends where the office's closing flow begins.
await test("the cockpit flies the ship home: the landing, the hatch, the crew, the slip in the sand", async () => {
  const g = await newCaseIn(page, base, "CUARTO_PILOT", "way-home", "English", { control: false });
  const { shot } = g;
  const st = () => g.state();
  const says = (text) => async () => (await st()).balloons.some((b) => b.text.includes(text));
  const scene = (id) => async () => (await st()).scene === id;
  await g.until("the hero's line in the cockpit", says("back to Earth"), 20000);
  await shot("cockpit");
  // A click on the floor walks nobody: the entry holds the main flow.
  await g.clickStage(300, 500);
  await g.until("the hero at the controls", async () => {
    const s = await st();
    return s.characters && s.characters.mcVantor && /Pilot/.test(s.characters.mcVantor.label);
  }, 20000);
  await g.frames(30);
  await shot("controls");
  await g.until("the caption card", scene("CUARTO_LEYENDA"), 20000);
  check(!(await st()).inventory.visible, "the bar shows on the card");
  await g.until("the landing", scene("CUARTO_LANDING"), 20000);
  check((await st()).mainFlow !== "" || (await st()).pendingFlow !== "", "no flow runs in the landing");
  await g.frames(80);
  await shot("landing");
  check(!(await st()).inventory.visible, "the bar shows in the landing");
  await g.until("the return to Earth", scene("CUARTO_RETURN_EARTH"), 30000);
  await g.until("the crew running off", says("lizards"), 20000);
  await g.frames(10);
  await shot("lizards");
  check(!(await st()).inventory.visible, "the bar shows in the desert");
  await g.until("the last line", says("one last thing"), 30000);
  await shot("last-line");
  // The return's flow hands over to the office's closing, which goes on from there.
  await g.until("the return's flow over", async () => {
    const s = await st();
    return s.mainFlow !== "DELAY_CUARTO_RETURN_EARTH_INTRO" && s.pendingFlow !== "DELAY_CUARTO_RETURN_EARTH_INTRO";
  }, 30000);
});

// The Area 51 yard from its test start: the drone's photo at the camera, the gum chewed in its
// menu and stuck on the photo, the digging under the fence, the photo over the lens, the climb
// out and the inner yard's zoom, the earmuffs on the soldier, and the code read off the hangar's
// window typed with the pointer: the doors open and the way up shows.
await test("the Area 51 yard opens the hangar with the code its window shows", async () => {
  const g = await newCaseIn(page, base, "CUARTO_AREA51", "area51");
  const { shot, has, texts } = g;
  await shot("desert");
  const window51 = (await texts()).find((t) => /^\d{4}$/.test(t));
  check(window51, "no code in the hangar's window: " + JSON.stringify(await texts()));
  const drop = async (carried, target) => {
    await g.clickItem(carried);
    await g.frames(5);
    await g.clickItem(target);
    await g.untilPlayerHasControl();
  };
  // A carried object with a menu in the bar: its second entry takes it in hand.
  const grab = async (carried, target) => {
    await g.clickItem(carried);
    await g.until("the bar's menu", async () => {
      const b = await g.boundsOf("mcOpcion2");
      return b && b.width > 0;
    });
    await g.clickChild("mcOpcion2");
    await g.frames(5);
    await hoverItem(page, target);
    await g.frames(3);
    await g.clickItem(target);
    await g.untilPlayerHasControl();
  };
  await drop("DRONE", "CAMERA51");
  await g.until("the drone's photo", () => has("PHOTO_51_TAKEN"));
  await g.clickItem("GUM");
  await g.until("the gum's menu", async () => {
    const b = await g.boundsOf("mcOpcion1");
    return b && b.width > 0;
  });
  await shot("gum-menu");
  await g.clickChild("mcOpcion1");
  await g.untilPlayerHasControl();
  check(await has("CHEWED"), "the gum was not chewed");
  await drop("GUM", "PHOTO_DESERT");
  await g.until("the gum on the photo", () => has("PHOTO_GUM"));
  await drop("SHOVE", "AUX_DIG");
  await g.until("the hero underground", () => has("RIGHT_SPOT"));
  await shot("dug");
  await grab("PHOTO_DESERT", "CAMERA51");
  await g.until("the photo over the lens", () => has("PUTPHOTO"));
  await g.clickItem("FLECHA_ARRIBA_CAMERA");
  await g.until("the hero inside the fence", () => has("ON_AREA_51"));
  await g.untilPlayerHasControl();
  check(!(await has("SURRENDER_CAMERA")), "the camera saw him");
  await shot("inside");
  await g.clickItem("FLECHA_IZQUIERDA_TWEEN");
  await g.untilPlayerHasControl();
  await drop("HEADPHONE", "SOLDIER51");
  await g.until("the earmuffs on the soldier", () => has("PUT_PHONE"));
  await shot("inner-yard");
  await g.clickItem("KEYBOARD_AREA51");
  await g.until("the keypad screen", async () => (await texts()).includes("Teclea el código"));
  await g.frames(3);
  for (const digit of window51) await g.clickChild("btnNum" + digit);
  await shot("keypad");
  await g.clickChild("btnAceptarTablero");
  await g.until("the way up to the hangar", async () => {
    const b = await g.boundsOf("mcFlechaArriba");
    return b && b.width > 0;
  });
  await g.untilPlayerHasControl();
  await shot("doors-open");
  check(!(await has("LOST_KEYBOARD")), "the soldier woke");
});

// The strong alien's room from its test start, with the pointer: a step into his zone and the
// ray's game-over screen; the trap laid from the front of the floor, the freeze, the push with
// the five seconds in the root's timer, and the remote on the trap: the cage, the gun and the
// remote spent, both doors shown.
await test("the strong alien is frozen, pushed onto the trap and caged", async () => {
  const g = await newCaseIn(page, base, "CUARTO_FORTACHON", "strong-alien");
  const { shot, has, texts, drop } = g;
  await g.untilPlayerHasControl();
  await shot("entry");
  // Into the zone in front of him: he turns, walks up and fires.
  await g.clickStage(300, 420);
  await g.until("the ray's game-over screen", async () => {
    const b = await g.boundsOf("mcVolverJuego");
    return b && b.width > 0;
  });
  await g.frames(20);
  await shot("lost-ray");
  await g.clickChild("mcVolverJuego");
  await g.untilPlayerHasControl();
  await drop("TRAMPA", "AUX_TRAMPA");
  await g.until("the trap laid", () => has("PUSO_TRAMPA_FORTACHON"));
  await g.untilPlayerHasControl();
  await drop("PISTOLA_ALIENIGENA_INV", "FORTACHON_CUARTO_FORTACHON");
  await g.until("the freeze", () => has("CONGELO_FORTACHON"));
  // The flag is up while the ray still plays: a click counts once the hero has control again.
  await g.untilPlayerHasControl();
  await shot("frozen");
  await g.clickItem("FORTACHON_CUARTO_FORTACHON");
  await g.until("the push", () => has("EMPUJO_FORTACHON"));
  await g.untilPlayerHasControl();
  const timer = (await texts()).find((t) => /^00:0[1-5]$/.test(t));
  check(timer, "no five seconds show: " + JSON.stringify(await texts()));
  await shot("pushed");
  await drop("CONTROL_TRAMPA", "TRAMPA_ESCENA_FORTACHON");
  await g.until("the cage", () => has("DERROTO_FORTACHON"), 20000);
  await shot("caged");
  await g.until("the way on", async () => !(await g.state()).mainFlow, 20000);
  const boxes = (await g.state()).inventory.boxes;
  check(!boxes.includes("PISTOLA_ALIENIGENA_INV") && !boxes.includes("CONTROL_TRAMPA"), "the gun or the remote stayed: " + JSON.stringify(boxes));
  await hoverItem(page, "FLECHA_DERECHA_CUARTO_FORTACHON");
  await g.frames(3);
  check((await texts()).includes("a la sala siguiente"), "no caption on the way on: " + JSON.stringify(await texts()));
  await shot("clear");
});

// The ventilation room from its test start, with the pointer: the keys pressed with nothing
// prepared, the leader's threat and his shot (the game-over screen); then the statue set and
// climbed, the plunger and the magnet on the wall, the helmet torn off in the next fight, the
// drone on the bare head, and the formula in the air machine: the purple toxin fills the room.
await test("in the ventilation room the magnet takes the leader's helmet and the drone knocks him out", async () => {
  const g = await newCaseIn(page, base, "CUARTO_VENTILACION", "ventilation");
  const { shot, has, texts, drop } = g;
  await g.untilPlayerHasControl();
  await shot("entry");
  await g.clickItem("AUX_KEYBOARD_AIR");
  await g.until("the leader in", () => has("LIDER_STOPPED"));
  await g.untilPlayerHasControl(20000);
  await g.frames(30);
  await shot("threat");
  await g.until("the shot's game-over screen", async () => {
    const b = await g.boundsOf("mcVolverJuego");
    return b && b.width > 0;
  }, 20000);
  await g.frames(20);
  await shot("lost");
  await g.clickChild("mcVolverJuego");
  await g.untilPlayerHasControl();
  check(!(await has("LIDER_STOPPED")), "the fight was not put back");
  await drop("ESTATUA_INV", "AUX_STATUE");
  await g.until("the statue set", () => has("STATUE_VISIBLE"));
  await g.untilPlayerHasControl();
  await g.clickItem("ALIEN_STATUE");
  await g.until("on the statue", () => has("VANTOR_OVER_STATUE"));
  await g.untilPlayerHasControl();
  await drop("PLUNGER", "AUX_TOOLS");
  await g.until("the plunger on the wall", () => has("PLUNGER_ATTACHED"));
  await g.untilPlayerHasControl();
  await drop("MAGNET", "AUX_TOOLS");
  await g.until("the magnet on the plunger", () => has("PUT_MAGNET"));
  await g.untilPlayerHasControl();
  await shot("on-the-statue");
  await g.clickItem("FLECHA_ABAJO");
  await g.until("down again", async () => !(await has("STATUE_VISIBLE")));
  await g.untilPlayerHasControl();
  await g.clickItem("AUX_KEYBOARD_AIR");
  await g.until("the helmet off", () => has("TRAP_LIZARD"), 20000);
  await g.until("the threat", async () => (await texts()).some((t) => /Terrícola insolente/.test(t)), 20000);
  await shot("helmet-off");
  await drop("DRONE", "AUX_PLUNGER");
  await g.until("the leader beaten", () => has("DERROTO_LIDER"), 20000);
  await g.untilPlayerHasControl(20000);
  await shot("won");
  await drop("POISON", "AUX_AIR_MACHINE");
  await g.until("the toxin", async () => (await texts()).some((t) => /gas morado/.test(t)), 60000);
  await shot("toxin");
});

// The corridor before the strong alien's room from its test start, with the pointer: the armed
// cage answers with a remark and stays; the remote dropped on it folds it up (the remote stays
// in the bar) and the cage, clicked again, goes into the bar as the trap; the paper and the tube
// picked up, the paper pressed in the bar opens the close-up of the alien sheet.
await test("the corridor's cage is disarmed and taken, the paper read", async () => {
  const g = await newCaseIn(page, base, "CUARTO_PREVIO_FORTACHON", "corridor");
  const { shot, has, texts } = g;
  const boxes = async () => (await g.state()).inventory.boxes;
  await g.untilPlayerHasControl();
  await hoverItem(page, "TRAMPA_ESC");
  await untilShown(page, "una jaula de metal");
  await shot("entry");
  await g.clickItem("TRAMPA_ESC");
  await untilShown(page, "me la podría llevar", 8000);
  await shot("remark");
  await g.untilPlayerHasControl();
  check(!(await boxes()).includes("TRAMPA"), "the armed cage was taken");
  await g.clickItem("CONTROL_TRAMPA");
  await g.clickItem("TRAMPA_ESC");
  await g.until("the cage disarmed", () => has("DESARMO_JAULA"), 10000);
  await shot("disarming");
  await g.until("the corridor quiet", async () => !(await g.state()).mainFlow, 10000);
  await g.frames(40);
  await shot("disarmed");
  check((await boxes()).includes("CONTROL_TRAMPA"), "the remote was spent");
  await hoverItem(page, "TRAMPA_ESC");
  await untilShown(page, "una trampa jaula");
  await g.clickItem("TRAMPA_ESC");
  await g.until("the trap in the bar", async () => (await boxes()).includes("TRAMPA"), 10000);
  await g.untilPlayerHasControl();
  await g.clickItem("PAPEL");
  await g.until("the paper in the bar", async () => (await boxes()).includes("PAPEL"), 10000);
  await g.untilPlayerHasControl();
  await g.clickItem("SERVATANA_INV");
  await g.until("the tube in the bar", async () => (await boxes()).includes("SERVATANA_INV"), 10000);
  await g.untilPlayerHasControl();
  await shot("collected");
  await hoverItem(page, "PAPEL");
  await untilShown(page, "un papel");
  await g.clickItem("PAPEL");
  await g.until("the sheet's close-up", async () => {
    const b = await g.boundsOf("mcScreen.mcCloseScreen");
    return b && b.shown && b.width > 0;
  });
  await g.frames(10);
  await shot("sheet");
  await g.clickChild("mcScreen.mcCloseScreen");
  await g.untilPlayerHasControl();
  await hoverItem(page, "FLECHA_DERECHA_CUARTO_PREVIO_FORTACHON");
  await g.frames(3);
  check((await texts()).includes("a la sala siguiente"), "no caption on the way on: " + JSON.stringify(await texts()));
  await shot("way-on");
  await hoverItem(page, "AUX_CONSOLA_CUARTO_PREVIO_FORTACHON");
  await untilShown(page, "una consola");
  await g.clickItem("AUX_CONSOLA_CUARTO_PREVIO_FORTACHON");
  await untilShown(page, "Mil botones y ni una instrucción");
  await shot("console");
});

// The statue and television rooms from the statue room's test start: a walk in with the three
// guards up ends on the game-over screen and back in the statue room; from the hole guard 3 is
// put to sleep, and the remote, taken off the television room's wall, switches the television
// off from there; guard 1 comes over, stoops for the remote laid as bait and is knocked out from
// behind the statue; guard 2 goes down under the magnet and the room is clear.
await test("guards of the television room beaten from the hole, behind the statue and with the magnet", async () => {
  const g = await newCaseIn(page, base, "CUARTO_ESTATUA", "statue-tv");
  const { shot, has, drop } = g;
  const inScene = (scene) => async () => (await g.state()).scene === scene;
  const screenShown = async () => {
    const b = await g.boundsOf("mcVolverJuego");
    return b && b.width > 0;
  };
  await g.untilPlayerHasControl();
  await shot("statue-room");
  await g.clickItem("FLECHA_DERECHA_CUARTO_ESTATUA");
  await g.until("the first catch's screen", screenShown, 20000);
  await g.frames(20);
  await shot("lost-tv1");
  await g.clickChild("mcVolverJuego");
  await g.until("back in the statue room", inScene("CUARTO_ESTATUA"));
  await g.untilPlayerHasControl();
  await drop("SOMNIFERO_INV", "DARDO_INV");
  await g.until("the draught on the dart", () => has("COMBINO_DARDO_SOMNIFERO"));
  await g.untilPlayerHasControl();
  await drop("SERVATANA_INV", "DARDO_INV");
  await g.until("the dart in the blow-gun", () => has("COMBINO_DARDO_SERVATANA"));
  await g.untilPlayerHasControl();
  await g.clickItem("DIRECCION_MIRAR_HUECO");
  await g.until("the hole view", inScene("CUARTO_TV"));
  await g.untilPlayerHasControl();
  await shot("hole-view");
  await drop("DARDO_INV", "AUX_GUARDIA3");
  await g.until("guard 3 asleep", () => has("DERROTO_GUARDIA_3"));
  await g.until("back from the hole", inScene("CUARTO_ESTATUA"), 20000);
  await g.untilPlayerHasControl();
  await g.clickItem("FLECHA_DERECHA_CUARTO_ESTATUA");
  await g.until("in the television room", inScene("CUARTO_TV"));
  await g.untilPlayerHasControl();
  await shot("tv-room-zone");
  await g.clickItem("AUX_CONTROL_PARED");
  await g.until("the remote", async () => (await g.state()).inventory.boxes.includes("CONTROL_TV_INV"));
  await g.untilPlayerHasControl();
  await g.clickItem("FLECHA_IZQUIERDA_CUARTO_TV");
  await g.until("back in the statue room", inScene("CUARTO_ESTATUA"));
  await g.untilPlayerHasControl();
  await g.clickItem("DIRECCION_MIRAR_HUECO");
  await g.until("the hole view again", inScene("CUARTO_TV"));
  await g.untilPlayerHasControl();
  await drop("CONTROL_TV_INV", "AUX_TV");
  await g.until("the television off", () => has("APAGO_TV_CONTROL"), 20000);
  await g.until("guard 1 on his way", inScene("CUARTO_ESTATUA"), 20000);
  await g.untilPlayerHasControl();
  await drop("CONTROL_TV_INV", "AUX_CONTROL");
  await g.until("the remote laid", () => has("PUSO_CONTROL_TV_PISO"));
  await g.untilPlayerHasControl();
  await g.clickItem("DIRECCION_ESCONDE_ESTATUA");
  await g.until("guard 1 stooping for the remote", async () => {
    const st = await g.state();
    return st.actions.includes("ESCONDIO_ESTATUA") && st.mainFlow === "" && st.pendingFlow === "";
  }, 20000);
  await g.frames(5);
  await shot("guard-stoops");
  await drop("MAGNET", "AUX_GOLPEA_GUARDIA");
  await g.until("guard 1 knocked out", () => has("DERROTO_GUARDIA_1"));
  await g.untilPlayerHasControl();
  await shot("guard-out");
  await g.clickItem("FLECHA_DERECHA_CUARTO_ESTATUA");
  await g.until("in the television room again", inScene("CUARTO_TV"));
  await g.untilPlayerHasControl();
  await drop("MAGNET", "AUX_GUARDIA2");
  await g.until("guard 2 down", () => has("DERROTO_GUARDIA_2"), 20000);
  await g.untilPlayerHasControl();
  await g.clickItem("IMAN_PISO");
  await g.until("the magnet again", async () => (await g.state()).inventory.boxes.includes("MAGNET"));
  await g.untilPlayerHasControl();
  await shot("tv-room-clear");
});

// The mothership's hangar from its test start: the joke box and the magnet within their three
// seconds each, the guard tied; then the partner, clicked, takes the controls (the bar shows his
// own, empty pockets, a click on the floor walks him), and the hero, clicked, takes back.
await test("in the mothership's hangar the partner and the hero take turns at the controls", async () => {
  const g = await newCaseIn(page, base, "CUARTO_NAVE_NODRIZA", "mothership");
  const { shot, has } = g;
  await g.until("the gift's three seconds", () => has("ACTIVO_TIEMPO_NAVE_NODRIZA_1"), 20000);
  await shot("landing");
  await g.clickItem("CAJA_LAZO_INV");
  await g.clickItem("AUX_REGALO");
  await g.until("the hold-up", () => has("ACTIVO_TIEMPO_NAVE_NODRIZA_2"), 60000);
  await shot("hold-up");
  await g.clickItem("MAGNET");
  await g.clickItem("AUX_PISTOLA");
  await g.until("the guard tied", () => has("DERROTO_NAVE_NODRIZA"), 90000);
  await g.untilPlayerHasControl(60000);
  check(!(await has("PIERDE_NAVE_NODRIZA_3")), "the magnet came too late");
  check((await g.state()).inventory.boxes.includes("PISTOLA_ALIENIGENA_INV"), "no alien gun in the bar");
  await shot("won");
  await g.clickItem("MURKEL_SALA_CUARTO_NAVE_NODRIZA");
  await g.until("the partner at the controls", () => has("ACTIVO_MURKEL_NAVE_NODRIZA"));
  await g.untilPlayerHasControl();
  const pockets = (await g.state()).inventory.boxes;
  check(!pockets.includes("PISTOLA_ALIENIGENA_INV"), "the partner's bar shows the hero's things: " + pockets);
  await g.clickStage(600, 480);
  await g.untilPlayerHasControl();
  await g.frames(60);
  await shot("partner");
  await g.clickItem("VANTOR_CUARTO_NAVE_NODRIZA");
  await g.until("the hero at the controls", async () => !(await has("ACTIVO_MURKEL_NAVE_NODRIZA")));
  await g.untilPlayerHasControl();
  check((await g.state()).inventory.boxes.includes("PISTOLA_ALIENIGENA_INV"), "the hero's bar lost the gun");
  await shot("hero-back");
});

// The main office's closing scene from its test start (the world as the return to Earth leaves
// it), played fast: each moment is shot once as it first shows; then the win screen with the
// score and the time played, its button lit under the pointer and sunk under a press dragged off,
// and the keyboard's Tab and Enter on it back to the title.
await test("the closing scene ends in the win screen, and its button goes back to the title", async () => {
  const g = game();
  const shot = (name) => page.screenshot({ path: path.join(repo, "test-artifacts", `finale-${name}.png`) });
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish&StartScene=CUARTO_OVAL");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  const says = (s, start) => (s.balloons || []).some((b) => b.text.startsWith(start));
  const moments = [
    ["caption", (s) => s.scene === "CUARTO_LEYENDA"],
    ["perfume", (s) => s.scene === "CUARTO_OVAL" && says(s, "Que huela el perfume")],
    ["president", (s) => says(s, "¿Qué pasó?")],
    ["partner", (s) => says(s, "¿Y a quién esperaba?")],
    ["thanks", (s) => says(s, "¡GRACIAS POR AYUDARNOS")],
  ];
  await g.shootMoments(moments, shot, {
    ms: 180000, until: async () => (await g.root()).label === "Ganaste", end: "the win" });
  await frames(4);
  const texts = JSON.parse(await g.debug("vantor_debug_texts"));
  check(texts.includes("Volver al título"), "no way back on the win screen: " + JSON.stringify(texts));
  check(texts.some((t) => /^\d{1,3}(\.\d{3})+$/.test(t)), "no score on the win screen: " + JSON.stringify(texts));
  check(texts.some((t) => /^\d+:\d\d(:\d\d)?$/.test(t)), "no time played on the win screen: " + JSON.stringify(texts));
  check(await page.evaluate(() => !localStorage.getItem("vantor_murkel_slot1.txt")), "the saved game stayed");
  await shot("win");
  const b = await boundsOf("mcGanaste.mcVolver");
  check(b && b.shown, "the win screen's button does not show");
  const at = await g.client(b.x + b.width / 2, b.y + b.height / 2);
  await page.mouse.move(at.x, at.y);
  await frames(3);
  await shot("win-hover");
  await page.mouse.down();
  await frames(3);
  await shot("win-press");
  // Dragged off and let go there: no click.
  await page.mouse.move(5, 5);
  await page.mouse.up();
  await frames(3);
  check((await g.root()).label === "Ganaste", "a press let go off the button left the win screen");
  await page.keyboard.press("Tab");
  await frames(3);
  await shot("win-focus");
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.keyboard.press("Enter")]);
  await g.until("the first frame", () =>
    page.evaluate(() => !!(window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null)));
  await g.until("the game loop or the start screen", () =>
    page.evaluate(() => (window.vantorHost && window.vantorHost.running) || !document.getElementById("start").hidden));
  await g.startIfWaiting();
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" }, 20000);
  await frames(3);
  await shot("title");
});

await test("a carried object's caption goes once the pointer leaves its box", async () => {
  await newGameOnThePier("Spanish");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  await clickItem(page, "BALDE_GUSANOS_INV");
  await frames(2);
  await untilPlayerHasControl();
  check((await state()).inventory.boxes[0] === "LATA_GUSANOS_INV2", "the bucket was not taken");
  const captions = async () => (await state()).balloons.map((b) => b.text);
  const over = async (x, y) => {
    const p = await client(x, y);
    await page.mouse.move(p.x, p.y, { steps: 4 });
    await frames(3);
    return captions();
  };
  let shown = await over(40, 546.5);
  check(shown.join() === "una lata con gusanos", "no caption over the can's box: " + JSON.stringify(shown));
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-can-caption.png") });
  shown = await over(100, 546.5);
  check(shown.join() === "una caña de pescar", "over the rod's box: " + JSON.stringify(shown));
  shown = await over(400, 200);
  check(shown.length === 0, "a caption stayed over the room: " + JSON.stringify(shown));
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-no-caption.png") });
});

// ---- Items by id (a page, an item's id): where a player would press it (game.mjs) ----

async function shownTexts(p) {
  return JSON.parse(await p.evaluate(() => window.vantorHost.M.UTF8ToString(window.vantorHost.M._vantor_debug_texts())));
}
async function untilShown(p, text, ms = 4000) {
  const t0 = Date.now();
  while (Date.now() - t0 < ms) {
    if ((await shownTexts(p)).some((t) => t.includes(text))) return;
    await p.waitForTimeout(50);
  }
  check(false, "never shown: " + text);
}

await test("the pier answers a click on what looks clickable, and the arrow says where it leads", async () => {
  await newGameOnThePier("Frances");
  await hoverItem(page, "FLECHA_IZQUIERDA_CUARTO_MUELLE");
  await untilShown(page, "le chemin du retour");
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-arrow-caption.png") });
  await clickItem(page, "AUX_BOTE");
  await untilShown(page, "Une barque. Je la louerais bien");
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-boat-line.png") });
  await untilPlayerHasControl();
  await clickItem(page, "PEZ_AGUA");
  await untilShown(page, "Il me regarde.");
  await untilPlayerHasControl();
  await clickItem(page, "AUX_SOGA");
  await untilShown(page, "Une corde bien enroulée.");
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-rope-line.png") });
});

await test("both parks answer a click and say where their ways lead, in a game begun in the park", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish&StartScene=CUARTO_PARQUE");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const t0 = Date.now();
  while ((await state()).GameState !== 101 && Date.now() - t0 < 20000) await frames(2);
  await untilPlayerHasControl();
  check((await state()).scene === "CUARTO_PARQUE", "not in the park: " + (await state()).scene);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "park.png") });
  await hoverItem(page, "FLECHA_DERECHA_CUARTO_PARQUE");
  await untilShown(page, "al otro lado del parque");
  await clickItem(page, "AUX_SENORA_KIOSKO");
  await untilShown(page, "¿Cuánto cuesta un chicle?", 8000);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "park-kiosk.png") });
  await untilPlayerHasControl();
  await clickItem(page, "FLECHA_DERECHA_CUARTO_PARQUE");
  const t1 = Date.now();
  while ((await state()).scene !== "CUARTO_PARQUE2" && Date.now() - t1 < 20000) await frames(2);
  check((await state()).scene === "CUARTO_PARQUE2", "the right way did not lead to the second park");
  await untilPlayerHasControl();
  await page.screenshot({ path: path.join(repo, "test-artifacts", "park2.png") });
  await hoverItem(page, "FLECHA_IZQUIERDA_CUARTO_PARQUE2");
  await untilShown(page, "de vuelta a la plaza del parque");
  await clickItem(page, "GUARDIA_PARQUE_CUARTO_PARQUE2");
  await untilShown(page, "¿Todo en orden por aquí?", 8000);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "park2-guard.png") });
});

// The partner's laboratory from its start kit, played fast: each moment is shot once as it first
// shows. The visit is one cut-scene that ends in the park with the formula in the bar; then the
// map answers on Area 51 (its rooms still to come) and shows the padlock on the laboratory.
await test("the partner's laboratory brews the formula and the map opens Area 51", async () => {
  const g = game();
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const shot = (name) => page.screenshot({ path: path.join(repo, "test-artifacts", name + ".png") });
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish&StartScene=CUARTO_LABORATORIO");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  const t0 = Date.now();
  while ((await state()).GameState !== 101 && Date.now() - t0 < 20000) await frames(2);
  check((await state()).scene === "CUARTO_LABORATORIO", "not in the laboratory: " + (await state()).scene);
  const says = (s, start) => (s.balloons || []).some((b) => b.text.startsWith(start));
  const hero = (s) => (s.characters && s.characters.mcVantor ? s.characters.mcVantor.label : "");
  const moments = [
    ["lab-welcome", (s) => s.scene === "CUARTO_LABORATORIO" && says(s, "¡Vantor, por fin!")],
    ["lab-dogs", (s) => s.dialog && s.dialog.block === "FORMULA_1" && says(s, "Oye, ¿no habría")],
    ["lab-handover", (s) => s.scene === "CUARTO_LABORATORIO" && /RecibeFormula2/.test(hero(s))],
    ["lab-plan", (s) => s.dialog && s.dialog.block === "FINAL_1" && says(s, "¡La fórmula está lista!")],
    ["lab-park", (s) => s.scene === "CUARTO_PARQUE" && s.mainFlow === "" && s.pendingFlow === ""],
  ];
  await g.shootMoments(moments, shot);
  let st = await state();
  check(st.inventory.visible && st.inventory.boxes.includes("POISON"), "the formula is not in the bar: " + st.inventory.boxes);
  check(!st.inventory.boxes.includes("CONTROL_INV"), "the drone's remote stayed in the bar");
  await g.clickItem("TELEPORTER");
  await g.until("the map", async () => (await state()).scene === "CUARTO_MAPA", 10000);
  await g.untilPlayerHasControl();
  await g.clickStage(138, 200);
  await g.until("the Area 51 yard", async () => (await state()).scene === "CUARTO_AREA51", 10000);
  await g.untilPlayerHasControl();
  await shot("lab-map-area51");
  await g.clickItem("TELEPORTER");
  await g.until("the map again", async () => (await state()).scene === "CUARTO_MAPA", 10000);
  await g.untilPlayerHasControl();
  await g.clickStage(424, 144);
  await untilShown(page, "El socio cerró su laboratorio con candado");
  await shot("lab-map-padlock");
});

// The government building from the park's tester's kit, with the pointer: known without the
// moustache (hands up, the game over, back in the park); in disguise the book shown before the
// three seconds are out, the telephone to the office and back, the invasion tips chosen in the
// titles' window, the gate onto the back passage; in the office in hiding, the drone sent at the
// impostor, and out past the guards to the park without the moustache.
await test("the government building: the guards, the book in time, the titles, the passage and the bite", async () => {
  await game().newGameIn("CUARTO_PARQUE");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const shot = (name) => page.screenshot({ path: path.join(repo, "test-artifacts", name + ".png") });
  const untilScene = async (scene, ms = 30000) => {
    const t0 = Date.now();
    while ((await state()).scene !== scene && Date.now() - t0 < ms) await frames(2);
    check((await state()).scene === scene, "never reached " + scene + ": " + (await state()).scene);
  };
  // Without the disguise.
  await clickItem(page, "FLECHA_IZQUIERDA_CUARTO_PARQUE");
  await untilScene("CUARTO_FACHADA_OVAL");
  await untilShown(page, "El presidente ordenó su captura", 20000);
  await shot("front-hands-up");
  const t0 = Date.now();
  while ((await state()).screen === null && Date.now() - t0 < 20000) await frames(2);
  await frames(3);
  await shot("front-game-over");
  await clickChild("mcVolverJuego");
  await untilPlayerHasControl();
  let st = await state();
  check(st.scene === "CUARTO_PARQUE" && !st.actions.includes("PIERDE_FACHADA_OVAL_1"), "after the loss: " + JSON.stringify([st.scene, st.actions]));
  // The moustache on, from its menu in the bar.
  await clickItem(page, "DISFRAZ_BIGOTE_LENTES");
  await frames(6);
  await clickChild("mcMenuInv.mcOpcion1");
  await untilPlayerHasControl();
  check((await state()).actions.includes("PUSO_DISFRAZ_BIGOTE"), "the disguise is not on");
  await clickItem(page, "FLECHA_IZQUIERDA_CUARTO_PARQUE");
  await untilScene("CUARTO_FACHADA_OVAL");
  await untilShown(page, "¿Y usted qué quiere?", 20000);
  await untilShown(page, "00:0", 8000);
  await shot("front-guards-timer");
  // The book, picked from the bar and put down on the guards.
  await clickItem(page, "LIBRO_INV");
  await frames(2);
  await clickItem(page, "AUX_GUARDIAS");
  await untilShown(page, "Me queda uno solo", 8000);
  await shot("front-book-seller");
  await untilScene("CUARTO_OVAL");
  await untilShown(page, "Aquí el presidente.", 15000);
  await shot("front-office-telephone");
  const t1 = Date.now();
  for (;;) {
    st = await state();
    if (st.dialog && st.dialog.answers.length === 3) break;
    check(Date.now() - t1 < 60000, "no titles' window: " + JSON.stringify([st.scene, st.dialog]));
    await frames(4);
  }
  check(st.scene === "CUARTO_FACHADA_OVAL", "the titles show in " + st.scene);
  await frames(3);
  await shot("front-titles");
  const row = await boundsOf("mcOption3Button");
  check(row, "no third title");
  const at = await client(row.x + row.width / 2, row.y + row.height / 2);
  await page.mouse.click(at.x, at.y);
  await untilShown(page, "¡Eso me puede ser muy útil!", 20000);
  await untilScene("CUARTO_PASADIZO", 60000);
  await untilPlayerHasControl();
  await shot("passage");
  await hoverItem(page, "AUX_PUERTA_OVAL");
  await untilShown(page, "la puerta del despacho");
  await hoverItem(page, "FLECHA_DERECHA_CUARTO_PASADIZO");
  await untilShown(page, "al despacho");
  await clickItem(page, "FLECHA_DERECHA_CUARTO_PASADIZO");
  await untilScene("CUARTO_OVAL");
  await frames(10);
  await shot("office-in-hiding");
  await clickItem(page, "CONTROL_INV");
  await frames(2);
  await clickItem(page, "AUX_TIRA_MOSQUITO");
  const t2 = Date.now();
  while (!(await state()).actions.includes("PICO_MOSQUITO_KALVEX") && Date.now() - t2 < 10000) await frames(1);
  await shot("office-mosquito-bite");
  await untilScene("CUARTO_PARQUE", 60000);
  await untilShown(page, "Este bigote ya no me hace falta.", 20000);
  await untilPlayerHasControl();
  st = await state();
  check(st.actions.includes("PICO_MOSQUITO_KALVEX") && !st.actions.includes("PUSO_DISFRAZ_BIGOTE"),
    "after the bite: " + st.actions);
  check(st.inventory.boxes.includes("CONTROL_INV"), "the drone's remote is gone: " + st.inventory.boxes);
  await shot("park-after-the-bite");
});

await test("the gear pauses the pier behind the pause menu and Continue resumes it", async () => {
  await newGameOnThePier("Frances");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const until = async (want) => {
    const t = Date.now();
    while ((await state()).GameState !== want && Date.now() - t < 10000) await frames(2);
    return (await state()).GameState === want;
  };
  const gear = await client(762, 38);
  await page.mouse.click(gear.x, gear.y);
  check(await until(102), "the gear did not pause the game");
  // The menu takes the pointer a few frames later, then the stage runs at one frame a second.
  await new Promise((ok) => setTimeout(ok, 1500));
  await frames(3);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pause-menu.png") });
  check(near(await pixel(145, 300), 0xfdf6e3, 8), "no menu panel at the stage's middle");
  const cont = await client(400, 158);
  await page.mouse.move(cont.x, cont.y);
  await frames(3);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pause-menu-over-continue.png") });
  await page.mouse.click(cont.x, cont.y);
  check(await until(101), "Continue did not resume the game");
});

await test("a game saved from the pause menu continues after a reload where the player left it", async () => {
  await newGameOnThePier("Spanish");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const until = async (want, ms = 20000) => {
    const t = Date.now();
    while ((await state()).GameState !== want && Date.now() - t < ms) await frames(2);
    return (await state()).GameState === want;
  };
  // Take the bucket (the can of worms comes with it), then save from the menu.
  await clickItem(page, "BALDE_GUSANOS_INV");
  await untilPlayerHasControl();
  const gear = await client(762, 38);
  await page.mouse.click(gear.x, gear.y);
  check(await until(102), "the gear did not pause the game");
  await new Promise((ok) => setTimeout(ok, 1500));
  const save = await boundsOf("mcSave");
  check(save && save.width > 0, "no Save button in the pause menu");
  const at = await client(...centre(save));
  await page.mouse.click(at.x, at.y);
  check(await until(101), "the save did not give the game back");
  const stored = await page.evaluate(() =>
    Object.keys(localStorage).filter((k) => k.endsWith("slot1.txt")).map((k) => localStorage[k].length));
  check(stored.length === 1 && stored[0] > 1000, "no saved game in local storage: " + JSON.stringify(stored));
  const before = await state();

  await open("?Language=Spanish");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await page.screenshot({ path: path.join(repo, "test-artifacts", "title-continue.png") });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  check(await until(101), "the continued game never began: " + JSON.stringify((await state()).titlePage));
  await frames(6);
  const after = await state();
  await page.screenshot({ path: path.join(repo, "test-artifacts", "pier-continued.png") });
  const seen = (st) => JSON.stringify([st.scene, st.actions, st.inventory.boxes,
    Math.round(st.characters.mcVantor.x), Math.round(st.characters.mcVantor.y)]);
  check(seen(after) === seen(before), "continued elsewhere: " + seen(after) + " vs " + seen(before));
});

// The worm goes onto the rod in the ways a player may try: a mouse pressed on the worm, carried
// to the rod and released there (its copy under the pointer on the way), and two taps of a
// finger (the worm's box marked, its copy left in the box).
await test("an inventory object drops by a mouse's drag and release and by a finger's two taps", async () => {
  const cases = [
    { how: "a mouse's drag and release", touch: false },
    { how: "a finger's two taps", touch: true },
  ];
  for (const c of cases) {
    await newGameOnThePier("Spanish");
    const state = async () => JSON.parse(await debug("vantor_debug_state"));
    const press = async (id) => {
      const p = await itemPoint(page, id);
      if (c.touch) await page.touchscreen.tap(p.x, p.y);
      else await page.mouse.click(p.x, p.y);
      await frames(2);
    };
    await press("BALDE_GUSANOS_INV"); // the bucket, with the can of worms in it
    await untilPlayerHasControl();
    await press("LATA_GUSANOS_INV2"); // the can gives a worm, first in the bar
    await untilPlayerHasControl();
    const boxes = (await state()).inventory.boxes;
    check(boxes[0] === "GUSANO_INV" && boxes[2] === "CANA_PESCAR_INV", c.how + ": the bar holds " + boxes);
    const rest = await boundsOf("mcBox1.mcDragBox"); // the worm's box
    const worm = await itemPoint(page, "GUSANO_INV"), rod = await itemPoint(page, "CANA_PESCAR_INV");
    if (c.touch) {
      await page.touchscreen.tap(worm.x, worm.y);
      await frames(3);
      const copy = await boundsOf("mcBox1.mcDragBox");
      check(Math.abs(copy.x - rest.x) < 1 && Math.abs(copy.y - (rest.y - 10)) < 1,
        c.how + ": the copy left its box under a finger: " + JSON.stringify([rest, copy]));
      await page.screenshot({ path: path.join(repo, "test-artifacts", "drag-touch-picked.png") });
      await page.touchscreen.tap(rod.x, rod.y);
    } else {
      await page.mouse.move(worm.x, worm.y);
      await page.mouse.down();
      await frames(2);
      const mid = [100, 470];
      const m = await client(...mid);
      await page.mouse.move(m.x, m.y, { steps: 5 });
      await frames(3);
      const copy = await boundsOf("mcBox1.mcDragBox");
      const [cx, cy] = centre(copy);
      check(Math.abs(cx - mid[0]) < 2 && Math.abs(cy - (mid[1] - 10)) < 2,
        c.how + ": the copy does not follow the mouse: " + JSON.stringify([cx, cy]));
      await page.screenshot({ path: path.join(repo, "test-artifacts", "drag-mouse-carried.png") });
      await page.mouse.move(rod.x, rod.y, { steps: 5 });
      await frames(2);
      await page.mouse.up();
    }
    await frames(3);
    await untilPlayerHasControl();
    check((await state()).actions.includes("PUSO_GUSANO_CANA"), c.how + ": the rod was not baited");
  }
});

// Every page of the title and of the pause menu, in each of the seven languages, shows only
// captions of its own language: the title, the options form and its how-to-play panel, the
// instructions, the pause form and its panel, the saved notice after Save, the way back to the
// title (which keeps the saved game for Continue), the new-game question and the page of a saved
// game of another version.
await test("every title and pause page in seven languages shows no caption of another language", async () => {
  // A picture of every page, pages-<language>-<page>.png.
  await everyPageInEveryLanguage(game(), site, {
    shot: (language, what) => page.screenshot({ path: path.join(repo, "test-artifacts", `pages-${language}-${what}.png`) }),
  });
});

// The test page starts a test build: its panel over the pier, where the map key lays the walk
// grid over the room; the player's page, in the same state, shows no panel.
await test("the test page shows the test panel and the walk grid over the pier", async () => {
  const toThePier = async (file) => {
    await page.evaluate(() => localStorage.clear());
    await open("?Language=Spanish", file);
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    await clickChild("btnMainJugar");
    await waitForRoot({ titlePage: "Instructions" });
    await clickChild("btnMainContinuar");
    const t0 = Date.now();
    while (JSON.parse(await debug("vantor_debug_state")).GameState !== 101 && Date.now() - t0 < 20000)
      await frames(2);
    await untilPlayerHasControl();
  };
  // A point on the map key's face, left of its label.
  const slateDark = 0x3c4866;

  await toThePier("index.html");
  check(!near(await pixel(116, 8), slateDark, 10), "the player's page shows the test panel");

  await toThePier("test.html");
  check(near(await pixel(116, 8), slateDark, 10), "no map key on the test page: " + (await pixel(116, 8)));
  check((await boundsOf("MapOverlay")) === null, "an overlay before the map key was pressed");
  const before = await canvasPicture();
  await clickChild("btnShowMap");
  await frames(2);
  const overlay = await boundsOf("MapOverlay");
  check(overlay && overlay.width > 300 && overlay.height > 50, "no walk grid over the pier: " + JSON.stringify(overlay));
  check((await canvasOff(before)) > 0, "the walk grid was not drawn");
  await page.screenshot({ path: path.join(repo, "test-artifacts", "test-panel-walk-grid.png") });
  await clickChild("btnShowMap");
  await frames(2);
  check((await boundsOf("MapOverlay")) === null, "the second press left the walk grid");
});

await test("Escape and the gear pause a walk on the pier and resume it, and the sound toggle silences the music", async () => {
  await newGameOnThePier("Spanish");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  // Until the pause has set in behind the menu, or play goes on with the menu closed.
  const settles = async (paused) => {
    const t = Date.now();
    for (;;) {
      const p = (await state()).pause;
      if (paused ? p.paused && p.step === 3 && p.menu === "pause" && p.frameRate === 1
                 : !p.paused && p.menu === "" && p.frameRate === p.playRate) return true;
      if (Date.now() - t > 10000) return false;
      await frames(2);
    }
  };
  const hero = async () => (await state()).characters.mcVantor;
  const ways = [
    { name: "Escape", open: () => page.keyboard.press("Escape"), close: () => page.keyboard.press("Escape"), to: [150, 420] },
    { name: "gear", open: () => page.mouse.click(gearAt.x, gearAt.y), close: () => page.mouse.click(gearAt.x, gearAt.y), to: [480, 480] },
  ];
  const gearAt = await client(762, 38);
  for (const way of ways) {
    // The pointer leaves where the last walk ended (the hero stands under it) before the click.
    const aside = await client(400, 300);
    await page.mouse.move(aside.x, aside.y);
    await frames(3);
    const to = await client(...way.to);
    await page.mouse.click(to.x, to.y);
    const tw = Date.now();
    while (!(await hero()).walking && Date.now() - tw < 5000) await frames(1);
    if (!(await hero()).walking) {
      const st = await state();
      check(false, way.name + ": the hero does not walk: " + JSON.stringify({ hero: st.characters.mcVantor, mainFlow: st.mainFlow, free: st.freeFlows, blocked: st.MouseBlocked, balloons: st.balloons, pause: st.pause }));
    }
    await way.open();
    check(await settles(true), way.name + ": the game did not pause behind the menu");
    const at = await hero();
    await new Promise((ok) => setTimeout(ok, 1200));
    const later = await hero();
    check(later.x === at.x && later.y === at.y && later.walking, way.name + ": the hero moved while paused");
    await page.screenshot({ path: path.join(repo, "test-artifacts", `pause-walk-${way.name}.png`) });
    await way.close();
    check(await settles(false), way.name + ": the game did not resume");
    const tr = Date.now();
    while ((await hero()).walking && Date.now() - tr < 15000) await frames(2);
    const end = await hero();
    check(!end.walking && Math.abs(end.x - way.to[0]) < 0.5 && Math.abs(end.y - way.to[1]) < 0.5,
      `${way.name}: the walk ended at ${end.x}, ${end.y}`);
  }
  // The toggle beside the gear: the music stops and the page's master gain falls to 0.
  const gain = () => page.evaluate(() => window.vantorHost.audio.master ? window.vantorHost.audio.master.gain.value : null);
  check((await state()).sound.music, "the pier plays no music");
  const toggle = await client(702, 38);
  await page.mouse.click(toggle.x, toggle.y);
  await frames(3);
  let sound = (await state()).sound;
  check(sound.volume === 0 && !sound.music, "the toggle left " + JSON.stringify(sound));
  const g = await gain();
  check(g === null || g === 0, "the master gain is " + g);
  await page.screenshot({ path: path.join(repo, "test-artifacts", "sound-off.png") });
  check(!(await hero()).walking, "the press on the toggle walked the hero");
  await page.mouse.click(toggle.x, toggle.y);
  await frames(3);
  sound = (await state()).sound;
  check(sound.volume === 1 && sound.music, "the toggle did not bring the music back: " + JSON.stringify(sound));
});

await test("an English page without a time record opens the language page first", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=English");
  await waitForRoot({ label: "BeginGame2", titlePage: "Language" });
  // The page gave the language, so another one loads the game's page in that language.
  const b = await boundsOf("btnItaliano");
  check(b && b.width > 0, "no btnItaliano on the stage");
  const p = await client(...centre(b));
  await Promise.all([
    page.waitForURL(/Language=Italiano/, { timeout: 5000, waitUntil: "load" }),
    page.mouse.click(p.x, p.y),
  ]);
  await page.waitForFunction(
    () => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null, null,
    { timeout: 20000 });
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
});

await test("a title button lights under the pointer, sinks when pressed, and a press released off it does not click", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  const b = await boundsOf("btnMainJugar");
  check(b && b.width > 0, "no btnMainJugar on the stage");
  const on = await client(...centre(b));
  const off = await client(400, 592); // the rooftops: no button there
  await page.mouse.move(off.x, off.y);
  await frames();
  const rest = await canvasPicture();
  const edge = [b.x - 3, b.y + b.height / 2]; // where the glow shows, just left of the button
  const edgeAtRest = await pixel(...edge);
  await page.mouse.move(on.x, on.y);
  await frames();
  const over = await canvasPicture();
  check((await canvasOff(rest)) > 0, "the picture did not change under the pointer");
  fs.mkdirSync(path.join(repo, "test-artifacts"), { recursive: true });
  await page.screenshot({ path: path.join(repo, "test-artifacts", "title-over.png") });
  const edgeOver = await pixel(...edge);
  check(edgeOver.slice(0, 3).some((v, i) => Math.abs(v - edgeAtRest[i]) > 8),
    `no glow beside the button: ${edgeAtRest} then ${edgeOver}`);
  await page.mouse.down();
  await frames();
  const down = await canvasPicture();
  await page.screenshot({ path: path.join(repo, "test-artifacts", "title-down.png") });
  check((await canvasOff(over)) > 0 && (await canvasOff(rest)) > 0, "the picture did not change when pressed");
  await page.mouse.move(off.x, off.y);
  await frames();
  check(await untilCanvas(rest), "dragged off while held, the button does not look at rest");
  await page.mouse.move(on.x, on.y);
  await frames();
  check(await untilCanvas(down), "back over it while held, the button does not look pressed");
  await page.mouse.move(off.x, off.y);
  await page.mouse.up();
  await frames(6);
  check((await waitForRoot({ titlePage: "Intro" })).titlePage === "Intro", "a release off it clicked");
  check(await untilCanvas(rest), "after the release off it, the button does not look at rest");

  // A finger: pressed while held, and nothing stays lit once it is lifted elsewhere.
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  await touch("touchStart", on);
  await frames();
  check(await untilCanvas(down), "a finger on the button does not press it");
  await touch("touchMove", off);
  await touch("touchEnd");
  await frames(6);
  check(await untilCanvas(rest), "after the finger left, the button does not look at rest");
  check(JSON.parse(await debug("vantor_debug_root")).titlePage === "Intro", "a finger lifted off it clicked");
  await cdp.detach();
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  // Jugar fetches the game frame's files ahead; the next page must not cut them off.
  await page.waitForFunction(() => window.vantorHost.groupState("game").complete, null, { timeout: 10000 });
});

await test("the scheduler's frame with a main flow of 200 tasks and 50 free flows", async () => {
  await open("?demo");
  for (const [busy, name] of [[0, "steady"], [1, "busy"]]) {
    await callExport("number", "vantor_debug_measure_scheduler", [busy, 50]);  // warm up
    const ms = await callExport("number", "vantor_debug_measure_scheduler", [busy, 2000]);
    check(ms > 0 && Number.isFinite(ms), `no time measured for the ${name} load`);
    console.log(`      scheduler, ${name} load: ${(ms * 1000).toFixed(1)} us per frame` +
      ` (${((ms / 0.5) * 100).toFixed(1)} % of the 0.5 ms tick)`);
  }
});

await test("the skip-intro text lights under the pointer, sinks when pressed, and a click takes it away", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  let s = await state();
  for (let i = 0; i < 600 && !(s.GameState === 101 && s.mainFlow === ""); i++) {
    await frames(1);
    s = await state();
  }
  check(s.GameState === 101 && s.mainFlow === "", "play did not begin: " + JSON.stringify(s));
  await debugNumber("vantor_debug_skip_intro", 1);
  await frames(2);
  check((await state()).skipIntro === true, "the skip-intro text does not show");
  const b = await boundsOf("mcSkipIntroText");
  check(b && b.width > 200 && b.x + b.width <= 800 && b.y + b.height <= 600,
    "the skip-intro text is not on the stage: " + JSON.stringify(b));
  const on = await client(...centre(b));
  const off = await client(400, 120);
  await page.mouse.move(off.x, off.y);
  await frames();
  const rest = await canvasPicture();
  await page.mouse.move(on.x, on.y);
  await frames();
  const over = await canvasPicture();
  check((await canvasOff(rest)) > 0, "the skip-intro text does not light under the pointer");
  fs.mkdirSync(path.join(repo, "test-artifacts"), { recursive: true });
  await page.screenshot({ path: path.join(repo, "test-artifacts", "skip-intro-over.png") });
  await page.mouse.down();
  await frames();
  check((await canvasOff(over)) > 0 && (await canvasOff(rest)) > 0, "the skip-intro text does not sink when pressed");
  await page.screenshot({ path: path.join(repo, "test-artifacts", "skip-intro-down.png") });
  await page.mouse.up();
  await frames(3);
  // The skip leads into a room of the art that comes after the first region's: play may stand
  // still a moment while the game is built again with it, then goes on.
  const t1 = Date.now();
  for (s = await state().catch(() => ({})); !(s.GameState === 101 && s.pendingRooms === 0) && Date.now() - t1 < 30000;
    s = await state().catch(() => ({})))
    await new Promise((ok) => setTimeout(ok, 100));
  check(s.skipIntro === false, "the click did not take the skip-intro text away");
  check(s.GameState === 101, "the click stopped play: " + JSON.stringify(s));
  await page.screenshot({ path: path.join(repo, "test-artifacts", "skip-intro-after.png") });
});

// A phone in landscape (844 x 390 CSS pixels, a finger, the stage drawn at 0.65 CSS pixels a
// unit): the inventory is the tray of large boxes. The can in the tray gives a worm, and two taps
// put the worm on the rod, the pier's first puzzle.
await test("on a phone in landscape the tray's boxes take a finger: the can, then the worm on the rod", async () => {
  const phoneProfile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-browser-"));
  const phone = await chromium.launchPersistentContext(phoneProfile, {
    executablePath,
    headless: true,
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    locale: "en-GB",
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
  const desktop = page;
  page = phone.pages()[0] || (await phone.newPage());
  page.on("console", (m) => { if (m.type() === "error") problems.push("phone console error: " + m.text()); });
  page.on("pageerror", (e) => problems.push("phone page error: " + e.message));
  try {
    await open(); // the site's own storage, for the new game to clear
    await newGameOnThePier("Spanish");
    const state = async () => JSON.parse(await debug("vantor_debug_state"));
    const tap = async ([x, y]) => {
      const p = await client(x, y);
      await page.touchscreen.tap(p.x, p.y);
      await frames(3);
    };
    const box = async (n) => centre(await boundsOf(`mcBox${n}.mcFondo`));
    const bucket = await itemPoint(page, "BALDE_GUSANOS_INV");
    await page.touchscreen.tap(bucket.x, bucket.y); // the bucket, with the can of worms in it
    await frames(3);
    await untilPlayerHasControl();
    check((await state()).inventory.boxes[0] === "LATA_GUSANOS_INV2", "the bucket was not taken");
    const cssPerUnit = await page.evaluate(() => document.getElementById("stage").getBoundingClientRect().height / 600);
    const can = await boundsOf("mcBox1.mcFondo");
    check(can.width * cssPerUnit >= 44 && can.height * cssPerUnit >= 44,
      "a tray box is " + (can.width * cssPerUnit).toFixed(1) + " x " + (can.height * cssPerUnit).toFixed(1) + " CSS px");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "phone-tray.png") });
    await tap(await box(1)); // the can gives a worm
    await untilPlayerHasControl();
    const boxes = (await state()).inventory.boxes;
    check(boxes[0] === "GUSANO_INV" && boxes[2] === "CANA_PESCAR_INV", "the tray holds " + boxes);
    await tap(await box(1)); // the worm picked up ...
    check((await state()).inventory.picked === "GUSANO_INV", "a tap on the worm did not pick it up");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "phone-tray-worm-picked.png") });
    await tap(await box(3)); // ... and dropped on the rod
    await untilPlayerHasControl();
    check((await state()).actions.includes("PUSO_GUSANO_CANA"), "the rod was not baited");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "phone-tray-baited.png") });
  } finally {
    page = desktop;
    await phone.close();
    fs.rmSync(phoneProfile, { recursive: true, force: true });
  }
});

// A game begun on the world map (the test page's StartScene): each region button lights under
// the pointer and darkens while pressed; the jungle leads to the jungle and the teleporter back;
// Washington leads to the park.
await test("the world map's buttons light under the pointer, the jungle and Washington lead to their rooms", async () => {
  await page.evaluate(() => localStorage.clear());
  await open("?Language=Spanish&StartScene=CUARTO_MAPA", "test.html");
  await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
  await clickChild("btnMainJugar");
  await waitForRoot({ titlePage: "Instructions" });
  await clickChild("btnMainContinuar");
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const t0 = Date.now();
  while ((await state()).GameState !== 101 && Date.now() - t0 < 20000) await frames(2);
  await untilPlayerHasControl();
  let st = await state();
  check(st.scene === "CUARTO_MAPA", "the game did not begin on the map: " + st.scene);
  check(st.inventory.boxes[0] === "TELEPORTER" && !st.inventory.visible,
    "the teleporter is not in the hidden bar: " + JSON.stringify(st.inventory));
  const art = path.join(repo, "test-artifacts");
  await page.screenshot({ path: path.join(art, "map-rest.png") });
  // A point on the Washington plate, off its sign and its name: dark at rest, teal when lit,
  // almost black while pressed.
  const plate = [220, 198];
  const rest = await pixel(...plate);
  const wash = await boundsOf("mcBotonWashington");
  check(wash && wash.width > 90, "no Washington button: " + JSON.stringify(wash));
  const on = await client(...centre(wash));
  await page.mouse.move(on.x, on.y);
  await frames(3);
  const lit = await pixel(...plate);
  await page.screenshot({ path: path.join(art, "map-hover-washington.png") });
  check(lit[1] > rest[1] + 30, `the plate does not light under the pointer: ${rest} -> ${lit}`);
  await page.mouse.down();
  await frames(3);
  const pressed = await pixel(...plate);
  await page.screenshot({ path: path.join(art, "map-press-washington.png") });
  check(pressed[1] < lit[1] - 30, `the plate does not darken while pressed: ${lit} -> ${pressed}`);
  // Dragged off before the release: no trip.
  const away = await client(600, 470);
  await page.mouse.move(away.x, away.y);
  await frames(3);
  await page.mouse.up();
  await frames(3);
  check((await state()).scene === "CUARTO_MAPA", "a press dragged off the button travelled");
  // The jungle: the button takes the hero there with the bar back; the teleporter brings him
  // back to the map.
  const jungle = await boundsOf("mcBotonSelva");
  const at = await client(...centre(jungle));
  await page.mouse.move(at.x, at.y);
  await frames(3);
  await page.screenshot({ path: path.join(art, "map-hover-jungle.png") });
  await page.mouse.click(at.x, at.y);
  await untilPlayerHasControl();
  st = await state();
  check(st.scene === "CUARTO_ANACONDA" && st.inventory.visible,
    "the jungle button did not lead to the jungle with the bar: " + JSON.stringify([st.scene, st.inventory]));
  await page.screenshot({ path: path.join(art, "map-to-jungle.png") });
  await clickItem(page, "TELEPORTER");
  await untilPlayerHasControl();
  check((await state()).scene === "CUARTO_MAPA", "the teleporter did not bring the hero back from the jungle");
  // Washington, clicked with the pointer.
  await page.mouse.click(on.x, on.y);
  await untilPlayerHasControl();
  st = await state();
  check(st.scene === "CUARTO_PARQUE" && st.inventory.visible && st.inventory.boxes[0] === "TELEPORTER",
    "Washington did not lead to the park with the bar: " + JSON.stringify([st.scene, st.inventory]));
  await page.screenshot({ path: path.join(art, "map-to-the-park.png") });
  // And back: the teleporter, first in the bar, opens the map again, and Washington brings the
  // hero back to the room he left.
  const teleporter = await client(40, 546.5);
  await page.mouse.click(teleporter.x, teleporter.y);
  await frames(2);
  await untilPlayerHasControl();
  st = await state();
  check(st.scene === "CUARTO_MAPA" && !st.inventory.visible,
    "the teleporter did not open the map from the park: " + JSON.stringify([st.scene, st.inventory]));
  await page.screenshot({ path: path.join(art, "map-from-the-park.png") });
  await page.mouse.click(on.x, on.y);
  await untilPlayerHasControl();
  st = await state();
  check(st.scene === "CUARTO_PARQUE" && st.inventory.visible,
    "the second trip did not lead back to the park: " + JSON.stringify([st.scene, st.inventory]));
});

await test("measures", async () => {
  await open();
  await page.waitForTimeout(2000);
  const st = await page.evaluate(() => window.vantorStats);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8"));
  const pageFiles = ["index.html", "page.css", "page_text.js", "host.js", "vantor.js"];
  let total = manifest.files.reduce((n, f) => n + f.size, 0);
  for (const f of pageFiles) total += fs.statSync(path.join(site, f)).size;
  const wasm = fs.statSync(path.join(site, "vantor.wasm")).size;
  const ms = (v) => v.toFixed(3) + " ms";
  console.log(`      wasm ${wasm} bytes; every file the page may load ${total} bytes` +
    ` (${manifest.files.length} game files of all groups + ${pageFiles.length} page files)`);
  console.log(`      navigation to first frame ${st.navigationToFirstFrameMs.toFixed(1)} ms`);
  console.log(`      compiled art loaded in ${st.artLoadMs.toFixed(1)} ms`);
  console.log(`      tick mean ${ms(st.tickTotalMs / Math.max(1, st.ticks))}, worst ${ms(st.tickMaxMs)} (${st.ticks} ticks)`);
  console.log(`      render mean ${ms(st.renderTotalMs / Math.max(1, st.renders))}, worst ${ms(st.renderMaxMs)} (${st.renders} renders, ${st.drawBytes} bytes a frame)`);
  check(st.ticks > 20, "the game ticked only " + st.ticks + " times in 2 s");
  const artifacts = path.join(repo, "test-artifacts");
  fs.mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: path.join(artifacts, "browser.png") });
});

await context.close();

// A browser that holds audio back until the player acts (the default outside tests): a fresh
// profile without the autoplay flag, with its own options (locale, touch).
async function quietPage(options, fn) {
  const quietProfile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-browser-"));
  const quiet = await chromium.launchPersistentContext(quietProfile, {
    executablePath,
    headless: true,
    viewport: { width: 1000, height: 700 },
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    ...options,
  });
  try {
    const p = quiet.pages()[0] || (await quiet.newPage());
    const errors = [];
    p.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    p.on("pageerror", (e) => errors.push(e.message));
    await fn(p);
    check(errors.length === 0, errors.join("; "));
  } finally {
    await quiet.close();
    fs.rmSync(quietProfile, { recursive: true, force: true });
  }
}

// Opens the game and waits for the start screen. Nothing may run in the page before it shows:
// an evaluation would count as the player's act and open audio by itself. The page says on its
// console when it waits.
async function openHeldBack(p, query) {
  const waiting = p.waitForEvent("console", {
    predicate: (m) => m.text().includes("waiting for the player"),
    timeout: 20000,
  });
  await p.goto(base + "index.html" + query, { waitUntil: "load" });
  await waiting;
  check(await p.isVisible("#start"), "no start screen while audio waits for the player");
  const screen = await p.evaluate(() => {
    const c = document.getElementById("stage");
    const ctx = c.getContext("2d");
    const colours = new Set();
    for (let y = 0.05; y < 1; y += 0.1)
      for (let x = 0.05; x < 1; x += 0.1)
        colours.add(Array.from(ctx.getImageData(Math.floor(x * c.width), Math.floor(y * c.height), 1, 1).data).join());
    const pill = document.querySelector("#start .pill").getBoundingClientRect();
    const stage = c.getBoundingClientRect();
    return {
      colours: colours.size,
      label: document.querySelector("#start .label").textContent,
      loading: document.querySelector("#loading .text").textContent,
      loadingShown: getComputedStyle(document.getElementById("loading")).display !== "none",
      pillInside: pill.left >= stage.left && pill.right <= stage.right && pill.top >= stage.top &&
        pill.bottom <= stage.bottom,
      pillHeight: pill.height / stage.height,
      focused: document.activeElement && document.activeElement.id,
      audio: window.vantorHost.audio.ctx.state,
    };
  });
  check(screen.colours >= 5, `the start screen shows no art behind it (${screen.colours} colours)`);
  check(!screen.loadingShown, "the loading bar still shows over the start screen");
  check(screen.pillInside && screen.pillHeight > 0.1, "the start text is not large on the stage");
  check(screen.focused === "start", "the start screen has no keyboard focus");
  check(screen.audio !== "running", "audio runs before the player acted");
  return screen;
}

async function musicPlays(p) {
  await p.waitForFunction(() => window.vantorHost.audio.channels.size > 0, null, { timeout: 5000 })
    .catch(() => { throw new Error("no music after the start"); });
  const state = await p.evaluate(() => window.vantorHost.audio.ctx.state);
  check(state === "running", "audio is " + state);
}

await test("where audio waits for a click, the start screen shows the loading art and the music plays after it", async () => {
  await quietPage({}, async (p) => {
    const screen = await openHeldBack(p, "?Language=Spanish");
    check(screen.label === "Haz clic para empezar", "start text " + JSON.stringify(screen.label));
    measures.startScreenMs = await p.evaluate(() => window.vantorStats.navigationToFirstFrameMs);
    check(screen.loading.startsWith("Cargando…"), "loading text " + JSON.stringify(screen.loading));
    await p.screenshot({ path: path.join(repo, "test-artifacts", "start.png") });
    // Anywhere on the screen starts, not only the text.
    await p.mouse.click(120, 120);
    await musicPlays(p);
    check(!(await p.isVisible("#start")), "the start screen stays after the click");
    await waitForRootOn(p, { label: "BeginGame2" });
  });
});

// A browser set to block site data (cookies and storage) for every site, as a player may have it.
await test("with site data blocked, the storage pages say what to do in the browser, in every language", async () => {
  const blockedProfile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-browser-"));
  fs.mkdirSync(path.join(blockedProfile, "Default"), { recursive: true });
  fs.writeFileSync(path.join(blockedProfile, "Default", "Preferences"),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  const blocked = await chromium.launchPersistentContext(blockedProfile, {
    executablePath,
    headless: true,
    viewport: { width: 1000, height: 700 },
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
  const p = blocked.pages()[0] || (await blocked.newPage());
  const errors = [];
  p.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  p.on("pageerror", (e) => errors.push(e.message));
  const call = (fn, ...args) => p.evaluate(([fn, args]) => {
    const M = window.vantorHost.M;
    const ptrs = args.map((a) => { const n = M.lengthBytesUTF8(a) + 1; const q = M._malloc(n); M.stringToUTF8(a, q, n); return q; });
    const r = M["_" + fn](...ptrs);
    ptrs.forEach((q) => M._free(q));
    return r ? M.UTF8ToString(r) : null;
  }, [fn, args]);
  const root = async () => JSON.parse(await call("vantor_debug_root"));
  const until = async (want) => {
    for (let i = 0; i < 100; i++) {
      const r = await root();
      if (Object.entries(want).every(([k, v]) => r[k] === v)) return r;
      await p.waitForTimeout(50);
    }
    throw new Error(`waited for ${JSON.stringify(want)}, root is ${JSON.stringify(await root())}`);
  };
  const press = async (name) => {
    const b = JSON.parse(await call("vantor_debug_bounds", name));
    const r = await p.evaluate(() => {
      const c = document.getElementById("stage").getBoundingClientRect();
      return { left: c.left, top: c.top, width: c.width, height: c.height };
    });
    await p.mouse.click(r.left + ((b.x + b.width / 2) * r.width) / 800,
      r.top + ((b.y + b.height / 2) * r.height) / 600);
  };
  const shown = async () => JSON.parse(await call("vantor_debug_texts"));
  const page = captionTexts(site, "shell/title.json", "mcCaptionStorage");
  const note = captionTexts(site, "shell/title.json", "mcStorageInstructions");
  const retry = captionTexts(site, "shell/title.json", "mcCaptionPermitir");
  try {
    check(await p.evaluate(() => { try { localStorage.length; return false; } catch (e) { return true; } })
      .catch(() => true), "this browser does not block storage");
    for (const lang of ["Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"]) {
      await p.goto(base + "index.html?Language=" + lang, { waitUntil: "load" });
      await p.waitForFunction(() => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null,
        null, { timeout: 20000 });
      await until({ label: "BeginGame2" });
      if ((await root()).titlePage === "Language") {
        await press("btn" + lang);
        await until({ titlePage: "Intro" });
      }
      await until({ titlePage: "Intro" });
      await press("btnMainJugar");
      await until({ titlePage: "Instructions" });
      await press("btnMainContinuar");
      await until({ titlePage: "Storage" });
      let texts = await shown();
      check(texts.includes(page[lang]), `${lang}: the storage page does not say ${JSON.stringify(page[lang])}`);
      check(texts.includes(retry[lang]), `${lang}: no ${JSON.stringify(retry[lang])} button`);
      check(!texts.includes(note[lang]), `${lang}: the note shows before the player tried again`);
      check(!texts.some((t) => /settings panel/i.test(t)), `${lang}: a settings panel no browser shows`);
      // Trying again fails the same way: the note says where the browser keeps the setting.
      await press("mcBotonEnableStorage");
      await p.waitForTimeout(200);
      check((await root()).titlePage === "Storage", `${lang}: trying again left the storage page`);
      texts = await shown();
      check(texts.includes(note[lang]), `${lang}: no note after trying again`);
      if (lang === "English") {
        const artifacts = path.join(repo, "test-artifacts");
        fs.mkdirSync(artifacts, { recursive: true });
        await p.screenshot({ path: path.join(artifacts, "storage-blocked.png") });
      }
      await press("mcBotonDisableStorage");
      await until({ label: "BeginGame" });
    }
    check(errors.length === 0, errors.join("; "));
  } finally {
    await blocked.close();
    fs.rmSync(blockedProfile, { recursive: true, force: true });
  }
});

await test("the start screen speaks the browser's language and starts on Enter", async () => {
  await quietPage({ locale: "fr-FR" }, async (p) => {
    const screen = await openHeldBack(p, "");
    check(screen.label === "Cliquez pour commencer", "start text " + JSON.stringify(screen.label));
    check(screen.loading.startsWith("Chargement…"), "loading text " + JSON.stringify(screen.loading));
    await p.keyboard.press("Tab");
    await p.screenshot({ path: path.join(repo, "test-artifacts", "start-focus.png") });
    await p.keyboard.press("Enter");
    await musicPlays(p);
  });
});

await test("on a touch screen the start screen says tap, in the page's language", async () => {
  await quietPage({ hasTouch: true, isMobile: true, viewport: { width: 800, height: 500 } }, async (p) => {
    const screen = await openHeldBack(p, "?Language=Ruso");
    check(screen.label === "Коснитесь, чтобы начать", "start text " + JSON.stringify(screen.label));
    await p.screenshot({ path: path.join(repo, "test-artifacts", "start-touch.png") });
    await p.touchscreen.tap(400, 250);
    await musicPlays(p);
  });
});

// The page's measures in one place.
{
  const m = measures;
  const f = (v, d = 1) => (typeof v === "number" ? v.toFixed(d) : "?");
  if (m.firstLoad)
    console.log(`measure: bytes fetched before the title shows: ${m.firstLoad.raw} raw, ${m.firstLoad.served} as served`);
  if (m.idleBusy !== undefined) console.log(`measure: main thread busy on the still title: ${f(m.idleBusy * 100)}%`);
  console.log(`measure: navigation start to the first drawn frame: game ${f(m.gameFirstFrameMs)} ms,` +
    ` start screen (audio held back) ${f(m.startScreenMs)} ms`);
}

server.close();
fs.rmSync(profile, { recursive: true, force: true });

const passed = results.filter((r) => r.ok).length;
const failed = results.length - passed;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

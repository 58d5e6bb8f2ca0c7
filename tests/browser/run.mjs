// Browser tests: the built site in Debian's headless chromium, driven by playwright-core.
//   node tests/browser/run.mjs build/web
// Serves the site from this process on an ephemeral loopback port, runs every test in a fresh
// profile, keeps a screenshot in test-artifacts/, prints "N passed, M failed".
import { execSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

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
const page = context.pages()[0] || (await context.newPage());

const problems = [];
page.on("console", (m) => {
  if (m.type() === "error") problems.push("console error: " + m.text());
});
page.on("pageerror", (e) => problems.push("page error: " + e.message));
page.on("requestfailed", (r) => problems.push("request failed: " + r.url()));
page.on("response", (r) => {
  if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
});

// ---- Helpers ----

async function open(query = "") {
  await page.goto(base + "index.html" + query, { waitUntil: "load" });
  await page.waitForFunction(
    () => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null,
    null,
    { timeout: 20000 },
  );
}

// JSON-returning debug export of the module.
function debug(fn, ...args) {
  return page.evaluate(
    ([fn, args]) => {
      const h = window.vantorHost;
      const ptrs = [];
      const cargs = args.map((a) => {
        if (typeof a !== "string") return a;
        const n = h.M.lengthBytesUTF8(a) + 1;
        const p = h.M._malloc(n);
        h.M.stringToUTF8(a, p, n);
        ptrs.push(p);
        return p;
      });
      const r = h.M["_" + fn](...cargs);
      ptrs.forEach((p) => h.M._free(p));
      return typeof r === "number" && fn.endsWith("_write") ? r : r ? h.M.UTF8ToString(r) : null;
    },
    [fn, args],
  );
}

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
function client(x, y) {
  return page.evaluate(([x, y]) => {
    const r = document.getElementById("stage").getBoundingClientRect();
    return { x: r.left + (x * r.width) / 800, y: r.top + (y * r.height) / 600 };
  }, [x, y]);
}

function canvasHash() {
  return page.evaluate(() => {
    const c = document.getElementById("stage");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; i += 7) h = Math.imul(h ^ d[i], 16777619) >>> 0;
    return h;
  });
}

// Waits for the next drawn frames (the loop renders after input on the next display frame).
function frames(n = 3) {
  return page.evaluate(
    (n) => new Promise((ok) => {
      const step = () => (n-- <= 0 ? ok() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }),
    n,
  );
}

// The stage box of a named child of the root, from the running game.
function boundsOf(name) {
  return debug("vantor_debug_bounds", name).then((s) => (s ? JSON.parse(s) : null));
}

// Colours the demo art names (#rrggbb or 0xRRGGBB, as numbers).
function artColours() {
  const out = new Set();
  const dir = path.join(site, "art");
  if (!fs.existsSync(dir)) return out;
  for (const f of fs.readdirSync(dir)) {
    if (!f.endsWith(".json")) continue;
    const text = fs.readFileSync(path.join(dir, f), "utf8");
    for (const m of text.matchAll(/(?:#|0x)([0-9a-fA-F]{6})\b/g)) out.add(parseInt(m[1], 16));
  }
  return out;
}

function near(px, rgb, tol = 6) {
  return (
    Math.abs(px[0] - ((rgb >> 16) & 255)) <= tol &&
    Math.abs(px[1] - ((rgb >> 8) & 255)) <= tol &&
    Math.abs(px[2] - (rgb & 255)) <= tol
  );
}

const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];

// ---- Tests ----

const results = [];
async function test(name, fn) {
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
function check(cond, message) {
  if (!cond) throw new Error(message);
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
  const colours = artColours();
  check(colours.size > 0, "the art names no colours");
  const button = await boundsOf("btnPress");
  check(button && button.width > 0, "no btnPress on the stage");
  const [bx, by] = centre(button);
  const px = await pixel(bx, by);
  check([...colours].some((c) => near(px, c)), `button centre ${px} is no colour of the art`);
  const bg = await pixel(2, 2);
  const h = await canvasHash();
  check(h !== 0, "blank canvas");
  check(!(px[0] === bg[0] && px[1] === bg[1] && px[2] === bg[2]), "button looks like the background");
});

await test("a click on the button reaches the game and changes the drawing", async () => {
  const button = await boundsOf("btnPress");
  const lamp = await boundsOf("mcLight");
  const [bx, by] = centre(button);
  const p = await client(bx, by);
  await page.mouse.move(p.x, p.y);
  await frames();
  check((await page.evaluate(() => document.getElementById("stage").style.cursor)) === "pointer",
    "no hand cursor over the button");
  const lampBefore = lamp ? await pixel(...centre(lamp)) : null;
  const before = await canvasHash();
  await page.mouse.click(p.x, p.y);
  await frames();
  const root = JSON.parse(await debug("vantor_debug_root"));
  check(root.label === "Pressed", "root label after the click: " + JSON.stringify(root.label));
  check((await canvasHash()) !== before, "the drawing did not change");
  if (lamp) {
    const lampAfter = await pixel(...centre(lamp));
    check(lampAfter.join() !== lampBefore.join(), `the lamp still shows ${lampAfter}`);
  }
  check(await page.evaluate(() => window.vantorHost.audio.unlocked), "the press did not unlock audio");
  // A touch tap goes the same way back.
  await page.touchscreen.tap(p.x, p.y);
  await frames();
  const again = JSON.parse(await debug("vantor_debug_root"));
  check(again.label === "Start", "root label after a tap: " + JSON.stringify(again.label));
});

await test("a storage record written before a reload is read after it", async () => {
  const value = "record " + Date.now() + " ñЖ\n2";
  check((await debug("vantor_debug_storage_write", "browserTest", value)) === 0, "the write failed");
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null);
  check((await debug("vantor_debug_storage_read", "browserTest")) === value, "read back something else");
  check((await debug("vantor_debug_storage_read", "noSuchRecord")) === null, "a missing record reads as text");
});

await test("the page bridge answers the Language parameter and rejects bad ones", async () => {
  const ask = async (q) => JSON.parse(await debug("vantor_debug_page_call", "GetLanguage"));
  await open("?Language=Ruso");
  check((await ask()) === "Ruso", "Language=Ruso");
  // Not one of the nine names: the browser's language (the profile is de-DE) decides.
  for (const bad of ["Klingon", "ruso", "%3Cscript%3Ealert(1)%3C/script%3E", "English%00"]) {
    await open("?Language=" + bad);
    const got = await ask();
    check(got === "Aleman", `Language=${bad} gave ${JSON.stringify(got)}`);
  }
  check(JSON.parse(await debug("vantor_debug_page_call", "GetTimeEn")) === "0", "GetTimeEn before any save");
  check(JSON.parse(await debug("vantor_debug_page_call", "SaveTimeEn")) !== null, "SaveTimeEn gave no answer");
  const t = Number(JSON.parse(await debug("vantor_debug_page_call", "GetTimeEn")));
  check(Number.isFinite(t) && t >= 0 && t < 60000, "GetTimeEn after a save: " + t);
  check(JSON.parse(await debug("vantor_debug_page_call", "NoSuchFunction")) === null, "unknown function answered");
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

// ---- Measures ----

await test("measures", async () => {
  await open();
  await page.waitForTimeout(2000);
  const st = await page.evaluate(() => window.vantorStats);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8"));
  const pageFiles = ["index.html", "page.css", "host.js", "vantor.js"];
  let total = manifest.files.reduce((n, f) => n + f.size, 0);
  for (const f of pageFiles) total += fs.statSync(path.join(site, f)).size;
  const wasm = fs.statSync(path.join(site, "vantor.wasm")).size;
  const ms = (v) => v.toFixed(3) + " ms";
  console.log(`      wasm ${wasm} bytes; all files the page loads ${total} bytes` +
    ` (${manifest.files.length} game files + ${pageFiles.length} page files)`);
  console.log(`      navigation to first frame ${st.navigationToFirstFrameMs.toFixed(1)} ms`);
  console.log(`      tick mean ${ms(st.tickTotalMs / Math.max(1, st.ticks))}, worst ${ms(st.tickMaxMs)} (${st.ticks} ticks)`);
  console.log(`      render mean ${ms(st.renderTotalMs / Math.max(1, st.renders))}, worst ${ms(st.renderMaxMs)} (${st.renders} renders, ${st.drawBytes} bytes a frame)`);
  check(st.ticks > 20, "the game ticked only " + st.ticks + " times in 2 s");
  const artifacts = path.join(repo, "test-artifacts");
  fs.mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: path.join(artifacts, "browser.png") });
});

await context.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });

const passed = results.filter((r) => r.ok).length;
const failed = results.length - passed;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

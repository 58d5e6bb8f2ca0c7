// The shipped site offline: `node tests/browser/offline.mjs build/dist-tests` (part of `make test`;
// the site on the tests' module, whose checks the tests call).
// Serves the dist folder with a plain static server (files as they are, no compression, no cache
// rules: what the worker does, not the server), in headless Chromium:
// - the first visit: the game reaches the title and the service worker takes the version;
//   Chromium finds the game installable (manifest, icons, worker);
// - a warm start: the page and its files come from the worker (the server sees at most the
//   worker's own update check);
// - offline (the context offline and the server refusing every request): a reload reaches the
//   title and a new game;
// - a new version on the server during a game is installed and waits: the game goes on, on the
//   old version, and so does a reload; the next start (the game's tabs closed, the game opened
//   again) takes the new one, with the saved games of local storage kept and the old version's
//   cache gone.
// - a manifest whose addresses leave the site is logged and fetches nothing outside it.
// Prints the site's size, the bytes of a first visit and of a warm start.
import { execSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { check, gameHelpers } from "./game.mjs";

const dist = path.resolve(process.argv[2] || "build/dist-tests");
if (!fs.existsSync(path.join(dist, "index.html")) || !fs.existsSync(path.join(dist, "sw.js"))) {
  console.error(`offline tests: ${dist} is no shipped site (make dist)`);
  console.log("0 passed, 1 failed");
  process.exit(1);
}
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (e) {
  console.error("offline tests: playwright-core is missing (npm install)");
  console.log("0 passed, 1 failed");
  process.exit(1);
}

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".wasm": "application/wasm",
  ".ttf": "font/ttf", ".png": "image/png", ".ogg": "audio/ogg", ".wav": "audio/wav", ".dat": "application/octet-stream",
};

// The plain static server: the folder it serves can change (the update), it can refuse everything
// (offline), and it counts what it sends.
const server = { root: dist, down: false, bytes: 0, requests: [] };
const httpServer = http.createServer((req, res) => {
  if (server.down) {
    req.socket.destroy();
    return;
  }
  const at = decodeURIComponent(new URL(req.url, "http://x").pathname);
  if (at === "/probe.html") {
    res.writeHead(200, { "Content-Type": "text/html" }).end("<!doctype html><title>probe</title>");
    return;
  }
  if (!at.startsWith("/game/")) {
    res.writeHead(404).end();
    return;
  }
  let rel = at.slice("/game/".length);
  if (rel === "") rel = "index.html";
  const full = path.join(server.root, rel);
  if (rel.split("/").includes("..") || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
    res.writeHead(404).end();
    return;
  }
  const body = fs.readFileSync(full);
  server.bytes += body.length;
  server.requests.push(rel);
  res.writeHead(200, { "Content-Type": TYPES[path.extname(rel)] || "application/octet-stream", "Content-Length": body.length });
  res.end(body);
});
await new Promise((ok) => httpServer.listen(0, "127.0.0.1", ok));
// The site in a folder of the host, as many are published; the probe page beside it is outside the
// worker's scope, so it can watch the worker with no tab of the game open.
const origin = `http://127.0.0.1:${httpServer.address().port}/`;
const base = origin + "game/";

// The next version: the same files under another version (its page and worker say so), as a
// rebuild with any change would be.
const v1 = /<meta name="vantor-version" content="([0-9a-f]+)">/.exec(fs.readFileSync(path.join(dist, "index.html"), "utf8"))[1];
const v2 = "0123456789ab";
const next = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-dist-next-"));
fs.cpSync(dist, next, { recursive: true });
for (const f of ["index.html", "sw.js"]) {
  const p = path.join(next, f);
  fs.writeFileSync(p, fs.readFileSync(p, "utf8").replaceAll(v1, v2));
}

const executablePath = execSync("command -v chromium || command -v chromium-browser", { shell: "/bin/sh", encoding: "utf8" }).trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-offline-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  viewport: { width: 1000, height: 750 },
  args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});
let page = context.pages()[0] || (await context.newPage());
const problems = [];
function watch(p) {
  p.on("console", (m) => { if (m.type() === "error") problems.push("console error: " + m.text()); });
  p.on("pageerror", (e) => problems.push("page error: " + e.message));
}
watch(page);
let g = gameHelpers(page, base);

const version = () => page.evaluate(() => document.querySelector('meta[name="vantor-version"]').content);
const workerReady = () => g.until("the page in the worker's hands", () =>
  page.evaluate(() => !!navigator.serviceWorker.controller && window.vantorOffline && window.vantorOffline.registered), 60000);
const gameRecords = () => page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
  .filter((k) => k.startsWith("vantor.") && k !== "vantor.page.timeEn").map((k) => [k, localStorage.getItem(k)])));
// What the page fetched (from wherever it came): the start and the groups fetched later.
const pageBytes = () => page.evaluate(() => window.vantorStats.loadedBytes +
  Object.values(window.vantorStats.groups).reduce((n, gr) => n + (gr.bytes || 0), 0));

let passed = 0, failed = 0;
async function test(name, fn) {
  const before = problems.length;
  try {
    await fn();
    check(problems.length === before, problems.slice(before).join("; "));
    passed++;
    console.log("ok   " + name);
  } catch (e) {
    failed++;
    console.log("FAIL " + name + ": " + e.message);
  }
}
const kb = (n) => (n / 1024).toFixed(1) + " KB";
const measures = {};

await test("the first visit reaches the title and leaves the version in the worker's cache", async () => {
  await g.open("?Language=English");
  await workerReady();
  await g.until("the worker's cache", () => page.evaluate(async (v) => (await caches.keys()).includes("vantor-" + v), v1));
  measures.first = server.bytes;
  // The same files from a host that sends the brotli twins.
  measures.firstBrotli = server.requests.reduce((n, rel) => {
    const br = path.join(dist, rel + ".br");
    return n + fs.statSync(fs.existsSync(br) ? br : path.join(dist, rel)).size;
  }, 0);
  check(server.requests.includes("sw.js"), "the worker was never fetched");
});

await test("Chromium finds the game installable (its manifest, icons and worker)", async () => {
  const cdp = await context.newCDPSession(page);
  const { errors } = await cdp.send("Page.getAppManifest");
  check(errors.length === 0, "manifest: " + JSON.stringify(errors));
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0, "installability: " + JSON.stringify(installabilityErrors));
  await cdp.detach();
});

await test("a warm start comes from the worker: the server sees its update check at most", async () => {
  server.bytes = 0;
  server.requests = [];
  await g.roadToThePier("English");
  measures.warm = server.bytes;
  measures.warmFiles = await pageBytes();
  const other = server.requests.filter((r) => r !== "sw.js");
  check(other.length === 0, "fetched from the server: " + other.slice(0, 5).join(", "));
});

await test("offline, a reload reaches the title and a new game", async () => {
  server.down = true;
  await context.setOffline(true);
  server.requests = [];
  await g.roadToThePier("English");
  check((await g.state()).GameState === 101, "no game in play");
  check(await version() === v1, "the page is version " + await version());
  await page.screenshot({ path: path.join("test-artifacts", "offline-pier.png") });
  await context.setOffline(false);
  server.down = false;
});

let records = {};
await test("a new version waits during a game and is taken at the next start, saved games kept", async () => {
  await page.evaluate(() => { window.inTheSameGame = true; });
  records = await gameRecords();
  check(Object.keys(records).length > 0, "the game wrote no record to local storage");
  server.root = next;
  await page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
  await g.until("the new version installed and waiting", () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r.waiting && r.waiting.state === "installed");
  }), 60000);
  await g.frames(10);
  check(await page.evaluate(() => window.inTheSameGame === true), "the page was reloaded during the game");
  check(await version() === v1, "the game changed version under the player");
  check((await g.state()).GameState === 101, "the game left play");

  // A reload is the same start of the game: the old version goes on.
  await g.open("?Language=English");
  await g.waitForRoot({ label: "BeginGame2" }, 30000);
  check(await version() === v1, "a reload took the new version");
  check(await page.evaluate(() => window.vantorOffline.waits), "the page does not know a version waits");

  // The next start: every tab of the game closed (the new version takes over then), the game
  // opened again.
  await page.close();
  page = await context.newPage();
  await page.goto(origin + "probe.html");
  await g.until("the new version to take over once the game's tabs closed", () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration("/game/");
    return r && !r.waiting && !r.installing && r.active && r.active.state === "activated";
  }), 30000);
  watch(page);
  g = gameHelpers(page, base);
  await g.open("?Language=English");
  check(await version() === v2, "the next start is version " + await version());
  await workerReady();
  await g.waitForRoot({ label: "BeginGame2" }, 30000);
  const kept = await gameRecords();
  for (const [k, v] of Object.entries(records)) check(kept[k] === v, `record ${k} changed or went in the update`);
  const names = await page.evaluate(() => caches.keys());
  check(names.join() === "vantor-" + v2, "caches after the update: " + names.join(", "));
});

// A tampered manifest: an entry's address out of the site, another's on another host. The page
// logs each, fetches nothing outside its site, and says the game could not start (the files'
// own paths are not in the shipped site), with no uncaught error.
await test("a manifest that sends the loader out of the site is refused with a line and no fetch", async () => {
  const browser = await chromium.launch({ executablePath, headless: true, args: ["--disable-gpu"] });
  const ctx = await browser.newContext({ serviceWorkers: "block" });
  const p = await ctx.newPage();
  const lines = [], outside = [], errors = [];
  p.on("console", (m) => lines.push(m.text()));
  p.on("pageerror", (e) => errors.push(e.message));
  p.on("request", (r) => { if (!r.url().startsWith(base) && !r.url().startsWith("data:")) outside.push(r.url()); });
  await p.route(/\/v\/files\.[0-9a-f]+\.json$/, async (route) => {
    const res = await route.fetch();
    const manifest = await res.json();
    const wasm = manifest.files.find((f) => f.kind === "wasm");
    const font = manifest.files.find((f) => f.kind === "font");
    wasm.url = "../../outside/" + wasm.url;
    font.url = "https://elsewhere.example/" + font.url;
    await route.fulfill({ response: res, body: JSON.stringify(manifest) });
  });
  await p.goto(base + "index.html?Language=English");
  await p.waitForFunction(() => document.getElementById("loading").classList.contains("failed"), null, { timeout: 20000 });
  const said = lines.filter((l) => /names an unusable address/.test(l));
  await browser.close();
  check(said.length === 2, "lines: " + said.join(" | "));
  check(outside.length === 0, "fetched outside the site: " + outside.join(", "));
  check(errors.length === 0, "uncaught: " + errors.join("; "));
});

const siteBytes = (dir) => fs.readdirSync(dir, { withFileTypes: true }).reduce((n, e) =>
  n + (e.isDirectory() ? siteBytes(path.join(dir, e.name)) : fs.statSync(path.join(dir, e.name)).size), 0);
const plainBytes = (dir) => fs.readdirSync(dir, { withFileTypes: true }).reduce((n, e) =>
  n + (e.isDirectory() ? plainBytes(path.join(dir, e.name)) : /\.(br|gz)$/.test(e.name) ? 0 : fs.statSync(path.join(dir, e.name)).size), 0);
console.log(`site: ${kb(siteBytes(dist))} on disk with the compressed twins, ${kb(plainBytes(dist))} of files`);
if (measures.first !== undefined)
  console.log(`first visit: ${kb(measures.first)} from the server as files (the page's start and the worker's whole ` +
    `version), ${kb(measures.firstBrotli)} as brotli where the site has a twin`);
if (measures.warm !== undefined)
  console.log(`warm start: ${kb(measures.warm)} from the server, ${kb(measures.warmFiles)} fetched by the page up to the pier, from the worker`);
if (problems.length) console.log("problems: " + problems.join("; "));

await context.close();
httpServer.close();
fs.rmSync(next, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

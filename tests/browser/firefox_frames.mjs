// What drawing the pier's frames costs: the page's own render times (building the frame's buffer
// and replaying it on the canvas) while the hero stands and while he walks, in Firefox ESR
// (headless, over WebDriver BiDi by puppeteer-core) or in Chromium (playwright-core).
//   node tests/browser/firefox_frames.mjs build/web [--port N] [--dpr 2] [--engine chromium]
// A measure, not a test: it prints the mean and worst drawing of a frame, and the frames drawn
// and left unchanged. The road to the pier is the browser tests' own (game.mjs).
import { execSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { gameHelpers } from "./game.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");
const args = process.argv.slice(2);
const opt = (name, dflt) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : dflt;
};
const port = Number(opt("--port", 0));
const dpr = Number(opt("--dpr", 1));
const engine = opt("--engine", "firefox");
// With --census, what each drawn frame was (whole, in place, on the scratch canvas, layers
// drawn); reading it costs the frames a little, so the times are then not the page's.
const census = args.includes("--census");
let site = path.resolve(args.find((a, i) => !a.startsWith("--") && !args[i - 1]?.startsWith("--")) || path.join(repo, "build", "web"));
if (fs.existsSync(path.join(site, "site", "index.html"))) site = path.join(site, "site");
const artifacts = path.join(repo, "test-artifacts");
fs.mkdirSync(artifacts, { recursive: true });

const server = spawn("python3", [path.join(repo, "tools", "serve.py"), site, "--port", String(port)], {
  env: { ...process.env, VANTOR_SERVE_QUIET: "1" },
  stdio: ["ignore", "pipe", "inherit"],
});
process.on("exit", () => server.kill());
const base = await new Promise((ok, fail) => {
  let out = "";
  server.stdout.on("data", (d) => {
    out += d;
    const m = /Play at\s+(http:\/\/\S+)/.exec(out);
    if (m) ok(m[1]);
  });
  server.on("exit", (code) => fail(new Error("serve.py ended: " + code)));
});

const viewport = { width: 1000, height: 750 };
const profile = fs.mkdtempSync(path.join(os.tmpdir(), `vantor-frames-${engine}-`));
let page, close, version;
if (engine === "chromium") {
  const { chromium } = await import("playwright-core");
  const executablePath = execSync("command -v chromium || command -v chromium-browser", { shell: "/bin/sh", encoding: "utf8" }).trim();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport, deviceScaleFactor: dpr,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
  page = context.pages()[0] || (await context.newPage());
  version = "chromium " + context.browser()?.version();
  close = () => context.close();
} else {
  let puppeteer;
  try {
    puppeteer = (await import("puppeteer-core")).default;
  } catch (e) {
    console.error("frames: puppeteer-core is missing (npm install --no-save puppeteer-core)");
    process.exit(1);
  }
  const browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", headless: true, userDataDir: profile,
    executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
    extraPrefsFirefox: {
      "media.autoplay.default": 0, "media.autoplay.blocking_policy": 0, "media.autoplay.block-webaudio": false,
      "browser.shell.checkDefaultBrowser": false,
      // A high-density screen: the page sees the ratio and sizes its canvas by it.
      ...(dpr !== 1 ? { "layout.css.devPixelsPerPx": String(dpr) } : {}),
    },
  });
  page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(viewport);
  version = await browser.version();
  close = () => browser.close();
}

try {
  if (process.env.DEBUG_FRAMES) page.on("console", (m) => console.log("console:", m.text()));
  const g = gameHelpers(page, base);
  try {
    await g.roadToThePier("Spanish");
  } catch (e) {
    await page.screenshot({ path: path.join(artifacts, `frames-${engine}-waiting.png`) }).catch(() => {});
    console.log("state:", JSON.stringify(await page.evaluate(() => ({ running: window.vantorHost && window.vantorHost.running, start: document.getElementById("start").hidden, audio: window.vantorHost && window.vantorHost.audio.ctx && window.vantorHost.audio.ctx.state }))));
    throw e;
  }
  await g.sleep(1500);
  // The share of a frame's drawing that is the game's (building and comparing the draw list,
  // encoding the buffer): the rest is the canvas's.
  await page.evaluate((census) => {
    const host = window.vantorHost;
    const call = host.call.bind(host);
    window.vantorStats.bufferMs = 0;
    window.frameCensus = {};
    host.call = (fn, ...a) => {
      if (fn !== "vantor_draw_changed") return call(fn, ...a);
      const t0 = performance.now();
      const r = call(fn, ...a);
      window.vantorStats.bufferMs += performance.now() - t0;
      if (census && r) {
        const d = JSON.parse(host.M.UTF8ToString(host.M._vantor_debug_damage()));
        const kind = (d.full ? "whole" : d.inPlace ? "in place" : "scratch") + (d.layers.some((l) => l.draw) ? " + layer drawn" : "");
        window.frameCensus[kind] = (window.frameCensus[kind] || 0) + 1;
      }
      return r;
    };
  }, census);
  const ratio = await page.evaluate(() => [window.devicePixelRatio, window.vantorHost.canvas.width]);

  const measure = async (ms, during) => {
    await page.evaluate(() => Object.assign(window.vantorStats, { renders: 0, renderTotalMs: 0, renderMaxMs: 0, unchangedFrames: 0, bufferMs: 0 }) && (window.frameCensus = {}));
    const t0 = Date.now();
    while (Date.now() - t0 < ms) await (during ? during() : g.sleep(100));
    return page.evaluate(() => ({ ...window.vantorStats, census: window.frameCensus }));
  };
  const standing = await measure(4000);
  let side = 0;
  const walking = await measure(6000, async () => {
    const s = await g.state();
    const hero = s.characters && s.characters.mcVantor;
    if (!hero || !/Walk/i.test(hero.label || "")) {
      side = 1 - side;
      await g.clickStage(side ? 520 : 160, side ? 470 : 450);
    }
    await g.sleep(150);
  });
  await page.screenshot({ path: path.join(artifacts, `frames-${engine}-dpr${dpr}.png`) });
  const line = (what, st) => `${what}: drawing mean ${(st.renderTotalMs / Math.max(1, st.renders)).toFixed(2)} ms, ` +
    `worst ${st.renderMaxMs.toFixed(1)} ms (${st.renders} frames drawn, ${st.unchangedFrames} unchanged; ` +
    `the buffer ${(st.bufferMs / Math.max(1, st.renders + st.unchangedFrames)).toFixed(2)} ms of a frame)` +
    (census ? " " + JSON.stringify(st.census) : "");
  console.log(`${version} at device pixel ratio ${ratio[0]} (canvas ${ratio[1]} px wide)`);
  console.log(line("pier standing", standing));
  console.log(line("pier walking ", walking));
} finally {
  await close();
  fs.rmSync(profile, { recursive: true, force: true });
  server.kill();
}

// What drawing the pier's frames costs in Firefox (ESR, headless, driven over WebDriver BiDi
// by puppeteer-core): the page's own render times while the hero stands and while he walks.
//   npm install --no-save puppeteer-core
//   node tests/browser/firefox_frames.mjs build/web [--port N] [--dpr 2]
// A measure, not a test: it prints the mean and worst drawing of a frame. Headless Firefox on
// our test machine gets as far as the title's instructions page: there the Continue button's
// click never reaches the game (not understood yet), and the script stops waiting for the game
// frame with a screenshot in test-artifacts/firefox-waiting.png.
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { clientOn, gameHelpers } from "./game.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");
const args = process.argv.slice(2);
const opt = (name, dflt) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : dflt;
};
const port = Number(opt("--port", 0));
const dpr = Number(opt("--dpr", 1));
let site = path.resolve(args.find((a, i) => !a.startsWith("--") && !args[i - 1]?.startsWith("--")) || path.join(repo, "build", "web"));
if (fs.existsSync(path.join(site, "site", "index.html"))) site = path.join(site, "site");

let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch (e) {
  console.error("firefox frames: puppeteer-core is missing (npm install --no-save puppeteer-core)");
  process.exit(1);
}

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

const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
  headless: true,
  protocol: "webDriverBiDi",
  extraPrefsFirefox: { "media.autoplay.default": 0, "media.autoplay.blocking_policy": 0, "media.autoplay.block-webaudio": false },
});
try {
  const page = await browser.newPage();
  if (process.env.DEBUG_FF) page.on("console", (m) => console.log("console:", m.text()));
  await page.setViewport({ width: 1000, height: 750, deviceScaleFactor: dpr });
  const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
  const js = (fn, ...a) => page.evaluate(fn, ...a);
  // The module's calls and stage points through the steps of every suite (game.mjs); null while
  // the page has no host yet.
  const game = gameHelpers(page, base);
  const dbg = async (fn, arg) => {
    if (!(await js(() => !!(window.vantorHost && window.vantorHost.M)))) return null;
    return game.json(fn, ...(arg === undefined ? [] : [arg]));
  };
  const until = async (what, fn, ms = 40000) => {
    const t0 = Date.now();
    while (Date.now() - t0 < ms) {
      if (await fn().catch(() => false)) return;
      await sleep(50);
    }
    await page.screenshot({ path: path.join(repo, "test-artifacts", "firefox-waiting.png") }).catch(() => {});
    throw new Error("waited in vain for " + what);
  };
  // Straight to the game's input (stage coordinates), as a pointer's move, press and release.
  const clickStage = async (x, y) => {
    for (const kinds of [[0, 1], [2]]) {
      await js(([x, y, kinds]) => {
        const h = window.vantorHost;
        h.input(() => kinds.forEach((k) => h.call("vantor_mouse", k, x, y)));
      }, [x, y, kinds]);
      await sleep(120);
    }
  };
  // The title's buttons with the real pointer, moved there first.
  const clickChild = async (name) => {
    const b = await dbg("vantor_debug_bounds", name);
    const p = await clientOn(page, b.x + b.width / 2, b.y + b.height / 2);
    await page.mouse.move(p.x, p.y);
    await sleep(150);
    await page.mouse.down();
    await sleep(100);
    await page.mouse.up();
  };

  // A headless window never has the focus: its blur would pause the game behind its menu.
  await page.evaluateOnNewDocument(() => {
    window.addEventListener("blur", (e) => e.stopImmediatePropagation(), true);
  });
  await page.goto(base + "index.html?Language=Spanish");
  // Where the page still waits for a first act before its audio, a click starts it.
  await until("the page", async () => js(() => !!(window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null)));
  await sleep(300);
  if (await js(() => !document.getElementById("start").hidden)) await page.keyboard.press("Enter");
  await until("the title", async () => {
    const r = await dbg("vantor_debug_root");
    return r && r.label === "BeginGame2" && r.titlePage === "Intro";
  });
  // Firefox run this way opens the options menu over the title on its own; Escape closes it.
  await sleep(1000);
  const menuShows = async () => JSON.stringify(await dbg("vantor_debug_texts")).includes("Guardar y salir");
  const closeMenu = async () => {
    for (let i = 0; i < 5 && (await menuShows()); i++) {
      await js(() => {
        const h = window.vantorHost;
        for (const down of [1, 0]) h.input(() => h.withString("", (p) => h.call("vantor_key", down, 27, p)));
      });
      await sleep(500);
    }
  };
  await closeMenu();
  const clickUntil = async (name, what, done) => {
    await until(what, async () => {
      if (await done()) return true;
      await closeMenu();
      await clickChild(name);
      await sleep(400);
      return done();
    });
  };
  await clickUntil("btnMainJugar", "the instructions", async () => (await dbg("vantor_debug_root")).titlePage === "Instructions");
  await clickUntil("btnMainContinuar", "the game frame", async () => { const r = await dbg("vantor_debug_root"); return r.label !== "BeginGame2" || r.titlePage !== "Instructions"; });
  await until("the player's control", async () => {
    const s = await dbg("vantor_debug_state");
    return s.GameState === 101 && s.mainFlow === "" && s.pendingFlow === "";
  }, 90000);
  await sleep(1000);

  const measure = async (ms, during) => {
    await js(() => Object.assign(window.vantorStats, { renders: 0, renderTotalMs: 0, renderMaxMs: 0, unchangedFrames: 0 }));
    const t0 = Date.now();
    while (Date.now() - t0 < ms) await (during ? during() : sleep(100));
    return js(() => ({ ...window.vantorStats }));
  };
  const standing = await measure(4000);
  let side = 0;
  const walking = await measure(5000, async () => {
    const s = await dbg("vantor_debug_state");
    const hero = s.characters && s.characters.mcVantor;
    if (!hero || !/Walk/i.test(hero.label || "")) {
      side = 1 - side;
      await clickStage(side ? 520 : 160, side ? 470 : 450);
    }
    await sleep(150);
  });
  const line = (what, st) => `${what}: drawing mean ${(st.renderTotalMs / Math.max(1, st.renders)).toFixed(2)} ms, ` +
    `worst ${st.renderMaxMs.toFixed(1)} ms (${st.renders} frames drawn, ${st.unchangedFrames} unchanged)`;
  console.log(`firefox ${await browser.version()} at device pixel ratio ${dpr}`);
  console.log(line("pier standing", standing));
  console.log(line("pier walking ", walking));
} finally {
  await browser.close();
  server.kill();
}

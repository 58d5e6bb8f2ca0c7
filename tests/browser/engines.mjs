// Browser tests run in each engine: Debian's chromium (playwright-core) and firefox-esr
// (puppeteer-core over WebDriver BiDi), one table of cases, each naming the engines it runs in.
//   [BROWSER_TESTS=regex] node tests/browser/engines.mjs build/web [chromium|firefox]
// Firefox's part is skipped, with a line saying so, only where firefox-esr is not installed and
// this is not CI (scripts/setup installs it as root); in CI a missing Firefox fails.
// Prints "N passed, M failed, K skipped" and keeps screenshots in test-artifacts/.
import { execSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { check, centre, gameHelpers, itemPoint } from "./game.mjs";
import { everyPageInEveryLanguage } from "./pages.mjs";
import { REDRAW_TOLERANCE, countCanvasCalls, redrawDiff, stillFrames } from "./redraw.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");
const artifacts = path.join(repo, "test-artifacts");
fs.mkdirSync(artifacts, { recursive: true });

let site = path.resolve(process.argv[2] || path.join(repo, "build", "web"));
if (fs.existsSync(path.join(site, "site", "index.html"))) site = path.join(site, "site");
const only = process.argv[3] || "";
// BROWSER_TESTS=regex runs only the cases whose names match, as in run.mjs.
const named = process.env.BROWSER_TESTS ? new RegExp(process.env.BROWSER_TESTS) : null;
if (!fs.existsSync(path.join(site, "index.html"))) {
  console.error(`browser tests: ${site} has no index.html (build the web preset first)`);
  console.log("0 passed, 1 failed");
  process.exit(1);
}

// ---- A static server for the site ----

const MIME = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm", ".ttf": "font/ttf", ".png": "image/png", ".ogg": "audio/ogg",
  ".wav": "audio/wav", ".mp3": "audio/mpeg",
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

// ---- The engines ----

const which = (cmd) => {
  try {
    return execSync(`command -v ${cmd}`, { shell: "/bin/sh", encoding: "utf8" }).trim();
  } catch {
    return "";
  }
};

// A fresh profile each launch. Options: viewport, touch (a coarse pointer), locale.
const engines = {
  chromium: {
    executable: which("chromium") || which("chromium-browser"),
    async launch({ viewport = { width: 1000, height: 700 }, touch = false, locale = "en-GB" } = {}) {
      const { chromium } = await import("playwright-core");
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-chromium-"));
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: this.executable, headless: true, viewport, locale, hasTouch: touch,
        args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
          "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
      });
      const page = context.pages()[0] || (await context.newPage());
      return {
        page,
        setViewport: (w, h) => page.setViewportSize({ width: w, height: h }),
        close: async () => {
          await context.close();
          fs.rmSync(profile, { recursive: true, force: true });
        },
      };
    },
  },
  firefox: {
    executable: which("firefox-esr") || which("firefox"),
    async launch({ viewport = { width: 1000, height: 700 }, touch = false, locale = "en-GB" } = {}) {
      const puppeteer = (await import("puppeteer-core")).default;
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-firefox-"));
      const prefs = {
        "media.autoplay.default": 0, // audio may start without a click, as Chromium's flag
        "media.autoplay.blocking_policy": 0,
        "media.autoplay.block-webaudio": false,
        "intl.accept_languages": locale,
        "browser.shell.checkDefaultBrowser": false,
      };
      // A touch screen: a coarse primary pointer and touch events.
      if (touch) Object.assign(prefs, { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1, "dom.w3c_touch_events.enabled": 1 });
      const browser = await puppeteer.launch({
        browser: "firefox", protocol: "webDriverBiDi", executablePath: this.executable, headless: true,
        userDataDir: profile, extraPrefsFirefox: prefs,
      });
      const page = (await browser.pages())[0] || (await browser.newPage());
      await page.setViewport(viewport);
      return {
        page,
        setViewport: (w, h) => page.setViewport({ width: w, height: h }),
        close: async () => {
          await browser.close();
          fs.rmSync(profile, { recursive: true, force: true });
        },
      };
    },
  },
};

// ---- Running ----

const results = [];

// Console errors and page errors fail the case that saw them.
function watch(page) {
  const problems = [];
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page error: " + (e && e.message ? e.message : e)));
  return problems;
}

async function runCase(engine, c) {
  const name = `${engine} | ${c.name}`;
  const t0 = Date.now();
  let browser = null;
  try {
    browser = await engines[engine].launch(c.launch || {});
    const problems = watch(browser.page);
    const g = gameHelpers(browser.page, base);
    const shot = (what) => browser.page.screenshot({ path: path.join(artifacts, `${engine}-${what}.png`) });
    await c.run({ ...g, browser, engine, shot, problems });
    const extra = problems.filter((p) => !(c.expectErrors || []).some((re) => re.test(p)));
    check(extra.length === 0, extra.join("; "));
    results.push({ name, ok: true });
    console.log(`ok    ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL  ${name}: ${e && e.message ? e.message : e}`);
  } finally {
    if (browser) await browser.close().catch(() => {});
  }
}

// ---- The cases ----

const firefoxOnly = ["firefox"]; // Chromium plays the same road in run.mjs
const both = ["chromium", "firefox"];

const cases = [
  {
    name: "the title's options, Play and the instructions' Continue lead to the pier, in English",
    engines: firefoxOnly,
    async run(g) {
      await g.roadToThePier("English", {
        async beforePlay() {
          // The options form before play: its check boxes show, and Continue closes it.
          await g.clickStage(762, 38);
          await g.until("the options form", async () => (await g.boundsOf("mcEfectoSonido"))?.shown, 5000);
          await g.frames(3);
          await g.shot("title-options");
          const cont = await g.boundsOf("mcContinue");
          check(cont && cont.width > 0, "the options form has no Continue");
          await g.clickStage(...centre(cont));
          await g.until("the options form to close", async () => !(await g.boundsOf("mcEfectoSonido"))?.shown, 5000);
        },
      });
      await g.shot("pier-entry");
      const st = await g.state();
      check(st.scene === "MUELLE" || /MUELLE/.test(st.scene), "not on the pier: " + st.scene);
    },
  },
  {
    name: "the pier's puzzle with the pointer, from the bucket to the caption card, in Spanish",
    engines: firefoxOnly,
    async run(g) {
      await g.roadToThePier("Spanish");
      await g.playThePier(g.shot);
    },
  },
  {
    name: "the prologue's options after the pier, the third answered with the pointer, lead to the recording",
    engines: firefoxOnly,
    async run(g) {
      await g.roadToThePier("Spanish");
      await g.playThePier();
      const st = await g.until("the options window", async () => {
        const s = await g.state();
        return s.dialog && s.dialog.answers.length === 3 && s;
      }, 120000);
      check(st.scene === "CUARTO_INICIO" && st.skipIntro, "the options: " + JSON.stringify([st.scene, st.skipIntro]));
      await g.frames(3);
      await g.shot("prologue-options");
      const row = await g.boundsOf("mcOption3Button");
      check(row && row.width > 0, "no third answer");
      await g.clickStage(...centre(row));
      await g.until("the recording", async () => (await g.state()).scene === "CUARTO_OVAL", 90000);
      await g.until("a line of the recording", async () => ((await g.state()).balloons || []).length > 0, 30000);
      await g.frames(3);
      await g.shot("opening-office");
    },
  },
  {
    name: "a sound looped for years plays, and a page call that throws is logged while the frames go on",
    engines: both,
    // The two refusals this case provokes on purpose.
    expectErrors: [/page call js_sound_play failed .*RangeError: refused for the test/, /page call js_sound_take_finished failed/],
    async run(g) {
      await g.open("?demo");
      const page = g.page;
      // The title music asks for millions of loops: WebAudio must be asked only times it takes.
      const name = await page.evaluate(() => Array.from(window.vantorHost.audio.buffers.keys())[0] || "");
      check(name, "the demo has no sound");
      // Unlocked as by a press (headless Firefox has no audio device, so its context may stay
      // suspended; it still refuses the times Firefox refuses).
      await page.evaluate(() => window.vantorHost.audio.unlock());
      check(await page.evaluate(() => window.vantorHost.audio.canPlay()), "audio stays locked after a press");
      const played = await g.debugNumber("vantor_debug_sound_play", name, 0, 10000000);
      check(played >= 0, "the long loop did not start");
      const ch = await page.evaluate(() => {
        const a = window.vantorHost.audio;
        const last = Array.from(a.channels.values()).pop();
        return last ? { count: last.count, armed: !!last.stopArmed, waiting: a.pendingStops.has(last) } : null;
      });
      check(ch && ch.count === 10000000 && !ch.armed && ch.waiting, "the loop's end: " + JSON.stringify(ch));
      // Come near (as if years had passed), the end is set at the next look.
      const near = await page.evaluate(() => {
        const a = window.vantorHost.audio;
        const last = Array.from(a.channels.values()).pop();
        last.end = a.ctx.currentTime + 10;
        a.nextArmCheck = 0;
        a.takeFinished();
        return { armed: !!last.stopArmed, waiting: a.pendingStops.has(last) };
      });
      check(near.armed && !near.waiting, "a near end was not set: " + JSON.stringify(near));
      await g.debug("vantor_debug_sound_stop", played);

      // A call the browser refuses, as Firefox refused that stop time: caught where the game
      // calls the page, logged, and the game goes on.
      const before = await page.evaluate(() => {
        const a = window.vantorHost.audio;
        a.realPlay = a.play;
        a.play = () => { throw new RangeError("refused for the test"); };
        a.realTake = a.takeFinished;
        a.takeFinished = () => { throw new TypeError("refused every tick"); };
        return window.vantorStats.ticks;
      });
      const refused = await g.debugNumber("vantor_debug_sound_play", name, 0, 1);
      check(refused < 0, "a refused sound counts as playing: " + refused);
      const r0 = await g.root();
      await g.sleep(600);
      const after = await page.evaluate(() => ({
        ticks: window.vantorStats.ticks,
        failures: { ...(window.vantorHost.M.vantorPageCallFailures || {}) },
      }));
      check(after.ticks > before + 5, `the game stopped ticking (${before} -> ${after.ticks})`);
      check(after.failures.js_sound_play === 1, "the refused play was not counted: " + JSON.stringify(after.failures));
      check(after.failures.js_sound_take_finished >= 5, "the refusals every tick were not counted");
      // Every tick ran to its end: the demo still answers a click.
      const button = await g.boundsOf("btnPress");
      await g.clickStage(...centre(button));
      const r1 = await g.root();
      check(r1.label !== r0.label, "the click did not reach the game: " + JSON.stringify([r0.label, r1.label]));
      await page.evaluate(() => {
        const a = window.vantorHost.audio;
        a.play = a.realPlay;
        a.takeFinished = a.realTake;
      });
    },
  },
  {
    name: "bold text draws as wide as the game measured it",
    engines: both,
    async run(g) {
      await g.open("?demo");
      // One line at 64 px, drawn by the page's replayer from a hand-made buffer, in regular and
      // bold; the game lays both out with the same advances.
      const m = await g.page.evaluate(() => {
        const text = "Vantor lands the saucer, ¡olé! Бодро";
        const size = 64;
        const enc = new TextEncoder();
        const buffer = (bold) => {
          const t = enc.encode(text);
          const bytes = [];
          const dv = new DataView(new ArrayBuffer(4));
          const u8 = (v) => bytes.push(v);
          const u32 = (v) => { dv.setUint32(0, v, true); bytes.push(...new Uint8Array(dv.buffer)); };
          const f32 = (v) => { dv.setFloat32(0, v, true); bytes.push(...new Uint8Array(dv.buffer)); };
          u8(1); u32(1); f32(1400); f32(120); u32(0xffffff);
          u8(7); [1, 0, 0, 1, 0, 0].forEach(f32); f32(10); f32(80); f32(size); u8(bold ? 1 : 0);
          u32(0x000000); f32(1); u32(t.length); t.forEach(u8);
          u8(12);
          return new Uint8Array(bytes);
        };
        const ink = (bold) => {
          const c = document.createElement("canvas");
          c.width = 1400;
          c.height = 120;
          const r = new window.VantorHost.Renderer(c);
          const b = buffer(bold);
          r.replay(b, 0, b.length);
          const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
          let left = c.width, right = -1;
          for (let y = 0; y < c.height; y++)
            for (let x = 0; x < c.width; x++)
              if (d[(y * c.width + x) * 4] < 128) {
                if (x < left) left = x;
                if (x > right) right = x;
              }
          return { left, right, width: right - left + 1 };
        };
        const ctx = document.createElement("canvas").getContext("2d");
        ctx.font = size + "px GameFont";
        ctx.fontKerning = "none";
        return { regular: ink(false), bold: ink(true), measured: ctx.measureText(text).width, size };
      });
      const grow = m.bold.width - m.regular.width;
      // The thickened outline adds its width once; a faked bold adds a share of every advance.
      check(grow >= 0 && grow <= m.size * 0.035 + 2,
        `bold ink ${m.bold.width} px against regular ${m.regular.width} px (measured advance ${m.measured.toFixed(1)})`);
      check(Math.abs(m.bold.left - m.regular.left) <= m.size * 0.02 + 1, "bold starts elsewhere");
      console.log(`      ${g.engine}: regular ink ${m.regular.width} px, bold ${m.bold.width} px, measured advance ${m.measured.toFixed(1)} px`);
      await g.open("?Language=Spanish");
      await g.waitForRoot({ label: "BeginGame2" });
      await g.frames(3);
      await g.shot("title-bold");
    },
  },
  {
    name: "Tab and the arrows move a ring through the title's buttons, Enter and Space press them",
    engines: both,
    async run(g) {
      const page = g.page;
      const focus = () => g.json("vantor_debug_key_focus");
      const key = async (k, shift = false) => {
        if (shift) await page.keyboard.down("Shift");
        await page.keyboard.press(k);
        if (shift) await page.keyboard.up("Shift");
        await g.frames(2);
        return focus();
      };
      await g.open("?Language=Spanish");
      await page.evaluate(() => localStorage.setItem("vantor.page.timeEn", String(Date.now())));
      await g.waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
      check((await focus()) === null, "a focus before any key");
      // Forward through every button of the title, wrapping back to the first.
      const first = await key("Tab");
      check(first && first.name, "Tab focused nothing");
      const seen = [first.name];
      for (let i = 0; i < 12; i++) {
        const f = await key("Tab");
        if (f.name === first.name) break;
        seen.push(f.name);
      }
      check(seen.includes("btnMainJugar") && seen.includes("mcSetupGame"),
        "the title's Play and options buttons are not reached: " + seen.join());
      check((await key("ArrowLeft")).name === seen[seen.length - 1], "ArrowLeft does not go back");
      check((await key("Tab", true)).name === seen[seen.length - 2] || seen.length < 2, "Shift+Tab does not go back");
      // The ring is drawn round the focused button.
      while ((await focus()).name !== "mcSetupGame") await key("ArrowRight");
      const f = await focus();
      await g.shot("title-focus-options");
      const ring = await page.evaluate(([x, y]) => {
        const c = document.getElementById("stage");
        const s = c.width / 800;
        return Array.from(c.getContext("2d").getImageData(Math.floor(x * s), Math.floor(y * s), 1, 1).data);
      }, [f.x - 5.5, f.y + f.height / 2]);
      check(ring[0] > 200 && ring[1] > 170 && ring[2] < 120, "no yellow ring beside the focused button: " + ring);
      // Enter opens the options form; the keys then stay inside it.
      await key("Enter");
      await g.until("the options form", async () => (await g.boundsOf("mcEfectoSonido"))?.shown, 5000);
      const inMenu = [];
      for (let i = 0; i < 10; i++) inMenu.push((await key("Tab")).name);
      check(!inMenu.includes("btnMainJugar") && inMenu.includes("mcContinue"),
        "the focus leaves the options form: " + inMenu.join());
      while ((await focus()).name !== "mcEfectoSonido") await key("Tab");
      await g.shot("options-focus");
      const settings = () => page.evaluate(() =>
        Object.keys(localStorage).filter((k) => /settings/.test(k)).map((k) => localStorage.getItem(k)).join());
      const sound0 = await settings();
      await key("Space");
      const sound1 = await settings();
      check(sound0 !== sound1, "Space on the sound box changed no setting");
      while ((await focus()).name !== "mcContinue") await key("Tab");
      await key("Enter");
      await g.until("the options form to close", async () => !(await g.boundsOf("mcEfectoSonido"))?.shown, 5000);
      // Play by the keyboard.
      while (!(await focus()) || (await focus()).name !== "btnMainJugar") await key("Tab");
      await key("Enter");
      await g.waitForRoot({ titlePage: "Instructions" });
    },
  },
  {
    name: "frames drawn in part from still layers show what whole frames show: title, pier, caption, carried copy, pause menu",
    engines: both,
    async run(g) {
      const page = g.page;
      const seen = [];
      // This frame drawn as the page draws it against the same frame drawn whole.
      const same = async (what) => {
        const r = await redrawDiff(page);
        seen.push(`${what} ${r.partial ? "in part" : "whole"}, ${r.layers} layers, ${r.differ} off by ${r.worst}`);
        if (r.shots)
          for (const [k, v] of Object.entries(r.shots))
            fs.writeFileSync(path.join(artifacts, `${g.engine}-redraw-${what.replace(/\W+/g, "-")}-${k}.png`), Buffer.from(v.split(",")[1], "base64"));
        check(r.over === 0, `${what}: ${r.over} channel values differ from a whole frame by more than ${REDRAW_TOLERANCE} ` +
          `(worst by ${r.worst}, stage box ${r.where})`);
      };
      // Long enough for what stands still to be drawn on layers.
      const settle = () => g.sleep(900);
      const pointAt = async (x, y) => {
        const p = await g.client(x, y);
        await page.mouse.move(p.x, p.y, { steps: 3 });
        await g.frames(3);
      };

      // The title, its Play button lit under the pointer and sunk while pressed.
      await g.open("?Language=Spanish");
      await page.evaluate(() => localStorage.setItem("vantor.page.timeEn", String(Date.now())));
      await g.open("?Language=Spanish");
      await g.waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
      await settle();
      await same("title");
      const play = await g.boundsOf("btnMainJugar");
      await pointAt(...centre(play));
      await same("title, Play lit");
      await page.mouse.down();
      await g.frames(3);
      await same("title, Play pressed");
      await pointAt(400, 590);
      await page.mouse.up();
      await g.frames(3);
      await same("title, press released off Play");

      // The pier standing, the hero walking.
      await g.roadToThePier("Spanish");
      await settle();
      await same("pier standing");
      await g.clickStage(160, 450);
      await g.frames(4);
      await same("pier walking");
      await g.frames(3);
      await same("pier walking on");
      await g.untilPlayerHasControl();

      // The bucket taken: the can's caption over its box, and the can carried under the pointer.
      await g.clickStage(262, 420);
      await g.untilPlayerHasControl();
      await settle();
      await pointAt(40, 546.5);
      await g.until("the can's caption", async () => (await g.state()).balloons.length > 0, 5000);
      await g.frames(3);
      await same("caption");
      await page.mouse.down();
      await pointAt(300, 380);
      await pointAt(320, 390);
      await same("carried copy");
      await pointAt(40, 546.5);
      await page.mouse.up();
      await g.untilPlayerHasControl();

      // The pause menu over the pier, a button lit; the paused pier draws nothing, and a frame
      // that draws nothing makes no canvas call.
      await g.clickStage(762, 38);
      await g.until("the pause menu", async () => (await g.state()).GameState === 102, 5000);
      await settle();
      await same("pause menu");
      await pointAt(400, 158); // its Continue
      await same("pause menu, Continue lit");
      await pointAt(400, 590);
      await g.sleep(500);
      await countCanvasCalls(page);
      const still = await stillFrames(page, 60);
      seen.push(`paused: ${still.still} of ${still.frames} display frames drew nothing, ${still.stillCalls} canvas calls in them`);
      console.log(seen.map((l) => `      ${g.engine}: ${l}`).join("\n"));
      check(still.still > 20, "the paused pier keeps redrawing: " + JSON.stringify(still));
      check(still.stillCalls === 0, "frames that drew nothing made canvas calls: " + still.stillCalls);
    },
  },
  {
    // The pier as a new player meets it, in each engine: the far left of the deck, a box's
    // caption under the pointer and after it, the worm carried by the mouse (press, drag,
    // release) onto the rod, and the fishing close-up.
    name: "the hero stays on the stage at the deck's left end, a box's caption goes with the pointer, the worm dragged by the mouse baits the rod, the close-up covers the stage",
    engines: both,
    async run(g) {
      const page = g.page;
      await g.roadToThePier("Spanish");
      // The floor's far left: the hero stops with all of him on the stage.
      await g.clickStage(8, 496);
      await g.clickStage(30, 496);
      await g.untilPlayerHasControl();
      await g.until("the hero to stand", async () => !/Walk/.test((await g.state()).characters.mcVantor.label), 10000);
      await g.frames(3);
      // Where he stands, and his head, the part of him farthest out when he faces left (the
      // clip's hidden guides lie farther).
      const at = (await g.state()).characters.mcVantor.x;
      const head = await g.boundsOf("mcCuartoMuelle.mcVantor.mcCabeza");
      await g.shot("pier-left-end");
      check(at >= 24 && head && head.x >= -8, "the hero stands off the stage's left edge: " + JSON.stringify([at, head]));
      const state = () => g.state();
      await g.clickItem("BALDE_GUSANOS_INV");
      await g.untilPlayerHasControl();
      const captions = async () => (await state()).balloons.map((b) => b.text);
      const over = async (x, y) => {
        const p = await g.client(x, y);
        await page.mouse.move(p.x, p.y, { steps: 4 });
        await g.frames(3);
        return captions();
      };
      let shown = await over(40, 546.5);
      check(shown.join() === "una lata con gusanos", "no caption over the can's box: " + JSON.stringify(shown));
      await g.shot("pier-can-caption");
      shown = await over(400, 200);
      check(shown.length === 0, "a caption stayed over the room: " + JSON.stringify(shown));
      await g.shot("pier-caption-gone");
      await g.clickItem("LATA_GUSANOS_INV2"); // a worm, first in the bar
      await g.untilPlayerHasControl();
      const worm = await itemPoint(page, "GUSANO_INV"), rod = await itemPoint(page, "CANA_PESCAR_INV");
      await page.mouse.move(worm.x, worm.y);
      await page.mouse.down();
      await g.frames(2);
      const mid = [100, 470];
      const m = await g.client(...mid);
      await page.mouse.move(m.x, m.y, { steps: 5 });
      await g.frames(3);
      const [cx, cy] = centre(await g.boundsOf("mcBox1.mcDragBox"));
      await g.shot("drag-mouse-carried");
      check(Math.abs(cx - mid[0]) < 2 && Math.abs(cy - (mid[1] - 10)) < 2, "the copy does not follow the mouse: " + [cx, cy]);
      await page.mouse.move(rod.x, rod.y, { steps: 5 });
      await g.frames(2);
      await page.mouse.up();
      await g.frames(3);
      await g.untilPlayerHasControl();
      check((await state()).actions.includes("PUSO_GUSANO_CANA"), "the drag did not bait the rod");
      await g.clickItem("CANA_PESCAR_INV");
      await g.clickItem("AUX_CAÑA"); // the water
      const zoomed = await g.until("the close-up", async () => {
        const z = await g.boundsOf("mcCuartoMuelle.mcZoom");
        return z && z.width > 790 && z;
      }, 30000);
      await g.frames(3);
      await g.shot("pier-close-up");
      check(Math.abs(zoomed.x) < 0.5 && Math.abs(zoomed.y) < 0.5 && Math.abs(zoomed.width - 800) < 0.5 &&
        Math.abs(zoomed.height - 600) < 0.5, "the close-up does not cover the stage: " + JSON.stringify(zoomed));
    },
  },
  {
    name: "an inventory object dropped by a finger's two taps, and carried under the mouse that comes next",
    engines: both,
    launch: { touch: true },
    async run(g) {
      const page = g.page;
      await g.roadToThePier("Spanish");
      const tap = async (id) => {
        const p = await itemPoint(page, id);
        await page.touchscreen.tap(p.x, p.y);
        await g.frames(3);
      };
      await tap("BALDE_GUSANOS_INV");
      await g.untilPlayerHasControl();
      await tap("LATA_GUSANOS_INV2");
      await g.untilPlayerHasControl();
      const rest = await g.boundsOf("mcBox1.mcDragBox");
      await tap("GUSANO_INV");
      const copy = await g.boundsOf("mcBox1.mcDragBox");
      await g.shot("drag-touch-picked");
      check((await g.state()).inventory.picked === "GUSANO_INV", "a tap did not pick the worm up");
      check(Math.abs(copy.x - rest.x) < 1 && Math.abs(copy.y - (rest.y - 10)) < 1,
        "the copy left its box under a finger: " + JSON.stringify([rest, copy]));
      await tap("CANA_PESCAR_INV");
      await g.untilPlayerHasControl();
      check((await g.state()).actions.includes("PUSO_GUSANO_CANA"), "the second tap did not bait the rod");
      // The same page's mouse next: the game carries the object under it from its first press.
      const baited = await itemPoint(page, "CANA_PESCAR_INV");
      await page.mouse.move(baited.x, baited.y);
      await page.mouse.down();
      await g.frames(2);
      const to = await g.client(300, 470);
      await page.mouse.move(to.x, to.y, { steps: 5 });
      await g.frames(3);
      const box = (await g.state()).inventory.boxes.indexOf("CANA_PESCAR_INV") + 1;
      const [cx, cy] = centre(await g.boundsOf(`mcBox${box}.mcDragBox`));
      await g.shot("drag-mouse-after-touch");
      check(Math.abs(cx - 300) < 2 && Math.abs(cy - 460) < 2, "after a finger, the copy does not follow the mouse: " + [cx, cy]);
      await page.mouse.up();
    },
  },
  {
    // Chromium walks the same pages in run.mjs.
    name: "every title and pause page in seven languages shows no caption of another language",
    engines: firefoxOnly,
    async run(g) {
      await everyPageInEveryLanguage(g, site, { shot: (language, what) => g.shot(`pages-${language}-${what}`) });
    },
  },
  {
    name: "a phone held upright shows the turn card in the page's language; in landscape the stage",
    engines: both,
    launch: { viewport: { width: 390, height: 844 }, touch: true },
    async run(g) {
      const page = g.page;
      const card = () => page.evaluate(() => {
        const t = document.getElementById("turn");
        const r = t.getBoundingClientRect();
        return {
          shown: getComputedStyle(t).display !== "none" && r.width > 0,
          covers: r.width >= innerWidth - 1 && r.height >= innerHeight - 1,
          title: t.querySelector(".title").textContent,
          text: t.querySelector(".text").textContent,
        };
      });
      // Where audio waits for a tap, the start screen waits under the card.
      await g.open("?Language=Italiano", "index.html", { start: false });
      const up = await card();
      await g.shot("portrait-card");
      check(up.shown && up.covers, "no turn card over a phone held upright: " + JSON.stringify(up));
      check(up.title === "Gira il telefono" && up.text.length > 20, "the card is not Italian: " + JSON.stringify(up));
      await g.browser.setViewport(844, 390);
      await g.frames(3);
      const side = await card();
      check(!side.shown, "the turn card stays in landscape");
      await g.startIfWaiting();
      await g.waitForRoot({ label: "BeginGame2" });
      await g.frames(3);
      await g.shot("landscape");
      // What an inventory box (56 x 33 stage units) measures on this screen.
      const box = await page.evaluate(() => {
        const r = document.getElementById("stage").getBoundingClientRect();
        return { w: (56 * r.width) / 800, h: (33 * r.height) / 600, stage: [r.width, r.height] };
      });
      console.log(`      ${g.engine} 844x390: stage ${box.stage.join("x")} CSS px, an inventory box ${box.w.toFixed(1)}x${box.h.toFixed(1)} CSS px`);

      // Play, inside the tap, asks for the whole screen and then for landscape; whatever the
      // browser answers, the game goes on to the instructions.
      await page.evaluate(() => localStorage.setItem("vantor.page.timeEn", String(Date.now())));
      await g.open("?Language=Italiano");
      await g.waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
      await page.evaluate(() => {
        const asked = (window.playScreenAsks = []);
        const el = document.documentElement;
        const fullscreen = el.requestFullscreen.bind(el);
        el.requestFullscreen = (o) => {
          asked.push("fullscreen");
          return fullscreen(o);
        };
        const o = screen.orientation;
        if (o && o.lock) {
          const lock = o.lock.bind(o);
          o.lock = (k) => {
            asked.push("lock " + k);
            return lock(k);
          };
        }
      });
      await g.clickChild("btnMainJugar");
      await g.waitForRoot({ titlePage: "Instructions" });
      const asked = await g.until("the asks of Play", async () => {
        const a = await page.evaluate(() => window.playScreenAsks);
        return a.includes("lock landscape") && a;
      }, 5000);
      check(asked[0] === "fullscreen", "Play asked " + asked.join());
      await g.frames(3);
      await g.shot("play-on-a-phone");
      // In play the bar is a tray of boxes a finger hits: at least 44 CSS px each way.
      await g.clickChild("btnMainContinuar");
      await g.until("play to begin", async () => (await g.state()).GameState === 101, 30000);
      await g.untilPlayerHasControl();
      const tray = await g.boundsOf("mcBox1.mcFondo");
      const cssPerUnit = await page.evaluate(() => document.getElementById("stage").getBoundingClientRect().height / 600);
      await g.shot("phone-tray");
      check(tray && tray.width * cssPerUnit >= 44 && tray.height * cssPerUnit >= 44,
        "a tray box is " + JSON.stringify(tray) + " at " + cssPerUnit.toFixed(3) + " CSS px a unit");
    },
  },
];

// ---- Run the table, engine by engine ----

let skipped = 0;
const t0 = Date.now();
for (const engine of Object.keys(engines)) {
  if (only && engine !== only) continue;
  const mine = cases.filter((c) => c.engines.includes(engine) && (!named || named.test(c.name)));
  if (!engines[engine].executable) {
    if (process.env.CI) {
      console.log(`FAIL  ${engine}: not installed (scripts/setup installs it), and CI must run it`);
      results.push({ name: engine, ok: false });
    } else {
      console.log(`skip  ${engine}: not installed (scripts/setup installs it as root): ${mine.length} cases skipped`);
      skipped += mine.length;
    }
    continue;
  }
  const e0 = Date.now();
  for (const c of mine) await runCase(engine, c);
  console.log(`      ${engine}: ${mine.length} cases in ${((Date.now() - e0) / 1000).toFixed(1)} s`);
}
server.close();

const passed = results.filter((r) => r.ok).length;
const failed = results.length - passed;
console.log(`      all engines in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed ? 1 : 0);

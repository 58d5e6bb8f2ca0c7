// Helpers that drive the running game in a page of any engine: the page objects of playwright-core
// (Chromium) and of puppeteer-core (Firefox over WebDriver BiDi) share what is used here
// (goto, evaluate with one argument, mouse, keyboard, screenshot).
// The steps of every browser suite (run.mjs, engines.mjs, speed.mjs, alley_loss.mjs,
// firefox_frames.mjs; speed.mjs and alley_loss.mjs start the browser through launch.mjs) are
// written here once: a page's module calls, its frames, stage points, items clicked by their id,
// and the road from the title to a room.

import path from "node:path";
import { fileURLToPath } from "node:url";

// Where the suites keep their pictures.
export const ARTIFACTS = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "test-artifacts");

export function check(cond, message) {
  if (!cond) throw new Error(message);
}

export const centre = (b) => [b.x + b.width / 2, b.y + b.height / 2];

// Calls an export of the module on a page with numbers and strings; a "string" result is read
// back from the returned pointer (null for 0), a "number" one is returned as is.
export function callExportOn(page, result, fn, args) {
  return page.evaluate(
    ([result, fn, args]) => {
      const M = window.vantorHost.M;
      const ptrs = [];
      const cargs = args.map((a) => {
        if (typeof a !== "string") return a;
        const n = M.lengthBytesUTF8(a) + 1;
        const p = M._malloc(n);
        M.stringToUTF8(a, p, n);
        ptrs.push(p);
        return p;
      });
      const r = M["_" + fn](...cargs);
      ptrs.forEach((p) => M._free(p));
      if (result === "number") return r;
      return r ? M.UTF8ToString(r) : null;
    },
    [result, fn, args],
  );
}

// Client coordinates of a stage point on a page.
export function clientOn(page, x, y) {
  return page.evaluate(([x, y]) => {
    const r = document.getElementById("stage").getBoundingClientRect();
    return { x: r.left + (x * r.width) / 800, y: r.top + (y * r.height) / 600 };
  }, [x, y]);
}

// Where a press reaches an item, by its id, in client coordinates: its box while carried, else a
// point of its picture that the stage gives to it (the game's own answer, as the headless
// driver's click-item has it).
export async function itemPoint(page, id) {
  const s = await callExportOn(page, "string", "vantor_debug_item_point", [id]);
  check(s, "no item " + id + " on the stage");
  const p = JSON.parse(s);
  return clientOn(page, p.x, p.y);
}
export async function clickItem(page, id) {
  const at = await itemPoint(page, id);
  await page.mouse.click(at.x, at.y);
}
export async function hoverItem(page, id) {
  const at = await itemPoint(page, id);
  await page.mouse.move(at.x, at.y);
}

export function gameHelpers(page, base) {
  const callExport = (result, fn, args) => callExportOn(page, result, fn, args);
  const debug = (fn, ...args) => callExport("string", fn, args);
  const debugNumber = (fn, ...args) => callExport("number", fn, args);
  const json = async (fn, ...args) => JSON.parse(await debug(fn, ...args));
  const state = () => json("vantor_debug_state");
  const root = () => json("vantor_debug_root");
  const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

  // Waits for the next drawn frames.
  const frames = (n = 3) =>
    page.evaluate(
      (n) => new Promise((ok) => {
        const step = () => (n-- <= 0 ? ok() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
      n,
    );

  async function until(what, fn, ms = 20000) {
    const t0 = Date.now();
    for (;;) {
      const v = await fn();
      if (v) return v;
      if (Date.now() - t0 > ms) throw new Error("waited in vain for " + what);
      await sleep(40);
    }
  }

  // Opens a page of the site and waits until the game runs. Where the browser holds audio
  // back, the start screen shows first: a click on it starts the game, as a player's would.
  // With start false it leaves the start screen waiting (startIfWaiting() clicks it later).
  async function open(query = "", file = "index.html", { start = true } = {}) {
    await page.goto(base + file + query, { waitUntil: "load" });
    await until("the first frame", () =>
      page.evaluate(() => !!(window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null)));
    await until("the game loop or the start screen", () =>
      page.evaluate(() => (window.vantorHost && window.vantorHost.running) || !document.getElementById("start").hidden));
    if (start) await startIfWaiting();
  }
  async function startIfWaiting() {
    if (await page.evaluate(() => window.vantorHost.running)) return;
    // On its pill, where a player clicks (a window of the stage's shape has the fullscreen
    // control in its top left corner).
    const pill = await page.evaluate(() => {
      const r = document.querySelector("#start .pill").getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(pill.x, pill.y);
    await until("the game loop after the start screen", () => page.evaluate(() => window.vantorHost.running));
  }

  // Client coordinates of a stage point.
  const client = (x, y) => clientOn(page, x, y);

  async function clickStage(x, y) {
    const p = await client(x, y);
    await page.mouse.click(p.x, p.y);
    await frames(2);
  }

  async function boundsOf(name) {
    const s = await debug("vantor_debug_bounds", name);
    return s ? JSON.parse(s) : null;
  }

  async function clickChild(name) {
    const b = await boundsOf(name);
    check(b && b.width > 0, `no ${name} on the stage`);
    await clickStage(...centre(b));
  }

  async function waitForRoot(want, ms = 8000) {
    let last = {};
    try {
      return await until(JSON.stringify(want), async () => {
        last = await root();
        return Object.entries(want).every(([k, v]) => last[k] === v) && last;
      }, ms);
    } catch (e) {
      throw new Error(`waited for ${JSON.stringify(want)}, root is ${JSON.stringify(last)}`);
    }
  }

  // No main flow runs or waits to start: the player has control.
  const untilPlayerHasControl = (ms = 30000) =>
    until("the player's control", async () => {
      const st = await state();
      return st.mainFlow === "" && st.pendingFlow === "";
    }, ms);

  // An item clicked by its id, then two frames drawn.
  async function clickItemById(id) {
    await clickItem(page, id);
    await frames(2);
  }

  // From the title with a cleared storage: Play, the instructions' Continue, the loading, and
  // the hero's entry on the pier, until the player has control. With scene, the new game begins
  // in that room instead (the page parameter StartScene, the room's start kit: its STARTUP flow
  // runs where a game begins); with control false, it stops once play has begun (a cut-scene
  // room gives the player no control until it has played out).
  async function roadToThePier(language, { beforePlay, scene, control = true } = {}) {
    const query = "?Language=" + language + (scene ? "&StartScene=" + encodeURIComponent(scene) : "");
    // A fresh storage, but a page loaded a moment ago: the title, not the language page.
    await open(query);
    await page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem("vantor.page.timeEn", String(Date.now()));
    });
    await open(query);
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    if (beforePlay) await beforePlay();
    await clickChild("btnMainJugar");
    await waitForRoot({ titlePage: "Instructions" });
    await clickChild("btnMainContinuar");
    await until("play to begin", async () => (await state()).GameState === 101, 30000);
    if (scene) check((await state()).scene === scene, "the new game began in " + (await state()).scene);
    if (control) await untilPlayerHasControl();
  }
  // The one road from the title to a room: a new game that begins in that scene.
  const newGameIn = (scene, language = "Spanish", options = {}) => roadToThePier(language, { ...options, scene });

  // A test's change of room (vantor_debug_change_scene), as that room's exit would make it. A
  // room of a region whose art had not come when the game began waits for it, and the game is
  // then built again with every room, in the same page: the test's change, which is no flow of
  // the game, is not carried into it, so it is made again there.
  async function changeScene(scene, entry, position, carry = 1) {
    if (await debugNumber("vantor_debug_change_scene", scene, entry, position, carry) === 1) return;
    const built = await until(scene + " or the game built again with every room", async () => {
      const st = await state().catch(() => ({}));
      if (st.scene === scene) return "entered";
      return st.GameState === 101 && st.pendingRooms === 0 && st.scene && "built";
    }, 30000);
    if (built === "built") await debugNumber("vantor_debug_change_scene", scene, entry, position, carry);
    await until(scene, async () => (await state()).scene === scene, 30000);
  }

  // A cut-scene played fast until each of its moments ([name, shows(state)]) has shown, or until
  // `until()` says it has ended: each moment is shot once as it first shows, at the game's own
  // pace for the picture. Fails naming the moments never seen; returns the last state read.
  async function shootMoments(moments, shot, { ms = 120000, until: ended = null, end = "its end" } = {}) {
    const seen = new Set();
    let st = await state();
    let over = false;
    const t0 = Date.now();
    while (!(ended ? over : seen.size === moments.length) && Date.now() - t0 < ms) {
      await debugNumber("vantor_debug_set_frame_rate", 250);
      st = await state();
      for (const [name, shows] of moments)
        if (!seen.has(name) && shows(st)) {
          seen.add(name);
          await debugNumber("vantor_debug_set_frame_rate", 25);
          await frames(2);
          await shot(name);
        }
      if (ended) over = await ended();
      await sleep(20);
    }
    await debugNumber("vantor_debug_set_frame_rate", 25);
    if (ended) check(over, "the game never reached " + end);
    check(seen.size === moments.length, "moments not seen: " + moments.map((m) => m[0]).filter((n) => !seen.has(n)));
    return st;
  }

  // What a room's case asks most: a flag of the story set, the texts on the stage, a carried
  // object dropped on a target (both clicked by their ids).
  const has = async (flag) => (await state()).actions.includes(flag);
  const texts = () => json("vantor_debug_texts");
  async function drop(carried, target) {
    await clickItemById(carried);
    await clickItemById(target);
  }

  // The pier's puzzle with the pointer: the bucket, a worm from its can onto the rod, the cast
  // into the water, the hero's fall and the caption card of the next room. Calls shot(name) at
  // the moments worth a picture.
  async function playThePier(shot = async () => {}) {
    const carried = async () => (await state()).inventory.boxes.filter((b) => b);
    const clickId = async (id) => {
      await clickItemById(id);
      await untilPlayerHasControl();
    };
    await clickId("BALDE_GUSANOS_INV"); // the bucket
    check((await state()).actions.includes("AGARRO_BALDE_GUSANOS"), "the bucket was not taken");
    check((await carried()).join() === "LATA_GUSANOS_INV2,CANA_PESCAR_INV", "after the bucket: " + await carried());
    await clickId("LATA_GUSANOS_INV2"); // the can, first in the bar: a worm
    check((await carried()).join() === "GUSANO_INV,LATA_GUSANOS_INV2,CANA_PESCAR_INV", "after the can: " + await carried());
    await clickId("GUSANO_INV"); // the worm picked up ...
    await clickId("CANA_PESCAR_INV"); // ... and dropped on the rod
    check((await state()).actions.includes("PUSO_GUSANO_CANA"), "the rod was not baited");
    await shot("pier-baited-rod");
    await clickItemById("CANA_PESCAR_INV");
    await clickItemById("AUX_CAÑA"); // the water
    let fell = false;
    await until("the caption card after the fall", async () => {
      const st = await state();
      const hero = st.characters && st.characters.mcVantor;
      if (!fell && hero && /CaeMuelle/.test(hero.label)) {
        fell = true;
        await frames(6);
        await shot("pier-fall");
      }
      return st.scene === "CUARTO_LEYENDA";
    }, 60000);
    check(fell, "the hero never fell off the pier");
    const st = await state();
    check(!st.inventory.visible, "the inventory shows over the caption card");
    await frames(3);
    await shot("pier-caption");
  }

  return {
    page, debug, debugNumber, json, state, root, frames, until, sleep, open, startIfWaiting, client, clickStage,
    boundsOf, clickChild, clickItem: clickItemById, waitForRoot, untilPlayerHasControl, roadToThePier, newGameIn,
    playThePier, has, texts, drop, shootMoments, changeScene,
  };
}

// The opening of a room's case: a new game begun in the room through the page (newGameIn's
// language and options), the helpers, and shot(name), the page's picture kept as
// test-artifacts/<prefix>-<name>.png.
export async function newCaseIn(page, base, scene, prefix, language = "Spanish", options = {}) {
  const g = gameHelpers(page, base);
  await g.newGameIn(scene, language, options);
  const shot = (name) => page.screenshot({ path: path.join(ARTIFACTS, `${prefix}-${name}.png`) });
  return { ...g, shot };
}

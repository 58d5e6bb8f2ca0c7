// Browser tests of the page's cost: what it fetches (through tools/serve.py, so compression and
// revalidation are the real ones), and what drawing a frame costs the main thread.
//   node tests/browser/speed.mjs build/web [--port N]
// Checks that a frame with no change makes no canvas call, that a frame redrawn in part has the
// pixels of a full redraw (within the rounding of still layers' edges), and that a warm reload revalidates rather than downloads; prints the
// measures (bytes before the title, rooms fetched at Play, the pier's busy share); ends with
// "N passed, M failed".
import fs from "node:fs";
import path from "node:path";

import { REDRAW_TOLERANCE, redrawDiff } from "./redraw.mjs";

import { centre, check, gameHelpers } from "./game.mjs";
import { launchSuite, repo, serveSite } from "./launch.mjs";

// ---- The site, served by tools/serve.py, and the browser ----

const { site, base, context, page, problems, close } = await launchSuite("speed");

// Every call on a 2D context of the page is counted (the stage's and the glow layers'), and
// every display frame asked for.
await page.addInitScript(() => {
  window.canvasCalls = 0;
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => {
    window.framesAsked++;
    return ask(fn);
  };
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== "function" || name === "constructor") continue;
    const fn = d.value;
    proto[name] = function (...a) {
      window.canvasCalls++;
      return fn.apply(this, a);
    };
  }
});

// ---- Helpers ----

const results = [];
const measures = {};
async function test(name, fn) {
  const before = problems.length;
  try {
    await fn();
    if (problems.length > before) throw new Error(problems.slice(before).join("; "));
    results.push(true);
    console.log(`ok    ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL  ${name}: ${e && e.message ? e.message : e}`);
  }
}
// The steps of every browser suite (game.mjs).
const game = gameHelpers(page, base);
const { state, root, frames, clickStage, clickChild } = game;
// The page may be between two loads: its host not there yet.
const until = (what, fn, ms = 20000) => game.until(what, () => fn().catch(() => false), ms);

// Bytes of the page's resources so far: as sent (transfer, headers included) and bodies; the
// files named in `leaveOut` are not counted.
const fetchedBytes = (leaveOut = []) => page.evaluate((leaveOut) => {
  const all = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
    .filter((e) => !leaveOut.includes(new URL(e.name).pathname.slice(1)));
  return {
    files: all.length,
    transfer: all.reduce((n, e) => n + (e.transferSize || 0), 0),
    served: all.reduce((n, e) => n + (e.encodedBodySize || 0), 0),
    raw: all.reduce((n, e) => n + (e.decodedBodySize || 0), 0),
    names: all.map((e) => new URL(e.name).pathname.slice(1)),
  };
}, leaveOut);

// The main thread's busy share over a stretch of wall time, from Chromium's own task durations.
async function busyShare(ms, during) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const get = (n) => (metrics.find((m) => m.name === n) || { value: 0 }).value;
    return { task: get("TaskDuration"), t: get("Timestamp") };
  };
  const a = await sample();
  const t0 = Date.now();
  while (Date.now() - t0 < ms) {
    if (during) await during();
    else await page.waitForTimeout(100);
  }
  const b = await sample();
  await cdp.detach();
  return (b.task - a.task) / Math.max(1e-6, b.t - a.t);
}

// The site as a player gets it, on the player's module: the bytes before the title are counted
// there. That module answers none of the tests' checks: its title shows once it asks for the
// title's music.
const player = serveSite(site, 0, { playerModule: true });
const playerBase = await player.base;
const titleShows = async (at) => {
  if (at === playerBase)
    return page.evaluate((title) => performance.getEntriesByType("resource")
      .some((e) => title.includes(new URL(e.name).pathname.slice(1))), inGroup("title"));
  const r = await root();
  return r.label === "BeginGame2" && r.titlePage === "Intro";
};

async function toTitle(at = base) {
  await page.goto(at + "index.html?Language=Spanish", { waitUntil: "load" });
  await until("the title", async () => {
    const ok = await page.evaluate(() => window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null);
    return ok && titleShows(at);
  });
}

// ---- Tests ----

const manifest = JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8")).files;

// The files named held back in the server's stead: each request for one waits until release();
// done() lets them all through and stops holding.
async function holdBack(paths) {
  let release;
  const held = new Promise((ok) => { release = ok; });
  const pattern = new RegExp("/(" + paths.map((p) => p.replace(/[.]/g, "\\.")).join("|") + ")$");
  const hold = { waiting: 0, release };
  await page.route(pattern, async (route) => {
    hold.waiting++;
    await held;
    await route.continue().catch(() => {});
  });
  hold.done = async () => {
    release();
    await page.unroute(pattern);
  };
  return hold;
}

const inGroup = (g) => manifest.filter((f) => f.group === g).map((f) => f.path);

await test("the first load fetches the start group only, and a warm reload revalidates", async () => {
  await toTitle(playerBase);
  // The title's music is asked for by the title itself, once it shows: it comes after.
  const first = await fetchedBytes(inGroup("title"));
  measures.beforeTitle = first;
  const music = (await fetchedBytes()).served - first.served;
  console.log(`      before the title: ${first.files} files, ${first.served} bytes served (${first.raw} raw, ${first.transfer} sent with headers);` +
    ` then the title's music, ${music} bytes so far`);
  // The module carries every room's script but not their texts, which come as a game file with
  // the rooms, nor the tests' checks and the art preview (the tests' module); the page's scripts
  // come minified.
  check(first.served <= 450 * 1024, `${first.served} bytes served before the title`);
  for (const p of inGroup("start")) check(first.names.includes(p), "the first load lacks " + p);
  for (const g of ["frame", "game", "music", "later", "demo"])
    for (const p of inGroup(g)) check(!first.names.includes(p), `the first load fetches ${p} (${g})`);
  // The browser takes brotli here, so the module comes as the build's brotli copy.
  const wasm = await page.evaluate(async () => {
    const r = await fetch("vantor.wasm", { cache: "no-store" });
    await r.arrayBuffer();
    const e = performance.getEntriesByName(r.url).pop();
    return { served: e ? e.encodedBodySize : 0, raw: e ? e.decodedBodySize : 0 };
  });
  const br = path.join(site, "vantor.wasm.br");
  if (fs.existsSync(br))
    check(wasm.served === fs.statSync(br).size, `the module came as ${wasm.served} bytes, its brotli copy is ${fs.statSync(br).size}`);
  await page.reload({ waitUntil: "load" });
  await until("the title again", () => titleShows(playerBase));
  const warm = await fetchedBytes();
  measures.warmReload = warm;
  console.log(`      warm reload: ${warm.files} files, ${warm.transfer} bytes sent (${warm.served} in bodies)`);
  check(warm.transfer <= 30 * 1024, `a warm reload sends ${warm.transfer} bytes`);
});

await test("a frame with no change makes no canvas call", async () => {
  await page.mouse.move(1, 1);
  await page.waitForTimeout(500);
  const seen = await page.evaluate(() => new Promise((ok) => {
    const st = window.vantorStats;
    const out = { still: 0, stillCalls: 0, frames: 0 };
    let last = { calls: window.canvasCalls, renders: st.renders, unchanged: st.unchangedFrames };
    const step = () => {
      const now = { calls: window.canvasCalls, renders: st.renders, unchanged: st.unchangedFrames };
      if (now.renders === last.renders) {
        out.still++;
        out.stillCalls += now.calls - last.calls;
      }
      last = now;
      if (++out.frames < 90) requestAnimationFrame(step);
      else ok(out);
    };
    requestAnimationFrame(step);
  }));
  console.log(`      title: ${seen.still} of ${seen.frames} display frames drew nothing, ${seen.stillCalls} canvas calls in them`);
  check(seen.still > 30, "the still title keeps redrawing: " + JSON.stringify(seen));
  check(seen.stillCalls === 0, "a frame that drew nothing made canvas calls: " + seen.stillCalls);
});

// The other regions' files and the prologue's music are held back in the server's stead until
// the pier plays: play must not wait for them, they come in afterwards, and the pier's music
// starts once it came.
await test("at Play the pier plays before the other regions' files and its music are in", async () => {
  await page.evaluate(() => localStorage.clear());
  await toTitle();
  const before = (await fetchedBytes()).names.length;
  check(inGroup("later").length > 0, "files.json puts nothing in the later group");
  check(inGroup("music").some((p) => /fondo_celda\./.test(p)), "the pier's music is not a music file");
  const later = [...inGroup("later"), ...inGroup("music")];
  const hold = await holdBack(later);
  try {
    const t0 = Date.now();
    await clickChild("btnMainJugar");
    await until("the instructions", async () => (await root()).titlePage === "Instructions");
    const t1 = Date.now();
    await clickChild("btnMainContinuar");
    await until("play on the pier", async () => (await state()).GameState === 101, 30000);
    // A measure, not a check: the instructions' page stands between, so the road is counted
    // from Play to it and from its Continue to the pier's play.
    measures.playToPier = { toInstructions: t1 - t0, continueToPier: Date.now() - t1 };
    const s = await state();
    check(s.scene === "CUARTO_MUELLE", "play began in " + s.scene);
    const entries = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => ({
      name: new URL(e.name).pathname.slice(1), served: e.encodedBodySize || 0 })));
    const atPlay = entries.slice(before);
    const names = atPlay.map((e) => e.name);
    for (const p of later) check(!names.includes(p), p + " was in before the pier played");
    check(!(await page.evaluate(() => window.vantorHost.groupState("later").complete)), "the later files are in");
    check(!(await page.evaluate(() => window.vantorHost.groupState("music").complete)), "the music is in");
    // The pier's own sounds came with the loader's files, and its music waits for its file:
    // none played silent.
    check((await page.evaluate(() => window.vantorStats.soundsMissing)).length === 0,
      "sounds played before their files came: " + (await page.evaluate(() => window.vantorStats.soundsMissing)));
    const byGroup = {};
    for (const e of atPlay) {
      const g = (manifest.find((f) => f.path === e.name) || { group: "page" }).group;
      byGroup[g] = byGroup[g] || { files: 0, bytes: 0 };
      byGroup[g].files++;
      byGroup[g].bytes += e.served;
    }
    const rooms = names.filter((n) => /^art\/rooms\//.test(n));
    // Only the first region's rooms come before the pier plays (art/first_region.txt).
    const firstRooms = inGroup("game").filter((n) => /^art\/rooms\//.test(n));
    check(rooms.length === firstRooms.length && rooms.every((n) => firstRooms.includes(n)),
      "the rooms fetched at Play: " + rooms.join(" "));
    check(firstRooms.length < manifest.filter((f) => /^art\/rooms\//.test(f.path)).length / 4,
      "the game group holds most rooms' art: " + firstRooms.join(" "));
    measures.atPlay = { rooms, byGroup, heldCount: hold.waiting };
    console.log(`      fetched from Play to the pier's play: ${names.length} files, ${atPlay.reduce((n, e) => n + e.served, 0)} bytes served` +
      ` (${Object.entries(byGroup).map(([g, v]) => `${g} ${v.files} files ${v.bytes} B`).join(", ")}); ${rooms.length} room files;` +
      ` held back: ${later.length} files (${hold.waiting} requests waiting);` +
      ` Play to the instructions ${measures.playToPier.toInstructions} ms, their Continue to the pier's play ${measures.playToPier.continueToPier} ms`);
    hold.release();
    await until("the later files", () => page.evaluate(() => window.vantorHost.groupState("later").complete), 20000);
    await until("the pier's music", () => page.evaluate(() =>
      [...window.vantorHost.audio.channels.values()].some((c) => c.name === "fondo_celda" && !c.stopped && !c.done)), 20000);
    check((await page.evaluate(() => window.vantorStats.soundsMissing)).length === 0, "a sound played before its file came");
  } finally {
    await hold.done();
  }
});

await test("the pier's frames: drawn in part, the same pixels as a full redraw", async () => {
  await until("the player's control", async () => {
    const s = await state();
    return s.mainFlow === "" && s.pendingFlow === "";
  }, 40000);
  await page.waitForTimeout(1500);
  const asked = () => page.evaluate(() => ({ frames: window.framesAsked, ticks: window.vantorStats.ticks }));
  const asked0 = await asked();
  const still = await busyShare(3000);
  const asked1 = await asked();
  const stats0 = await page.evaluate(() => ({ ...window.vantorStats }));
  let side = 0;
  const walking = await busyShare(4000, async () => {
    const s = await state();
    const hero = s.characters && s.characters.mcVantor;
    if (!hero || !/Walk/i.test(hero.label || "")) {
      side = 1 - side;
      await clickStage(side ? 520 : 160, side ? 470 : 450);
    }
    await page.waitForTimeout(100);
  });
  measures.pierStill = still;
  measures.pierWalking = walking;
  const stats1 = await page.evaluate(() => ({ ...window.vantorStats }));
  console.log(`      pier: main thread busy ${(still * 100).toFixed(1)}% standing, ${(walking * 100).toFixed(1)}% walking` +
    ` (render mean ${((stats1.renderTotalMs - stats0.renderTotalMs) / Math.max(1, stats1.renders - stats0.renders)).toFixed(2)} ms,` +
    ` tick mean ${((stats1.tickTotalMs - stats0.tickTotalMs) / Math.max(1, stats1.ticks - stats0.ticks)).toFixed(3)} ms walking)`);
  console.log(`      pier standing: ${asked1.frames - asked0.frames} display frames asked for in ${asked1.ticks - asked0.ticks} ticks`);
  measures.tickWalking = (stats1.tickTotalMs - stats0.tickTotalMs) / Math.max(1, stats1.ticks - stats0.ticks);

  // A walk, and frames of it drawn both ways.
  await clickStage(160, 450);
  await page.waitForTimeout(300);
  await clickStage(560, 470);
  let compared = 0, partial = 0, layered = 0, differ = 0, worst = 0;
  for (let i = 0; i < 6; i++) {
    await frames(2);
    const r = await redrawDiff(page);
    compared++;
    if (r.partial) partial++;
    if (r.shots) {
      const dir = path.join(repo, "test-artifacts");
      fs.mkdirSync(dir, { recursive: true });
      for (const [k, v] of Object.entries(r.shots))
        fs.writeFileSync(path.join(dir, `redraw-${k}.png`), Buffer.from(v.split(",")[1], "base64"));
    }
    differ += r.differ;
    worst = Math.max(worst, r.worst);
    if (r.layers) layered++;
    check(r.over === 0, `frame ${i}: ${r.over} channel values differ from a full redraw by more than ${REDRAW_TOLERANCE} (worst by ${r.worst}, stage box ${r.where})`);
  }
  console.log(`      ${compared} walking frames compared with full redraws, ${partial} of them drawn in part, ${layered} from still layers;` +
    ` ${differ} channel values off by ${worst} at most`);
  check(partial > 0, "no walking frame was drawn in part");
});

// The rest of the game's sounds are held back for the whole of the pier's puzzle: everything the
// pier plays, up to the hero's fall and the caption card after it, came with the loader's files.
await test("the pier's puzzle plays every sound with the other regions' files held back", async () => {
  const later = [...inGroup("later"), ...inGroup("music")];
  const hold = await holdBack(later);
  try {
    await game.roadToThePier("Spanish");
    check(!(await page.evaluate(() => window.vantorHost.groupState("later").complete)), "the later files are in");
    await game.playThePier();
    check(!(await page.evaluate(() => window.vantorHost.groupState("later").complete)), "the later files came during the puzzle");
    const missing = await page.evaluate(() => window.vantorStats.soundsMissing);
    check(missing.length === 0, "sounds played before their files came: " + missing.join(" "));
  } finally {
    await hold.done();
  }
});

// A room of another region entered while its files are held back: the change waits on the pier
// behind the loading screen; once they came the game is built again with every room, in the
// same page (no load of it), and stands on the pier again, where the park is now entered at once.
// (The test's change is no flow of the game, so the game built again does not carry it.)
await test("a room entered before its files came waits for them behind the loading screen", async () => {
  const later = inGroup("later");
  const hold = await holdBack(later);
  try {
    await game.roadToThePier("Spanish");
    const shown = async (name) => ((await game.boundsOf(name)) || {}).shown === true;
    check(!(await shown("mcGameLoader")), "the loading screen shows on the pier");
    check(await game.debugNumber("vantor_debug_change_scene", "CUARTO_PARQUE", "", "", 1) === 0,
      "the park was entered with its files held back");
    await frames(10);
    let s = await state();
    check(s.scene === "CUARTO_MUELLE", "the change did not wait on the pier: " + s.scene);
    check(await shown("mcGameLoader"), "no loading screen while the park's files are held back");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "speed-room-files-held.png") });
    const loads = await page.evaluate(() => performance.getEntriesByType("navigation").length);
    let navigated = 0;
    const onNavigated = (f) => { if (f === page.mainFrame()) navigated++; };
    page.on("framenavigated", onNavigated);
    hold.release();
    await until("the game built again on the pier", async () => {
      const st = await state().catch(() => ({}));
      return st.GameState === 101 && st.scene === "CUARTO_MUELLE" && !(await shown("mcGameLoader"));
    }, 30000);
    page.off("framenavigated", onNavigated);
    check(navigated === 0 && (await page.evaluate(() => performance.getEntriesByType("navigation").length)) === loads,
      "the page was loaded anew to build the game again");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "speed-room-files-rebuilt.png") });
    check(await game.debugNumber("vantor_debug_change_scene", "CUARTO_PARQUE", "", "", 1) === 1,
      "the park was not entered at once with its files in");
    await until("the park", async () => (await state()).scene === "CUARTO_PARQUE", 20000);
    await frames(4);
    check(!(await shown("mcGameLoader")), "the loading screen stayed over the park");
    check(await page.evaluate(() => window.vantorHost.groupState("later").complete), "the later files are not in");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "speed-room-files-in.png") });
    const missing = await page.evaluate(() => window.vantorStats.soundsMissing);
    check(missing.length === 0, "sounds played before their files came: " + missing.join(" "));
  } finally {
    await hold.done();
  }
});

// A new game's prologue with the other regions' files held back: the pier, the caption card and
// the hideout play with their own art, and where the hideout hands over to the recording of the
// main office (a room of the held art) play waits on the loading screen; once the files came the
// game is built again with every room, in the same page, and the recording plays on from there.
await test("the prologue waits for the office's art at the recording, then plays on in the same page", async () => {
  const later = inGroup("later");
  const hold = await holdBack(later);
  let navigated = 0;
  const onNavigated = (f) => { if (f === page.mainFrame()) navigated++; };
  try {
    await game.roadToThePier("Spanish");
    await game.playThePier();
    await until("the options window", async () => {
      const s = await state();
      return s.scene === "CUARTO_INICIO" && s.dialog && s.dialog.answers.length === 3;
    }, 120000);
    const row = await game.boundsOf("mcOption3Button");
    check(row && row.width > 0, "no third answer");
    await game.clickStage(...centre(row));
    const shown = async (name) => ((await game.boundsOf(name)) || {}).shown === true;
    await until("the wait for the office's art", async () =>
      (await state()).scene === "CUARTO_INICIO" && (await shown("mcGameLoader")), 60000);
    await frames(10);
    check((await state()).scene === "CUARTO_INICIO", "the office was entered with its art held back");
    check(!(await page.evaluate(() => window.vantorHost.groupState("later").complete)), "the later files are in");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "speed-prologue-held.png") });
    page.on("framenavigated", onNavigated);
    hold.release();
    await until("the recording", async () => {
      const st = await state().catch(() => ({}));
      return st.scene === "CUARTO_OVAL" && (st.balloons || []).length > 0;
    }, 60000);
    check(navigated === 0, "the page was loaded anew to build the game again");
    check(!(await shown("mcGameLoader")), "the loading screen stayed over the office");
    await frames(3);
    await page.screenshot({ path: path.join(repo, "test-artifacts", "speed-prologue-office.png") });
    const missing = await page.evaluate(() => window.vantorStats.soundsMissing);
    check(missing.length === 0, "sounds played before their files came: " + missing.join(" "));
  } finally {
    page.off("framenavigated", onNavigated);
    await hold.done();
  }
});

// A game saved in the park and continued with the other regions' files held back: the set-up
// waits for them (the room may play any of them at once), and the game goes on in the park once
// they came.
await test("a game continued in another region waits for that region's files", async () => {
  await game.newGameIn("CUARTO_PARQUE");
  const gear = await game.client(762, 38);
  await page.mouse.click(gear.x, gear.y);
  await until("the pause", async () => (await state()).GameState === 102);
  await page.waitForTimeout(1500);
  await game.clickChild("mcSave");
  await until("play again", async () => (await state()).GameState === 101);
  check(await page.evaluate(() => Object.keys(localStorage).some((k) => k.endsWith("slot1.txt"))), "no saved game");

  const later = inGroup("later");
  const hold = await holdBack(later);
  try {
    await game.open("?Language=Spanish");
    await game.waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    await clickChild("btnMainJugar");
    await game.waitForRoot({ titlePage: "Instructions" });
    await clickChild("btnMainContinuar");
    await until("the game frame's wait", () => page.evaluate(() => window.vantorHost.groupState("game").complete));
    await frames(20);
    check((await state()).GameState !== 101, "the continued game began with the park's files held back");
    await page.screenshot({ path: path.join(repo, "test-artifacts", "speed-continue-held.png") });
    hold.release();
    await until("the continued game", async () => (await state()).GameState === 101, 30000);
    await frames(6);
    const s = await state();
    check(s.scene === "CUARTO_PARQUE", "the game continued in " + s.scene);
    const missing = await page.evaluate(() => window.vantorStats.soundsMissing);
    check(missing.length === 0, "sounds played before their files came: " + missing.join(" "));
  } finally {
    await hold.done();
  }
});

player.server.kill();
await close();
console.log("measures " + JSON.stringify({
  beforeTitleServed: measures.beforeTitle && measures.beforeTitle.served,
  warmReloadSent: measures.warmReload && measures.warmReload.transfer,
  pierStill: measures.pierStill, pierWalking: measures.pierWalking,
  roomsAtPlay: measures.atPlay && measures.atPlay.rooms.length,
  atPlayByGroup: measures.atPlay && measures.atPlay.byGroup,
  playToPier: measures.playToPier,
}));
const passed = results.filter((r) => r).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);

// The headless driver's script language played in a page, through the pointer and the keyboard:
// the same walkthrough files (tests/scenarios/*.txt) the native suite plays, so that one
// walkthrough serves both. The page is the test page in its stepped loop (?Ticks=N): the game
// holds still between commands and runs only the ticks a command asks for, N per display frame,
// so every press lands on the tick it lands on headless; each wait asks the game before every
// tick, as the headless driver does. Presses go to the stage points the game's own answers give
// (an item's, a clip's, an answer row's), as a player's pointer would.
//
// The commands it knows are those of the whole-game walkthrough; any other stops the run with
// the line that asked for it.

import { check, clientOn } from "./game.mjs";

// ---- The script ----

const KNOWN = {
  wait: [1, 1], click: [2, 2], press: [2, 2], release: [2, 2], move: [2, 2], key: [1, 1],
  "click-clip": [1, 1], "expect-label": [1, 1], "wait-idle": [0, 1], "wait-walk": [0, 1],
  "expect-standing": [3, 3], "click-item": [1, 1], "drag-item": [2, 3], "expect-scene": [1, 1],
  "expect-action": [1, 1], "expect-no-action": [1, 1], "expect-inventory": [1, 1],
  "expect-no-inventory": [1, 1], "expect-log": [1, 1], "expect-text": [1, 1], skip: [0, 0],
  "click-answer": [1, 1], "wait-answers": [0, 1], "wait-scene": [1, 2], "wait-log": [1, 1],
  "expect-score": [0, 1],
};
const REST_OF_LINE = new Set(["expect-log", "expect-text", "wait-log"]);

// One command a line, '#' starts a comment; expect-log, expect-text and wait-log take the rest
// of the line as their one argument. A malformed line throws, naming its number.
export function parseScript(source) {
  const out = [];
  source.split("\n").forEach((raw, i) => {
    const line = raw.replace(/\r$/, "");
    const body = line.split("#")[0];
    const words = body.trim().split(/[ \t]+/).filter(Boolean);
    if (!words.length) return;
    const verb = words[0];
    const known = KNOWN[verb];
    if (!known) throw new Error(`line ${i + 1}: '${verb}' is not played in the browser`);
    const args = REST_OF_LINE.has(verb) ? [body.trim().slice(verb.length).trim()].filter(Boolean) : words.slice(1);
    if (args.length < known[0] || args.length > known[1])
      throw new Error(`line ${i + 1}: '${verb}' takes ${known[0]}${known[1] !== known[0] ? "-" + known[1] : ""} argument(s)`);
    out.push({ line: i + 1, text: line, verb, args });
  });
  return out;
}

// The score a game finished in `frames` frames of the score's clock earns (the win screen's).
export const scoreOfFrames = (frames) => Math.floor(100 * ((2000 * 25 * 60) / frames + 1000) + 0.5) + 20000;

// Key codes the scripts use, as the keyboard names them.
function keyName(code) {
  if (code >= 48 && code <= 57) return String.fromCharCode(code);
  if (code >= 65 && code <= 90) return String.fromCharCode(code).toLowerCase();
  const named = { 13: "Enter", 27: "Escape", 32: " ", 8: "Backspace", 9: "Tab" };
  return named[code] || null;
}

// ---- The page's side ----

// Put into the page once it runs: the game's answers (vantor_debug_probe) and the stepped
// loop's runs, stopping at a wait's condition or, for a picture, once a room not yet seen gives
// the player control or has shown for `settle` ticks.
function installPageSide() {
  const host = window.vantorHost;
  const M = host.M;
  const cstr = (s) => {
    const n = M.lengthBytesUTF8(s) + 1;
    const p = M._malloc(n);
    M.stringToUTF8(s, p, n);
    return p;
  };
  const probe = (q, a = "") => {
    const pq = cstr(q), pa = cstr(String(a));
    try {
      return JSON.parse(M.UTF8ToString(M._vantor_debug_probe(pq, pa)));
    } finally {
      M._free(pq);
      M._free(pa);
    }
  };
  const conditions = {
    idle: () => probe("idle") === true,
    walked: () => probe("walking") === false,
    scene: (id) => probe("scene") === id,
    log: (text) => probe("log", text) === true,
    answers: () => probe("answer", 1) !== null,
  };
  const seen = new Set();
  const entered = new Set();
  let fresh = null;
  window.vantorWalk = {
    probe,
    // A whole CSS pixel at or next to the stage point whose press reaches the item, in client
    // coordinates, as the page maps them; null when none does (a drop spot that takes no
    // presses). Engines that deliver pointer positions in whole pixels (Firefox) then reach
    // the item as the point itself would.
    pixelFor(id, x, y) {
      const r = host.canvas.getBoundingClientRect();
      const cx = Math.round(r.left + (x * r.width) / host.renderer.stageW);
      const cy = Math.round(r.top + (y * r.height) / host.renderer.stageH);
      const near = [[0, 0], [1, 0], [0, 1], [-1, 0], [0, -1], [1, 1], [-1, -1], [1, -1], [-1, 1], [2, 0], [0, 2], [-2, 0], [0, -2]];
      for (const [dx, dy] of near) {
        const [sx, sy] = host.toStage({ clientX: cx + dx, clientY: cy + dy });
        if (probe("reaches", `${id} ${sx} ${sy}`) === true) return { x: cx + dx, y: cy + dy };
      }
      return null;
    },
    seen: (scene) => seen.add(scene),
    entered: () => Array.from(entered),
    // Up to max ticks; { ticks, met, room } where room names a new room to take a picture of.
    async run(max, kind, arg, settle) {
      const cond = kind ? () => conditions[kind](arg) : null;
      let room = null;
      const r = await host.advance(max, () => {
        const s = probe("scene");
        if (s) entered.add(s);
        if (cond && cond()) return true;
        if (!settle) return false;
        if (!s || seen.has(s)) return false;
        if (!fresh || fresh.scene !== s) fresh = { scene: s, ticks: 0 };
        // Once the player has control there, or after `settle` ticks of a scene that gives
        // none (a cut-scene, a caption card).
        if (fresh.ticks++ < settle && !(fresh.ticks > 2 && conditions.idle())) return false;
        room = s;
        return true;
      });
      return { ticks: r.ticks, met: r.met && !room, room };
    },
  };
}

// ---- Playing ----

// Plays the commands on a page that shows the test page in its stepped loop, from its first
// frame. Calls shot(name) at each room's first showing (once the player has control there, or
// after two seconds of it). Resolves to { ticks, rooms, unpictured } (the rooms pictured, and
// those the game entered but left too soon for one); throws at the first command that fails,
// with the line, why, and where the game stands.
export async function playScript(page, commands, { shot = async () => {}, settle = 50, log = () => {} } = {}) {
  await page.evaluate(installPageSide);
  const probe = (q, a = "") => page.evaluate(([q, a]) => window.vantorWalk.probe(q, a), [q, a]);
  const rooms = [];

  // Ticks until the condition holds (checked before each tick) or max ticks ran; true when it
  // held. Rooms seen meanwhile get their picture.
  async function run(max, kind = null, arg = "") {
    let left = max;
    for (;;) {
      const r = await page.evaluate(([m, k, a, s]) => window.vantorWalk.run(m, k, a, s), [left, kind, arg, settle]);
      left -= r.ticks;
      if (!r.room) return r.met;
      rooms.push(r.room);
      await shot(String(rooms.length).padStart(2, "0") + "-" + r.room);
      await page.evaluate((s) => window.vantorWalk.seen(s), r.room);
    }
  }
  const clickAt = async (x, y) => {
    const p = await clientOn(page, x, y);
    await page.mouse.click(p.x, p.y);
  };
  const pointOf = async (c, q, a, what) => {
    const p = await probe(q, a);
    if (!p) throw new Error(what);
    return p;
  };
  const frameLimit = (a, dflt) => {
    if (a === undefined) return dflt;
    const n = Number(a);
    if (!Number.isInteger(n) || n < 0) throw new Error("the frame limit must be a whole number");
    return n;
  };
  const expect = async (q, a, want, why) => {
    const v = await probe(q, a);
    if (v === null) throw new Error("the game cannot answer yet");
    if (v !== want) throw new Error(why);
  };

  async function one(c) {
    const a = c.args;
    switch (c.verb) {
      case "wait": {
        const n = frameLimit(a[0], 0);
        await run(n);
        return;
      }
      case "click":
      case "press":
      case "release":
      case "move": {
        const x = Number(a[0]), y = Number(a[1]);
        if (!Number.isFinite(x) || !Number.isFinite(y)) throw new Error("needs two numbers X Y");
        if (c.verb === "click") return clickAt(x, y);
        const p = await clientOn(page, x, y);
        await page.mouse.move(p.x, p.y);
        if (c.verb === "press") await page.mouse.down();
        if (c.verb === "release") await page.mouse.up();
        return;
      }
      case "key": {
        const name = keyName(Number(a[0]));
        if (!name) throw new Error("no key of the keyboard has the code " + a[0] + " here");
        await page.keyboard.press(name);
        return;
      }
      case "click-clip": {
        const p = await pointOf(c, "clip", a[0], `'${a[0]}' is not on the visible stage`);
        return clickAt(p.x, p.y);
      }
      case "expect-label": {
        const root = await page.evaluate(() => {
          const M = window.vantorHost.M;
          return JSON.parse(M.UTF8ToString(M._vantor_debug_root()));
        });
        if (root.label !== a[0]) throw new Error(`root label is "${root.label}", not "${a[0]}"`);
        return;
      }
      case "wait-idle":
        if (!(await run(frameLimit(a[0], 1500), "idle")))
          throw new Error("still busy after " + frameLimit(a[0], 1500) + " frames");
        return;
      case "wait-walk":
        if (!(await run(frameLimit(a[0], 500), "walked")))
          throw new Error("a character still walks after " + frameLimit(a[0], 500) + " frames");
        return;
      case "wait-answers":
        if (!(await run(frameLimit(a[0], 1500), "answers")))
          throw new Error("no answers shown after " + frameLimit(a[0], 1500) + " frames");
        return;
      case "wait-scene":
        if (!(await run(frameLimit(a[1], 1500), "scene", a[0])))
          throw new Error(`the scene is still ${await probe("scene")} after ${frameLimit(a[1], 1500)} frames`);
        return;
      case "wait-log":
        if (!(await run(15000, "log", a[0]))) throw new Error("not logged after 15000 frames");
        return;
      case "expect-standing": {
        const p = await probe("pose", a[0]);
        if (!p.found) throw new Error("no character clip for " + a[0]);
        if (p.walking) throw new Error(a[0] + " is walking");
        if (!p.label.startsWith("Stand")) throw new Error(`${a[0]} shows "${p.label}", not a stand label`);
        if (Math.abs(p.x - Number(a[1])) > 0.5 || Math.abs(p.y - Number(a[2])) > 0.5)
          throw new Error(`${a[0]} stands at ${p.x} ${p.y}`);
        return;
      }
      case "click-item": {
        const p = await pressOf(a[0]);
        return page.mouse.click(p.x, p.y);
      }
      case "drag-item": {
        // One press picks the carried item up, the next drops it on the target; with "hold"
        // the press is held, carried over the target in a few steps and let go there.
        const hold = a.length === 3;
        if (hold && a[2] !== "hold") throw new Error("the third word of drag-item is hold");
        const from = await itemPointOf(a[0]);
        const at = await pressOf(a[0], from);
        if (hold) {
          await page.mouse.move(at.x, at.y);
          await page.mouse.down();
        } else {
          await page.mouse.click(at.x, at.y);
        }
        await run(1);
        const to = await itemPointOf(a[1]);
        if (!hold) {
          const p = await pressOf(a[1], to);
          return page.mouse.click(p.x, p.y);
        }
        for (let i = 1; i <= 4; i++) {
          const p = await clientOn(page, from.x + ((to.x - from.x) * i) / 4, from.y + ((to.y - from.y) * i) / 4);
          await page.mouse.move(p.x, p.y);
          await run(1);
        }
        await page.mouse.up();
        return;
      }
      case "click-answer": {
        const n = Number(a[0]);
        if (!(n >= 1 && n <= 3)) throw new Error("answer rows are numbered 1-3");
        const p = await pointOf(c, "answer", n, "no dialog window shows answer row " + a[0]);
        return clickAt(p.x, p.y);
      }
      case "skip":
        // A press where a cut-scene's line is cut short: the stage's top edge, above every
        // room's objects and clear of the inventory bar.
        return clickAt(SKIP_POINT.x, SKIP_POINT.y);
      case "expect-scene": {
        const s = await probe("scene");
        if (s !== a[0]) throw new Error("the scene is " + s);
        return;
      }
      case "expect-action":
        return expect("action", a[0], true, "action not done");
      case "expect-no-action":
        return expect("action", a[0], false, "action done");
      case "expect-inventory":
        return expect("inventory", a[0], true, "not in the inventory");
      case "expect-no-inventory":
        return expect("inventory", a[0], false, "in the inventory");
      case "expect-log":
        return expect("log", a[0], true, "no such log line");
      case "expect-text":
        return expect("text", a[0], true, "no balloon or caption shows it");
      case "expect-score": {
        const v = await probe("score");
        if (!v.shown) throw new Error("no score shows");
        const shown = Number(v.shown.replace(/[^0-9]/g, ""));
        log(`score ${shown} for ${v.scoreFrames} frames of the score's clock, ${v.playFrames} frames of play`);
        if (v.scoreFrames < 1 || v.scoreFrames > v.playFrames)
          throw new Error(`the score's clock counted ${v.scoreFrames} frames of ${v.playFrames} played`);
        if (shown !== scoreOfFrames(v.scoreFrames))
          throw new Error(`the score shown is ${shown}, the frames give ${scoreOfFrames(v.scoreFrames)}`);
        if (a.length && Number(a[0]) !== shown) throw new Error(`the score is ${shown}, not ${a[0]}`);
        return;
      }
      default:
        throw new Error(`'${c.verb}' is not played in the browser`);
    }
  }
  // Where the pointer goes to press an item: a whole pixel that reaches it, else the point.
  async function pressOf(id, point = null) {
    const p = point || (await itemPointOf(id));
    const pixel = await page.evaluate(([id, x, y]) => window.vantorWalk.pixelFor(id, x, y), [id, p.x, p.y]);
    return pixel || clientOn(page, p.x, p.y);
  }
  async function itemPointOf(id) {
    const s = await page.evaluate((id) => {
      const M = window.vantorHost.M;
      const n = M.lengthBytesUTF8(id) + 1;
      const p = M._malloc(n);
      M.stringToUTF8(id, p, n);
      const r = M._vantor_debug_item_point(p);
      M._free(p);
      return r ? M.UTF8ToString(r) : null;
    }, id);
    check(s, "no item " + id + " on the stage");
    return JSON.parse(s);
  }

  // The tick the game runs before any command (its first frame), as the headless driver's.
  if ((await probe("tick")) === 0) await run(1);
  for (const c of commands) {
    try {
      await one(c);
    } catch (e) {
      const where = `tick ${await probe("tick")}, scene ${await probe("scene")}`;
      throw new Error(`line ${c.line}: ${c.text}\n  failed: ${e && e.message ? e.message : e}\n  state: ${where}`);
    }
  }
  const entered = await page.evaluate(() => window.vantorWalk.entered());
  return { ticks: await probe("tick"), rooms, unpictured: entered.filter((s) => !rooms.includes(s)) };
}

export const SKIP_POINT = { x: 400, y: 6 };

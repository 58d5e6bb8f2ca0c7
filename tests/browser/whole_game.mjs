// The whole game in the browser: the headless walkthrough (tests/scenarios/washington_round.txt,
// from a new game to the win) played in the test page through the pointer and the keyboard, in
// its stepped loop at several ticks a display frame, with the headless driver's seed; a picture
// of each room at its first showing and of the win.
//   node tests/browser/whole_game.mjs build/web [--engine firefox] [--ticks N] [--port N]
// Pictures in test-artifacts/whole-game-*.png (whole-game-firefox-* in Firefox); prints the
// frames played, the wall time and its ratio to the game's own time, then "N passed, M failed".
import fs from "node:fs";
import path from "node:path";

import { check, gameHelpers } from "./game.mjs";
import { launchFirefoxSuite, launchSuite, repo, suiteCases } from "./launch.mjs";
import { parseScript, playScript } from "./walkthrough.mjs";

const argv = process.argv.slice(2);
const option = (name, dflt) => {
  const at = argv.indexOf(name);
  return at >= 0 ? argv[at + 1] : dflt;
};
const engine = option("--engine", "chromium");
const ticksPerFrame = Number(option("--ticks", "48"));
// The site and the port, the other options and their values left out.
const siteArgv = argv.filter((a, i) => !["--engine", "--ticks"].includes(a) && !["--engine", "--ticks"].includes(argv[i - 1]));

const shots = path.join(repo, "test-artifacts");
fs.mkdirSync(shots, { recursive: true });
const prefix = engine === "chromium" ? "whole-game" : `whole-game-${engine}`;
for (const f of fs.readdirSync(shots)) if (f.startsWith(prefix + "-")) fs.rmSync(path.join(shots, f));
const scriptPath = path.join(repo, "tests", "scenarios", "washington_round.txt");
const commands = parseScript(fs.readFileSync(scriptPath, "utf8"));

// A window wider than the stage's shape, so that the fullscreen control sits in the margin and
// never over the stage.
const viewport = { width: 1100, height: 700 };

const { base, page, problems, close } =
  engine === "firefox" ? await launchFirefoxSuite("whole-game", { argv: siteArgv, viewport })
    : await launchSuite("whole-game", { argv: siteArgv, viewport });

const { test, end } = suiteCases();

const g = gameHelpers(page, base);
const shot = (name) => page.screenshot({ path: path.join(shots, `${prefix}-${name}.png`) });

await test("the script's lines read as the headless driver reads them", async () => {
  const cases = [
    ["wait 6", [{ verb: "wait", args: ["6"] }]],
    ["  click 300 490   # a comment after the command", [{ verb: "click", args: ["300", "490"] }]],
    ["# only a comment\n\n", []],
    ["expect-text ¿Al pasillo? Ni hablar.  ", [{ verb: "expect-text", args: ["¿Al pasillo? Ni hablar."] }]],
    ["wait-log Empieza la tarea:  SALUDO_MURKEL_1\r", [{ verb: "wait-log", args: ["Empieza la tarea:  SALUDO_MURKEL_1"] }]],
    ["drag-item A B hold", [{ verb: "drag-item", args: ["A", "B", "hold"] }]],
  ];
  for (const [text, want] of cases) {
    const got = parseScript(text).map(({ verb, args }) => ({ verb, args }));
    check(JSON.stringify(got) === JSON.stringify(want), `${JSON.stringify(text)} reads as ${JSON.stringify(got)}`);
  }
  const refused = [
    ["wait 1\nfly-to 3 4", /line 2: 'fly-to' is not played in the browser/],
    ["click 1", /line 1: 'click' takes 2 argument/],
    ["expect-log", /line 1: 'expect-log' takes 1 argument/],
    ["wait-scene A 1 2", /line 1: 'wait-scene' takes 1-2 argument/],
  ];
  for (const [text, why] of refused) {
    let message = "";
    try {
      parseScript(text);
    } catch (e) {
      message = e.message;
    }
    check(why.test(message), `${JSON.stringify(text)}: ${message || "taken"}`);
  }
});

await test("the whole game, from a new game to the win, through the pointer", async () => {
  // A fresh storage and a page loaded a moment ago: the title, as a new player's second visit.
  // Where the browser holds audio back, the start screen's click starts the game (game.mjs).
  const query = `?Language=Spanish&Seed=1&Log&Ticks=${ticksPerFrame}`;
  await g.open(query, "test.html");
  await page.evaluate(() => {
    localStorage.clear();
    localStorage.setItem("vantor.page.timeEn", String(Date.now()));
  });
  await g.open(query, "test.html");
  const t0 = Date.now();
  let result;
  try {
    result = await playScript(page, commands, { shot, log: (line) => console.log("     " + line) });
  } catch (e) {
    await shot("failed").catch(() => {});
    throw e;
  } finally {
    // The game's development log, to read beside the headless driver's.
    const text = await page.evaluate(() => window.vantorWalk && window.vantorWalk.probe("logtext")).catch(() => null);
    if (typeof text === "string") fs.writeFileSync(path.join(shots, `${prefix}-log.txt`), text);
  }
  const wall = (Date.now() - t0) / 1000;
  await shot("win");
  const gameSeconds = result.ticks / 25;
  console.log(`     ${result.ticks} frames (${(gameSeconds / 60).toFixed(1)} min of play at 25 fps) in ${wall.toFixed(1)} s: ` +
    `${(gameSeconds / wall).toFixed(1)} times real time, ${ticksPerFrame} ticks a display frame; ${result.rooms.length} rooms pictured`);
  console.log("     rooms: " + result.rooms.join(" "));
  check(result.unpictured.length === 0, "rooms left before their picture: " + result.unpictured.join(" "));
  // Twenty minutes of play autosave, as at the game's rate: the game's clock followed the ticks.
  check((await page.evaluate(() => window.vantorWalk.probe("logtext"))).includes("Empieza Auto-grabado"), "the game never autosaved");
});

await test("a player's page takes none of the test page's parameters", async () => {
  // The same address on index.html: the loop runs by the wall clock, with no log and no step
  // requests taken; on the test page a count of ticks or a seed that is no number is refused with a line.
  await g.open("?Language=Spanish&Seed=1&Log&Ticks=24");
  const before = await page.evaluate(() => window.vantorStats.ticks);
  await g.until("ticks by the wall clock", async () => (await page.evaluate(() => window.vantorStats.ticks)) > before + 5);
  const refused = await page.evaluate(() => window.vantorHost.advance(5).then(() => "", (e) => e.message));
  check(/not stepped/.test(refused), "the player's page took a step request: " + refused);
  const warnings = [];
  page.on("console", (m) => { if (/^warn/.test(m.type())) warnings.push(m.text()); });
  await g.open("?Language=Spanish&Ticks=lots&Seed=-3", "test.html");
  const t = await page.evaluate(() => window.vantorStats.ticks);
  await g.until("ticks by the wall clock", async () => (await page.evaluate(() => window.vantorStats.ticks)) > t + 5);
  for (const line of ["Ticks=lots is no count of ticks", "Seed=-3 is no whole number"])
    check(warnings.some((w) => w.includes(line)), "no line saying " + line + ": " + warnings.join(" | "));
});

await test("no page errors", async () => {
  check(problems.length === 0, problems.join("; "));
});

await close();
end();

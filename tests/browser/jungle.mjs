// Browser test of the jungle, played with the pointer in headless Chromium from the room's test
// start (the palette, the brush, the arrow, the glue can, the bow and the teleporter): the bow
// dropped on the orchid in the open loses (the snake comes out for the archer), the game-over
// screen's button gives play back with the bow in the bar; then the portrait painted on the
// snake's tree, the brush put in the glue in the bar and the glue brushed over the portrait,
// the hero hidden behind the first tree, the bow on the orchid: the snake coils round the
// portrait, sticks and is zapped into a barrel and a crossbow; the orchid and the crossbow are
// picked up.
//   node tests/browser/jungle.mjs build/web [--port N]
// Screenshots in test-artifacts/jungle-*.png; ends with "N passed, M failed".
import { execSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { centre, check, clickItem as clickItemOn, gameHelpers, hoverItem } from "./game.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");
const args = process.argv.slice(2);
const portAt = args.indexOf("--port");
const port = portAt >= 0 ? Number(args[portAt + 1]) : 0;
let site = path.resolve(args.find((a, i) => !a.startsWith("--") && i !== portAt + 1) || path.join(repo, "build", "web"));
if (fs.existsSync(path.join(site, "site", "index.html"))) site = path.join(site, "site");
const shots = path.join(repo, "test-artifacts");
fs.mkdirSync(shots, { recursive: true });

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (e) {
  console.error("jungle test: playwright-core is missing (npm install)");
  console.log("0 passed, 1 failed");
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

const executablePath = execSync("command -v chromium || command -v chromium-browser", {
  shell: "/bin/sh",
  encoding: "utf8",
}).trim();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-jungle-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath,
  headless: true,
  viewport: { width: 1000, height: 750 },
  args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});
const page = context.pages()[0] || (await context.newPage());
const problems = [];
page.on("console", (m) => { if (m.type() === "error") problems.push("console error: " + m.text()); });
page.on("pageerror", (e) => problems.push("page error: " + e.message));

const g = gameHelpers(page, base);
const { debug, debugNumber, state, frames, until, clickStage, untilPlayerHasControl } = g;
const shot = (name) => page.screenshot({ path: path.join(shots, `jungle-${name}.png`) });
// Items clicked by id, where the game says a press reaches them.
const clickItem = (id) => clickItemOn(page, id);
const carried = async () => (await state()).inventory.boxes.filter((b) => b);
const has = async (flag) => (await state()).actions.includes(flag);

let passed = 0;
let failed = 0;
async function test(name, fn) {
  try {
    await fn();
    passed++;
    console.log("ok   " + name);
  } catch (e) {
    failed++;
    console.log("FAIL " + name + ": " + e.message);
  }
}


const dropOn = async (object, target) => {
  const box = (await carried()).indexOf(object);
  check(box >= 0, object + " is not in the bar: " + (await carried()));
  await clickItem(object);
  await frames(2);
  await clickItem(target);
};

await test("the bow shot in the open: the snake comes for the archer, the game over, play goes on", async () => {
  await g.newGameIn("CUARTO_ANACONDA");
  await untilPlayerHasControl();
  await frames(10);
  await shot("start");
  const kit = await carried();
  for (const o of ["PALETA_PINTURAS_INV", "BROCHA_INV", "FLECHA_INV", "LATA_PEGAMENTO_INV", "ARCO_INV", "TELEPORTER"])
    check(kit.includes(o), "the start kit lacks " + o + ": " + kit);
  // The hiding spot names itself under the pointer.
  await hoverItem(page, "AUX_ARBOL1");
  await until("the tree's caption", async () => JSON.parse(await debug("vantor_debug_texts")).some((t) => t.includes("ideal para esconderse")));
  await dropOn("ARCO_INV", "AUX_FLOR");
  await until("the loss in the open", () => has("PIERDE_ANACONDA_1"), 10000);
  await frames(260);
  await shot("attack-open");
  await until("the game-over screen", async () => {
    const st = await state();
    return st.screen && st.screen.name === "mcPerdiste" && st.screen.label === "anaconda1";
  }, 30000);
  await frames(6);
  await shot("game-over-1");
  const again = await g.boundsOf("mcVolverJuego");
  check(again && again.width > 0, "no try-again button");
  await clickStage(...centre(again));
  await until("the screen to close", async () => (await state()).screen === null);
  await untilPlayerHasControl();
  const st = await state();
  check(!st.actions.includes("PIERDE_ANACONDA_1"), "the loss's flag stayed");
  check((await carried()).includes("ARCO_INV"), "the bow did not come back");
});

await test("the portrait, the glue, the hiding and the bow: the snake is zapped into the prizes", async () => {
  await dropOn("PALETA_PINTURAS_INV", "AUX_ARBOL2");
  await until("the portrait", () => has("PINTO_VANTOR_ANACONDA"), 15000);
  await untilPlayerHasControl();
  await shot("portrait");
  await dropOn("BROCHA_INV", "LATA_PEGAMENTO_INV");
  await until("the brush in the glue", () => has("COMBINO_BROCHA_PEGAMENTO_ANACONDA"), 5000);
  await untilPlayerHasControl();
  await dropOn("LATA_PEGAMENTO_INV", "AUX_ARBOL2");
  await until("the glue", () => has("PUSO_PEGAMENTO_ANACONDA"), 15000);
  await untilPlayerHasControl();
  await shot("glued");
  await clickItem("AUX_ARBOL1");
  await until("hidden", () => has("ESCONDIO_ARBOL_1_ANACONDA"), 10000);
  await untilPlayerHasControl();
  await frames(4);
  await shot("hidden");
  await dropOn("ARCO_INV", "AUX_FLOR");
  await until("the bow used", async () => !(await carried()).includes("ARCO_INV"), 5000);
  await frames(220);
  await shot("coiled");
  await untilPlayerHasControl();
  await frames(10);
  await shot("won");
  for (const f of ["PIERDE_ANACONDA_1", "PIERDE_ANACONDA_2", "PIERDE_ANACONDA_3"])
    check(!(await has(f)), "a loss in the win: " + f);
  await clickItem("AUX_RECOGE_FLOR");
  await until("the orchid", () => has("AGARRO_FLOR_ANACONDA"), 10000);
  await untilPlayerHasControl();
  check((await carried()).includes("FLOR_INV"), "the orchid is not in the bar");
  await clickItem("BALLESTA_CARGADA");
  await until("the crossbow", async () => (await carried()).includes("BALLESTA_CARGADA"), 10000);
  await untilPlayerHasControl();
  await hoverItem(page, "BALLESTA_CARGADA");
  await until("the crossbow's caption", async () => JSON.parse(await debug("vantor_debug_texts")).some((t) => t === "una ballesta"));
  await shot("prizes");
});

await test("no page errors", async () => {
  check(problems.length === 0, problems.join("; "));
});

await context.close();
server.kill();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

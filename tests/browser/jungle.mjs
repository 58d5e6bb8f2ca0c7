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
import fs from "node:fs";
import path from "node:path";

import { centre, check, clickItem as clickItemOn, gameHelpers, hoverItem } from "./game.mjs";
import { launchSuite, repo, suiteCases } from "./launch.mjs";

const shots = path.join(repo, "test-artifacts");
fs.mkdirSync(shots, { recursive: true });

const { base, page, problems, close } = await launchSuite("jungle");

const g = gameHelpers(page, base);
const { debug, debugNumber, state, frames, until, clickStage, untilPlayerHasControl } = g;
const shot = (name) => page.screenshot({ path: path.join(shots, `jungle-${name}.png`) });
// Items clicked by id, where the game says a press reaches them.
const clickItem = (id) => clickItemOn(page, id);
const carried = async () => (await state()).inventory.boxes.filter((b) => b);
const has = async (flag) => (await state()).actions.includes(flag);

const { test, end } = suiteCases();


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

await close();
end();

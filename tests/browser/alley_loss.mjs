// Browser test of one of the alley's timed losses, played with the pointer in headless Chromium:
// the hero is taken from the pier to the bank front (as its exit would), given the prepared bag
// of the second park (a test's start kit), goes up into the alley, drops the bag in the rubbish
// container and lets the first countdown run out; the game-over screen shows, its button gives
// play back at the bank front with the alley put back, and the alley's entry plays again.
//   node tests/browser/alley_loss.mjs build/web [--port N]
// Then the looks of the alley's container and heap of earth and of the bank's door.
// Screenshots in test-artifacts/alley-*.png; ends with "N passed, M failed".
import fs from "node:fs";
import path from "node:path";

import { centre, check, clickItem as clickItemOn, gameHelpers, hoverItem } from "./game.mjs";
import { launchSuite, repo, suiteCases } from "./launch.mjs";

const shots = path.join(repo, "test-artifacts");
fs.mkdirSync(shots, { recursive: true });

const { base, page, problems, close } = await launchSuite("alley");

const g = gameHelpers(page, base);
const { debug, debugNumber, state, frames, until, clickStage, untilPlayerHasControl } = g;
const shot = (name) => page.screenshot({ path: path.join(shots, `alley-${name}.png`) });
// Items clicked by id, where the game says a press reaches them.
const clickItem = (id) => clickItemOn(page, id);
const carried = async () => (await state()).inventory.boxes.filter((b) => b);
const has = async (flag) => (await state()).actions.includes(flag);

const { test, end } = suiteCases();

await test("the alley's first countdown runs out: the game over, the room put back, play goes on", async () => {
  await g.roadToThePier("Spanish");
  // To the bank front, as its exit would take the hero there, with the bag ready for the trap
  // (once the other regions' files are in and the game is built with them).
  await g.changeScene("CUARTO_FACHADA_BANCO", "mcFlechaIzquierda.mcTarget", "RIGHT");
  check(await debugNumber("vantor_debug_give", "BOLSA_DINERO_LLENA_INV") === 1, "no bag");
  for (const flag of ["PUSO_PITA_BOLSA", "ESCRIBIO_SIMBOLO_BOLSA"])
    check(await debugNumber("vantor_debug_add_action", flag) === 1, "no " + flag);
  await frames(4);
  await shot("bank-front");
  // Up, into the alley: its entry plays (the thief digs, then acts innocent).
  await clickItem("FLECHA_ARRIBA_CUARTO_FACHADA_BANCO");
  await until("the alley", async () => (await state()).scene === "CUARTO_CALLEJON");
  await untilPlayerHasControl();
  await shot("entry");
  // The bag picked up from its box and put down on the container, with the pointer.
  const box = (await carried()).indexOf("BOLSA_DINERO_LLENA_INV");
  check(box >= 0, "the bag is not in the bar: " + (await carried()));
  await clickStage(40 + 60 * box, 546.5);
  await clickItem("AUX_CONTENEDOR");
  await until("the first countdown", () => has("ACTIVO_TIEMPO_CALLEJON_1"), 30000);
  await frames(8);
  await shot("countdown");
  check(!(await has("ACTIVA_TIMER_CONTENEDOR")), "the countdown's signal was kept as a flag");
  // Nothing done: after five seconds the thief climbs out; the game over shows.
  await until("the second loss", () => has("PIERDE_CALLEJON_2"), 15000);
  await until("the game-over screen", async () => {
    const st = await state();
    return st.screen && st.screen.name === "mcPerdiste" && st.screen.label === "callejon2";
  }, 30000);
  await frames(6);
  await shot("game-over");
  let st = await state();
  check(st.scene === "CUARTO_FACHADA_BANCO", "the reset did not take the hero to the bank front: " + st.scene);
  check(!st.actions.includes("PIERDE_CALLEJON_2") && !st.actions.includes("ACTIVO_TIEMPO_CALLEJON_1"),
    "the attempt's flags stayed: " + st.actions);
  check((await carried()).includes("BOLSA_DINERO_LLENA_INV"), "the bag did not come back");
  // The game over's button: play goes on.
  const again = await g.boundsOf("mcVolverJuego");
  check(again && again.width > 0, "no try-again button");
  await clickStage(...centre(again));
  await until("the screen to close", async () => (await state()).screen === null);
  await untilPlayerHasControl();
  await frames(4);
  await shot("after");
  // And the alley again, its entry played anew.
  await clickItem("FLECHA_ARRIBA_CUARTO_FACHADA_BANCO");
  await until("the alley again", async () => (await state()).scene === "CUARTO_CALLEJON");
  await untilPlayerHasControl();
  st = await state();
  check(!st.actions.includes("CERRO_TAPA_CONTENEDOR"), "the lid's flag stayed");
  await shot("again");
});

// Still in the alley: what looks clickable answers. The container and the heap of earth name
// themselves under the pointer and answer a click with a look; back at the bank front, so does
// the bank's golden door.
await test("the container, the heap of earth and the bank's door answer with a look", async () => {
  const texts = async () => JSON.parse(await debug("vantor_debug_texts"));
  const shows = (text) => async () => (await texts()).some((t) => t.includes(text));
  const hover = async (id) => {
    await hoverItem(page, id);
    await frames(4);
  };
  check((await state()).scene === "CUARTO_CALLEJON", "not in the alley");
  await hover("TIERRA1");
  await until("the heap's caption", shows("un montón de tierra"));
  await clickItem("TIERRA1");
  await until("the heap's look", shows("qué casualidad"), 15000);
  await shot("look-earth");
  await untilPlayerHasControl();
  await hover("AUX_CONTENEDOR");
  await until("the container's caption", shows("un contenedor de basura"));
  await clickItem("AUX_CONTENEDOR");
  await until("the container's look", shows("Huele a pescado"), 15000);
  await shot("look-container");
  await untilPlayerHasControl();
  await clickItem("FLECHA_ARRIBA_CUARTO_CALLEJON");
  await until("the bank front", async () => (await state()).scene === "CUARTO_FACHADA_BANCO");
  await untilPlayerHasControl();
  await hover("PUERTA_BANCO");
  await until("the door's caption", shows("la puerta del banco"));
  await shot("bank-door-caption");
  await clickItem("PUERTA_BANCO");
  await until("the door's look", shows("Volvemos en cinco minutos"), 15000);
  await shot("bank-door");
});

await test("no page errors", async () => {
  check(problems.length === 0, problems.join("; "));
});

await close();
end();

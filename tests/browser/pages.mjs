// Every page of the title and of the pause menu, in each of the seven languages, shows only
// captions of its own language: the title, the options form and its how-to-play panel, the
// instructions, the pause form and its panel, the saved notice after Save, the way back to the
// title (which keeps the saved game for Continue), the new-game question and the page of a saved
// game of another version. Run on a page of any engine through the helpers of game.mjs;
// shot(language, page) is called on each page worth a picture.
import { captionLanguages, captionTexts, LANGUAGES } from "./captions.mjs";
import { centre, check } from "./game.mjs";

export async function everyPageInEveryLanguage(g, site, { shot = async () => {}, languages = LANGUAGES } = {}) {
  const { page, debug, frames, open, waitForRoot, clickChild, boundsOf, client, untilPlayerHasControl } = g;
  const byText = captionLanguages(site);
  const state = async () => JSON.parse(await debug("vantor_debug_state"));
  const untilState = async (want, ms = 20000) => {
    const t = Date.now();
    while ((await state()).GameState !== want && Date.now() - t < ms) await frames(2);
    return (await state()).GameState === want;
  };
  const shown = async (text, ms = 5000) => {
    const t = Date.now();
    while (Date.now() - t < ms) {
      if (JSON.parse(await debug("vantor_debug_texts")).includes(text)) return true;
      await frames(1);
    }
    return false;
  };
  const ownTexts = (cls, file = "shell/pause_menu.json") => captionTexts(site, file, cls);
  for (const language of languages) {
    const pageIs = async (what, picture) => {
      await frames(3);
      const wrong = JSON.parse(await debug("vantor_debug_texts"))
        .filter((t) => byText.has(t) && !byText.get(t).has(language));
      check(wrong.length === 0, `${language}, ${what}: captions of another language: ${JSON.stringify(wrong)}`);
      if (picture) await shot(language, picture);
    };
    // The menu takes the pointer a few frames after it shows, at one frame a second.
    const menuOpens = () => new Promise((ok) => setTimeout(ok, 1500));
    // A click that reloads the page, then the title once more.
    const reloadingClick = async (name) => {
      const b = await boundsOf(name);
      check(b && b.width > 0, `no ${name} on the stage`);
      const at = await client(...centre(b));
      await Promise.all([page.waitForNavigation({ waitUntil: "load", timeout: 10000 }), page.mouse.click(at.x, at.y)]);
      await g.until("the first frame after the reload", () =>
        page.evaluate(() => !!(window.vantorStats && window.vantorStats.navigationToFirstFrameMs !== null)));
      await g.until("the game loop or the start screen", () =>
        page.evaluate(() => (window.vantorHost && window.vantorHost.running) || !document.getElementById("start").hidden));
      await g.startIfWaiting();
    };
    // The site's own storage to clear (a fresh page of the engine has none it may touch).
    if (!/^https?:/.test(page.url())) await open(`?Language=${language}`);
    await page.evaluate(() => localStorage.clear());
    await open(`?Language=${language}`);
    await waitForRoot({ label: "BeginGame2" });
    if (JSON.parse(await debug("vantor_debug_root")).titlePage !== "Language") {
      await waitForRoot({ titlePage: "Intro" });
      await pageIs("the title");
      await clickChild("mcIdiomas");
      await waitForRoot({ titlePage: "Language" });
    }
    await pageIs("the language page");
    await clickChild("btn" + language); // its own language: back to the title, no new page
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    await pageIs("the title", "title");
    await clickChild("mcSetupGame");
    await menuOpens();
    await pageIs("the options form", "options");
    await clickChild("btnMainComoJugar");
    check(await shown(ownTexts("mcPauseCaptionComoJugarTitulo")[language]), `${language}: no heading on the options' how-to-play panel`);
    await pageIs("the options' how-to-play panel", "options-how-to-play");
    await clickChild("mcBotonCerrar");
    await clickChild("mcContinue");
    await frames(6);
    await clickChild("btnMainJugar");
    await waitForRoot({ titlePage: "Instructions" });
    await pageIs("the instructions", "instructions");
    await clickChild("btnMainContinuar");
    check(await untilState(101), `${language}: play never began`);
    await untilPlayerHasControl();
    await clickChild("mcSetupGame");
    check(await untilState(102), `${language}: the gear did not pause the game`);
    await menuOpens();
    await pageIs("the pause form", "pause");
    await clickChild("btnMainComoJugar");
    await pageIs("the pause form's how-to-play panel", "pause-how-to-play");
    await clickChild("mcBotonCerrar");
    // Save: the saved notice in the page's language, long enough to read, then play goes on.
    await clickChild("mcSave");
    const saved = ownTexts("mcPauseSaved")[language];
    check(await shown(saved), `${language}: no "${saved}" after Save`);
    const seenAt = Date.now();
    await pageIs("the saved notice", "saved");
    check(await untilState(101), `${language}: the save did not give the game back`);
    const readFor = Date.now() - seenAt;
    check(readFor >= 1000, `${language}: "${saved}" showed only ${readFor} ms`);
    // Back to the title: the page starts afresh and offers to continue the saved game.
    await frames(6);
    await untilPlayerHasControl();
    await clickChild("mcSetupGame");
    check(await untilState(102), `${language}: the gear did not pause the game again`);
    await menuOpens();
    await reloadingClick("mcExit.mcExit"); // the menu, then its button
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" }, 20000);
    const slots = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.endsWith("slot1.txt")).length);
    check(slots === 1, `${language}: the saved game is gone after going back to the title`);
    check(await shown(ownTexts("mcTextoContinuarJuego", "shell/title.json")[language]),
      `${language}: the title does not offer to continue`);
    await pageIs("the title with a saved game", "title-saved");
    await clickChild("btnMainNuevoJuego");
    await waitForRoot({ titlePage: "Confirmacion" });
    await pageIs("the new-game question");
    await clickChild("mcConfirmacionNO");
    await waitForRoot({ titlePage: "Intro" });
    // A saved game of another version.
    await page.evaluate(() => {
      for (const k of Object.keys(localStorage)) if (k.endsWith("game_version.txt")) localStorage[k] = "6";
    });
    await open(`?Language=${language}`);
    await waitForRoot({ label: "BeginGame2", titlePage: "Intro" });
    await clickChild("btnMainJugar");
    await waitForRoot({ titlePage: "Incompatible" });
    await pageIs("the page of a saved game of another version");
  }
}

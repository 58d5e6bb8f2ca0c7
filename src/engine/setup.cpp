// The engine's set-up on the game frame, and the staged loader that runs after it.
#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/key.h"

void Engine::SetupEngine() {
    rt::Clip* root = ctx().root;
    state().GameFrameRate = ctx().shell->InitialFrameRate;
    if (root) {
        const rt::Value exact = root->fields.get("ExactBounds");
        ctx().shell->ExactBounds = !exact.isEmpty() && !(exact.isBool() && !exact.toBool());
        if (saves().AutoSaveAvailable && ctx().config && ctx().config->SkipPresentation)
            saves().LocalStorageEnabled = true;
    }
    game::hide(ctx().root, "mcXFiles");
    for (const char* name : {"btnShowActions", "btnShowAux", "btnShowMap", "btnShowVis",
                             "btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel",
                             "btnFastTesting", "btnNormalTesting", "btnFPS1", "btnAbortFlow"})
        if (!ctx().shell->TestVersion) game::hide(ctx().root, name);
    // The dialog window, the placeholder task, the empty phrase, the balloons' text widths
    // and the mouse listeners arrive with the dialog, task and balloon subsystems.
    game::hide(ctx().root, "mcCuartoTemplate");
    if (ctx().config && !ctx().config->MusicOff)
        DetectAudio();
    else
        state().AudioDetected = false;
    SetCurrentLanguage();
    if (ctx().stage) Key::InitKeys(*ctx().stage);
    game::hide(ctx().root, "mcGlobalDrag");
    ui().curDelayTextoFreeFlow = ui().curDelayFreeFlow + 1;
    ui().curDelayTexto = ui().curDelay + 1;
    if (auto* main = root ? root->getChildByName("mcMain") : nullptr) {
        main->addEventListener(rt::event::ENTER_FRAME, "OnEnterFrame", OnEnterFrame);
        main->addEventListener(rt::event::EXIT_FRAME, "OnExitFrame", OnExitFrame);
    } else {
        game::WriteLog("FATAL ERROR: no existe mcMain: el ciclo principal no correra");
    }
    state().Started = true;
}

// The thirteen loader steps register the scenes and run the room scripts; they arrive with
// the world. Until then the loader stands on its first step.
void Engine::LoadStep() {}

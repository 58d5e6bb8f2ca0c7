// The engine's set-up on the game frame, and the staged loader that runs after it.
#include "engine/engine.h"
#include "shell/key.h"

namespace {

void hideRootChild(const char* name) {
    if (!Engine::ctx().root) return;
    if (auto* c = Engine::ctx().root->getChildByName(name)) c->setVisible(false);
}

}  // namespace

void Engine::SetupEngine() {
    rt::Clip* root = Engine::ctx().root;
    state().GameFrameRate = Engine::ctx().shell->InitialFrameRate;
    if (root) {
        const rt::Value exact = root->fields.get("ExactBounds");
        Engine::ctx().shell->ExactBounds = !exact.isEmpty() && !(exact.isBool() && !exact.toBool());
        if (saves().AutoSaveAvailable && ctx().config && ctx().config->SkipPresentation) saves().LocalStorageEnabled = true;
    }
    hideRootChild("mcXFiles");
    for (const char* name : {"btnShowActions", "btnShowAux", "btnShowMap", "btnShowVis",
                             "btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel",
                             "btnFastTesting", "btnNormalTesting", "btnFPS1", "btnAbortFlow"})
        if (!Engine::ctx().shell->TestVersion) hideRootChild(name);
    // The dialog window, the placeholder task, the empty phrase, the balloons' text widths
    // and the mouse listeners arrive with the dialog, task and balloon subsystems.
    hideRootChild("mcCuartoTemplate");
    if (ctx().config && !ctx().config->MusicOff)
        DetectAudio();
    else
        state().AudioDetected = false;
    SetCurrentLanguage();
    if (Engine::ctx().stage) Key::InitKeys(*Engine::ctx().stage);
    hideRootChild("mcGlobalDrag");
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

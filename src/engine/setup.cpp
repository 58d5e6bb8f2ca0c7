// The engine's set-up on the game frame, and the staged loader that runs after it.
#include "engine/engine.h"
#include "shell/key.h"
#include "shell/main.h"

namespace {

void hideRootChild(const char* name) {
    if (!Main::Root()) return;
    if (auto* c = Main::Root()->getChildByName(name)) c->setVisible(false);
}

}  // namespace

void Engine::SetupEngine() {
    Main* root = Main::Root();
    state().GameFrameRate = Main::state().InitialFrameRate;
    if (root) {
        const rt::Value exact = root->fields.get("ExactBounds");
        Main::state().ExactBounds = !exact.isEmpty() && !(exact.isBool() && !exact.toBool());
        if (saves().AutoSaveAvailable && root->SkipPresentation) saves().LocalStorageEnabled = true;
    }
    hideRootChild("mcXFiles");
    for (const char* name : {"btnShowActions", "btnShowAux", "btnShowMap", "btnShowVis",
                             "btnPauseGame", "btnContinueGame", "btnFastPanel", "btnNormalPanel",
                             "btnFastTesting", "btnNormalTesting", "btnFPS1", "btnAbortFlow"})
        if (!Main::state().TestVersion) hideRootChild(name);
    // The dialog window, the placeholder task, the empty phrase, the balloons' text widths
    // and the mouse listeners arrive with the dialog, task and balloon subsystems.
    hideRootChild("mcCuartoTemplate");
    if (root && !root->MusicOff)
        DetectAudio();
    else
        state().AudioDetected = false;
    SetCurrentLanguage();
    if (Main::GameStage()) Key::InitKeys(*Main::GameStage());
    hideRootChild("mcGlobalDrag");
    ui().curDelayTextoFreeFlow = ui().curDelayFreeFlow + 1;
    ui().curDelayTexto = ui().curDelay + 1;
    if (auto* main = root ? root->getChildByName("mcMain") : nullptr) {
        main->addEventListener(rt::event::ENTER_FRAME, "OnEnterFrame", OnEnterFrame);
        main->addEventListener(rt::event::EXIT_FRAME, "OnExitFrame", OnExitFrame);
    } else {
        Main::WriteLog("FATAL ERROR: no existe mcMain: el ciclo principal no correra");
    }
    state().Started = true;
}

// The thirteen loader steps register the scenes and run the room scripts; they arrive with
// the world. Until then the loader stands on its first step.
void Engine::LoadStep() {}

// The main loop: the runtime's frame events of `mcMain` drive the whole game. Each processed
// frame does exactly one of: a loader step, a step of restoring a saved game, a unit of the
// walk-grid build, a frame used by the pause controller, or a frame of play.
#include <cmath>

#include "engine/engine.h"
#include "runtime/services.h"
#include "shell/key.h"
#include "shell/main.h"

namespace {

rt::DisplayObject* rootChild(const char* name) {
    return Main::Root ? Main::Root->getChildByName(name) : nullptr;
}

bool rootChildVisible(const char* name) {
    auto* c = rootChild(name);
    return c && c->visible();
}

// The frame ends here and is no longer "inside the main loop".
void endFrame() {
    Engine::ProcessingExitFrame = false;
}

// The autosave check; true when it started an autosave (the frame then ends).
bool CheckAutoSave() {
    if (Engine::StorageTestPending || !Engine::LocalStorageEnabled || !Engine::AutoSave ||
        !Engine::AutoSaveAvailable || Engine::AutoSaving)
        return false;
    const double now = Main::Host.clock ? Main::Host.clock->nowMs() : NAN;
    Engine::SecondsSinceSave = (now - Engine::LastSaveTime) / 1000.0;
    // Before play began LastSaveTime is unset: the comparison below is then false.
    const bool due = Engine::SecondsSinceSave >= Engine::SecondsAutoSave;
    if (!(Engine::ForceAutoSaveAd || due) || rootChildVisible("mcFacebookShare")) return false;

    const double lateness = Engine::SecondsSinceSave - Engine::SecondsAutoSave;
    const bool flowRunning = Engine::curFlowFriend != nullptr || Engine::nFreeFlows > 0;
    if (Engine::TimerRunning || Engine::nFreeFlows != 0) return false;
    if (flowRunning && !(lateness > Engine::AutoSaveToleranciaSeconds) && !Engine::ForceAutoSaveAd)
        return false;

    const StorageAnswer answer = Engine::TestLocalStorage(Engine::StorageTestAnswer);
    if (answer && *answer == 0) {
        Engine::LocalStorageEnabled = true;
    } else if (answer && *answer == -2) {
        Engine::LocalStorageEnabled = false;
        Engine::StorageTestResult.reset();
        Engine::StorageTestPending = true;
    } else if (answer && (*answer == -1 || *answer == -3)) {
        Engine::LocalStorageEnabled = false;
    }
    if (!Engine::LocalStorageEnabled) return false;
    Main::WriteLog("!!!!!!!!!!!!!!!!!!!!!!!!Empieza Auto-grabado");
    Engine::AutoSaving = true;
    Engine::HandleBackPressed();
    return true;
}

// Restoring a continued saved game: two frames after the loader's steps.
void RestoreStep() {
    if (Engine::TerrainSceneIndex == 1) {
        const std::optional<int> result = Engine::LoadGame(Engine::PlayerSlotName);
        if (result && *result == 2) Engine::AbortLoadAndExit();
        Engine::GameState = Engine::STATE_PAUSED;
        Engine::TerrainSceneIndex = Engine::nScenes + 1;
        return;
    }
    if (Engine::StageLoaderMovie) Engine::StageLoaderMovie->setVisible(false);
    Engine::TerrainReady = true;
    Engine::BeginPlay();
    if (auto* audio = rootChild("btnAudio2")) audio->setVisible(false);
}

}  // namespace

void Engine::OnEnterFrame(rt::Event&) {
    CanProcessExitFrame = true;
}

void Engine::OnEnterFrame2(rt::Event&) {
    CanProcessExitFrame3 = true;
}

void Engine::OnExitFrame2(rt::Event&) {
    if (!CanProcessExitFrame3) return;
    CanProcessExitFrame3 = false;
    ProcessBackPressed();
    PollBackPressed();
}

void Engine::OnExitFrame(rt::Event&) {
    if (Main::Root && Main::Root->fields.get("EngineHalted").toNumber() == 1) return;
    if (!CanProcessExitFrame) return;
    CanProcessExitFrame = false;
    ProcessingExitFrame = true;

    if (GameState == STATE_LOADING && rootChildVisible("mcExit")) return endFrame();
    if (StartButtonMovie && StartButtonMovie->visible()) return endFrame();
    PollBackPressed();

    if (!ContinueSavedGame) {
        if (!DialogWindow) return endFrame();
        if (GameState != STATE_LOADING) {
            const std::optional<int> paused = ControlBackPressedMobile();
            if (paused && *paused == 2) {
                Main::WriteLog("3.b");
                return;
            }
            if (paused && *paused == 1) return;
        }
        if (FriendToLunch && curFramesDelay < TotalFramesDelay) ++curFramesDelay;
    }

    if (CreateBlockAdminPending) {
        CreateBlockAdminPending = false;
        CreateBlockAdmin();
    }
    if (LoadStepIndex <= LoadSteps) {
        LoadStep();
        return endFrame();
    }
    if (ContinueSavedGame) {
        RestoreStep();
        return endFrame();
    }
    if (BuildTerrainStep()) return endFrame();

    if (Key::isDown(Key::ESCAPE) && !DialogsLocked && DialogTask) QuitDialog();

    if (StorageTestPending && StorageTestResult) {
        LocalStorageEnabled = *StorageTestResult == 0;
        StorageTestPending = false;
    }

    if (DialogTask) {
        TimerTick();
    } else {
        if (rootChildVisible("mcPopUp") && PanelTask && curDelayTexto < curDelay) ++curDelayTexto;
        if (rootChildVisible("mcPopUp2") && PanelTaskFreeFlow &&
            curDelayTextoFreeFlow < curDelayFreeFlow)
            ++curDelayTextoFreeFlow;
    }

    if (CheckAutoSave()) return;

    if (ForceAutoSaveAd && !AutoSaving && RequestAdTask) {
        ProcessRequestAdAfterSave(RequestAdTask);
        return;
    }

    ++NewVersion;
    if (ProcessScoreTimer) ++NewVersion2;

    if (JustProcessMiniGames) {
        ProcessMinigames();
        return endFrame();
    }

    ProcessWalkingCharacters();
    ProcessInventory();
    ProcessTasks();
    if (GameOver) return endFrame();
    ProcessDialogs();
    ProcessPanelDelay();
    ProcessHints();
    UpdateHeads();
    ProcessDisfraces("AFTER_PERFORM", false);
    if (CheckVisibilityEnterFrame) {
        ProcessVisibility();
        CheckVisibilityEnterFrame = false;
    }
    ProcessMinigames();
    RefreshSetupButton();
    endFrame();
}

void Engine::StorageTestAnswer(int result) {
    StorageTestResult = result;
}

void Engine::AutoSaveSetupCallBack(int result) {
    if (result == 0) {
        Main::WriteLog("Engine.LocalStorageEnabled=true; desde AutoSaveSetupCallBack");
        LocalStorageEnabled = true;
    } else {
        Main::WriteLog("1 Engine.LocalStorageEnabled=false;");
        LocalStorageEnabled = false;
    }
    StorageTestResult.reset();
    StorageTestPending = false;
}

void Engine::stopAll(rt::DisplayObject* container) {
    if (!container) return;
    if (auto* clip = container->asClip()) clip->stop();
    if (auto* c = container->asContainer())
        for (const auto& child : c->children()) stopAll(child.get());
}

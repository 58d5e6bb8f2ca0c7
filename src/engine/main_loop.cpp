// The main loop: the runtime's frame events of `mcMain` drive the whole game. Each processed
// frame does exactly one of: a loader step, a step of restoring a saved game, a unit of the
// walk-grid build, a frame used by the pause controller, or a frame of play.
#include <cmath>

#include "engine/engine.h"
#include "runtime/services.h"
#include "shell/key.h"
#include "world/parked_rooms.h"

namespace {

rt::DisplayObject* rootChild(const char* name) {
    return Engine::ctx().rootChild(name);
}

// A child that does not exist counts as not visible, so callers need no test of their own.
bool rootChildVisible(const char* name) {
    auto* c = rootChild(name);
    return c && c->visible();
}

// The frame ends here and is no longer "inside the main loop".
void endFrame() {
    Engine::state().ProcessingExitFrame = false;
}

// The autosave check; true when it started an autosave (the frame then ends).
bool CheckAutoSave() {
    SaveState& saves = Engine::saves();
    const TasksState& tasks = Engine::tasks();
    if (saves.StorageTestPending || !saves.LocalStorageEnabled || !saves.AutoSave ||
        !saves.AutoSaveAvailable || saves.AutoSaving)
        return false;
    saves.SecondsSinceSave = (Engine::ctx().nowMs() - saves.LastSaveTime) / 1000.0;
    // Before play began LastSaveTime is unset: the comparison below is then false.
    const bool due = saves.SecondsSinceSave >= saves.SecondsAutoSave;
    // A forced save does not wait for the interval, but even that one is held back while the share
    // window is visible.
    if (!(saves.ForceAutoSaveAd || due) || rootChildVisible("mcFacebookShare")) return false;

    const double lateness = saves.SecondsSinceSave - saves.SecondsAutoSave;
    const bool flowRunning = tasks.curFlowFriend != nullptr || tasks.nFreeFlows > 0;
    // A running timer or free flow puts off every autosave, forced or not.
    if (tasks.TimerRunning || tasks.nFreeFlows != 0) return false;
    // An ordinary flow only delays the save. With an interval of 60 seconds and a tolerance of 30,
    // a save due during a flow waits until more than 90 seconds have passed, unless it is forced
    // or the flow ends first.
    if (flowRunning && !(lateness > saves.AutoSaveToleranciaSeconds) && !saves.ForceAutoSaveAd)
        return false;

    // Storage is tested again before each autosave. 0 keeps it enabled, -1 and -3 turn it off, and
    // -2 means the answer comes later through StorageTestAnswer. Until then storage counts as
    // disabled and no autosave starts.
    const StorageAnswer answer = Engine::TestLocalStorage(Engine::StorageTestAnswer);
    if (answer && *answer == 0) {
        saves.LocalStorageEnabled = true;
    } else if (answer && *answer == -2) {
        saves.LocalStorageEnabled = false;
        saves.StorageTestResult.reset();
        saves.StorageTestPending = true;
    } else if (answer && (*answer == -1 || *answer == -3)) {
        saves.LocalStorageEnabled = false;
    }
    if (!saves.LocalStorageEnabled) return false;
    game::WriteLog("!!!!!!!!!!!!!!!!!!!!!!!!Empieza Auto-grabado");
    // Set before the call below, so code reached from it can tell an autosave from a player's back
    // press. It also keeps this check from starting a second one.
    saves.AutoSaving = true;
    Engine::HandleBackPressed();
    return true;
}

// Restoring a continued saved game: two frames after the loader's steps.
void RestoreStep() {
    // For a continued game TerrainSceneIndex serves as the marker between the two frames: 1 means
    // the save is still to be read, and moving it past the last scene sends the next call to the
    // part that begins play.
    if (Engine::world().TerrainSceneIndex == 1) {
        const std::optional<int> result = Engine::LoadGame(Engine::saves().PlayerSlotName);
        if (result && *result == 2) Engine::AbortLoadAndExit();
        Engine::state().GameState = Engine::STATE_PAUSED;
        Engine::world().TerrainSceneIndex = Engine::world().nScenes + 1;
        return;
    }
    if (Engine::state().StageLoaderMovie) Engine::state().StageLoaderMovie->setVisible(false);
    Engine::world().TerrainReady = true;
    Engine::BeginPlay();
    if (auto* audio = rootChild("btnAudio2")) audio->setVisible(false);
}

}  // namespace

// Arms one pass of OnExitFrame, which clears the flag. An exit event without a new enter event
// before it does no work.
void Engine::OnEnterFrame(rt::Event&) {
    state().CanProcessExitFrame = true;
}

void Engine::OnEnterFrame2(rt::Event&) {
    state().CanProcessExitFrame3 = true;
}

// Has its own flag and none of the main loop's early exits, so back presses are still handled
// while OnExitFrame is held.
void Engine::OnExitFrame2(rt::Event&) {
    if (!state().CanProcessExitFrame3) return;
    state().CanProcessExitFrame3 = false;
    ProcessBackPressed();
    PollBackPressed();
}

void Engine::OnExitFrame(rt::Event&) {
    if (Engine::ctx().root && Engine::ctx().root->fields.get("EngineHalted").toNumber() == 1)
        return;
    if (!state().CanProcessExitFrame) return;
    state().CanProcessExitFrame = false;
    state().ProcessingExitFrame = true;

    // Loading stands still while the exit window is up, and likewise while the start button is
    // visible; the step index does not move, so it resumes at the same step.
    if (state().GameState == STATE_LOADING && rootChildVisible("mcExit")) return endFrame();
    if (state().StartButtonMovie && state().StartButtonMovie->visible()) return endFrame();
    PollBackPressed();

    if (!state().ContinueSavedGame) {
        // A new game does not even load until the dialog window exists. A continued one skips this
        // whole block.
        if (!ui().DialogWindow) return endFrame();
        if (state().GameState != STATE_LOADING) {
            const std::optional<int> paused = ControlBackPressedMobile();
            if (paused && *paused == 2) {
                game::WriteLog("3.b");
                return;
            }
            if (paused && *paused == 1) return;
        }
        if (world().FriendToLunch && tasks().curFramesDelay < tasks().TotalFramesDelay)
            ++tasks().curFramesDelay;
    }

    if (ui().CreateBlockAdminPending) {
        // Cleared before the call, so a request made during it is kept for the next frame.
        ui().CreateBlockAdminPending = false;
        CreateBlockAdmin();
    }
    if (state().LoadStepIndex <= state().LoadSteps) {
        LoadStep();
        return endFrame();
    }
    if (state().ContinueSavedGame) {
        RestoreStep();
        return endFrame();
    }
    // True means the walk-grid build used this frame. Play starts only once it returns false.
    if (BuildTerrainStep()) return endFrame();

    // A task waits for a room built without its art: nothing plays on until the game is built
    // again with every room.
    if (state().HeldForPendingRoom) {
        CheckPendingRooms();
        return endFrame();
    }

    if (Key::isDown(Key::ESCAPE) && !ui().DialogsLocked && ui().DialogTask) QuitDialog();

    // Applies the delayed answer of a storage test. Only 0 enables storage, and clearing the
    // pending flag lets CheckAutoSave try again.
    if (saves().StorageTestPending && saves().StorageTestResult) {
        saves().LocalStorageEnabled = *saves().StorageTestResult == 0;
        saves().StorageTestPending = false;
    }

    // While a dialog task is active its timer runs and the balloons' delay counters stand still.
    // Each counter stops on reaching its delay.
    if (ui().DialogTask) {
        TimerTick();
    } else {
        if (rootChildVisible("mcPopUp") && ui().PanelTask && ui().curDelayTexto < ui().curDelay)
            ++ui().curDelayTexto;
        if (rootChildVisible("mcPopUp2") && ui().PanelTaskFreeFlow &&
            ui().curDelayTextoFreeFlow < ui().curDelayFreeFlow)
            ++ui().curDelayTextoFreeFlow;
    }

    if (CheckAutoSave()) return;

    // Reached only when no autosave has just started, so the waiting ad request goes ahead once
    // the forced save is no longer running.
    if (saves().ForceAutoSaveAd && !saves().AutoSaving && tasks().RequestAdTask) {
        ProcessRequestAdAfterSave(tasks().RequestAdTask);
        return;
    }

    // Counts the frames that get this far, so loading, restoring and held frames are left out.
    ++state().NewVersion;
    if (state().ProcessScoreTimer) ++state().NewVersion2;

    if (state().JustProcessMiniGames) {
        ProcessMinigames();
        return endFrame();
    }

    ProcessWalkingCharacters();
    ProcessInventory();
    ProcessTasks();
    // The calls above can end the game, so dialogs, hints and the rest are skipped in that same
    // frame.
    if (state().GameOver) return endFrame();
    ProcessDialogs();
    ProcessPanelDelay();
    ProcessHints();
    UpdateHeads();
    ProcessDisfraces("AFTER_PERFORM", false);
    if (world().CheckVisibilityEnterFrame) {
        ProcessVisibility();
        // Cleared after the call, so a request raised while visibility is being processed is
        // dropped with it.
        world().CheckVisibilityEnterFrame = false;
    }
    ProcessMinigames();
    RefreshSetupButton();
    world::ParkHiddenRooms();
    endFrame();
}

// Only stores the result; OnExitFrame applies it at a fixed point of the frame.
void Engine::StorageTestAnswer(int result) {
    saves().StorageTestResult = result;
}

void Engine::AutoSaveSetupCallBack(int result) {
    if (result == 0) {
        game::WriteLog("Engine.LocalStorageEnabled=true; desde AutoSaveSetupCallBack");
        saves().LocalStorageEnabled = true;
    } else {
        game::WriteLog("1 Engine.LocalStorageEnabled=false;");
        saves().LocalStorageEnabled = false;
    }
    // Drops any test still under way, so an older result cannot override the one just set.
    saves().StorageTestResult.reset();
    saves().StorageTestPending = false;
}

// Stops the clip itself and then everything nested in it, at any depth, since stopping a parent
// does not stop its children's timelines.
void Engine::stopAll(rt::DisplayObject* container) {
    if (!container) return;
    if (auto* clip = container->asClip()) clip->stop();
    if (auto* c = container->asContainer())
        for (const auto& child : c->children()) stopAll(child.get());
}

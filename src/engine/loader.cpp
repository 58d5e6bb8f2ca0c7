// The staged loader: thirteen steps, one per processed frame (steps 2, 4 and 11 in batches),
// each growing the loader bar. It registers the scenes, runs the room scripts, places the
// characters, sets the scenes up, hands them their stored walk grids, picks the start scene
// and prepares the items and the interface. A content error that stops the engine ends it
// for good, the bar standing where it was.
#include <cmath>

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "game/content_check.h"
#include "game/lookup.h"
#include "rooms/room_scripts.h"
#include "shell/monitor.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/world_data.h"

namespace {

// Rounds up, so a partly filled batch still gets its frame: 12 scenes at 5 each give (12 + 4) / 5
// = 3. A count of zero or less gives no batches.
int Batches(int count, int per) {
    return count <= 0 ? 0 : (count + per - 1) / per;
}

// Takes effect on the next processed frame, as LoadStep copies the index before its switch. A step
// that returns without calling this is entered again.
void Next() {
    ++Engine::state().LoadStepIndex;
}

void LogStep(int step) {
    game::WriteLog("LoadStep " + std::to_string(step) + " de " +
                   std::to_string(Engine::state().LoadSteps));
}

// The scenes of batch k (from 1): 5 × (k − 1) + 1 to 5 × k, the last up to nScenes.
template <class Fn>
void ForSceneBatch(Fn fn) {
    const EngineState& e = Engine::state();
    // Scenes count from 1, and the calling step has already raised SceneBatchIndex. With 12 scenes
    // in batches of 5, batch 3 covers 11 to 12; with no scenes the range is 1 to 0 and nothing
    // runs.
    const int first = e.ScenesPerBatch * (e.SceneBatchIndex - 1) + 1;
    const int last = std::min(e.ScenesPerBatch * e.SceneBatchIndex, Engine::world().nScenes);
    // A callback that returns false ends the batch at once, leaving its remaining scenes
    // untouched.
    for (int n = first; n <= last; ++n)
        if (!fn(*Engine::world().Scenes.at(n))) return;
}

}  // namespace

// Adds the given number of LoaderStep widths to the bar. Does nothing without a loader clip or
// bar, or when no step width could be worked out.
void Engine::GrowLoaderBar(double units) {
    EngineState& e = state();
    if (!e.StageLoaderMovie || std::isnan(e.LoaderStep)) return;
    auto* bar = e.StageLoaderMovie->getChildByName("mcBar");
    if (!bar) return;
    // Progress is kept only in the bar's own width, so anything else that sets that width moves
    // the starting point of the next growth. The cap below keeps rounding or extra units from
    // pushing it past its full width.
    double width = bar->width() + units * e.LoaderStep;
    if (!std::isnan(e.LoaderBarWidth) && width > e.LoaderBarWidth) width = e.LoaderBarWidth;
    bar->setWidth(width);
}

void Engine::LoadStep() {
    EngineState& e = state();
    WorldState& w = world();
    const int step = e.LoadStepIndex;
    switch (step) {
        case 1: {
            LogStep(step);
            world::AddScenes();
            // Can only be worked out here, once AddScenes has set the number of scenes.
            e.nSceneBatches = Batches(w.nScenes, e.ScenesPerBatch);
            // Step 1 grows the bar by 2 units and each of the other twelve by 1, 14 in all. A
            // continued game divides the width by 13 + 1 = 14, so the steps fill it. A new game
            // with 20 scenes divides it by 33, so 19 units are still empty when step 13 ends.
            const double units = e.ContinueSavedGame ? e.LoadSteps + 1 : w.nScenes + e.LoadSteps;
            e.LoaderStep =
                std::isnan(e.LoaderBarWidth) ? game::kNoNumber : e.LoaderBarWidth / units;
            if (e.StageLoaderMovie) {
                if (auto* bar = e.StageLoaderMovie->getChildByName("mcBar")) bar->setWidth(0);
                e.StageLoaderMovie->setVisible(true);
            }
            GrowLoaderBar(2);
            Next();
            SetRootVolume(0);
            return;
        }
        case 2:
            // The index is 0 only on the step's first frame, so a step spread over many frames is
            // logged once.
            if (e.SceneBatchIndex == 0) LogStep(step);
            ++e.SceneBatchIndex;
            RunRoomScripts();
            // Tested before the batch count, so an engine stopped in the last batch does not go on
            // to the late answers and the item index.
            if (e.GameOver) return;
            // With no scenes the index is already 1 against 0 batches, so the step still finishes,
            // after one frame.
            if (e.SceneBatchIndex >= e.nSceneBatches) {
                RunRoomAnswers();
                // Must follow the late answers, so that what they add is there when the index is
                // built.
                BuildItemIndex();
                // Every label a flow plays reports its end: the clips' end frames follow.
                clips::DeriveEndFrames(game::PlayedLabels(), ctx().root);
                // Step 4 counts its batches with the same index and expects to start from 0.
                e.SceneBatchIndex = 0;
                // Counted only after every room script and late answer has run, since step 11
                // relies on this number to cover all the items.
                e.nItemBatches = Batches(w.Items.count(), e.ItemsPerBatch);
                GrowLoaderBar(1);
                Next();
            }
            return;
        case 3:
            LogStep(step);
            RecordInitialFrames();
            CollectEventScenes();
            world::InitCharacters();
            world::DetectStartScene();
            world::InitMovieCharacters();
            if (e.GameOver) return;
            GrowLoaderBar(1);
            Next();
            return;
        case 4:
            if (e.SceneBatchIndex == 0) LogStep(step);
            ++e.SceneBatchIndex;
            InitSceneBatch();
            // Same batch pattern as step 2. The index goes back to 0 once the last batch is done.
            if (e.SceneBatchIndex >= e.nSceneBatches) {
                e.SceneBatchIndex = 0;
                GrowLoaderBar(1);
                Next();
            }
            return;
        case 5:
            LogStep(step);
            world::AddTerrainMaps();
            GrowLoaderBar(1);
            Next();
            return;
        case 6:
            LogStep(step);
            world::AddItemBaseCaches();
            GrowLoaderBar(1);
            Next();
            return;
        case 7: {
            LogStep(step);
            const rt::Value fromRoot =
                ctx().root ? ctx().root->fields.get("StartSceneName") : rt::Value();
            // A start scene set in the world wins over the one in the root's field. With neither,
            // curScene keeps whatever an earlier step gave it; a name that is not found leaves it
            // null and stops the engine below.
            if (!w.StartSceneName.empty())
                w.curScene = FindScene(w.StartSceneName);
            else if (!fromRoot.isEmpty())
                w.curScene = FindScene(fromRoot.toText());
            if (!w.curScene) {
                // Waiting for ever would hang the loader without a sign: stop instead.
                game::WriteLog("FATAL ERROR!!!!! No se encontro la escena de inicio: " +
                               w.StartSceneName + " ... se detiene el motor");
                StopEngine();
                return;
            }
            GrowLoaderBar(1);
            Next();
            return;
        }
        case 8:
            LogStep(step);
            StartDisfraces();
            GrowLoaderBar(1);
            Next();
            return;
        case 9:
            LogStep(step);
            InitInventoryBoxes();
            GrowLoaderBar(1);
            Next();
            return;
        case 10:
            LogStep(step);
            PrepareItems();
            GrowLoaderBar(1);
            Next();
            return;
        case 11:
            if (e.ItemBatchIndex == 0) LogStep(step);
            ++e.ItemBatchIndex;
            PrepareItemsBatch();
            // The number of batches was fixed at the end of step 2. With no items it is 0, and the
            // step ends after a single frame.
            if (e.ItemBatchIndex >= e.nItemBatches) {
                GrowLoaderBar(1);
                Next();
            }
            return;
        case 12: {
            LogStep(step);
            const std::optional<int> result = FinishItemsSetup();
            // A result of -2 leaves the step index as it is, so step 12 is entered again on the
            // next processed frame. No result, or any other value, lets the loader go on.
            if (result && *result == -2) return;
            if (e.GameOver) return;
            GrowLoaderBar(1);
            Next();
            return;
        }
        case 13: {
            LogStep(step);
            if (Monitor::TestMode() && !Monitor::state().ShowMapAtFlowEnd)
                game::WriteLog(
                    "El Mapa solo se mostrará al finalizar ciertas tareas, no se "
                    "mostrará al finalizar un flujo pues ShowMapAtFlowEnd=false");
            e.MouseBlocked = true;
            // Balloons show text but must not take clicks meant for what lies beneath them, so
            // both the clip and its children are shut off from the mouse.
            for (const char* name : {"mcPopUp", "mcPopUp2"})
                if (auto* balloon = game::find<rt::Clip>(ctx().root, name)) {
                    InitPopUp(balloon);
                    balloon->mouseEnabled = false;
                    balloon->mouseChildren = false;
                }
            ui().LastPopUpSource = "";
            InitDialogOptions();
            if (auto* menu = game::find<rt::Clip>(ctx().root, "mcMenuInv")) {
                // The option clips are numbered from 1 to 4; one that is absent is passed over.
                for (int n = 1; n <= 4; ++n)
                    if (auto* option = game::find<rt::Clip>(menu, "mcOpcion" + std::to_string(n))) {
                        InitInvMenuOption(option, 1, 2, n);
                        option->gotoAndStop(1);
                    }
                game::hide(menu, "mcTarget");
                menu->setVisible(false);
                if (e.IsMobile) {
                    menu->setScaleX(1.2);
                    menu->setScaleY(1.2);
                }
            }
            if (auto* menu = game::find<rt::Clip>(ctx().root, "mcMenuScene")) {
                const char* touch[] = {"mcTouchEye", "mcTouchHand", "mcTouchMouth"};
                const char* plain[] = {"mcEye", "mcHand", "mcMouth"};
                // On mobile the touch clips take the input: at alpha 0 they cannot be seen but
                // still receive the mouse, which a hidden clip would not. The plain icons stay as
                // pictures only. Elsewhere the touch clips are hidden and the plain icons act as
                // the verbs.
                for (int i = 0; i < 3; ++i) {
                    if (e.IsMobile) {
                        if (auto* icon = game::find(menu, plain[i])) icon->mouseEnabled = false;
                        if (auto* icon = game::find(menu, touch[i])) {
                            icon->setAlpha(0);
                            InitVerbIcon(icon);
                        }
                    } else {
                        game::hide(menu, touch[i]);
                        InitVerbIcon(game::find(menu, plain[i]));
                    }
                }
                game::hide(menu, "mcTarget");
                menu->setVisible(false);
            }
            game::hide(ctx().root, "mcComenzar");
            GrowLoaderBar(1);
            // Moves the index to 14, past LoadSteps, which lets OnExitFrame go on to restoring the
            // saved game or building the walk grids.
            Next();
            return;
        }
        default:
            return;
    }
}

// Handles one batch per call. A script registered in the world under the scene's name takes
// precedence over the room's own. A room with neither, or one that raises ScriptError, stops the
// engine and ends the batch there.
void Engine::RunRoomScripts() {
    ForSceneBatch([](objScene& scene) {
        const std::string className = rooms::RoomScriptClassName(scene.Name);
        if (auto stand = world().RoomScripts.find(scene.Name); stand != world().RoomScripts.end()) {
            stand->second();
        } else if (const rooms::RoomScript* script = rooms::FindRoomScript(className)) {
            script->InitTasks();
        } else {
            game::WriteLog("FATAL ERROR!!!! No existe el script de la escena: " + className +
                           " ... se detiene el motor");
            StopEngine();
            return false;
        }
        // Checked after each room, so no later room is built on top of a failed one.
        if (tasks().ScriptError) {
            StopEngine();
            return false;
        }
        scene.EnableMarkedChildren();
        return true;
    });
}

// What the rooms added after their first tables, once every room is built (rooms::AnswerLater):
// in the room table's order, each with its scene current; a room a test stands in for adds
// nothing later.
void Engine::RunRoomAnswers() {
    // Each pass runs with its own room as curScene, so the earlier value is kept here and put back
    // at the end.
    objScene* current = world().curScene;
    // Moved out before running, so each answer runs once, and a pass that registers another cannot
    // disturb the list being walked.
    const std::vector<EngineState::RoomPass> passes = std::move(state().RoomAnswers);
    state().RoomAnswers.clear();
    for (const auto& scene : world().Scenes) {
        if (world().RoomScripts.count(scene->Name)) continue;
        // The outer loop sets the room order. Several passes of one room run in the order they
        // were handed over.
        for (const EngineState::RoomPass& pass : passes) {
            if (pass.scene != scene->Name) continue;
            world().curScene = scene.get();
            pass.run();
            scene->EnableMarkedChildren();
        }
    }
    world().curScene = current;
}

// After a saved game's records are read (rooms::OnContinue): each room's hook, in the order the
// rooms handed them over; a room a test stands in for has none.
void Engine::RunRoomContinues() {
    // The list is left in place, unlike the late answers, so the hooks run again at each call.
    // curScene is not changed for them.
    for (const EngineState::RoomPass& hook : state().RoomContinues)
        if (hook.run && !world().RoomScripts.count(hook.scene)) hook.run();
}

void Engine::RecordInitialFrames() {
    for (const auto& scene : world().Scenes) {
        for (objItem* item : scene->Items) {
            // Items whose clip holds an "mcGraph" go on, and so do characters with a clip but no
            // such child. The rest are skipped, so they get neither an initial frame nor the mouse
            // here.
            if (!item->mc || !item->mc->getChildByName("mcGraph")) {
                if (!(item->mc && item->IsCharacter)) continue;
            }
            rt::Clip* graph = item->Graph();
            // An item without a graph records 0, which no real frame uses, as frames count from 1.
            item->InitialFrame = graph ? graph->currentFrame() : 0;
            if (!item->EventsDisabled) item->EnableMouse();
        }
        scene->BuildHitItems();
    }
}

// Stores plain pointers to scenes that world().Scenes keeps owning. It appends without clearing,
// so a second call would list the scenes twice.
void Engine::CollectEventScenes() {
    for (const auto& scene : world().Scenes)
        if (scene->nEventTasks > 0) world().EventScenes.push_back(scene.get());
}

void Engine::InitSceneBatch() {
    ForSceneBatch([](objScene& scene) {
        // Smaller cells make a finer but larger walk grid: an area of 84 by 60 takes 12 × 12 = 144
        // cells at 7 by 5, and 21 × 20 = 420 at 4 by 3. The size must be set before anything is
        // measured in cells.
        scene.CellWidth = scene.FineGrid ? 4 : 7;
        scene.CellHeight = scene.FineGrid ? 3 : 5;
        scene.BuildSortCharacters();
        const std::string& start = world().StartCharacterMovieName;
        // Each scene is searched on its own for a character whose clip bears the start name; the
        // first match is taken and the search ends. An empty start name leaves the scene's
        // character alone.
        for (objItem* item : scene.Items)
            if (!start.empty() && item->IsCharacter && item->mc && item->mc->name() == start) {
                scene.ChangeCharacter(item->ID, true, false);
                break;
            }
        return true;
    });
}

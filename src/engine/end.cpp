// The start and the end of play, and stopping the engine.
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "ui/inventory_tray.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/scene_group.h"

void Engine::StartGame() {
    WorldState& w = world();
    ProcessDisfraces("START_GAME", true);
    if (w.curScene && w.curScene->SortOnStart) ProcessVisibility();
    w.curScene = FindScene(w.StartSceneName);
    if (!w.curScene) {
        game::WriteLog("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!");
        // Play without a scene would reach for one at the first click: stop here instead.
        StopEngine();
        return;
    }
    objScene* scene = w.curScene;
    // The start scene's group takes it as its current scene, leaving the one before alone.
    objSceneGroup* group = scene->Personaje
                               ? FindGroupOfCharacterScene(scene->Personaje->name(), scene->Name)
                               : FindGroupOfScene(scene->Name);
    if (group && group->CurrentScene != scene->Name) group->CurrentScene = scene->Name;
    scene->Start(!scene->AmbientalSound.empty());
    if (objFriend* start = scene->StartFriend)
        tasks::InitTasks(start, nullptr, start->Item);
    else
        state().MouseBlocked = false;
    RefreshCaption();
    game::WriteLog("1.Cambiamos frameRate a Main.InitialFrameRate");
    if (ctx().stage && ctx().shell) ctx().stage->setFrameRate(ctx().shell->InitialFrameRate);
}

void Engine::ComputeScoreCheck() {
    const std::string digits = rt::js::numberToText(state().Puntaje);
    int sum = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') sum += c - '0';
    state().pais = sum;
}

void Engine::FinishGame(bool stopSounds) {
    EngineState& e = state();
    rt::Clip* root = ctx().root;
    if (auto* skip = root ? root->getChildByName("mcSkipIntroText") : nullptr;
        skip && skip->visible()) {
        // Ending on a blank screen would leave the player nowhere: the text goes, the end comes.
        game::WriteLog("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!");
        HideSkipIntro();
    }
    double frames = e.NewVersion2;
    if (frames <= 1) {
        e.NewVersion2 = e.NewVersion;
        frames = e.NewVersion;
    }
    if (frames < 1) frames = 1;  // a score that stays finite
    e.Puntaje = std::floor(100 * (2000.0 * 25 * 60 / frames + 1000) + 0.5) + 20000;
    if (e.Puntaje < 0) e.Puntaje = 1000;
    ComputeScoreCheck();
    game::WriteLog("Eliminamos todos los listeners");
    StopEngine();
    if (auto* bar = root ? root->getChildByName("mcFondoInventario") : nullptr)
        bar->setVisible(false);
    for (const InventoryBox& box : ui().Boxes)
        if (box.Movie) box.Movie->setVisible(false);
    ui::HideTray();
    if (stopSounds) StopAllSounds();
    const std::string label = e.FinalLabel.empty() ? "Ganaste" : e.FinalLabel;
    const std::string sceneName = e.FinalScene.empty() ? "Scene2" : e.FinalScene;
    game::WriteLog("Mandamos a :" + label);
    if (!root) return;
    // The ending frame is reached by its label alone; without it, by its frame.
    if (!root->gotoAndStop(label)) {
        game::WriteLog("No se encontró el label: " + label + " en la escena " + sceneName +
                       " ... o no existe la escena Scene2");
        root->gotoAndStop(15);
    }
    // The saved game goes only once the ending shows.
    if (root->currentFrame() == 15 || root->currentLabel() == label) {
        GlobalSaveFinishGame();
        game::WriteLog("Despues de GlobalSaveFinishGame");
    }
}

void Engine::ResetInputBlocks(bool value) {
    EngineState& e = state();
    e.WalkBlocked = e.MenuSceneBlocked = e.InventoryBlocked = e.SceneDragBlocked =
        e.InventoryDragBlocked = value;
    e.EnabledMenuItems = e.DisabledMenuItems = e.DraggableItems = e.NotDraggableItems = "";
    e.EnabledSceneDragItems = e.DisabledSceneDragItems = "";
    e.EnabledInventoryDragItems = e.DisabledInventoryDragItems = "";
}

// No frame is processed after this: the main loop's, the mouse's and the keyboard log's
// handlers go, and every input block is set.
void Engine::StopEngine() {
    if (Engine::ctx().root)
        if (auto* main = Engine::ctx().root->getChildByName("mcMain")) {
            main->removeEventListener(rt::event::ENTER_FRAME, "OnEnterFrame");
            main->removeEventListener(rt::event::EXIT_FRAME, "OnExitFrame");
        }
    RemoveMouseListeners();
    if (Engine::ctx().stage)
        Engine::ctx().stage->removeEventListener(rt::event::KEY_DOWN, "OnKeyDown");
    state().GameOver = true;
    ResetInputBlocks(true);
}

// ---- Done actions ----

namespace {

// The disguises of the current scene follow every change of the done actions, and every
// attempt at one: a name already done or taken by a watcher refreshes them too.
void RefreshActionDisfraces() {
    if (!Engine::world().curScene) return;
    Engine::world().curScene->ProcessDisfraces("SCENE");
    Engine::RefreshSceneCharacterDisfraces();
}

}  // namespace

void Engine::AddAction(const std::string& name) {
    // A name that arms or disarms a watcher is taken by it and not recorded.
    if (!name.empty() && !HaveAction(name) && !tasks::NotifyEventTasks(name))
        state().Actions.push_back(name);
    RefreshActionDisfraces();
}

void Engine::RemoveAction(const std::string& name) {
    auto& a = state().Actions;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (*it == name) {
            a.erase(it);
            break;
        }
    RefreshActionDisfraces();
}

bool Engine::HaveAction(const std::string& name) {
    if (name.empty()) return false;
    for (const auto& a : state().Actions)
        if (a == name) return true;
    return false;
}

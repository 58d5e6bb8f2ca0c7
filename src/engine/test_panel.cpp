// The test build's panel: the development buttons of the main timeline, the switches they
// turn, and the walk-grid overlay drawn over the current scene. Without the test build every
// button is hidden and nothing here runs but the overlay's own calls (the SHOWMAP function).
#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "shell/monitor.h"
#include "ui/inventory.h"
#include "world/scene.h"

namespace {

constexpr const char* kOverlayName = "MapOverlay";
constexpr uint32_t kBlockedColour = 0xCC0000;
constexpr uint32_t kWalkableColour = 0x99FF99;

bool TestBuild() {
    return Engine::ctx().shell && Engine::ctx().shell->TestVersion;
}

rt::DisplayObject* RootChild(const char* name) {
    return game::find(Engine::ctx().root, name);
}

void ShowOne(const char* shown, const char* hidden) {
    game::show(Engine::ctx().root, shown, true);
    game::hide(Engine::ctx().root, hidden);
}

void Arm(const char* name, void (*handler)(rt::Event&)) {
    if (rt::DisplayObject* button = RootChild(name)) {
        button->buttonMode = true;
        button->useHandCursor = true;
        button->addEventListener(rt::event::CLICK, std::string(name) + "_Click", handler);
    }
}

// The overlay of a scene clip: a child drawn over everything else in the scene, deaf to the
// mouse; nullptr when the scene clip has none and none is asked for.
rt::Clip* Overlay(rt::Clip& sceneClip, bool make) {
    if (auto* overlay = dynamic_cast<rt::Clip*>(sceneClip.getChildByName(kOverlayName)))
        return overlay;
    if (!make) return nullptr;
    auto overlay = std::make_shared<rt::Clip>();
    overlay->setName(kOverlayName);
    overlay->mouseEnabled = false;
    overlay->mouseChildren = false;
    sceneClip.addChild(overlay);
    return overlay.get();
}

// Every cell of the grid as a rectangle with a thin black edge: the blocked ones red, the
// walkable ones green, both see-through. One fill per colour keeps the drawing to two paths.
void DrawCells(rt::Graphics& g, const objScene& scene) {
    const double left = scene.BoundsTerreno->left(), top = scene.BoundsTerreno->top();
    for (const int walkable : {0, 1}) {
        g.lineStyle(0.2, 0x000000, 1);
        g.beginFill(walkable ? kWalkableColour : kBlockedColour, 0.3);
        for (std::size_t row = 0; row < scene.WalkMap.size(); ++row)
            for (std::size_t col = 0; col < scene.WalkMap[row].size(); ++col)
                if ((scene.WalkMap[row][col] != 0) == (walkable != 0))
                    g.drawRect(left + static_cast<double>(col) * scene.CellWidth,
                               top + static_cast<double>(row) * scene.CellHeight, scene.CellWidth,
                               scene.CellHeight);
        g.endFill();
    }
}

// The scene whose clip carries the overlay now, if any.
objScene* SceneWithOverlay() {
    for (const auto& scene : Engine::world().Scenes)
        if (scene && scene->Movie && Overlay(*scene->Movie, false)) return scene.get();
    return nullptr;
}

void RemoveOverlay(objScene& scene) {
    rt::Clip* overlay = scene.Movie ? Overlay(*scene.Movie, false) : nullptr;
    if (!overlay) return;
    overlay->graphics.clear();
    if (auto* range = scene.Movie->getChildByName("mcWalkRange")) range->setAlpha(0);
    scene.Movie->removeChild(overlay);
}

}  // namespace

void Engine::ShowMap(bool force) {
    objScene* scene = world().curScene;
    rt::Clip* clip = scene ? scene->Movie.get() : nullptr;
    rt::DisplayObject* range = clip ? clip->getChildByName("mcWalkRange") : nullptr;
    if (!range) {
        game::WriteLog("Sale de SHOWMAP");
        return;
    }
    rt::Clip* overlay = Overlay(*clip, true);
    clip->setChildIndex(overlay, clip->numChildren() - 1);
    overlay->graphics.clear();
    range->setAlpha(0.7);
    if (!Monitor::TestMode() && !force) {
        game::WriteLog("Para mostrar el mapa debe usar el parámetro Force en true");
        return;
    }
    if (!scene->BoundsTerreno) {
        game::WriteLog("SHOWMAP: la escena " + scene->Name + " no tiene BoundsTerreno");
        return;
    }
    DrawCells(overlay->graphics, *scene);
}

void Engine::HideMap() {
    if (objScene* scene = world().curScene) RemoveOverlay(*scene);
}

void Engine::RefreshMapAfterSceneChange() {
    if (!state().MapVisible) return;
    objScene* shown = SceneWithOverlay();
    if (shown == world().curScene) return;
    if (shown) RemoveOverlay(*shown);
    ShowMap(true);
}

// ---- Set-up of the buttons (the engine's set-up and its mouse listeners) ----

void Engine::SetupTestButtons() {
    rt::DisplayObject* root = ctx().root;
    const bool test = TestBuild();
    for (const char* name :
         {"btnShowActions", "btnShowAux", "btnShowMap", "btnShowVis", "btnFPS1", "btnAbortFlow"})
        game::show(root, name, test);
    rt::DisplayObject* pause = RootChild("btnPauseGame");
    rt::DisplayObject* resume = RootChild("btnContinueGame");
    if (pause && resume) {
        pause->setVisible(test);
        resume->setVisible(false);
        if (test) {
            Arm("btnPauseGame", OnPauseGameClick);
            Arm("btnContinueGame", OnPauseGameClick);
        }
    }
    if (RootChild("btnFastPanel") && RootChild("btnNormalPanel")) {
        game::show(root, "btnFastPanel", test && state().FastPanel);
        game::show(root, "btnNormalPanel", test && !state().FastPanel);
        if (test) {
            Arm("btnFastPanel", OnNormalPanelClick);
            Arm("btnNormalPanel", OnFastPanelClick);
        }
    }
    if (RootChild("btnFastTesting") && RootChild("btnNormalTesting")) {
        const bool fast = ctx().config && ctx().config->FastTesting;
        game::show(root, "btnFastTesting", test && !fast);
        game::hide(root, "btnNormalTesting");
        if (test) {
            Arm("btnFastTesting", OnFastTestingClick);
            Arm("btnNormalTesting", OnNormalTestingClick);
        }
    }
    Arm("btnFPS1", OnFPS1Click);
    Arm("btnAbortFlow", OnAbortFlowClick);
}

void Engine::AddTestButtonListeners() {
    Arm("btnShowMap", OnShowMapClick);
    Arm("btnShowActions", OnShowActionsClick);
    Arm("btnShowAux", OnShowAuxClick);
    Arm("btnShowVis", OnShowVisClick);
}

// ---- The buttons ----

void Engine::OnShowMapClick(rt::Event&) {
    if (!state().MapVisible) {
        ShowMap(true);
        state().MapVisible = true;
    } else {
        HideMap();
        state().MapVisible = false;
    }
}

void Engine::OnShowVisClick(rt::Event&) {
    world().ShowVisDebug = world().ShowVisDebug2 = true;
    ProcessVisibility();
    world().ShowVisDebug = world().ShowVisDebug2 = false;
}

void Engine::OnShowAuxClick(rt::Event&) {
    if (objScene* scene = world().curScene) scene->ToggleAuxGraphs();
    ui::ShowInventory(true);
    // Each part turns see-through unless it already is, then opaque again.
    auto toggle = [](rt::DisplayObject* part) {
        if (!part) return 1.0;
        const double alpha = part->alpha() != 0 ? 0 : 1;
        part->setAlpha(alpha);
        return alpha;
    };
    ui::SetBoxesAlpha(toggle(RootChild("btnTimerAlcanzar")));
    for (const char* name : {"btnTimerContinuar", "btnTimerPausar", "mcPopUp", "mcPopUp2"})
        toggle(RootChild(name));
    if (ctx().stage) ctx().stage->requestRender();
}

std::string Engine::ShownActionsList() {
    std::string list;
    int n = 0;
    const std::string& lineBreak = ctx().shell ? ctx().shell->LogLineBreak : "\r\n";
    for (const std::string& action : state().Actions) {
        if (action == "LOCAL_MODE" || action == "ENGINE_SHOW_FACEBOOK_SHARE") continue;
        if (n > 0) list += lineBreak;
        list += std::to_string(++n) + "." + action;
    }
    return list;
}

void Engine::OnShowActionsClick(rt::Event&) {
    game::WriteLog(ShownActionsList());
}

void Engine::OnFPS1Click(rt::Event&) {
    if (ctx().stage) ctx().stage->setFrameRate(1);
}

// The scheduler ends the flow only when the game runs from the developer's machine, which
// this build never does; the request stays recorded.
void Engine::OnAbortFlowClick(rt::Event&) {
    state().AbortFlowRequested = true;
}

void Engine::OnFastTestingClick(rt::Event&) {
    game::WriteLog("Cambiamos a Fast Testing Mode");
    if (ctx().config) ctx().config->FastTesting = true;
    ShowOne("btnNormalTesting", "btnFastTesting");
    state().FastTestingStarted = true;
}

void Engine::OnNormalTestingClick(rt::Event&) {
    game::WriteLog("Cambiamos a Normal Testing Mode");
    if (ctx().config) ctx().config->FastTesting = false;
    ShowOne("btnFastTesting", "btnNormalTesting");
}

void Engine::OnFastPanelClick(rt::Event&) {
    game::WriteLog("Cambiamos a Fast Panel");
    state().FastPanel = true;
    ShowOne("btnFastPanel", "btnNormalPanel");
}

void Engine::OnNormalPanelClick(rt::Event&) {
    game::WriteLog("Cambiamos a Normal Panel");
    state().FastPanel = false;
    ShowOne("btnNormalPanel", "btnFastPanel");
}

// The test pause: the game pauses without the menu, and the second press resumes it at the
// rate of the frame-rate border that shows.
void Engine::OnPauseGameClick(rt::Event&) {
    EngineState& s = state();
    game::WriteLog("Entra a OnPauseGameClick");
    s.PauseButtonClicked = true;
    if (s.GameState == STATE_PAUSED) {
        rt::DisplayObject* menu = RootChild("mcExit");
        if (!(menu && menu->visible())) {
            RestartGame();
            const struct {
                const char* border;
                double rate;
            } borders[] = {{"mcFastTestingBorder1", 1},   {"mcFastTestingBorder5", 5},
                           {"mcFastTestingBorder10", 10}, {"mcFastTestingBorder25", 25},
                           {"mcFastTestingBorder50", 50}, {"mcFastTestingBorder150", 150}};
            for (const auto& b : borders)
                if (rt::DisplayObject* border = RootChild(b.border); border && border->visible())
                    SetFrameRate(b.rate);
            ShowOne("btnPauseGame", "btnContinueGame");
        }
    } else {
        PauseGame();
        ShowOne("btnContinueGame", "btnPauseGame");
    }
    s.PauseButtonClicked = false;
}

// The interface's per-frame steps and its start of play. Balloons, dialogs, the inventory
// and hints each fill their own in; until they exist the steps have nothing to show.
#include <algorithm>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "ui/dialog_blocks.h"
#include "ui/dialog_window.h"
#include "ui/hints.h"
#include "ui/inventory.h"
#include "ui/inventory_tray.h"
#include "world/item.h"
#include "world/scene.h"

// Once made (on demand by a room script, or by the main loop) the administrator stays: the
// rooms' blocks live in it.
void Engine::CreateBlockAdmin() {
    if (ui().BlockAdmin) return;
    ui().BlockAdmin = std::make_shared<objBlockAdmin>(ui().DialogWindow);
    if (ctx().config)
        ui().BlockAdmin->AdjustPanelPosition = ctx().config->DialogAdjustPanelPosition;
    ui().BlockAdmin->InitDialogOptionFrames();
}

objBlockAdmin* Engine::BlockAdmin() {
    if (!ui().BlockAdmin) CreateBlockAdmin();
    return ui().BlockAdmin.get();
}
void Engine::ProcessHints() {
    if (ui().HintManager) ui().HintManager->ProcessTips();
}
std::optional<int> Engine::BeginPlay() {
    EngineState& e = state();
    if (ctx().host.sound) e.PrevVolume = ctx().host.sound->globalVolume();
    game::hide(ctx().root, "mcGameLoader");
    game::hide(ctx().root, "mcComenzar");
    for (const auto& scene : world().Scenes)
        if (scene->UpdateAllGraphRects() == -2) return -2;
    if (!e.ContinueSavedGame) {
        e.NewVersion = 0;
        StartGame();
        if (e.GameOver) return std::nullopt;  // no start scene: the engine stopped
        if (saves().SoundEffects) SetRootVolume(1);
    } else {
        // The restored game waits in the pause that loading left, silent, until resumed.
        e.PauseAll = ctx().root && ctx().root->getChildByName("mcGameLoader");
        if (ctx().host.sound) ctx().host.sound->setGlobalVolume(0);
        // The title's sounds stop; the room's music, as the saved game had it, comes back with
        // the resume.
        const bool sceneMusic = e.PlayingSceneMusic;
        StopAllSounds();
        e.PlayingSceneMusic = sceneMusic;
        if (saves().SoundEffects) SetRootVolume(1);
        RestartGame();
        e.ContinueSavedGame = false;
        AddMouseListeners();
    }
    if (ctx().root)
        if (auto* main2 = ctx().root->getChildByName("mcMain2")) {
            main2->removeEventListener(rt::event::ENTER_FRAME, "OnEnterFrame2");
            main2->removeEventListener(rt::event::EXIT_FRAME, "OnExitFrame2");
        }
    e.GameState = STATE_PLAYING;
    saves().LastSaveTime = ctx().nowMs();
    game::WriteLog("Comienza el juego en la escena: " +
                   (world().curScene ? world().curScene->Name : std::string("(ninguna)")) +
                   " frames de carga: " + std::to_string(e.LoaderFrames));
    return std::nullopt;
}

// ---- The loader's interface steps ----

void Engine::InitInventoryBoxes() {
    ui::ResetTray();
    ui().Boxes.clear();
    ui().Inventario.nBoxes = 0;
    for (int n = 1; n <= 26; ++n) {
        auto* clip = game::find<rt::Clip>(ctx().root, "mcBox" + std::to_string(n));
        InventoryBox box;
        if (clip) box.Movie = std::static_pointer_cast<rt::Clip>(clip->shared_from_this());
        box.Position = n <= 13 ? "UP" : "DOWN";
        ui().Boxes.push_back(box);
        ui::AddBox(n - 1);
    }
}

void Engine::PrepareItems() {
    for (const auto& item : world().Items) item->PrepareItems();
}

void Engine::PrepareItemsBatch() {
    const EngineState& e = state();
    const int first = e.ItemsPerBatch * (e.ItemBatchIndex - 1) + 1;
    const int last = std::min(e.ItemsPerBatch * e.ItemBatchIndex, world().Items.count());
    for (int n = first; n <= last; ++n) world().Items.at(n)->PrepareItemsBatch();
}

std::optional<int> Engine::FinishItemsSetup() {
    for (const auto& item : world().Items) {
        if (item->TalkingItem) {
            world().HeadItems.push_back(item.get());
            if (auto* graph = item->mc ? item->mc->getChildByName("mcGraph") : nullptr)
                if (auto* head = game::find<rt::Clip>(graph, "mcCabeza")) {
                    head->gotoAndStop("Normal");
                    graph->fields.set("Expresion", rt::Value("Normal"));
                }
        }
        if (item->FinishItemsSetup() == -2) return -2;
        if (state().GameOver) return std::nullopt;
    }
    return std::nullopt;
}

// The balloon's text sizes itself from the left and wraps; the balloon waits hidden.
void Engine::InitPopUp(rt::Clip* balloon) {
    if (!balloon) return;
    if (auto* text = game::find<rt::TextField>(balloon, "txtPopUp")) {
        text->setAutoSize(rt::AutoSize::Left);
        text->setWordWrap(true);
        text->setMultiline(true);
    }
    // Balloons never take the pointer: what is under them does.
    balloon->mouseEnabled = false;
    balloon->mouseChildren = false;
    balloon->setVisible(false);
}

void Engine::InitDialogOptions() {
    rt::Clip* window = ui().DialogWindow.get();
    ui().OptionFrame1 = 3;
    ui().OptionFrame2 = 4;
    if (!window) return;
    const double lift[] = {5, 20, 35};
    for (int n = 1; n <= 3; ++n) {
        auto* option = game::find(window, "mcOption" + std::to_string(n));
        auto* button = game::find(window, "mcOption" + std::to_string(n) + "Button");
        if (button) {
            button->setAlpha(0);
            button->setVisible(false);
        }
        if (!option) continue;
        if (state().IsMobile) {
            option->mouseEnabled = false;
            option->setVisible(false);
        } else {
            option->setY(option->y() - lift[n - 1]);
        }
    }
    ui::InitDialogSlots();
    window->setVisible(false);
    ui().DialogWindowVisible = false;
}

void Engine::SetRootVolume(double volume) {
    state().RootVolume = rt::clampVolume(volume);
}

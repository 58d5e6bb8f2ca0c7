// Mouse and keyboard input of the engine: the main timeline's press handler cuts a text short
// and hands the press to the inventory, which drops or selects a picked-up object.
#include "engine/engine.h"
#include "runtime/events.h"
#include "runtime/stage.h"
#include "shell/key.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/captions.h"
#include "ui/dialog_blocks.h"
#include "ui/drag_captions.h"
#include "ui/interface_state.h"
#include "ui/inventory_drag.h"
#include "ui/inventory_pick.h"
#include "ui/panels.h"
#include "ui/voices.h"
#include "world/walking.h"

namespace {

constexpr const char* kKey = "engine";

bool ShapeUnderPointer(const char* name, double x, double y) {
    const rt::DisplayObject* o = Engine::ctx().rootChild(name);
    return o && o->visible() && o->hitTestPoint(x, y, true);
}

bool PauseMenuShows() {
    const rt::DisplayObject* exit = Engine::ctx().rootChild("mcExit");
    return exit && exit->visible();
}

// A dialog line of the balloon ends on the dialog's next tick, its voice at once.
void CutLine(bool freeFlow) {
    InterfaceState& ui = Engine::ui();
    objTask* dialog = ui.DialogTask;
    objBlock* block = ui.BlockAdmin ? ui.BlockAdmin->curBlock : nullptr;
    if (!dialog || !block || (dialog->Friend && dialog->Friend->FreeFlow) != freeFlow) return;
    const rt::DisplayObject* balloon = Engine::ctx().rootChild(freeFlow ? "mcPopUp2" : "mcPopUp");
    if (!balloon || !balloon->visible() || block->BlockType != "B") return;
    const bool cut = !block->NoSkip && ((block->Skippable && dialog->Skippable) ||
                                        Engine::state().FastPanel || world::FastTesting());
    if (!cut) return;
    block->curTalkDelay = block->TalkDelay;
    block->curAditionalDelay = block->AditionalDelay;
    if (block->Voice && block->Voice->CurDialog) block->Voice->QuitDialog();
}

}  // namespace

// Escape is the back key: it opens the pause menu, and closes it again while it shows. During a
// dialog the main loop reads it to cancel the dialog instead.
void Engine::OnKeyDown(rt::Event& e) {
    Main::WriteLog("Presiona la tecla: " + std::to_string(e.keyCode));
    if (e.keyCode != Key::ESCAPE || ui().DialogTask) return;
    if (PauseMenuShows())
        HandleBackPressed();
    else
        state().BackPressed = true;
}

// The options button asks for the pause menu, after testing the storage when it is in use; a
// storage that first asks the player's permission keeps the menu closed for this press.
void Engine::OnSetupGameMouseDown(rt::Event& e) {
    const rt::DisplayObject* button = ctx().rootChild("mcSetupGame");
    if (!button || !button->visible() || !button->hitTestPoint(e.stageX, e.stageY, true)) return;
    SaveState& saves = Engine::saves();
    if (saves.LocalStorageEnabled) {
        const StorageAnswer answer = TestLocalStorage(AutoSaveSetupCallBack);
        if (answer && *answer == -2) {
            saves.LocalStorageEnabled = false;
            saves.StorageTestResult.reset();
            saves.StorageTestPending = true;
            e.preventDefault();
            e.stopImmediatePropagation();
            return;
        }
        if (!answer || *answer != 0) saves.LocalStorageEnabled = false;
    }
    HandleBackPressed();
    e.preventDefault();
    e.stopImmediatePropagation();
    if (ctx().stage) ctx().stage->requestRender();
}

void Engine::AddMouseListeners() {
    state().MouseListenersOn = true;
    rt::Clip* root = ctx().root;
    if (!root) return;
    AddTestButtonListeners();
    if (!state().ContinueSavedGame)
        root->addEventListener(rt::event::MOUSE_DOWN, kKey, [](rt::Event& e) { OnMouseDown(&e); });
    root->addEventListener(rt::event::MOUSE_UP, kKey, OnMouseUp);
    root->addEventListener(rt::event::MOUSE_MOVE, kKey, [](rt::Event&) { ui::FollowPointer(); });
}

void Engine::RemoveMouseListeners() {
    state().MouseListenersOn = false;
    if (rt::Clip* root = ctx().root) {
        root->removeEventListener(rt::event::MOUSE_DOWN, kKey);
        root->removeEventListener(rt::event::MOUSE_UP, kKey);
        root->removeEventListener(rt::event::MOUSE_MOVE, kKey);
    }
}

void Engine::OnMouseDown(rt::Event* e) {
    if (PauseMenuShows()) return;
    const rt::Stage* stage = ctx().stage;
    const double x = e ? e->stageX : stage ? stage->mouseX() : 0;
    const double y = e ? e->stageY : stage ? stage->mouseY() : 0;
    if (ShapeUnderPointer("mcSetupGame", x, y)) return;
    if (ctx().shell && ctx().shell->TestVersion)
        for (const char* button :
             {"btnPauseGame", "btnContinueGame", "btnNormalTesting", "btnFastTesting", "btnShowMap",
              "btnShowVis", "btn1FPS", "btn5FPS", "btn10FPS", "btn25FPS", "btn50FPS", "btn150FPS",
              "btnShowActions", "btnAbortFlow"})
            if (ShapeUnderPointer(button, x, y)) return;
    CutLine(false);
    CutLine(true);
    ui::CutTextsShort();
    ui::ProcessDrop();
}

void Engine::OnMouseUp(rt::Event& e) {
    if (PauseMenuShows()) return;
    state().LastMouseUpFrame = state().NewVersion;
    ui::ClearCaption();
    ui::ProcessReleaseDrop(e.stageX, e.stageY);
}

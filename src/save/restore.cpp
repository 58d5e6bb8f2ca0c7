// After a saved game's records are read: the interface is brought in line with what they say
// (balloons, the skip-intro text, the items' presses, the dialog window, a verb menu waiting for
// its choice, the countdowns).
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"

void Engine::RestoreSkipIntro() {
    if (ui().SkipIntroVisible) game::show(ctx().root, "mcSkipIntroText");
}

void Engine::RestoreItemMouseEvents() {
    for (const auto& item : world().Items) {
        if (item->Tipo == "T" || !item->mc) continue;
        const bool listening = item->HasClickEvents();
        if (item->HasMouseEvents && !listening)
            item->EnableMouse(true);
        else if (!item->HasMouseEvents && listening)
            item->DisableMouse(true);
    }
}

void Engine::RestoreDialogWindow() {
    objBlockAdmin* admin = ui().BlockAdmin.get();
    if (!admin) return;
    if (admin->DialogWindowVisible && admin->curBlock) {
        admin->curBlock->HideOptions();
        admin->curBlock->ShowOptions();
        return;
    }
    for (std::size_t i = 1; i < admin->Options.size(); ++i)
        if (admin->Options[i]) admin->Options[i]->setVisible(false);
}

void Engine::RestoreVerbMenus() {
    // A verb menu that waited for the player's choice opens again at the pointer: its flow
    // waits on it, and the mouse stays held for it.
    TasksState& t = tasks();
    if (objTask* menu = t.MenuInvTask; menu && menu->State != 3) ShowMenuInv(menu->Friend, menu);
    if (objTask* menu = t.MenuSceneTask; menu && menu->State != 3)
        ShowMenuScene(menu->Friend ? menu->Friend->TargetItem : nullptr, menu);
}

void Engine::RestoreTimers() {
    const EngineState& s = state();
    const struct {
        const char* name;
        bool visible;
        const std::string& text;
    } timers[] = {{"mcTimer", s.mcTimerVisible, s.mcTimerText},
                  {"mcTimer2", s.mcTimerVisible2, s.mcTimerText2}};
    for (const auto& t : timers) {
        rt::DisplayObject* clip = ctx().rootChild(t.name);
        if (!clip) continue;
        clip->setVisible(t.visible);
        if (auto* field = game::find<rt::TextField>(clip, "txtTimer")) field->setText(t.text);
    }
    // The countdowns' test buttons show only in a local run, which this game never is.
}

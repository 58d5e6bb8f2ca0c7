// Text panels: a TEXT task's line in the balloon over its speaker, held for the reading time of
// its length (or a fixed number of frames), ended early by a press when the task allows it.
// Balloon 1 holds the main flow's text (PanelTask), balloon 2 a free flow's (PanelTaskFreeFlow).
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/panels.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

// A task without a partner counts as main flow, so its text goes to balloon 1.
bool IsFree(const objTask* task) {
    return task && task->Friend && task->Friend->FreeFlow;
}

// The speaking part of an item's clip: mcPanel, else mcGraph, else the clip itself.
rt::DisplayObject* SpeakerPart(rt::DisplayObject* clip, bool orClip) {
    auto* c = clip ? clip->asContainer() : nullptr;
    if (!c) return orClip ? clip : nullptr;
    if (auto* p = c->getChildByName("mcPanel")) return p;
    if (auto* g = c->getChildByName("mcGraph")) return g;
    return orClip ? clip : nullptr;
}

// The path is evaluated as an expression first. A clip is taken as it is; any other result is read
// as a name and sought in the scene's movie before the root, so the scene wins when both have it.
rt::DisplayObject* ClipAtPath(const std::string& path, objTask* task) {
    const rt::Value v = Engine::EvalExpression(rt::Value(path), task);
    if (v.isClip()) return v.clip().get();
    const std::string text = v.toText();
    const objScene* scene = Engine::world().curScene;
    if (scene && scene->Movie)
        if (auto* found = game::findChild(scene->Movie.get(), text)) return found;
    return game::findChild(Engine::ctx().root, text);
}

// A press may cut this text short.
bool MayCut(const objTask& task) {
    // NoSkip outranks everything below, fast panels and fast testing included.
    if (task.NoSkip) return false;
    return task.Skippable || Engine::state().FastPanel || world::FastTesting();
}

}  // namespace

int Engine::GetTextDelay(const std::string& text) {
    // The evaluated text is measured, not the expression it came from.
    const std::string expanded = EvalExpression(rt::Value(text)).toText();
    const double length = static_cast<double>(rt::js::utf16Length(expanded));
    static const double kFactors[] = {0.9, 1.4, 2.2};
    int setting = saves().ReadingTime;
    if (setting < 0 || setting > 2) setting = 1;  // only the three settings are ever stored
    // A base of 50 frames plus the length times the factor, rounded to the nearest: 40 characters
    // at setting 1 give 50 + 56 = 106.
    return 50 + static_cast<int>(std::floor(length * kFactors[setting] + 0.5));
}

void Engine::ShowPanel(objTask* task, const std::string& plainText, std::optional<bool> rounded) {
    InterfaceState& u = ui();
    const bool free = IsFree(task);
    // References, so the rest of the method writes straight into the state of the balloon chosen
    // here and the other balloon's is left alone.
    objTask*& holder = free ? u.PanelTaskFreeFlow : u.PanelTask;
    int& delay = free ? u.curDelayFreeFlow : u.curDelay;
    int& counter = free ? u.curDelayTextoFreeFlow : u.curDelayTexto;
    // 2. The text this balloon showed before ends; its balloon takes the new one.
    if (holder && holder != task) {
        objTask* previous = holder;
        // Cleared before Finish, so that whatever Finish sets off no longer finds the ending task
        // as the balloon's holder.
        holder = nullptr;
        previous->Finish();
    }
    std::string text;
    rt::DisplayObject* anchor = nullptr;
    std::string kind;
    objItem* speaker = nullptr;
    objScene* scene = world().curScene;
    if (task) {
        // 3. The task's text and its time.
        text = task->PanelText;
        holder = task;
        if (text.empty()) {
            // The counter is set to 0 below as well, so the two already match and
            // ProcessPanelDelay has no reading time to wait for.
            delay = 0;
        } else {
            // Text that is empty or no number reads as 0 and falls back to the reading time, while
            // "12.7" gives 12 frames. The upper bound keeps the cast within the range of an int.
            const double fixed = std::strtod(task->TextFrames.c_str(), nullptr);
            delay = std::isfinite(fixed) && fixed >= 1 && fixed < 1e6 ? static_cast<int>(fixed)
                                                                      : GetTextDelay(text);
        }
        // 4. Who speaks, and where the balloon stands.
        if (!task->MovieName.empty()) {
            anchor = ClipAtPath(task->MovieName, task);
        } else if (task->ItemCharacter) {
            speaker = task->ItemCharacter;
            anchor = SpeakerPart(speaker->mc.get(), true);
            const objItem* current = scene ? scene->CurCharacterItem : nullptr;
            // Compared by ID and not by pointer, so another item object with the current
            // character's ID gets kind A too.
            kind = current && current->ID == speaker->ID ? "A" : "";
        } else if (task->ItemName.empty()) {
            speaker = scene ? scene->CurCharacterItem : nullptr;
            anchor = SpeakerPart(scene ? scene->Personaje : nullptr, true);
            kind = "A";
        } else {
            speaker = FindItem(task->ItemName, task);
            // Unlike for characters, the whole clip is not accepted here: an item with neither
            // mcPanel nor mcGraph leaves no anchor, and the scene speaks instead.
            anchor = speaker ? SpeakerPart(speaker->mc.get(), false) : nullptr;
        }
    } else {
        // 5. A plain text.
        holder = nullptr;
        text = plainText;
        delay = GetTextDelay(text);
    }
    // 6. Nobody to speak: the scene itself.
    if (!anchor) {
        anchor = scene && scene->Movie ? scene->Movie.get() : nullptr;
        game::WriteLog("NO HAY SPEAKER, SE USARA LA MISMA ESCENA COMO SPEAKER!!!!!");
    }
    // 7. The balloon kind.
    if (task && !task->PopUpStyle.empty()) kind = task->PopUpStyle;
    // Tests whether the caller gave a value at all: an explicit false stays false, and only an
    // open choice becomes true for kind A.
    if (kind == "A" && !rounded) rounded = true;
    // 8. The reading time starts.
    counter = 0;
    // 9. The alignment inside a panel.
    std::string alignment = task ? task->PanelAligment : "";
    // The task's own alignment wins. A task that names its clip through MovieName has no speaker,
    // so nothing is filled in for it.
    if (alignment.empty() && speaker) alignment = speaker->PanelAligment;
    // 10.
    ShowPopUp(rt::Value(text), anchor, "TEXT", kind, task, rounded, free, alignment);
}

void Engine::ProcessPanelDelay() {
    InterfaceState& u = ui();
    rt::DisplayObject* one = ctx().rootChild("mcPopUp");
    if ((one && one->visible()) || u.PanelTask) {
        // Below the delay the text is still being read, equal ends it, above means already ended.
        // This return leaves the whole method, so balloon 2 is not looked at meanwhile.
        if (u.curDelayTexto < u.curDelay) return;
        if (u.curDelayTexto == u.curDelay) {
            HidePopUp("TEXT");
            if (objTask* task = u.PanelTask) {
                u.PanelTask = nullptr;
                task->Finish();
            } else {
                // No task holds a plain text, so there is nothing to finish and the caption is
                // refreshed instead.
                RefreshCaption();
            }
            // Moves the counter past the delay, so the end is handled once and not again at the
            // next call.
            ++u.curDelayTexto;
        }
    }
    rt::DisplayObject* two = ctx().rootChild("mcPopUp2");
    if ((two && two->visible()) || u.PanelTaskFreeFlow) {
        if (u.curDelayTextoFreeFlow < u.curDelayFreeFlow) return;
        if (u.curDelayTextoFreeFlow == u.curDelayFreeFlow) {
            HidePopUp("TEXT", true);
            if (objTask* task = u.PanelTaskFreeFlow) {
                u.PanelTaskFreeFlow = nullptr;
                task->Finish();
            }
            ++u.curDelayTextoFreeFlow;
        }
    }
}

void Engine::FinishPanelTask(bool finishFlow) {
    InterfaceState& u = ui();
    objTask* task = u.PanelTask;
    if (!task) return;
    task->Finish();
    ClosePopUp(false);
    // Puts the counter beyond the equal case, so ProcessPanelDelay does not end the same text a
    // second time.
    u.curDelayTexto = u.curDelay + 1;
    if (finishFlow && task->Friend) tasks::FinishFlow(task->Friend);
    // Finish or FinishFlow may have put another task in the balloon; only the one ended here is
    // cleared.
    if (u.PanelTask == task) u.PanelTask = nullptr;
}

void Engine::FinishPanelTaskFreeFlow(bool finishFlow) {
    InterfaceState& u = ui();
    objTask* task = u.PanelTaskFreeFlow;
    if (!task) return;
    task->Finish();
    ClosePopUp(true);
    u.curDelayTextoFreeFlow = u.curDelayFreeFlow + 1;
    if (finishFlow && task->Friend) tasks::FinishFlow(task->Friend);
    if (u.PanelTaskFreeFlow == task) u.PanelTaskFreeFlow = nullptr;
}

namespace ui {

void CutTextsShort() {
    InterfaceState& u = Engine::ui();
    const objFriend* main = Engine::tasks().curFlowFriend;
    if (objTask* task = u.PanelTask)
        if (main && main->PassedFrames > 2 && MayCut(*task))
            Engine::FinishPanelTask(task->FinishFlowOnClose);
    if (objTask* task = u.PanelTaskFreeFlow)
        if (task->Friend && task->Friend->PassedFrames > 2 && MayCut(*task))
            Engine::FinishPanelTaskFreeFlow(task->FinishFlowOnClose);
}

}  // namespace ui

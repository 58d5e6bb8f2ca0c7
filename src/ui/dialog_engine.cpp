// The running dialog: the administrator's two per-frame steps (the counters before the flows,
// the block step after them), the next-block rule, the quit and the end of a dialog. How a
// line starts and ends (balloons, poses, voices) is in dialog_lines.cpp; the window of answers
// in dialog_window.cpp.
#include "engine/engine.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/dialog_window.h"
#include "ui/voices.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

bool InFreeFlow(const objTask* task) {
    return task && task->Friend && task->Friend->FreeFlow;
}

void ResetCounters(objBlock& block) {
    block.curInitialDelay = block.curTalkDelay = block.curAditionalDelay = 0;
}

}  // namespace

void objBlock::ComputeTalkDelay() {
    if (!Message.empty()) TalkDelay = Engine::GetTextDelay(Message);
}

// Two forms. With a block given, DialogConditionHolds tests the condition and the block is
// returned. Without one, the condition carries both as "action@block": "KEY@B2" gives "B2" when
// the engine has the action KEY, and a text without "@" gives "".
std::string objBlockAdmin::EvalCondition(const std::string& condition, const std::string& block) {
    if (condition.empty()) return "";
    if (block.empty()) {
        const std::size_t at = condition.find('@');
        if (at == std::string::npos) return "";
        return Engine::HaveAction(condition.substr(0, at)) ? condition.substr(at + 1) : "";
    }
    return ui::DialogConditionHolds(condition) ? block : "";
}

void objBlockAdmin::TimerTick() {
    if (!Started || BlockName.empty() || !curBlock) return;
    objBlock& b = *curBlock;
    // The cap also pulls a counter that is past its limit back to it, which an options block
    // relies on in Perform.
    auto count = [](int& value, int limit) { value = std::min(value + 1, limit); };
    if (DialogTimerCurrentType == 0)
        count(b.curInitialDelay, b.InitialDelay);
    else if (DialogTimerCurrentType == 1)
        count(b.curTalkDelay, b.TalkDelay);
    else if (DialogTimerCurrentType == 2)
        count(b.curAditionalDelay, b.AditionalDelay);
}

// Resolves the block by name on each step, so setting BlockName is enough to move the dialog. A
// redirect uses up the step: its target is resolved on the next one, where its own redirect is
// tested too.
void objBlockAdmin::Perform() {
    if (BlockName.empty()) return;
    const std::optional<int> index = FindBlockIndex(BlockName);
    if (!index) {
        game::WriteLog("No se encontro el bloque de dialogo: " + BlockName +
                       " se cancelará la tarea");
        BlockName = "";
        ui::HideDialogWindow();
        if (objTask* task = Engine::ui().DialogTask) task->Finish();
        tasks::StopAllTasks();
        return;
    }
    curBlockIndex = *index;
    curBlock = Blocks.at(curBlockIndex);
    objBlock& b = *curBlock;

    const std::string redirect = EvalCondition(b.RedirectCondition, b.RedirectBlock);
    if (!redirect.empty()) {
        BlockName = redirect;
        swNextBlock = true;
        if (const std::optional<int> to = FindBlockIndex(redirect)) {
            objBlock* next = Blocks.at(*to);
            ResetCounters(*next);
            next->ComputeTalkDelay();
            next->LastVoicePosition = -1;
            next->VoiceStallCount = 0;
        }
        return;
    }
    if (!Started) {
        DialogTimerCurrentType = 0;
        ResetCounters(b);
        b.ComputeTalkDelay();
        Started = true;
        swNextBlock = false;
    } else if (swNextBlock) {
        DialogTimerCurrentType = 0;
        swNextBlock = false;
    }
    if (b.LockDialogsAtStart) LockDialogs(true);

    if (b.curInitialDelay == b.InitialDelay) {
        // Stepping past the limit keeps a line from starting twice: with InitialDelay 0 the
        // counter goes from 0 to 1, and later steps fall through to the talk delay below.
        ++b.curInitialDelay;
        if (b.BlockType == "B") {
            StartLine(b);
            // A task launched by StartLine can end the dialog, so the talk counter takes over only
            // if this block is still the running one. From then on the tick leaves the initial
            // counter alone.
            if (curBlock == &b && !BlockName.empty()) DialogTimerCurrentType = 1;
        } else if (b.BlockType == "O") {
            // The timer stays on type 0 here, so the next tick caps the counter back to
            // InitialDelay and this branch is reached again on each step; OptionsShowed keeps the
            // answers from being shown again.
            if (!b.OptionsShowed) b.ShowOptions();
        } else {
            // A silent block hands over at once, like a line without a balloon.
            GoToNextBlock();
            if (b.EndsDialog || b.CloseAfter || BlockName.empty()) EndDialog();
        }
        return;
    }
    if (b.curInitialDelay < b.InitialDelay) {
        game::WriteLog("Salimos del Enterframe esperando que el timer haga lo suyo");
        return;
    }
    // curTalkDelay stays at its limit while the additional delay counts, so EndLine is called on
    // each step until it hands over.
    if (b.BlockType == "B" && b.curTalkDelay == b.TalkDelay) EndLine(b);
}

void objBlockAdmin::GoToNextBlock(const std::string& name) {
    objBlock* b = curBlock;
    if (!b) return;
    b->Used = true;
    // FIN_JUEGO returns before BlockName or the counters change, so no next block is resolved.
    if (b->NextBlock && *b->NextBlock == "FIN_JUEGO") return;
    ResetCounters(*b);
    prevBlock = curBlockIndex;
    std::string next;
    if (b->BlockType == "O") {
        next = name;
    } else {
        if (b->BlockType == "B") Engine::HidePopUp("TALK", InFreeFlow(Engine::ui().DialogTask));
        // The order matters: a condition that holds wins over NextBlock, and the options block
        // shown last is used only when NextBlock is unset.
        next = EvalCondition(b->NextCondition, b->NextConditionBlock);
        if (next.empty()) {
            if (b->NextBlock)
                next = *b->NextBlock;
            else if (LastOptionBlock)
                next = LastOptionBlock->Name;
            else
                game::WriteLog("WARNING: el bloque " + b->Name +
                               " vuelve a las opciones, pero no se mostro ninguna: se termina "
                               "el dialogo");
        }
        if (next.empty() && !b->EndsDialog && !b->CloseAfter)
            game::WriteLog("WARNING: el bloque " + b->Name +
                           " no tiene bloque siguiente: se termina el dialogo");
    }
    BlockName = next;
    curBlockIndex = FindBlockIndex(next).value_or(0);
    objBlock* to = Blocks.at(curBlockIndex);
    // A target without text speaks the chosen answer. EmptyMessage records that the text was
    // borrowed, so another answer chosen later replaces it. This has to come before
    // ComputeTalkDelay, which times the new text.
    if (b->BlockType == "O" && to && (to->Message.empty() || to->EmptyMessage)) {
        to->EmptyMessage = true;
        to->Message = b->MessageSelected;
    }
    swNextBlock = true;
    if (to) {
        to->ComputeTalkDelay();
        to->LastVoicePosition = -1;
        to->VoiceStallCount = 0;
    }
}

void objBlockAdmin::EndDialog() {
    BlockName = "";
    ui::HideDialogWindow();
    if (objTask* task = Engine::ui().DialogTask) task->Finish();
}

void objBlockAdmin::QuitDialog() {
    InterfaceState& ui = Engine::ui();
    objTask* task = ui.DialogTask;
    BlockName = "";
    // Without a current block the flow is finished; otherwise the block's FinishFlowOnClose
    // decides.
    bool finishFlow = true;
    if (curBlock) {
        if (curBlock->Voice && curBlock->Voice->CurDialog) curBlock->Voice->QuitDialog();
        ResetCounters(*curBlock);
        finishFlow = curBlock->FinishFlowOnClose;
        curBlock->OptionsShowed = false;
    }
    ui::HideDialogWindow();
    Engine::HidePopUp("TALK", InFreeFlow(task));
    // The cut line may have left the hero's head in its own expression, so the normal one is put
    // back; a locked expression is kept.
    if (objScene* scene = Engine::world().curScene;
        scene && scene->Personaje && scene->CurCharacterItem &&
        scene->CurCharacterItem->LockedExpresion.empty()) {
        const std::string& normal = scene->CurCharacterItem->NormalExpresion;
        scene->Personaje->fields.set("Expresion", rt::Value(normal));
        if (auto* head = dynamic_cast<rt::Clip*>(scene->Personaje->getChildByName("mcCabeza"));
            head && head->hasLabel(normal))
            head->gotoAndStop(normal);
    }
    if (finishFlow && task && task->Friend) tasks::FinishFlow(task->Friend);
    Engine::AddAction("DIALOG_CANCELED");
    // Read again rather than taken from `task`, in case finishing the flow has changed it.
    if (ui.DialogTask) ui.DialogTask->Finish();
}

// ---- The engine's per-frame hooks and its quit handler ----

void Engine::QuitDialog() {
    if (!ui().DialogsLocked && ui().DialogTask && ui().BlockAdmin) ui().BlockAdmin->QuitDialog();
}

void Engine::TimerTick() {
    if (ui().BlockAdmin) ui().BlockAdmin->TimerTick();
}

void Engine::ProcessDialogs() {
    if (ui().BlockAdmin) ui().BlockAdmin->Perform();
}

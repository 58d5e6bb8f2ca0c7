// Starting a task: the common defaults, the log line, the dispatch to its type's handler and
// the input rules at start.
#include "engine/engine.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "world/item.h"

namespace {

bool InFreeFlow(const objTask& task) {
    return task.Friend && task.Friend->FreeFlow;
}

}  // namespace

void objTask::ResolveSceneVar() {
    if (val.empty() || val[0] != '*') return;
    if (auto v = Engine::GetDynamicVar(val.substr(1), this)) SceneName = *v;
}

void objTask::Perform(bool tickOnly) {
    EngineState& e = Engine::state();
    if (e.GameOver) return;
    const bool watcher = Kind == TaskKind::CheckEvent;
    if (!watcher) ResolveSceneVar();
    // A room built before its art came is never touched: the task stays unstarted while the
    // game is built again with every room, and starts there.
    if (Engine::HoldForPendingRoom(*this)) return;
    if (KeepX) LockX = true;
    if (KeepY) LockY = true;
    if (!watcher) {
        if (game::LogOn()) {
            if (InFreeFlow(*this))
                game::WriteLog("######Empieza la tarea:  " + ID + " de Tipo: " + Type +
                               " y Subtipo:" + Subtype);
            else
                game::WriteLog("---Empieza la tarea:  " + ID + " de Tipo: " + Type +
                               " y Subtipo:" + Subtype + " State=" + std::to_string(State));
        }
        StartFrame = e.NewVersion;
        if (!ResetTaskAtStart.empty() && Friend)
            if (objTask* reset = Friend->GetTask(ResetTaskAtStart)) reset->State = 0;
    }
    if (State == 3) State = 0;
    RunExtraFrames = 0;
    if (Kind != TaskKind::Walk && Kind != TaskKind::Watch && !watcher && CharacterName.empty())
        CharacterName = ItemName;
    ItemCharacter = nullptr;
    if (!CharacterName.empty()) {
        ItemCharacter = Engine::FindItem(CharacterName, this);
        if (!ItemCharacter) game::WriteLog("1..El Item xxxx " + CharacterName + " NO EXISTE!!!");
    }

    if (watcher) {
        PerformCheck(tickOnly);
    } else if (tasks::Handler handler = tasks::FindHandler(Type)) {
        handler(*this);
    } else {
        // A word that names no type would leave its flow running for ever.
        game::WriteLog("WARNING!!!! La tarea: " + ID + " tiene un tipo desconocido: " + Type +
                       " ... se da por terminada");
        Finish();
    }
    if (HeldForRoomArt) {
        HeldForRoomArt = false;
        return;  // unstarted, as Engine::HoldForPendingRoom leaves a task
    }
    if (State == 0) State = 1;

    if (Friend && Friend->BlockUserInput && UnlockInputAtStart) {
        e.MouseDisabled = e.MenuSceneBlocked = e.InventoryBlocked = e.WalkBlocked = false;
    }
    if (UnblockMouseAtStart) tasks::UnblockMouse();
    if (BlockMouseAtStart) tasks::BlockMouse();
}

void objTask::LaunchTask(const std::string& id) {
    if (!Friend) return;
    if (objTask* task = Friend->GetTask(id)) task->Perform();
}

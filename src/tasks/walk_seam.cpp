// Where walking meets the flow scheduler. Until the scheduler's own finish, stop and start take
// these over, a click or a drop runs the WALK tasks of its flow's start directly and a walk task
// finishes by itself; with the scheduler these three become its Finish, StopAllTasks and
// InitTasks.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "tasks/walk_task.h"
#include "world/movie_character.h"

namespace tasks {

void FinishWalkTask(objTask& task, bool keepPosition) {
    if (task.State == 3) return;
    task.State = 3;
    FinishWalkEffects(task, keepPosition);
    TasksState& t = Engine::tasks();
    if (t.curFlowFriend == task.Friend) {
        bool running = false;
        for (objTask* other : task.Friend->Tasks) running |= other->State == 1;
        if (!running) t.curFlowFriend = nullptr;
    }
}

void StopFlowOfWalk(objFriend* flow) {
    TasksState& t = Engine::tasks();
    for (const auto& m : Engine::world().MovieCharacters)
        if (m->WalkTask && (!flow || m->WalkTask->Friend == flow)) m->StopWalking();
    if (!flow || t.curFlowFriend == flow) t.curFlowFriend = nullptr;
    if (flow)
        for (objTask* task : flow->Tasks) task->State = 0;
}

void StartFlow(objFriend* flow, objItem* target) {
    TasksState& t = Engine::tasks();
    if (!flow) return;
    if (t.curFlowFriend) return;
    flow->TargetItem = target ? target : flow->TargetItem;
    for (objTask* task : flow->Tasks) task->State = 0;
    t.curFlowFriend = flow;
    for (objTask* task : flow->Tasks)
        if (task->Type == "WALK" && task->IsStartTask) PerformWalk(*task);
    bool running = false;
    for (objTask* task : flow->Tasks) running |= task->State == 1;
    if (!running) t.curFlowFriend = nullptr;
}

void FinishClipTask(objTask& task) {
    if (&task == Engine::tasks().NullTask || task.State == 3) return;
    task.State = 3;
}

}  // namespace tasks

// Where walking meets the flow scheduler: a walk task finishes through the scheduler's Finish
// after its own effects, a walk that cannot go on stops its flow, and a click or a drop starts
// its flow as the main flow.
#include "engine/engine.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/walk_task.h"

namespace tasks {

void StartWalkTask(objTask& task) {
    PerformWalk(task);
}

void FinishWalkTask(objTask& task, bool keepPosition) {
    if (task.State == 3) return;
    FinishWalkEffects(task, keepPosition);
    // A walk stopped on the way keeps the walker where he stopped.
    task.Finish(keepPosition);
}

void StopFlowOfWalk(objFriend* flow) {
    StopAllTasks(flow);
}

void StartFlow(objFriend* flow, objItem* target) {
    if (flow) InitTasks(flow, nullptr, target);
}

void FinishClipTask(objTask& task) {
    // A task that was reset has not started: an older animation's report is not for it.
    if (&task == Engine::tasks().NullTask || task.State == 0) return;
    if (task.State == 3) {
        // A finished play only stops its clip on the end frame it reached; the end of a play
        // that did not wait goes through Finish, which does just that.
        const bool play = task.Subtype == "GOTOANDPLAY" || task.Subtype == "GOTOANDPLAYMC";
        if (play && task.WaitMode == "NOWAIT") {
            task.Finish();
        } else if (play && task.AniMovieTarget) {
            task.AniMovieTarget->stop();
            task.AniMovieTarget->fields.set("InPlayAnimation", rt::Value(false));
        } else if (!play) {
            // Any other task already done finishes once more, as its clip asks.
            task.Finish();
        }
        return;
    }
    task.Finish();
}

}  // namespace tasks

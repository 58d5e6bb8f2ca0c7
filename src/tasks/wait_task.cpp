// WAIT_FOR_ACTION waits until an action is done (its name may hold variable references), or,
// with TimeoutFrames above 0, until that many frames have passed without it.
#include "engine/engine.h"
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void PerformWaitForAction(objTask& task) {
    task.CurWaitForActionFrames = 0;
    task.State = 10;
}

void ProcessWaitForAction(objTask& task) {
    const std::string action = Engine::EvalExpression(rt::Value(task.val), &task).toText();
    if (Engine::HaveAction(action)) {
        task.Finish();
    } else if (task.TimeoutFrames > 0) {
        if (task.CurWaitForActionFrames >= task.TimeoutFrames)
            task.Finish();
        else
            ++task.CurWaitForActionFrames;
    }
}

}  // namespace tasks

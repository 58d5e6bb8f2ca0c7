// The MOVE task: a clip moved to a target, at once or tweened. Its behaviour arrives with the
// moves; until then it finishes at once and the clip stays where it is.
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void PerformMove(objTask& task) {
    task.Finish();
}

}  // namespace tasks

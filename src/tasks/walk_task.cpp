// The WALK task. Walking a character along a path arrives with the walk grid's path search;
// until then a walk ends where the walker stands, so that its flow goes on (the walk-grid
// rescan after it still runs through the scheduler).
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void StartWalkTask(objTask& task) {
    task.Finish();
}

}  // namespace tasks

// Scene tasks (SCENE): the change to another scene and the scenes' music. Their behaviour
// arrives with the scene change; until then each finishes at once and the scene stays.
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void PerformSceneTask(objTask& task) {
    task.Finish();
}

}  // namespace tasks

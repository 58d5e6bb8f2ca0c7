// Clip tasks (ITEM, MOVIE): the animations and visual properties of item clips and named
// clips. Their behaviour arrives with the clip contract; until then each finishes at once,
// as a play without a wait does, so that no flow waits for an animation that cannot report
// its end.
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void PerformClipTask(objTask& task) {
    task.Finish();
}

}  // namespace tasks

// The per-frame step of a task that works over several frames (State 10), by its type. A type
// without a row has no step: its task waits for whatever finishes it.
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace {

const struct {
    const char* type;
    tasks::Handler step;
} kSteps[] = {
    {"XFILESTEXT", tasks::ProcessXFilesText},
    {"ZOOM", tasks::ProcessZoom},
    {"WAIT_FOR_ACTION", tasks::ProcessWaitForAction},
    {"SCREEN", tasks::ProcessScreenFrames},
};

}  // namespace

void objTask::Process() {
    for (const auto& row : kSteps)
        if (Type == row.type) return row.step(*this);
}

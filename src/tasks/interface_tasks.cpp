// Interface tasks (TEXT, TALK, SCREEN, the verb menus, captions, the typewriter text, zooms,
// functions, the end of the game and the rest of their family). Balloons, dialogs, menus and
// screens arrive with the interface; until then each of these tasks finishes at once, as a
// balloon closed by the player would, so that its flow goes on.
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void PerformInterfaceTask(objTask& task) {
    task.Finish();
}

}  // namespace tasks

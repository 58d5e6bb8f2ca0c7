// Character and item tasks (INVENTORY, CHARACTER, DIRECTION, EXPRESSION, the mouse of an item,
// sort rules, alignment, perspective, visibility and masks). Their behaviour arrives with the
// inventory and the characters; until then each finishes at once and changes nothing.
#include "tasks/handlers.h"
#include "tasks/task.h"

namespace tasks {

void PerformCharacterTask(objTask& task) {
    task.Finish();
}

}  // namespace tasks

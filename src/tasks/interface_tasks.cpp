// Interface tasks (TEXT, TALK, SCREEN, the verb menus, captions, the typewriter text, zooms,
// functions, the end of the game and the rest of their family). TEXT opens a text panel; the
// types whose interface element has not arrived yet finish at once, as an element closed by the
// player would, so that their flow goes on.
#include "engine/engine.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/scene.h"

namespace tasks {
namespace {

// TEXT: a line in the balloon of its speaker, held for its reading time (or its frames), or
// until a press cuts it short; ASYNC lets the flow go on at once; the CANCEL subtypes close
// the text of a lane.
void PerformText(objTask& task) {
    const bool free = task.Friend && task.Friend->FreeFlow;
    if (task.Subtype == "CANCEL" || task.Subtype == "CANCEL_MAIN" ||
        task.Subtype == "CANCEL_FREE") {
        const bool second = task.Subtype == "CANCEL_FREE" || (task.Subtype == "CANCEL" && free);
        if (second)
            Engine::FinishPanelTaskFreeFlow(false);
        else
            Engine::FinishPanelTask(false);
        task.Finish();
        return;
    }
    if (!task.Position.empty())
        if (objScene* scene = Engine::world().curScene)
            scene->StandCharacter(task.Position, task.ItemCharacter);
    Engine::ShowPanel(&task);
    if (task.Subtype == "ASYNC") task.Finish();
}

}  // namespace

void PerformInterfaceTask(objTask& task) {
    if (task.Kind == TaskKind::Text) return PerformText(task);
    task.Finish();
}

}  // namespace tasks

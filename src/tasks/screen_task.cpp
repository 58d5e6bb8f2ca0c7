// SCREEN opens a task screen over the room and waits until the player closes it (or, with a
// number of frames, until they run out); the subtype END closes it.
#include "engine/engine.h"
#include "runtime/stage.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/scene.h"

namespace tasks {

void PerformScreen(objTask& task) {
    if (task.Subtype == "END") {
        task.Finish();
        return;
    }
    if (task.ScreenFrames > 0) {
        task.CurScreenDelay = 0;
        task.State = 10;
    }
    if (rt::Stage* stage = Engine::ctx().stage) stage->cursorVisible = true;
    Engine::HidePopUp("TEXT");
    Engine::tasks().ScreenTask = &task;
    Engine::ShowScreen(&task);
    if (task.PauseScene)
        if (objScene* scene = Engine::world().curScene) scene->SuspendScene();
    if (task.HideInventory) ui::ShowInventory(false);
}

void ProcessScreenFrames(objTask& task) {
    if (task.CurScreenDelay >= task.ScreenFrames)
        task.Finish();
    else
        ++task.CurScreenDelay;
}

}  // namespace tasks

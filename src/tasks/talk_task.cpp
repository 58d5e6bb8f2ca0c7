// TALK: hands a dialog block to the dialog engine and waits until the dialog ends or is quit.
// The text balloon of the same lane is closed first; a dialog still running is ended, so that
// only one dialog runs at a time.
#include "engine/engine.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"

namespace tasks {
void PerformTalk(objTask& task) {
    InterfaceState& ui = Engine::ui();
    const bool free = task.Friend && task.Friend->FreeFlow;
    if (free)
        Engine::FinishPanelTaskFreeFlow(false);
    else
        Engine::FinishPanelTask(false);
    objBlockAdmin* admin = ui.BlockAdmin.get();
    if (!admin) {
        game::WriteLog("FATAL ERROR: no hay administrador de dialogos para la tarea: " + task.ID);
        task.Finish();
        return;
    }
    if (ui.DialogTask && ui.DialogTask != &task) {
        game::WriteLog("WARNING: la tarea " + task.ID +
                       " empieza un dialogo mientras corre el de " + ui.DialogTask->ID +
                       " ... se termina el anterior");
        admin->BlockName = "";
        ui.DialogTask->Finish();
    }
    const rt::DisplayObject* balloon = Engine::ctx().rootChild(free ? "mcPopUp2" : "mcPopUp");
    if (balloon && balloon->visible()) {
        game::WriteLog(free ? "1.HidePopUp desde PerformTalk" : "2.HidePopUp desde PerformTalk");
        Engine::HidePopUp("TEXT", free);
    }
    Engine::RemoveAction("DIALOG_CANCELED");
    LockDialogs(task.LockDialog);
    ui.DialogTask = &task;
    // The speaker's head: a locked face wins, then the task's, the one kept, the usual one.
    task.ApplyExpression();
    if (rt::Stage* stage = Engine::ctx().stage) stage->cursorVisible = true;
    objScene* scene = Engine::world().curScene;
    admin->MainMovie = scene ? scene->Personaje : nullptr;
    admin->BlockName = Engine::EvalExpression(rt::Value(task.BlockName), &task).toText();
    admin->Started = false;
}

}  // namespace tasks

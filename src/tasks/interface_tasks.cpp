// Interface tasks: TEXT opens a text panel (its words from a phrase pool when it names one);
// TALK and SCREEN, whose interface elements have not arrived yet, finish at once, as an element
// closed by the player would, so that their flow goes on. The other interface types have
// handlers of their own (handlers.h).
#include "engine/engine.h"
#include "game/lookup.h"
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
    // A pool says its phrase of the moment, with its own face and stand, in place of the text.
    if (!task.PhrasePool.empty()) {
        objFrasePool* pool = Engine::FindFrasePool(task.PhrasePool);
        objFrase* frase = pool ? pool->GetFrase() : nullptr;
        if (!pool)
            game::WriteLog("WARNING!!! La tarea: " + task.ID +
                           " usa el pool de frases: " + task.PhrasePool + " que no existe");
        if (frase) {
            task.Expresion = frase->Expresion;
            task.Position = frase->Position;
            task.PanelText = frase->Message;
        }
    }
    if (!task.Position.empty())
        if (objScene* scene = Engine::world().curScene)
            scene->StandCharacter(task.Position, task.ItemCharacter);
    task.ApplyExpression();
    Engine::ShowPanel(&task);
    if (task.Subtype == "ASYNC") task.Finish();
}

}  // namespace

void PerformInterfaceTask(objTask& task) {
    if (task.Kind == TaskKind::Text) return PerformText(task);
    task.Finish();
}

}  // namespace tasks

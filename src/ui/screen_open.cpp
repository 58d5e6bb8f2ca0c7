// Opening a task screen over the room and closing it when its task finishes.
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/stage.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "ui/screens.h"
#include "world/scene.h"

void Engine::ShowScreen(objTask* task) {
    if (!task) return;
    InterfaceState& u = ui();
    rt::Clip* root = ctx().root;
    if (task->ShowScreenBackground) game::show(root, "mcFondo");
    if (rt::Clip* shown = u.curMovieScreen; shown && shown->visible()) {
        shown->setVisible(false);
        const rt::Value waiting = shown->fields.get("Task");
        // The link is cut before the old task finishes, so code run by Finish no longer finds that
        // task through the clip.
        shown->fields.set("Task", rt::Value(nullptr));
        if (waiting.isNumber())
            if (objTask* previous = tasks().Tasks.at(static_cast<int>(waiting.toNumber()));
                previous && previous != task)
                previous->Finish();
    }
    auto* clip = game::find<rt::Clip>(root, task->MovieName);
    // Stored even when null: after a failed lookup no screen counts as current, while
    // LastMovieScreen keeps the earlier one.
    u.curMovieScreen = clip;
    if (!clip) {
        game::WriteLog("El Screen: " + task->MovieName + " no existe en el juego");
        return;
    }
    // The link must be in place before Init, which may read the waiting task, as the keypad does
    // for its number of digits.
    clip->fields.set("Task", rt::Value(task->SerialIndex));
    const std::string label =
        task->FrameLabel.empty() ? "" : EvalExpression(rt::Value(task->FrameLabel), task).toText();
    if (!label.empty()) {
        // Back to the first frame first, so that its set-up runs again.
        if (clip->totalFrames() > 1 && clip->currentFrame() != 1) clip->gotoAndStop(1);
        if (!clip->gotoAndStop(label))
            game::WriteLog("El Screen: " + clip->name() + " no tiene el label: " + label);
    }
    if (auto* screen = dynamic_cast<ui::ScreenClip*>(clip); screen && !screen->Init(label))
        game::WriteLog("Fallo en el Init del Screen: " + clip->name() + " para el label: " + label);
    // Written again so that the clip names this task whatever the frame change and Init did to the
    // field.
    clip->fields.set("Task", rt::Value(task->SerialIndex));
    clip->setVisible(true);
    u.LastMovieScreen = clip;
}

void Engine::CloseScreenOfTask(objTask& task) {
    InterfaceState& u = ui();
    if (task.HideScreenAtEnd) {
        // This hides whichever screen is current, without comparing its Task field with this task.
        if (rt::Clip* shown = u.curMovieScreen) {
            shown->setVisible(false);
            shown->fields.set("Task", rt::Value(nullptr));
        }
        game::hide(ctx().root, "mcFondo");
    }
    if (task.PauseScene)
        if (objScene* scene = world().curScene) scene->ResumeScene();
    if (task.HideInventory) ui::ShowInventory(true);
    // Cleared only while it still names this task, so a screen task that has taken over keeps its
    // place.
    if (tasks().ScreenTask == &task) tasks().ScreenTask = nullptr;
    if (rt::Stage* stage = ctx().stage) stage->cursorVisible = true;
}

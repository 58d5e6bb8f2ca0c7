// Finishing a task: what its type left open is closed, the end wait and the walk-grid rescan
// are handed to the scheduler, and the task counts as finished so that its children start.
// Finish runs inside the scheduler and between frames (a clip's end of animation, a sound's
// end, a press on a balloon); the main loop's run permission is held off meanwhile.
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/stage.h"
#include "tasks/clip_tasks.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "ui/dialog_window.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Puts the main loop's run permission back on every way out.
struct HoldExitFrame {
    bool saved;
    HoldExitFrame() : saved(Engine::state().CanProcessExitFrame) {
        Engine::state().CanProcessExitFrame = false;
    }
    ~HoldExitFrame() { Engine::state().CanProcessExitFrame = saved; }
};

// A holder is cleared only while it holds this task: a newer task in it stays.
void Release(objTask*& holder, const objTask* task) {
    if (holder == task) holder = nullptr;
}

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

void RequestSort(const objTask& task) {
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
}

void LogFinish(const objTask& task) {
    if (task.Kind == TaskKind::CheckEvent || !game::LogOn()) return;
    const bool free = task.Friend && task.Friend->FreeFlow;
    game::WriteLog((free ? "######Finaliza la Tarea : " : "---Finaliza la Tarea : ") + task.ID);
}

void ResetAtEnd(const objTask& task) {
    if (task.ResetTaskAtEnd.empty() || !task.Friend) return;
    if (objTask* reset = task.Friend->GetTask(task.ResetTaskAtEnd)) reset->State = 0;
}

}  // namespace

void objTask::ApplyMouseRulesAtEnd() {
    if (UnblockMouseAtEnd) tasks::UnblockMouse();
    if (BlockMouseAtEnd) tasks::BlockMouse();
}

void objTask::Finish(bool interrupted) {
    if (Kind == TaskKind::Null) return;
    HoldExitFrame hold;
    TasksState& t = Engine::tasks();
    WorldState& w = Engine::world();
    const bool animated =
        AniMovieTarget && (Subtype == "GOTOANDPLAY" || Subtype == "GOTOANDPLAYMC");

    if (Kind == TaskKind::Action || Kind == TaskKind::Scene) {
        Engine::ProcessDisfraces(Type, true);
        RequestSort(*this);
    }
    if (Kind == TaskKind::FacebookShare) {
        Release(t.FacebookShareTask, this);
        game::hide(Engine::ctx().root, "mcFacebookShare");
        SaveState& s = Engine::saves();
        if (s.SecondsSinceSave - s.SecondsAutoSave <= 10)
            s.SecondsSinceSave = std::max(1.0, s.SecondsSinceSave - 60);
    }
    // The end report of a play nobody waits for any more only stops its clip.
    if ((Kind == TaskKind::Item || Kind == TaskKind::Movie) && !tasks::FinishClipBefore(*this))
        return;
    // A waiting animation reports its end from the clip, outside the main loop: it stops there.
    if (animated && !Engine::state().ProcessingExitFrame) {
        if (WaitMode != "NOWAIT" || Engine::state().NewVersion > StartFrame) {
            AniMovieTarget->stop();
            tasks::SetPlaying(AniMovieTarget, false);
        }
    }

    // End wait and finished state.
    if (EndFrames() > 0) {
        if (State == 0) State = 1;
        if (State != 4) {
            curWaitFramesAtEnd = 0;
            State = 4;
        } else {
            State = 3;
            if (Kind == TaskKind::XFilesText) game::hide(Engine::ctx().root, "mcXFiles");
            LogFinish(*this);
            ApplyMouseRulesAtEnd();
            ResetAtEnd(*this);
            return;
        }
    } else {
        LogFinish(*this);
        if (Kind == TaskKind::XFilesText) game::hide(Engine::ctx().root, "mcXFiles");
        State = 3;
        ResetAtEnd(*this);
    }

    if (Kind == TaskKind::Direction) RequestSort(*this);
    if (Type == "MOVE") tasks::FinishMoveEffects(*this);
    if (Kind == TaskKind::Item) {
        if (!Item) {
            game::WriteLog("La tarea no se ejecutará porque el item no existe ... ");
            State = 3;
            return;
        }
        tasks::FinishClipAfter(*this);
    }
    if (Kind == TaskKind::MenuScene) {
        game::hide(Engine::ctx().root, "mcMenuScene");
        Release(t.MenuSceneTask, this);
    }
    if (Kind == TaskKind::Walk) {
        if (CanStop() && Friend) Friend->LastWalkTask = true;
        Engine::RefreshCaption();
    }
    if (Kind == TaskKind::MenuInv) {
        game::hide(Engine::ctx().root, "mcMenuInv");
        Release(t.MenuInvTask, this);
    }
    if (Kind == TaskKind::Scene &&
        OneOf(Subtype, {"CHANGE", "CHANGE_PREVIOUS", "CHANGE_ACTIVATED", "CHANGE_FAMILY"}))
        Release(t.SceneChangeTask, this);
    if (Kind == TaskKind::Screen) {
        Engine::CloseScreenOfTask(*this);
        Release(t.ScreenTask, this);
    }
    if (Kind == TaskKind::Talk) {
        ui::HideDialogWindow();
        if (rt::Stage* stage = Engine::ctx().stage) stage->cursorVisible = true;
        Release(Engine::ui().DialogTask, this);
    }
    if (Kind == TaskKind::Movie) {
        if (AniMovieTarget) AniMovieTarget->fields.set("Task", rt::Value(nullptr));
        RequestSort(*this);
    }

    // The final facing.
    if (!interrupted && !Position.empty() && Kind != TaskKind::Scene &&
        Kind != TaskKind::Direction && Kind != TaskKind::Text) {
        if (!ItemCharacter) {
            if (w.curScene) w.curScene->StandCharacter(Position);
        } else if (ItemCharacter->Scene) {
            ItemCharacter->Scene->StandCharacter(Position, ItemCharacter, true);
        }
        RequestSort(*this);
    }

    // The walk grid under the item is rescanned by the scheduler before the task counts as
    // finished.
    const bool keepsBase =
        pRefreshTerrain && Kind == TaskKind::Item &&
        OneOf(Subtype, {"VISIBLE", "UNBLOCK_BASE", "BLOCK_BASE", "ALWAYS_BACKWARD",
                        "ALWAYS_FORWARD", "ALWAYS_WALKABLE", "BRING_TO_FRONT", "ALPHA"});
    if (pRefreshTerrain && !keepsBase) State = WaitTerrainUntilFinish ? 20 : 1;

    if (w.curScene && w.curScene->Personaje) {
        rt::DisplayObject* graph = w.curScene->Personaje->getChildByName("mcGraph");
        if (!graph) {
            game::WriteLog("FATAL ERROR .... El personaje:" + w.curScene->Personaje->name() +
                           " ha perdido el graph. En algún frame se ha nombrado algún movie con "
                           ": mcGraph, ejecute el comando: ScanGraph.jsfl");
            Engine::StopEngine();
            return;
        }
        graph->setVisible(false);
    }
    Release(t.DelayTask, this);
    if (State == 3) ApplyMouseRulesAtEnd();
}

// The MOVIE task: an operation on any clip by its path (below the root clip, else below the
// current scene's clip): orientation, visibility, fades, the top of its parent's children,
// hiding the auxiliary children, and plays and stops at a label. The clip's Task field takes the
// task whatever the subtype; a waiting task holds the clip until its end frame finishes it.
#include <cstdlib>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "tasks/clip_tasks.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/walking.h"

namespace {

void Fade(objTask& task, rt::DisplayObject& clip) {
    const std::string& s = task.Subtype;
    if (task.TweenFrames > 0) {
        task.DeltaAlpha = (task.AlphaTo - task.AlphaFrom) / (100.0 * task.TweenFrames);
        game::WriteLog("DeltaAlpha=" + rt::Value(task.DeltaAlpha).toText());
    } else if (task.DeltaAlpha > 1) {
        task.DeltaAlpha /= 100;
    }
    if (task.DeltaAlpha > 0 && task.AlphaFrom > task.AlphaTo) task.DeltaAlpha = -task.DeltaAlpha;
    if (task.AlphaMode != "DIRECT" && s != "ALPHA_DIRECT" && !world::FastTesting()) {
        clip.setAlpha(task.AlphaFrom / 100);
        task.State = 10;
    } else {
        clip.setAlpha(std::strtod(task.val.c_str(), nullptr) / 100);
    }
}

// Plays and stops at a label; false when the clip has no such label (or is no clip).
bool Timeline(objTask& task, rt::DisplayObject& target) {
    const std::string& s = task.Subtype;
    if (s != "GOTOANDSTOP" && s != "STOP" && s != "PLAY" && s != "GOTOANDPLAY") return true;
    rt::Clip* clip = target.asClip();
    const std::string label = Engine::EvalExpression(rt::Value(task.FrameLabel), &task).toText();
    if (!clip) {
        game::WriteLog("WARNING!!!! El movie: " + target.name() +
                       " no es un clip ... la tarea: " + task.ID + " (" + s + ") no lo anima");
        return false;
    }
    if (s == "STOP" || s == "PLAY") {
        if (s == "STOP")
            clip->stop();
        else
            clip->play();
        tasks::SetPlaying(clip, s == "PLAY");
        return true;
    }
    if (s == "GOTOANDSTOP") {
        const bool found = clip->gotoAndStop(label);
        if (!found)
            game::WriteLog("MOVIE GOTOANDSTOP El movie:" + clip->name() +
                           " no tiene definido el label: " + task.FrameLabel);
        tasks::SetPlaying(clip, false);
        return found;
    }
    return tasks::PlayLabel(*clip, clip->parent() ? clip->parent()->name() : "", label);
}

}  // namespace

namespace tasks {

bool FindTaskMovie(objTask& task, bool finishOnError) {
    const std::string name =
        task.MovieName.find('<') == std::string::npos
            ? task.MovieName
            : Engine::EvalExpression(rt::Value(task.MovieName), &task).toText();
    task.CurrentMovie = FindClip(name);
    if (task.CurrentMovie) return true;
    if (finishOnError) {
        game::WriteLog("WARNING!!!! No existe el movie: " + name + " ... la tarea: " + task.ID +
                       " se da por terminada");
        task.Finish();
    }
    return false;
}

void PerformMovie(objTask& task) {
    if (!FindTaskMovie(task, true)) return;
    rt::DisplayObject& clip = *task.CurrentMovie;
    const std::string& s = task.Subtype;
    if (s == "ORIENTATION") {
        const double sx = clip.scaleX() < 0 ? -clip.scaleX() : clip.scaleX();
        clip.setScaleX(task.Orientation == "POSITIVE" ? sx : -sx);
    }
    if (s == "VISIBLE") clip.setVisible(IsTrue(task.VisibleValue));
    if (s == "ALPHA_TWEEN") task.AlphaMode.clear();
    if (s == "BRING_TO_FRONT")
        if (rt::Container* parent = clip.parent())
            parent->setChildIndex(&clip, parent->numChildren() - 1);
    if (s == "ALPHA" || s == "ALPHA_TWEEN" || s == "ALPHA_DIRECT") {
        Fade(task, clip);
        if (task.State == 10) return;
    }
    if (s == "HIDE_HELPERS")
        for (const char* part :
             {"mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
            game::hide(&clip, part);
    rt::Clip* animated = clip.asClip();
    SetClipTask(animated, &task);
    const bool waits = task.WaitMode == "WAIT" && (s == "GOTOANDPLAY" || s == "PLAY");
    if (waits) task.AniMovieTarget = animated;
    const bool shown = Timeline(task, clip);
    if (waits && shown) return;
    if (task.WaitMode == "WAIT" && shown)
        game::WriteLog("WARNING!!!! La tarea: " + task.ID + " espera el final de una animación " +
                       "que no se reproduce (Subtipo:" + s + ") ... se da por terminada");
    task.Finish();
}

}  // namespace tasks

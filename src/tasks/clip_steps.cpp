// The per-frame steps of the clip tasks that work over several frames (State 10): a fade and a
// resize. Each finishes its task in the frame in which it reaches its target.
#include "engine/engine.h"
#include "tasks/clip_tasks.h"
#include "tasks/task.h"

namespace {

// Reached or passed, with room for the rounding of repeated fractional steps.
bool Reached(double value, double target, double step) {
    const double slack = 1e-9;
    return step > 0 ? value >= target - slack : value <= target + slack;
}

}  // namespace

namespace tasks {

void ProcessAlpha(objTask& task) {
    rt::DisplayObject* clip = task.CurrentMovie;
    if (!clip) {
        task.Finish();
        return;
    }
    const double target = task.AlphaTo / 100;
    const double next = clip->alpha() + task.DeltaAlpha;
    if (Reached(next, target, task.DeltaAlpha)) {
        clip->setAlpha(target);
        task.Finish();
    } else {
        clip->setAlpha(next);
    }
}

void ProcessResize(objTask& task) {
    rt::DisplayObject* clip = task.MovingClip;
    if (!clip) {
        task.Finish();
        return;
    }
    task.CurrentX += task.DeltaX;
    task.CurrentY += task.DeltaY;
    bool widthDone = false, heightDone = false;
    if (Reached(task.CurrentX, task.TargetX, task.DeltaX < 0 ? -1 : 1)) {
        clip->setWidth(task.TargetX);
        widthDone = true;
    } else {
        clip->setWidth(task.CurrentX);
    }
    if (Reached(task.CurrentY, task.TargetY, task.DeltaY < 0 ? -1 : 1)) {
        clip->setHeight(task.TargetY);
        heightDone = true;
    } else {
        clip->setHeight(task.CurrentY);
    }
    if (widthDone && heightDone) task.Finish();
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
}

}  // namespace tasks

// ZOOM scales and moves a scene's clip so that its zoom frame (a child of the scene clip)
// fills the 800 pixels of the stage's width with the frame's origin at the stage's top left,
// at once (DIRECT) or over ZoomFrames frames (TWEEN); RESET and TWEEN_RESET go back to the
// unzoomed clip. The values in force are kept on the scene, so that a saved game keeps them.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/scene.h"
#include "world/walking.h"

namespace tasks {
namespace {

constexpr double kStageWidth = 800;

// Called once the clip has reached its final place, not at each step, so during a tween the scene
// still holds the values from before it.
void RecordCurrent(objScene& scene, const rt::Clip& clip) {
    scene.CurrentX = clip.x();
    scene.CurrentY = clip.y();
    scene.CurrentXScale = clip.scaleX();
    scene.CurrentYScale = clip.scaleY();
}

void Place(rt::Clip& clip, double x, double y, double xScale, double yScale) {
    clip.setScaleX(xScale);
    clip.setScaleY(yScale);
    clip.setX(x);
    clip.setY(y);
}

}  // namespace

// Works out where the clip must end, then either puts it there and finishes, or stores the start
// and the step per frame for ProcessZoom to carry on from.
void PerformZoom(objTask& task) {
    std::string mode = task.Subtype;
    // Fast testing turns both tweens into their immediate forms, so no frames are spent on them.
    if (world::FastTesting()) {
        if (mode == "TWEEN") mode = "DIRECT";
        if (mode == "TWEEN_RESET") mode = "RESET";
    }
    const std::string sceneName = Engine::EvalExpression(rt::Value(task.SceneName), &task).toText();
    // The scene name is evaluated as an expression; an empty result means the current scene.
    objScene* scene = sceneName.empty() ? Engine::world().curScene : Engine::FindScene(sceneName);
    rt::Clip* clip = scene ? scene->Movie.get() : nullptr;
    if (!clip) {
        game::WriteLog("WARNING!!! La tarea ZOOM: " + task.ID +
                       " no encuentra la escena: " + sceneName + " ... no hace nada");
        task.Finish();
        return;
    }
    task.Scene = scene;
    const bool zoomIn = mode == "DIRECT" || mode == "TWEEN";
    const bool zoomOut = mode == "RESET" || mode == "TWEEN_RESET";
    if (!zoomIn && !zoomOut) {
        game::WriteLog("WARNING!!! La tarea ZOOM: " + task.ID +
                       " tiene un subtipo desconocido: " + task.Subtype + " ... no hace nada");
        task.Finish();
        return;
    }
    // Taken only on the way in from the unzoomed state. A second zoom while InZoom is set must not
    // overwrite these values with zoomed ones, since resets and the scale sums below rely on them.
    if (zoomIn && !scene->InZoom) {
        scene->OriginalWidth = clip->width();
        scene->OriginalHeight = clip->height();
        scene->OriginalXScale = clip->scaleX();
        scene->OriginalYScale = clip->scaleY();
        scene->InZoom = true;
    }
    if (zoomOut && scene->InZoom) scene->InZoom = false;
    // DIRECT also goes back to the unzoomed placement first, so its frame is measured from there
    // and not from an earlier zoom. A scene other than the current one keeps the clip's present y.
    if (mode == "DIRECT" || mode == "RESET") {
        const double y = scene == Engine::world().curScene ? scene->OriginalY : clip->y();
        Place(*clip, scene->OriginalX, y, scene->OriginalXScale, scene->OriginalYScale);
        if (mode == "RESET") {
            RecordCurrent(*scene, *clip);
            task.Finish();
            return;
        }
    }
    const std::string frameName = Engine::EvalExpression(rt::Value(task.MovieName), &task).toText();
    rt::DisplayObject* frame = frameName.empty() ? nullptr : game::find(clip, frameName);
    const rt::Rect frameBounds =
        frame && Engine::ctx().root ? frame->getBounds(Engine::ctx().root) : rt::Rect{};
    // TWEEN_RESET gets this far as well, so it too needs a frame. The width must be above 0
    // because the factor divides by it.
    if (!frame || !(frameBounds.width > 0)) {
        game::WriteLog("FATAL ERROR: No se encontró el movie zoom: " + task.MovieName);
        task.Finish();
        Engine::StopEngine();
        return;
    }
    // A frame that measures 400 across gives a factor of 2. Height uses the same factor, which
    // keeps the proportions.
    const double factor = kStageWidth / frameBounds.width;
    const double width = clip->width(), height = clip->height();
    const double xScale = clip->scaleX(), yScale = clip->scaleY();
    // The clip is enlarged for a moment only to read where the frame's origin lands at the new
    // size.
    clip->setWidth(width * factor);
    clip->setHeight(height * factor);
    const rt::Point origin = frame->localToGlobal({0, 0});
    if (mode == "TWEEN_RESET") {
        task.TargetX = scene->OriginalX;
        task.TargetY = scene->OriginalY;
        task.TargetXScale = scene->OriginalXScale;
        task.TargetYScale = scene->OriginalYScale;
    } else {
        // Moving the clip back by the frame's offset brings that origin to 0,0. With the clip at x
        // 0 and the enlarged frame's origin at 600, TargetX is -600.
        task.TargetX = clip->x() - origin.x;
        task.TargetY = clip->y() - origin.y;
        task.TargetWidth = width * factor;
        task.TargetHeight = height * factor;
        // Dividing by the original scale gives the size at scale 1. A clip 1600 wide at scale 1
        // with a TargetWidth of 3200 gets a TargetXScale of 2; a clip without width keeps its
        // present scale.
        const double unscaledWidth = scene->OriginalWidth / scene->OriginalXScale;
        const double unscaledHeight = scene->OriginalHeight / scene->OriginalYScale;
        task.TargetXScale = unscaledWidth > 0 ? task.TargetWidth / unscaledWidth : xScale;
        task.TargetYScale = unscaledHeight > 0 ? task.TargetHeight / unscaledHeight : yScale;
    }
    // Undoes the measuring enlargement, so that a tween starts from what was on the stage.
    clip->setScaleX(xScale);
    clip->setScaleY(yScale);
    task.ZoomClip = clip;
    // A tween of no frames is placed at once, which also keeps the divisions below from dividing
    // by 0.
    if (mode == "DIRECT" || task.ZoomFrames <= 0) {
        Place(*clip, task.TargetX, task.TargetY, task.TargetXScale, task.TargetYScale);
        RecordCurrent(*scene, *clip);
        task.Finish();
        return;
    }
    const double frames = task.ZoomFrames;
    task.ZoomX = clip->x();
    task.ZoomY = clip->y();
    task.ZoomXScale = xScale;
    task.ZoomYScale = yScale;
    // Steps are start minus target, so ProcessZoom subtracts them. From 0 to -600 in 30 frames the
    // step is 20, and x goes to -20, then -40.
    task.ZoomStepX = (task.ZoomX - task.TargetX) / frames;
    task.ZoomStepY = (task.ZoomY - task.TargetY) / frames;
    task.ZoomStepXScale = (xScale - task.TargetXScale) / frames;
    task.ZoomStepYScale = (yScale - task.TargetYScale) / frames;
    task.CurZoomFrame = 0;
    task.State = 10;
}

void ProcessZoom(objTask& task) {
    rt::Clip* clip = task.ZoomClip;
    if (!clip || !task.Scene) {
        task.Finish();
        return;
    }
    if (task.CurZoomFrame < task.ZoomFrames) {
        ++task.CurZoomFrame;
        // The last frame uses the targets themselves rather than one more step, so rounding in the
        // sums leaves no error in the final place.
        if (task.CurZoomFrame >= task.ZoomFrames) {
            Place(*clip, task.TargetX, task.TargetY, task.TargetXScale, task.TargetYScale);
        } else {
            task.ZoomXScale -= task.ZoomStepXScale;
            task.ZoomYScale -= task.ZoomStepYScale;
            task.ZoomX -= task.ZoomStepX;
            task.ZoomY -= task.ZoomStepY;
            Place(*clip, task.ZoomX, task.ZoomY, task.ZoomXScale, task.ZoomYScale);
        }
    }
    // Tested after the count has moved, so the call that places the last frame also records it and
    // finishes the task.
    if (task.CurZoomFrame >= task.ZoomFrames) {
        RecordCurrent(*task.Scene, *clip);
        task.Finish();
    }
}

}  // namespace tasks

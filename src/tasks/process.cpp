// The per-frame step of a task that works over several frames: the scheduler calls it for every
// task in State 10 and for a waiting ITEM GOTOANDPLAY in State 1. One row per type that has a
// step; the others have none.
#include "tasks/clip_tasks.h"
#include "tasks/handlers.h"
#include "tasks/task.h"

void objTask::Process() {
    const bool fade = Subtype == "ALPHA" || Subtype == "ALPHA_TWEEN";
    if (Kind == TaskKind::Screen) {
        tasks::ProcessScreenFrames(*this);
    } else if (Type == "MOVE") {
        tasks::ProcessMove(*this);
    } else if (Kind == TaskKind::Item) {
        if (fade)
            tasks::ProcessAlpha(*this);
        else if (Subtype == "GOTOANDPLAY")
            tasks::ProcessGotoAndPlay(*this);
        else if (Subtype == "RESIZE")
            tasks::ProcessResize(*this);
    } else if (Kind == TaskKind::Movie && fade) {
        tasks::ProcessAlpha(*this);
    } else if (Kind == TaskKind::XFilesText) {
        tasks::ProcessXFilesText(*this);
    } else if (Type == "ZOOM") {
        tasks::ProcessZoom(*this);
    } else if (Type == "WAIT_FOR_ACTION") {
        tasks::ProcessWaitForAction(*this);
    }
}

// FUNCTION runs one of the engine's named functions: the skip-intro text, the sounds, the order
// of two clips of the room, the walk-grid view, or a call by name from a fixed table (never a
// function looked up in the art or in a saved text).
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/scene.h"

namespace tasks {
namespace {

// What a CALL may name: functions that take nothing and are safe at any moment of play.
const struct {
    const char* name;
    void (*call)();
} kCallable[] = {
    {"StopAllSounds", [] { Engine::StopAllSounds(); }},
    {"ShowSkipIntro", [] { Engine::ShowSkipIntro(); }},
    {"HideSkipIntro", [] { Engine::HideSkipIntro(); }},
    {"RefreshCaption", [] { Engine::RefreshCaption(); }},
};

void ShowVersion(bool visible) {
    game::show(Engine::ctx().root, "txtVersion", visible);
}

// The two clips of the current scene named by the task, or nothing with a log line.
bool DepthPair(const objTask& task, rt::Container*& parent, rt::DisplayObject*& a,
               rt::DisplayObject*& b) {
    objScene* scene = Engine::world().curScene;
    parent = scene && scene->Movie ? scene->Movie.get() : nullptr;
    a = parent ? parent->getChildByName(task.DepthMovieA) : nullptr;
    b = parent ? parent->getChildByName(task.DepthMovieB) : nullptr;
    if (a && b) return true;
    game::WriteLog("FUNCTION " + task.Subtype + ": la escena no tiene " +
                   (a ? task.DepthMovieB : task.DepthMovieA) + " ... no se cambia el orden");
    return false;
}

}  // namespace

void PerformFunction(objTask& task) {
    const std::string& what = task.Subtype;
    if (what == "SHOWMAP") {
        if (objScene* scene = Engine::world().curScene) game::WriteLog(scene->DumpMap());
        Engine::ShowMap(true);
    } else if (what == "SHOWSKIP") {
        Engine::ShowSkipIntro();
        ShowVersion(false);
    } else if (what == "HIDESKIP") {
        Engine::HideSkipIntro();
        ShowVersion(true);
    } else if (what == "STOPALLSOUNDS") {
        Engine::StopAllSounds();
    } else if (what == "CALL") {
        bool found = false;
        for (const auto& f : kCallable)
            if (task.FunctionName == f.name) {
                f.call();
                found = true;
            }
        if (!found)
            game::WriteLog("FATAL ERROR: No se pudo encontrar la funcion:" + task.FunctionName);
    } else if (what == "SWAPDEPTHS") {
        game::WriteLog(
            "FATAL ERROR!!!! : ESTA TAREA SE DESCONTINUO A FAVOR DE : SUBTYPE:ORDER_DEPTHS ... "
            "POR FAVOR CAMBIAR");
        Engine::StopEngine();
        return;
    } else if (what == "SWAP_DEPTHS" || what == "ORDER_DEPTHS") {
        rt::Container* parent = nullptr;
        rt::DisplayObject *a = nullptr, *b = nullptr;
        if (DepthPair(task, parent, a, b) &&
            (what == "SWAP_DEPTHS" || parent->getChildIndex(a) < parent->getChildIndex(b)))
            parent->swapChildren(a, b);
    }
    task.Finish();
}

}  // namespace tasks

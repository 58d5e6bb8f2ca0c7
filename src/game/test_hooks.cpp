#include "game/test_hooks.h"

#include "engine/engine.h"
#include "tasks/task.h"

namespace game {

bool OpenScreenForTest(const std::string& clip, const std::string& label) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || clip.empty()) return false;
    objTask* task = Engine::tasks().Tasks.emplace("PRUEBA_PANTALLA", "SCREEN", "", "", nullptr, "");
    task->MovieName = clip;
    task->FrameLabel = label;
    task->Perform();
    return Engine::tasks().ScreenTask == task;
}

}  // namespace game

#include "game/test_hooks.h"

#include "engine/engine.h"
#include "tasks/task.h"
#include "world/scene.h"

namespace game {

bool OpenScreenForTest(const std::string& clip, const std::string& label) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || clip.empty()) return false;
    objTask* task = Engine::tasks().Tasks.emplace("PRUEBA_PANTALLA", "SCREEN", "", "", nullptr, "");
    task->MovieName = clip;
    task->FrameLabel = label;
    task->Perform();
    return Engine::tasks().ScreenTask == task;
}

bool ChangeSceneForTest(const std::string& scene, const std::string& entry,
                        const std::string& position, bool carry) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || scene.empty()) return false;
    objTask* task =
        Engine::tasks().Tasks.emplace("PRUEBA_ESCENA", "SCENE", "CHANGE", scene, nullptr, "");
    task->MovieName = entry;
    task->Position = position;
    task->CarryCharacter = carry;
    task->Perform();
    // No flow visits this task: it ends here, as the scheduler would end it.
    if (task->State == 1) task->Finish();
    const objScene* current = Engine::world().curScene;
    return current && current->Name == scene;
}

}  // namespace game

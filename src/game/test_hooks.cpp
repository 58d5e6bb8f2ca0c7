#include "game/test_hooks.h"

#include "engine/engine.h"
#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/item.h"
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

bool OpenInventoryMenuForTest(const std::string& itemId) {
    objItem* item = Engine::FindItem(itemId);
    const int box = ui::FindBox(item);
    if (Engine::state().GameState != Engine::STATE_PLAYING || box < 0 ||
        Engine::tasks().curFlowFriend)
        return false;
    objFriend* flow = Engine::tasks().Friends.emplace("PRUEBA_MENU");
    flow->Item = item;
    flow->TargetItem = item;
    rt::DisplayObject* drag =
        Engine::ui().Boxes[static_cast<size_t>(box)].Movie->getChildByName("mcDragBox");
    flow->DragMovie = drag ? drag->asClip() : nullptr;
    objTask* menu = flow->AddTask("MENU", "MENU_INV", "", "", "START_INV");
    rooms::AddMenuItem(
        menu, {"Mirar", "Look at", "Olhar", "Regarder", "Ansehen", "Guardare", "Осмотреть"},
        "MIRA");
    rooms::AddMenuItem(menu,
                       {"Usar", "Use", "Usar", "Utiliser", "Benutzen", "Usare", "Использовать"},
                       "DRAG_ACTION");
    rooms::AddText(flow, "MIRA", "",
                   {"Mi fiel compañera de pesca.", "My trusty fishing buddy.",
                    "Minha fiel companheira de pesca.", "Ma fidèle compagne de pêche.",
                    "Meine treue Angelgefährtin.", "La mia fedele compagna di pesca.",
                    "Моя верная подруга по рыбалке."});
    flow->PrepareTasks();
    tasks::InitTasks(flow, nullptr, item);
    return Engine::tasks().MenuInvTask != nullptr;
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

bool GiveForTest(const std::string& itemId) {
    if (Engine::state().GameState != Engine::STATE_PLAYING) return false;
    objItem* item = Engine::FindItem(itemId);
    if (!item || !item->mc) return false;
    ui::AddItem(item);
    return true;
}

bool AddActionForTest(const std::string& flag) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || flag.empty()) return false;
    Engine::AddAction(flag);
    return true;
}

}  // namespace game

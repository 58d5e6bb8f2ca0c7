// MENU_SCENE and MENU_INV open a verb menu and wait for the player's choice, which finishes
// them; CLICK_INVENTORY replays the press on an inventory box that a flow's menu stood for.
#include "engine/engine.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/drag_captions.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/scene.h"

namespace tasks {
namespace {

void ShowCursor() {
    if (rt::Stage* stage = Engine::ctx().stage) stage->cursorVisible = true;
}

// What both menus do before they open: the cursor back, the balloon of the main flow hidden,
// the hero's head back to its usual look.
void PrepareMenu() {
    ShowCursor();
    ui::HideCaptionBalloon("");
    objScene* scene = Engine::world().curScene;
    if (!scene || !scene->Personaje) return;
    const rt::Value normal = scene->Personaje->fields.get("NormalExpresion");
    if (auto* head = dynamic_cast<rt::Clip*>(scene->Personaje->getChildByName("mcCabeza"));
        head && normal.isText() && head->hasLabel(normal.text()))
        head->gotoAndStop(normal.text());
}

}  // namespace

void PerformMenuScene(objTask& task) {
    Engine::tasks().MenuSceneTask = &task;
    PrepareMenu();
    Engine::ShowMenuScene(task.Friend ? task.Friend->TargetItem : nullptr, &task);
}

void PerformMenuInv(objTask& task) {
    Engine::tasks().MenuInvTask = &task;
    PrepareMenu();
    Engine::ShowMenuInv(task.Friend, &task);
}

void PerformClickInventory(objTask& task) {
    task.Finish();
    UnblockMouse();
    if (task.Subtype.empty() || task.Subtype == "TARGET") {
        if (task.Friend && task.Friend->DragMovie) ui::StartDrag(task.Friend->DragMovie, true);
        return;
    }
    if (task.Subtype == "ITEM") {
        objItem* item = Engine::FindItem(task.ItemName, &task);
        const auto& boxes = Engine::ui().Boxes;
        if (!item || item->BoxIndex < 0 || item->BoxIndex >= static_cast<int>(boxes.size())) {
            game::WriteLog("CLICK_INVENTORY: el item " + task.ItemName +
                           " no está en ninguna caja del inventario");
            return;
        }
        const auto& box = boxes[static_cast<size_t>(item->BoxIndex)];
        auto* drag = box.Movie ? box.Movie->getChildByName("mcDragBox") : nullptr;
        ui::StartDrag(drag ? drag->asClip() : nullptr, true);
    }
}

}  // namespace tasks

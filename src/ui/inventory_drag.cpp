#include "ui/inventory_drag.h"

#include "engine/engine.h"
#include "game/lookup.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "world/item.h"

namespace ui {
namespace {

InventoryState& inv() {
    return Engine::ui().Inventario;
}
rt::DisplayObject* boxPart(int b, const std::string& name) {
    auto& boxes = Engine::ui().Boxes;
    if (b < 0 || b >= static_cast<int>(boxes.size()) || !boxes[static_cast<size_t>(b)].Movie)
        return nullptr;
    return boxes[static_cast<size_t>(b)].Movie->getChildByName(name);
}
void setVisible(rt::DisplayObject* o, bool v) {
    if (o) o->setVisible(v);
}

}  // namespace

bool CanPress(const objItem* item) {
    if (!item) return false;
    const EngineState& e = Engine::state();
    if (e.InventoryBlocked) return Engine::InList(e.DraggableItems, item->ID);
    if (item->MouseBlocked) {
        game::WriteLog("El item :" + item->ID +
                       " tiene el mouse bloqueado... no hacemos caso al click en inventario");
        return false;
    }
    return !Engine::InList(e.NotDraggableItems, item->ID);
}

bool CanDrop(const objItem* target) {
    if (!target) return false;
    const EngineState& e = Engine::state();
    const bool inBar = target->InInventory;
    if (inBar ? e.InventoryDragBlocked : e.SceneDragBlocked)
        return Engine::InList(inBar ? e.EnabledInventoryDragItems : e.EnabledSceneDragItems,
                              target->ID);
    if (target->MouseBlocked) {
        game::WriteLog("El item :" + target->ID +
                       " tiene el mouse bloqueado... no hacemos caso al drop en " +
                       (inBar ? "inventario" : "escena"));
        return false;
    }
    return !Engine::InList(inBar ? e.DisabledInventoryDragItems : e.DisabledSceneDragItems,
                           target->ID);
}

bool OwnsItem(const std::string& owner, const objItem* item) {
    return item && item->InInventory && !item->Used && item->Owner == owner;
}

void SelectItem(objItem* item) {
    HideBorders();
    InventoryState& s = inv();
    if (item && item->InInventory && CanPress(item)) {
        s.BoxDragged = item->BoxIndex;
        setVisible(boxPart(item->BoxIndex, "mcBorde"), true);
        s.Dragging = true;
        s.ItemDragged = item;
    } else if (!item || !item->InInventory) {
        s.BoxDragged = -1;
        s.Dragging = false;
        s.ItemDragged = nullptr;
    }
}

void SelectLastDragged() {
    const objItem* last = inv().LastItemDragged;
    if (!last || last->ID.empty()) return;
    if (objItem* item = Engine::FindItem(last->ID)) SelectItem(item);
}

void CancelDrag() {
    InventoryState& s = inv();
    if (!s.Dragging) return;
    game::WriteLog("BoxDragged=" + std::to_string(s.BoxDragged));
    s.AuxRelease = false;
    const int b = s.BoxDragged;
    s.BoxDragged = -1;
    setVisible(boxPart(b, "mcBorde"), false);
    if (Engine::ctx().root) setVisible(Engine::ctx().root->getChildByName("mcMsgInvBorde"), false);
    rt::DisplayObject* drag = boxPart(b, "mcDragBox");
    rt::DisplayObject* show = boxPart(b, "mcShowBox");
    if (drag) {
        drag->setAlpha(0);
        if (show) {
            drag->setX(show->x());
            drag->setY(show->y());
        }
    }
    s.ItemRolled = nullptr;
    s.Dragging = false;
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
    s.ItemDragged = nullptr;
}

void ApplyInventoryBlock() {
    InventoryState& s = inv();
    if (s.Dragging &&
        !(s.ItemDragged && Engine::InList(Engine::state().DraggableItems, s.ItemDragged->ID)))
        CancelDrag();
}

}  // namespace ui

/*
 * Turns a press on an inventory box into a picked-up item, and undoes such a pick-up without a
 * drop. A press runs from OnBoxPress, which may swallow it, through StartDrag, which checks the
 * blocks, to LiftItem, which records the pick-up in the shared InventoryState. An item with an
 * inventory flow of its own leaves that path at StartDrag and starts the flow instead. SelectItem
 * records a touch pick-up without going through LiftItem. Dragging, BoxDragged and ItemDragged
 * together describe the pick-up that the drop code later reads.
 */
#include "ui/inventory_drag.h"

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/events.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/drag_captions.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_pick.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"

namespace ui {
namespace {

InventoryState& inv() {
    return Engine::ui().Inventario;
}
void setVisible(rt::DisplayObject* o, bool v) {
    if (o) o->setVisible(v);
}
void showCursor(bool show) {
    if (Engine::ctx().root)
        if (rt::Stage* stage = Engine::ctx().root->stage()) stage->cursorVisible = show;
}

// Closes the text panel of the main balloon when a press on a box may cut it short; true when
// the press should go on to pick up.
bool ClosePanelFromBox() {
    objTask* panel = Engine::ui().PanelTask;
    objFriend* flow = panel ? panel->Friend : nullptr;
    if (!panel || !flow) return true;
    // A panel that has only just opened swallows the press: at 2 passed frames nothing happens, at
    // 3 the press may cut the text.
    if (flow->PassedFrames <= 2) return false;
    // NoSkip outranks the rest; without it, one of the other three conditions is enough.
    const bool mayCut =
        !panel->NoSkip && (panel->Skippable || Engine::state().FastPanel || world::FastTesting());
    rt::DisplayObject* balloon = RootChild("mcPopUp");
    if (!mayCut || !balloon || !balloon->visible()) return false;
    game::WriteLog("Se oculto el panel por click en FondoBox Press");
    // Read before the call that ends the panel task. The value also decides the press: it goes on
    // to the pick-up only when the flow ends with its panel, otherwise closing the panel is all it
    // does.
    const bool finishFlow = panel->FinishFlowOnClose;
    Engine::FinishPanelTask(finishFlow);
    return finishFlow;
}

// Brings box `picked` above every other box of the bar.
void BringToTop(int picked) {
    auto& boxes = Engine::ui().Boxes;
    rt::DisplayObject* top = BoxPart(picked, "");
    rt::Container* parent = top ? top->parent() : nullptr;
    if (!parent) return;
    for (const InventoryBox& box : boxes) {
        rt::DisplayObject* other = box.Movie.get();
        if (!other || other == top || other->parent() != parent) continue;
        // One pass is enough because a swap only ever raises the picked box: from index 2, with
        // others at 5 and 9, it moves to 5 and then to 9. The others may change order among
        // themselves.
        if (parent->getChildIndex(top) < parent->getChildIndex(other))
            parent->swapChildren(top, other);
    }
}

}  // namespace

bool CanPress(const objItem* item) {
    if (!item) return false;
    const EngineState& e = Engine::state();
    // While the inventory is blocked this list is the whole answer; MouseBlocked and
    // NotDraggableItems are not looked at.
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
    // Where the target lies selects both the block and its lists. With SceneDragBlocked set, a
    // room item passes only if its ID is in EnabledSceneDragItems, even when its own MouseBlocked
    // is set.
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

void OnBoxPress(int box, rt::Event* event) {
    // The bar takes no presses while the game stands still (the autosave's pause shows no menu
    // over it): a flow begun then would be saved half way.
    if (Engine::state().GameState != Engine::STATE_PLAYING) {
        game::WriteLog("La caja " + std::to_string(box) + " no se presiona: el juego no corre");
        return;
    }
    if (CancelCurrentMouseWalkIfPossible(false) == 0) {
        game::WriteLog("Sale de CancelCurrentMouseWalkIfPossible");
        return;
    }
    if (inv().Dragging) return;  // the root's press handler drops the item on this box
    // From here the press belongs to the box. If it went on to the root, the handler there could
    // treat the same press as the drop of the item it is about to pick up.
    if (event) event->stopPropagation();
    if (!ClosePanelFromBox()) return;
    if (Engine::tasks().curFlowFriend) {
        // The press that picks nothing up may still cut a text short.
        Engine::OnMouseDown(nullptr);
        return;
    }
    inv().LastBoxPressed = BoxPart(box, "mcFondo");
    rt::DisplayObject* drag = BoxPart(box, "mcDragBox");
    StartDrag(drag ? drag->asClip() : nullptr, false);
}

void StartDrag(rt::Clip* dragClip, bool forced) {
    const EngineState& e = Engine::state();
    if (e.InventoryBlocked && e.DraggableItems.empty()) return;
    const int b = BoxOfDragClip(dragClip);
    if (b < 0) return;
    objItem* item = Engine::ui().Boxes[static_cast<size_t>(b)].Item;
    if (!CanPress(item)) return;
    InventoryState& s = inv();
    if (s.Dragging) return;
    // A forced pick-up passes the mouse blocks and the flow below, but not CanPress above.
    if ((e.MouseBlocked || e.MouseDisabled) && !forced) return;
    // The flow gets its clip, item and partner before InitTasks starts it. Nothing is lifted on
    // this branch.
    if (!forced && item->InventoryFriend) {
        objFriend* flow = item->InventoryFriend;
        flow->DragMovie = dragClip;
        flow->TargetItem = item;
        flow->DragItem = item->Scene ? item->Scene->InventoryItem : nullptr;
        tasks::InitTasks(flow, nullptr, item);
        return;
    }
    LiftItem(b, item, forced, !forced);
}

void LiftItem(int b, objItem* item, bool forced, bool pressHeld) {
    InventoryState& s = inv();
    rt::DisplayObject* drag = BoxPart(b, "mcDragBox");
    if (!drag || !item) return;
    BringToTop(b);
    // A finger marks the box; a mouse or pen carries the copy under the pointer.
    s.TouchDrag = TouchInput();
    const bool touch = s.TouchDrag;
    if (touch) {
        setVisible(BoxPart(b, "mcBorde"), true);
        // The count stops at 20 and grows only while fewer than 13 boxes are visible.
        if (s.nBoxesVisible < 13 && s.ConMsgInvBorde < 20) ++s.ConMsgInvBorde;
        drag->setVisible(false);
    }
    if (Engine::ui().LastPopUpSource == "INV") HideCaptionBalloon("PRESS_BOX");
    if (!touch) showCursor(false);
    PlacePickedCopy(b, forced && !touch);
    drag->setAlpha(0.7);
    s.Dragging = true;
    s.BoxDragged = b;
    s.ItemDragged = item;
    s.PickPressHeld = pressHeld;
    if (touch) ShowPickedCaption(item);
}

// There are three outcomes: a carried item that CanPress allows becomes the touch pick-up; a null
// or uncarried one clears the pick-up; a carried but refused one hides the borders and leaves the
// pick-up state as it was.
void SelectItem(objItem* item) {
    HideBorders();
    InventoryState& s = inv();
    if (item && item->InInventory && CanPress(item)) {
        s.TouchDrag = true;
        s.BoxDragged = item->BoxIndex;
        setVisible(BoxPart(item->BoxIndex, "mcBorde"), true);
        ShowPickedCaption(item);
        s.Dragging = true;
        s.ItemDragged = item;
    } else if (!item || !item->InInventory) {
        s.BoxDragged = -1;
        s.Dragging = false;
        s.ItemDragged = nullptr;
    }
}

void SelectLastDragged() {
    // The item is looked up again by its ID, and when none is found nothing changes, not even the
    // borders.
    const objItem* last = inv().LastItemDragged;
    if (!last || last->ID.empty()) return;
    if (objItem* item = Engine::FindItem(last->ID)) SelectItem(item);
}

void ReselectItem() {
    SelectItem(inv().ItemDragged);
}

void CancelDrag() {
    InventoryState& s = inv();
    if (!s.Dragging) return;
    game::WriteLog("BoxDragged=" + std::to_string(s.BoxDragged));
    s.AnulaBoxOnPress = false;
    HideCaptionBalloon("");
    s.AuxRelease = false;
    // Kept in a local because BoxDragged is reset before the copy is put back.
    const int b = s.BoxDragged;
    s.BoxDragged = -1;
    PutBackPickedCopy(b);
    // Must be worked out before CurTargetItem is cleared, or it would be true on every cancel.
    s.AnulaBoxOnPress = !s.CurTargetItem;
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
    s.ItemDragged = nullptr;
}

// Tests only the list of exceptions, not InventoryBlocked itself, so call it when the block is on:
// with an empty list it cancels whatever is picked up.
void ApplyInventoryBlock() {
    InventoryState& s = inv();
    if (s.Dragging &&
        !(s.ItemDragged && Engine::InList(Engine::state().DraggableItems, s.ItemDragged->ID)))
        CancelDrag();
}

}  // namespace ui

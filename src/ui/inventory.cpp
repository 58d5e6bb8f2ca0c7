/*
 * Keeps the list of carried items and draws it into the inventory's boxes. AddItem, DropItem,
 * InsertItemAt and RemoveItem change the list and the items' InInventory and Used flags; Refresh
 * then walks the list and hands each item that may show to FillBox, while EmptyBox clears the
 * boxes left over. A box knows its item by ItemListIndex, a position in the list, so a change of
 * order calls for Refresh or ResyncBoxes. AddBox must have wired the boxes before play uses them.
 */
#include "ui/inventory.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/art_library.h"
#include "runtime/events.h"
#include "runtime/text_field.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/captions.h"
#include "ui/interface_state.h"
#include "ui/inventory_drag.h"
#include "ui/inventory_tray.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/scene.h"

namespace ui {
namespace {

InventoryState& inv() {
    return Engine::ui().Inventario;
}
std::vector<InventoryBox>& boxes() {
    return Engine::ui().Boxes;
}
rt::Clip* child(rt::Clip* clip, const std::string& name) {
    rt::DisplayObject* c = clip ? clip->getChildByName(name) : nullptr;
    return c ? c->asClip() : nullptr;
}
rt::DisplayObject* part(const InventoryBox& box, const std::string& name) {
    return box.Movie ? box.Movie->getChildByName(name) : nullptr;
}
// Accepting nullptr lets callers pass the result of a lookup directly.
void setVisible(rt::DisplayObject* o, bool v) {
    if (o) o->setVisible(v);
}
void mouseOff(rt::DisplayObject* o) {
    if (!o) return;
    o->mouseEnabled = false;
    if (auto* c = o->asContainer()) c->mouseChildren = false;
}
// The instance name of the active character's clip in the current scene, "" without one.
std::string ActiveCharacterName() {
    objScene* scene = Engine::world().curScene;
    return scene && scene->Personaje ? scene->Personaje->name() : std::string();
}
// Decides whether the active character may see an item. Without an active character everything
// passes; with DisplayOwner off, only items with ForceOwner are held to their owner; with it on,
// all are.
bool PassesOwner(const objItem& item, const std::string& active) {
    if (active.empty()) return true;
    if (!inv().DisplayOwner) return !item.ForceOwner || item.Owner == active;
    return item.Owner == active;
}
bool Listed(const objItem* item) {
    const auto& items = inv().Items;
    return std::find(items.begin(), items.end(), item) != items.end();
}
void ShowCounter(const InventoryBox& box, bool show, int count) {
    auto* counter = dynamic_cast<rt::TextField*>(part(box, "txtCounter"));
    if (!counter) return;
    counter->setVisible(show);
    if (show) counter->setText(std::to_string(count));
}
void TakeOut(std::shared_ptr<rt::Clip>& copy) {
    // The copy must leave its parent before the reference is dropped, or the display list would go
    // on showing it.
    if (copy && copy->parent()) copy->parent()->removeChild(copy.get());
    copy.reset();
}

// One copy of the item's library clip for a box, on its "Inventory" frame; nullptr after the
// content error that stops the engine.
std::shared_ptr<rt::Clip> MakeCopy(objItem& item, const std::string& suffix, double w, double h) {
    const rt::Library* library = Engine::ctx().host.library;
    std::shared_ptr<rt::Clip> copy = library ? library->createClip(item.ExportMovieName) : nullptr;
    // An item without a library clip or without an "Inventory" frame cannot be drawn, so this
    // stops the engine instead of leaving an empty box.
    if (!copy || !copy->gotoAndStop("Inventory")) {
        game::WriteLog(
            "FATAL ERROR!!!! ....... El item: " + item.ID +
            " no tiene definido el label Inventory, SUG: 1) Revisar el item " + item.ID +
            " 2) Revisar el nombre de la clase del movie de la libreria: " + item.ExportMovieName);
        Engine::StopEngine();
        return nullptr;
    }
    // The suffix keeps the two copies of one item apart by name: FillBox passes "_x" for the shown
    // copy and "_y" for the dragged one.
    copy->setName((item.mc ? item.mc->name() : item.ID) + suffix);
    copy->setWidth(w);
    copy->setHeight(h);
    rt::Clip* graph = child(copy.get(), "mcGraph");
    if (!graph) {
        game::WriteLog("No se encontró el movie Graph en el item: " + item.ID +
                       " revisar los frames del item y verificar que los movies se llamen : "
                       "mcGraph!!!!!!!!!!");
        Engine::StopEngine();
        return nullptr;
    }
    if (graph->totalFrames() > 1) {
        objTask* nullTask = Engine::tasks().NullTask;
        graph->fields.set("Task", nullTask ? rt::Value(nullTask->SerialIndex) : rt::Value(nullptr));
        // Unlike a missing "Inventory" frame, an unknown graph frame is only logged, and the copy
        // is still used.
        if (!graph->gotoAndStop(item.curGraphFrame))
            game::WriteLog("No se ha definido el label: " + item.curGraphFrame +
                           " para el item: " + item.ID);
    }
    setVisible(copy->getChildByName("mcDrag"), false);
    if (auto* back = copy->getChildByName("mcFondo")) back->setAlpha(0);
    // The copies ignore the pointer so that presses reach the box's background, which holds the
    // listeners.
    mouseOff(copy.get());
    return copy;
}

}  // namespace

void AddBox(int index) {
    if (index < 0 || index >= static_cast<int>(boxes().size())) return;
    InventoryBox& box = boxes()[static_cast<size_t>(index)];
    // The box is counted even when its clip is missing, so nBoxes follows the number of AddBox
    // calls with a valid index.
    ++inv().nBoxes;
    box.Item = nullptr;
    box.ItemListIndex = -1;
    if (!box.Movie) {
        game::WriteLog("WARNING: no se encontró la caja del inventario mcBox" +
                       std::to_string(index + 1));
        return;
    }
    rt::DisplayObject* counter = part(box, "txtCounter");
    setVisible(counter, false);
    mouseOff(counter);
    rt::DisplayObject* back = part(box, "mcFondo");
    if (back) {
        back->fields.set("Position", rt::Value(box.Position));
        back->setVisible(false);
        back->mouseEnabled = true;
        back->useHandCursor = true;
        back->buttonMode = true;
        if (auto* c = back->asContainer()) c->mouseChildren = false;
        back->addEventListener(rt::event::MOUSE_DOWN, "box",
                               [index](rt::Event& e) { OnBoxPress(index, &e); });
        back->addEventListener(rt::event::ROLL_OVER, "box",
                               [index](rt::Event&) { OnBoxRollOver(index); });
        back->addEventListener(rt::event::ROLL_OUT, "box",
                               [index](rt::Event&) { OnBoxRollOut(index); });
    }
    box.Movie->fields.set("BoxIndex", rt::Value(index));
    rt::DisplayObject* show = part(box, "mcShowBox");
    rt::DisplayObject* drag = part(box, "mcDragBox");
    if (auto* dragClip = drag ? drag->asClip() : nullptr)
        setVisible(dragClip->getChildByName("mcBorder"), false);
    setVisible(part(box, "mcBorde"), false);
    if (Engine::ctx().root) setVisible(Engine::ctx().root->getChildByName("mcMsgInvBorde"), false);
    mouseOff(show);
    mouseOff(drag);
    // The drag holder starts exactly over the show holder, so a picked copy begins where the item
    // was seen.
    if (show && drag) {
        drag->setX(show->x());
        drag->setY(show->y());
    }
}

// All three tests are needed: a used item can stay in the list, and DropItem can mark an item used
// while InInventory is still true.
bool Carries(const objItem* item) {
    return item && item->InInventory && !item->Used && Listed(item);
}

void MoveToFront(objItem* item) {
    auto& items = inv().Items;
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    // Every item that stood before this one moves down a place, while the boxes' ItemListIndex
    // values are left as they were.
    items.erase(it);
    items.insert(items.begin(), item);
}

void AddItem(objItem* item, bool toFront, const std::string& owner, bool refresh) {
    if (!item) return;
    // The phone tray turns to the page where the item went.
    struct ShowItsPage {
        objItem* item;
        ~ShowItsPage() { ShowTrayBox(FindBox(item)); }
    } showItsPage{item};
    if (!item->mc || !item->mc->hasLabel("Inventory")) {
        game::WriteLog("FATAL ERROR: El movie:" + (item->mc ? item->mc->name() : item->ID) +
                       "no tiene el frame 'Inventory'");
        return;
    }
    const bool listed = Listed(item);
    const bool carried = listed && item->InInventory && !item->Used;
    // A multiple item already carried keeps its place; only its count grows.
    if (toFront && !(item->InvMultiple && carried)) MoveToFront(item);
    if (!item->InvMultiple && carried) {
        if (refresh) Refresh(0, 0);
        return;
    }
    if (item->InvMultiple) {
        // The count stops at MaxMultipleCount, so adding one more at the limit changes nothing.
        item->InvMultipleCount = std::min(item->InvMultipleCount + 1, inv().MaxMultipleCount);
        if (carried) {
            if (refresh) Refresh(0, 0);
            return;
        }
    }
    // A named owner wins; otherwise the active character becomes the owner, and without either the
    // old owner stays.
    if (!owner.empty())
        item->Owner = owner;
    else if (std::string active = ActiveCharacterName(); !active.empty())
        item->Owner = active;
    item->InInventory = true;
    item->Used = false;
    item->mc->setVisible(false);
    // A new item goes to the front whatever toFront says, and the refresh is forced because every
    // list position has shifted. A listed item that was used comes back at its present place.
    if (!listed) {
        inv().Items.insert(inv().Items.begin(), item);
        inv().nItems = static_cast<int>(inv().Items.size());
        refresh = true;
    }
    if (refresh) Refresh(0, 0);
    world::BlockItemBase(item->Scene, item, false, true);
}

void DropItem(objItem* item, bool refresh) {
    if (!item) return;
    if (!item->InInventory && !item->Used) {
        game::WriteLog("WARNING!!!!!! DROP TIEM : El item " + item->ID +
                       " no esta en el Inventario");
        return;
    }
    if (item->Used && !item->InvMultiple) {
        game::WriteLog("WARNING!!!!!! El item esta en el Inventario pero ya se utilizo");
        return;
    }
    if (item->Used && item->InvMultipleCount == 0) {
        game::WriteLog(
            "WARNING!!!!!! El item (multiple) esta en el Inventario pero ya se agoto el stock");
        return;
    }
    // An item that no box shows is only marked as used: its count and InInventory are left alone.
    if (FindBox(item) < 0) {
        item->Used = true;
        return;
    }
    // Dropping one of three leaves two, still carried. Dropping the last one, or a single item,
    // marks it used, which makes Refresh pass over it; it leaves the list only through RemoveItem.
    if (item->InvMultiple) item->InvMultipleCount = std::max(item->InvMultipleCount - 1, 0);
    if (!item->InvMultiple || item->InvMultipleCount == 0) {
        item->Used = true;
        item->InInventory = false;
    }
    if (refresh) Refresh(0, 0);
}

void InsertItemAt(objItem* item, const std::string& otherId) {
    if (!item) return;
    objItem* other = Engine::FindItem(otherId);
    const int box = other && Carries(other) ? FindBox(other) : -1;
    // A carried item that no box shows has no place to take: the item is added as usual.
    if (box < 0) {
        AddItem(item);
        return;
    }
    const int index = boxes()[static_cast<size_t>(box)].ItemListIndex;
    auto& items = inv().Items;
    // The new item takes the other's list position and pushes it on by one. If the other sat in
    // box 2 at index 4, it moves to index 5 and Refresh(2, 4) redraws from box 2 on.
    items.insert(items.begin() + index, item);
    inv().nItems = static_cast<int>(items.size());
    Refresh(box, index);
    item->InInventory = true;
}

void RemoveItem(objItem* item) {
    // Only a used item may be removed, so DropItem or another step that marks it must come first.
    if (!item || !item->Used) return;
    auto& items = inv().Items;
    const auto before = items.size();
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    // The flags are reset only if the item really was in the list, which leaves it ready to be
    // added again.
    if (items.size() != before) {
        item->Used = false;
        item->InInventory = false;
        item->InvMovie.reset();
        inv().nItems = static_cast<int>(items.size());
    }
    // Items behind the removed one have moved up, so the boxes' positions have to be found again.
    ResyncBoxes();
}

void ClearBoxItems(int firstBox) {
    for (size_t b = static_cast<size_t>(std::max(firstBox, 0)); b < boxes().size(); ++b) {
        // Only Item and the counter are cleared. ItemListIndex and the copies stay, so that
        // EmptyBox can still tell there is something to take out.
        boxes()[b].Item = nullptr;
        ShowCounter(boxes()[b], false, 0);
    }
}

// Redraws the boxes from firstBox on with the list's items from firstIndex on; Refresh(0, 0)
// redraws everything. A firstIndex of -1 clears the boxes' items and stops with -1.
int Refresh(int firstBox, int firstIndex) {
    ClearBoxItems(firstBox);
    if (firstIndex == -1) return -1;
    const std::string active = ActiveCharacterName();
    const int last = static_cast<int>(boxes().size());
    int box = firstBox;
    const auto& items = inv().Items;
    // Each pass takes one rank: first, second, third, then unranked items, in list order within a
    // rank. A list of a plain item, a "second" and a "first" fills the boxes as "first", "second",
    // plain.
    for (int pass = 1; pass <= 4 && box < last; ++pass) {
        for (size_t i = static_cast<size_t>(std::max(firstIndex, 0));
             i < items.size() && box < last; ++i) {
            const objItem* item = items[i];
            if (!item->mc || item->Used || !PassesOwner(*item, active)) continue;
            const bool first = item->AlwaysFirstInInventory, second = item->AlwaysSecondInInventory,
                       third = item->AlwaysThirdInInventory;
            const bool take = pass == 1   ? first
                              : pass == 2 ? second
                              : pass == 3 ? third
                                          : !first && !second && !third;
            if (!take) continue;
            FillBox(box++, static_cast<int>(i));
            // MakeCopy may have stopped the engine over a content error, so filling ends at once.
            if (Engine::state().GameOver) return 0;
        }
    }
    inv().nBoxesVisible = box;
    for (int b = box; b < last; ++b) EmptyBox(b);
    // A task's screen keeps the bar hidden even when its contents change. Otherwise a visible bar
    // is shown again, and a hidden one stays hidden.
    if (Engine::tasks().ScreenTask) {
        ShowInventory(false);
    } else if (rt::DisplayObject* bar =
                   Engine::ctx().root ? Engine::ctx().root->getChildByName("mcFondoInventario")
                                      : nullptr;
               bar && bar->visible()) {
        ShowInventory(true);
    }
    ApplyTray();
    return 0;
}

void FillBox(int b, int itemIndex) {
    if (b < 0 || b >= static_cast<int>(boxes().size())) return;
    if (itemIndex < 0 || itemIndex >= static_cast<int>(inv().Items.size())) return;
    InventoryBox& box = boxes()[static_cast<size_t>(b)];
    objItem& item = *inv().Items[static_cast<size_t>(itemIndex)];
    TakeOut(box.ShowMovie);
    TakeOut(box.DragMovie);
    ShowCounter(box, item.InvMultiple && item.InvMultipleCount > 1, item.InvMultipleCount);
    auto* show = dynamic_cast<rt::Clip*>(part(box, "mcShowBox"));
    auto* drag = dynamic_cast<rt::Clip*>(part(box, "mcDragBox"));
    // The links are set before the holders are checked, so FindBox finds the item even in a box
    // that cannot draw it.
    box.Item = &item;
    box.ItemListIndex = itemIndex;
    item.BoxIndex = b;
    if (!show || !drag) return;  // a box without its holders shows nothing
    // Measured after the old copies are out, so that their size does not count. Both new copies
    // are stretched to this size.
    const rt::Rect size = show->getRect(show);
    auto showCopy = MakeCopy(item, "_x", size.width, size.height);
    if (!showCopy) return;
    showCopy->fields.set("BoxIndex", rt::Value(b));
    item.InvMovie = showCopy;
    box.ShowMovie = showCopy;
    show->addChild(showCopy);
    auto dragCopy = MakeCopy(item, "_y", size.width, size.height);
    if (!dragCopy) return;
    dragCopy->fields.set("BoxIndex", rt::Value(b));
    box.DragMovie = dragCopy;
    drag->addChild(dragCopy);
    drag->setX(show->x());
    drag->setY(show->y());
    setVisible(part(box, "mcFondo"), true);
    // The copies wear the item's disguise parts as its conditions say now.
    item.RefreshDisfraces();
}

void EmptyBox(int b) {
    if (b < 0 || b >= static_cast<int>(boxes().size())) return;
    InventoryBox& box = boxes()[static_cast<size_t>(b)];
    // Item is not tested, because Refresh has already cleared it through ClearBoxItems by the time
    // it empties the spare boxes.
    if (!box.DragMovie && !box.ShowMovie && box.ItemListIndex < 0) return;
    box.Item = nullptr;
    box.ItemListIndex = -1;
    TakeOut(box.ShowMovie);
    TakeOut(box.DragMovie);
    setVisible(part(box, "mcFondo"), false);
}

int FindBox(const objItem* item) {
    if (!item) return -1;
    const auto& items = inv().Items;
    for (size_t b = 0; b < boxes().size(); ++b) {
        const int i = boxes()[b].ItemListIndex;
        // The match is by ID through the list position, so it works even after ClearBoxItems. The
        // range test covers positions left over from a longer list.
        if (i >= 0 && i < static_cast<int>(items.size()) &&
            items[static_cast<size_t>(i)]->ID == item->ID)
            return static_cast<int>(b);
    }
    return -1;
}

void ResyncBoxes() {
    const auto& items = inv().Items;
    for (InventoryBox& box : boxes()) {
        // Boxes that show nothing have no item to look up and are passed over.
        if (box.ItemListIndex == -1 || !box.Item) continue;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->ID == box.Item->ID) {
                box.ItemListIndex = static_cast<int>(i);
                break;
            }
    }
}

void HideBorders() {
    for (const InventoryBox& box : boxes()) setVisible(part(box, "mcBorde"), false);
}

void ShowInventory(bool visible) {
    if (Engine::ctx().root)
        setVisible(Engine::ctx().root->getChildByName("mcFondoInventario"), visible);
    for (const InventoryBox& box : boxes()) setVisible(box.Movie.get(), visible);
    // The wanted state is stored before ApplyTray, so that the tray is laid out after it has
    // changed.
    inv().Visible = visible;
    ApplyTray();
    if (!visible) CancelDrag();  // hiding the bar puts down what was picked up
}

void SetBoxesAlpha(double alpha) {
    for (const InventoryBox& box : boxes())
        if (box.Movie) box.Movie->setAlpha(alpha);
}

}  // namespace ui

// Captions of room items, carried items and boxes, and the refresh of the caption under the
// pointer.
#include "ui/captions.h"

#include <cctype>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// True only when all three are blocked at once; with just one or two set, captions are still
// refreshed.
bool AllBlocked() {
    const EngineState& e = Engine::state();
    return e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked;
}

// Without a stage the pointer is reported at (-1, -1).
rt::Point Pointer() {
    const rt::Stage* stage = Engine::ctx().stage;
    return stage ? rt::Point{stage->mouseX(), stage->mouseY()} : rt::Point{-1, -1};
}

bool Under(const rt::DisplayObject* clip, bool shape = true) {
    if (!clip) return false;
    const rt::Point p = Pointer();
    return clip->hitTestPoint(p.x, p.y, shape);
}

rt::DisplayObject* Part(const std::shared_ptr<rt::Clip>& clip, const char* name) {
    return clip ? clip->getChildByName(name) : nullptr;
}

std::string Upper(std::string s) {
    // The cast to unsigned char is required: toupper has undefined behaviour for negative char
    // values, which letters outside ASCII can produce.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The flow's inventory caption in the current language (its second text list).
std::string InventoryCaption(const objFriend& flow) {
    // Texts are indexed from 1. Language 3 needs nMessages of at least 3 and a list of at least 4
    // entries; otherwise entry 1 is used, or an empty string if there is none.
    const int language = Engine::state().LanguageIndex;
    const auto& texts = flow.Messages2;
    if (language >= 1 && flow.nMessages >= language &&
        static_cast<std::size_t>(language) < texts.size())
        return texts[static_cast<std::size_t>(language)];
    return texts.size() > 1 ? texts[1] : std::string();
}

void ShowCaption(const std::string& text, rt::DisplayObject* anchor, const char* source) {
    // An empty text leaves the balloon as it is, whatever it shows.
    if (text.empty()) return;
    Engine::ShowPopUp(rt::Value(text), anchor, source, "A");
}

// A box's item caption, anchored on the box background.
void ShowBoxCaption(const InventoryBox& box) {
    if (box.Item) ShowCaption(box.Item->Caption(), Part(box.Movie, "mcFondo"), "INV");
}

const InventoryBox* DraggedBox() {
    const InventoryState& inv = Engine::ui().Inventario;
    const auto& boxes = Engine::ui().Boxes;
    // A negative or too large index means that no box is being dragged. The pointer returned
    // refers into the box list, so it must not be kept across a change of that list.
    if (inv.BoxDragged < 0 || inv.BoxDragged >= static_cast<int>(boxes.size())) return nullptr;
    return &boxes[static_cast<std::size_t>(inv.BoxDragged)];
}

}  // namespace

namespace ui {

namespace {
int ShowItemCaptionNow(objItem* source, objItem* item, objFriend* flow, bool fromHit);
}  // namespace

// The mark is set after the inner call because ShowPopUp clears it for the first balloon; set
// earlier, it would be lost. The source test leaves it unset when a protected text refused the
// caption.
int ShowItemCaption(objItem* source, objItem* item, objFriend* flow, bool fromHit) {
    const int result = ShowItemCaptionNow(source, item, flow, fromHit);
    // A caption the drag hit test showed stays marked until another text takes the balloon.
    if (fromHit && Engine::ui().LastPopUpSource == "DRAGGED")
        Engine::ui().Inventario.LabelFromDragHit = true;
    return result;
}

namespace {
int ShowItemCaptionNow(objItem* source, objItem* item, objFriend* flow, bool fromHit) {
    (void)source;
    InventoryState& inv = Engine::ui().Inventario;
    EngineState& e = Engine::state();
    // Comes before any state changes, so during a drag the plain mouse flow does not count as
    // being over an item.
    if (inv.Dragging && flow && Upper(flow->Name) == "MOUSE") return 0;
    // Set before the checks below, so the pointer counts as over an item even when blocking, the
    // scene menu or a running flow suppresses the caption.
    e.SobreItem = true;
    rt::DisplayObject* menu = Engine::ctx().rootChild("mcMenuScene");
    if (e.MouseBlocked || e.MouseDisabled || (menu && menu->visible()) ||
        Engine::tasks().curFlowFriend)
        return 0;
    if (!item) return 0;
    inv.ItemRolled = item;
    if (!item->InInventory) {
        if (!flow) {
            game::WriteLog(
                "WARNING: No se encontró a Mouse como amigo o no se destruyeron los eventos para "
                "el item: " +
                item->ID);
            return 0;
        }
        if (!flow->ShowCaption) return 0;
        rt::DisplayObject* graph = item->mc ? item->mc->getChildByName("mcGraph") : nullptr;
        // A character without a separate drawing is anchored on its whole clip.
        if (item->IsCharacter && !graph) graph = item->mc.get();
        const std::string own = flow->CurTranslation();
        const std::string text = !own.empty() ? own : item->Caption();
        // A text equal to the item's ID is not shown. The flow's own translation comes first, then
        // the item's caption.
        if (text != item->ID) ShowCaption(text, graph, "DRAGGED");
        return 0;
    }
    if (!flow || !flow->ShowInvCaption) return 0;
    // For carried items the first text that is not empty wins: the flow's inventory text, the
    // mouse flow's translation, then the item's caption.
    std::string text = InventoryCaption(*flow);
    if (text.empty() && item->MouseFriend) text = item->MouseFriend->CurTranslation();
    if (text.empty()) text = item->Caption();
    ShowCaption(text, item->InvMovie.get(), "DRAGGED");
    (void)fromHit;
    return 0;
}
}  // namespace

int ItemRollOut(objItem*, objItem*, objFriend*) {
    EngineState& e = Engine::state();
    // The state is reset even while the mouse is blocked, but the balloon is then left alone.
    // HidePopUp also spares a task's text.
    e.SobreItem = false;
    Engine::ui().Inventario.ItemRolled = nullptr;
    if (!e.MouseBlocked && !e.MouseDisabled) Engine::HidePopUp("CAPTION");
    return 0;
}

void OnBoxRollOver(int index) {
    const auto& boxes = Engine::ui().Boxes;
    if (index < 0 || index >= static_cast<int>(boxes.size())) return;
    if (Engine::tasks().curFlowFriend) return;
    const objTask* dialog = Engine::ui().DialogTask;
    // A dialog blocks box captions unless it belongs to a free flow.
    if (dialog && !(dialog->Friend && dialog->Friend->FreeFlow)) return;
    if (!Engine::ui().Inventario.Dragging) ShowBoxCaption(boxes[static_cast<std::size_t>(index)]);
}

void OnBoxRollOut(int) {
    if (Engine::ui().DialogTask) return;
    if (!Engine::ui().Inventario.Dragging) Engine::HidePopUp("ROLLOUT_BOX");
}

void RefreshBoxCaption() {
    if (AllBlocked()) return;
    const InventoryState& inv = Engine::ui().Inventario;
    const InventoryBox* picked = inv.Dragging ? DraggedBox() : nullptr;
    // The zone of the dragged movie stands in for the pointer during a drag: mcDrag if it exists,
    // else mcGraph. If neither exists, no box is hit.
    rt::DisplayObject* pickedZone = nullptr;
    if (picked && picked->DragMovie) {
        pickedZone = picked->DragMovie->getChildByName("mcDrag");
        if (!pickedZone) pickedZone = picked->DragMovie->getChildByName("mcGraph");
    }
    // The last hit in box order wins, and the caption is shown once, after the loop, instead of
    // for each hit.
    const InventoryBox* last = nullptr;
    for (const InventoryBox& box : Engine::ui().Boxes) {
        if (!box.Item || !box.Movie || !box.Movie->visible()) continue;
        if (!inv.Dragging) {
            if (Under(Part(box.Movie, "mcShowBox"))) last = &box;
        } else if (pickedZone && box.ShowMovie && &box != picked) {
            rt::DisplayObject* zone = box.ShowMovie->getChildByName("mcDrag");
            if (!zone) zone = box.ShowMovie->getChildByName("mcGraph");
            if (zone && zone->hitTestObject(*pickedZone)) last = &box;
        }
    }
    if (last) ShowBoxCaption(*last);
}

int ClearCaption() {
    InventoryState& inv = Engine::ui().Inventario;
    const TasksState& t = Engine::tasks();
    // During a touch drag the balloons stay open, though the rolled item is still reset.
    const bool touch = inv.TouchDrag;
    rt::DisplayObject* one = Engine::ctx().rootChild("mcPopUp");
    const bool oneDragged =
        one && one->visible() && one->fields.get("Source").toText() == "DRAGGED" && !inv.Dragging;
    // A running flow normally keeps the first balloon; an item caption left visible with no drag
    // going on is cleared all the same. The second balloon follows the same idea, with the list of
    // free flows in place of the current flow.
    if (!t.curFlowFriend || oneDragged) {
        Engine::state().SobreItem = false;
        inv.ItemRolled = nullptr;
        if (!touch || !inv.Dragging) Engine::HidePopUp("CAPTION");
    }
    rt::DisplayObject* two = Engine::ctx().rootChild("mcPopUp2");
    const bool twoDragged =
        two && two->visible() && two->fields.get("Source").toText() == "DRAGGED";
    if (t.FreeFlows.empty() || twoDragged)
        if (!touch || !inv.Dragging) Engine::HidePopUp("CAPTION", true);
    return 0;
}

}  // namespace ui

void Engine::RefreshCaption(bool skip, bool force) {
    if (skip || tasks().curFlowFriend || AllBlocked()) return;
    InventoryState& inv = ui().Inventario;
    // Over the bar: the box under the pointer.
    rt::DisplayObject* bar = ctx().rootChild("mcFondoInventario");
    // The bar is tested before the room. A box under the pointer ends the search even if it is
    // empty or no caption is due, so items behind it get none. Between the boxes, the search goes
    // on into the room.
    if (bar && bar->visible() && Under(bar)) {
        for (const InventoryBox& box : ui().Boxes) {
            if (!box.DragMovie || !box.Movie || !box.Movie->visible()) continue;
            if (!Under(box.DragMovie.get())) continue;
            if (!inv.Dragging || force)
                if (box.Item)
                    ShowCaption(box.Item->Caption(), Part(box.DragMovie, "mcFondo"), "INV");
            return;
        }
    }
    // Over the room: the topmost item under the pointer.
    objScene* scene = world().curScene;
    bool found = false;
    if (scene && scene->Movie && Under(scene->Movie.get())) {
        const InventoryBox* picked = inv.Dragging ? DraggedBox() : nullptr;
        rt::DisplayObject* pickedZone = nullptr;
        if (picked && picked->DragMovie) {
            pickedZone = picked->DragMovie->getChildByName("mcDrag");
            if (!pickedZone) pickedZone = picked->DragMovie->getChildByName("mcGraph");
        }
        objItem* best = nullptr;
        int bestIndex = -1;
        for (objItem* item : scene->Items) {
            if (!item->RefreshPanel || !item->HasMouseEvents || !item->mc || !item->mc->visible())
                continue;
            rt::DisplayObject* test =
                item->IsCharacter ? item->mc.get() : item->mc->getChildByName("mcGraph");
            // For characters being under the pointer is not enough; the world must also name them
            // as its current mouse-over item.
            if (item->IsCharacter && world().MouseOverItem != item) continue;
            if (!test) continue;
            bool hit = false;
            if (!inv.Dragging) {
                hit = Under(test);
            } else if (rt::DisplayObject* drag = item->mc->getChildByName("mcDrag")) {
                hit = pickedZone && item->Tipo != "T" && drag->hitTestObject(*pickedZone);
            }
            if (!hit) continue;
            const rt::Container* parent = item->mc->parent();
            // A higher child index is drawn further in front, so of items with indices 4 and 9 the
            // one with 9 wins. A clip without a parent gets -1 and is not chosen.
            const int index = parent ? parent->getChildIndex(item->mc.get()) : -1;
            if (index > bestIndex) {
                best = item;
                bestIndex = index;
            }
        }
        if (best) {
            found = true;
            inv.ItemRolled = best;
            ui::ShowItemCaption(scene->MouseItem, best, best->MouseFriend);
        }
    }
    if (!found) {
        inv.ItemRolled = nullptr;
        // Nothing was hit, so the caption goes, except for a box caption or while a dialog runs. A
        // task's text stays too, because HidePopUp refuses this tag.
        if (ui().LastPopUpSource != "INV" && !ui().DialogTask) HidePopUp("REFRESH_CAPTION");
    }
}

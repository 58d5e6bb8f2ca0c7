// The hit test that finds what a picked-up object is over, and the drop that ends the pick-up:
// a started partner flow, another box's object picked up instead, or nothing.
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/clip.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/drag_captions.h"
#include "ui/interface_state.h"
#include "ui/inventory_drag.h"
#include "ui/inventory_pick.h"
#include "ui/inventory_release.h"
#include "ui/inventory_tray.h"
#include "world/item.h"
#include "world/scene.h"

namespace ui {

namespace {

InventoryState& inv() {
    return Engine::ui().Inventario;
}
rt::DisplayObject* dropZone(const rt::Clip* clip) {
    return clip ? clip->getChildByName("mcDrag") : nullptr;
}
rt::Point StagePointer() {
    const rt::Stage* stage = Engine::ctx().root ? Engine::ctx().root->stage() : nullptr;
    return stage ? rt::Point{stage->mouseX(), stage->mouseY()} : rt::Point{};
}
// The drop zone of the drag copy in the picked box.
rt::DisplayObject* PickedZone() {
    const auto& boxes = Engine::ui().Boxes;
    const int b = inv().BoxDragged;
    // BoxDragged is -1 while no box is picked, so the index is checked before use.
    if (b < 0 || b >= static_cast<int>(boxes.size())) return nullptr;
    return dropZone(boxes[static_cast<size_t>(b)].DragMovie.get());
}
// The probe: the touch probe moved to the pointer, or the drag copy's drop zone.
rt::DisplayObject* Probe() {
    if (!inv().TouchDrag) return PickedZone();
    rt::DisplayObject* probe = RootChild("mcGlobalDrag");
    if (!probe) return nullptr;
    // The pointer is in stage coordinates but a clip's x and y are in its parent's, hence the
    // conversion. Asking for the probe therefore moves the mcGlobalDrag clip.
    const rt::Point at =
        probe->parent() ? probe->parent()->globalToLocal(StagePointer()) : StagePointer();
    probe->setX(at.x);
    probe->setY(at.y);
    return probe;
}
bool overlaps(const rt::DisplayObject* a, const rt::DisplayObject* b) {
    return a && b && a->hitTestObject(*b);
}
bool isBackFriendTarget(const objItem& dragged, const objItem* item) {
    for (const auto& back : dragged.BackFriends)
        if (back->TargetItem == item) return true;
    return false;
}
void FinishOpenMenu(objTask* task, const char* clipName) {
    rt::DisplayObject* menu = RootChild(clipName);
    if (!task || !menu || !menu->visible()) return;
    const rt::Point p = StagePointer();
    // Only a pointer outside the menu's shape closes it; a press on the menu leaves its task
    // running.
    if (!menu->hitTestPoint(p.x, p.y, true)) task->Finish();
}

struct Candidate {
    objItem* item;
    objFriend* flow;
};

}  // namespace

// The result is left in InventoryState, and the return value is 0 on every path. A bar item that
// one of the dragged item's own flows accepts wins at once, then the nearest room candidate, then
// a bar candidate.
int ProcessDragHit() {
    InventoryState& s = inv();
    s.CurTargetItem = nullptr;
    s.TouchTargetBox = -1;
    // An open dialog stops the search for a target unless its flow is marked FreeFlow.
    if (objTask* dialog = Engine::ui().DialogTask;
        dialog && !(dialog->Friend && dialog->Friend->FreeFlow))
        return 0;
    objItem* dragged = s.ItemDragged;
    if (!dragged) return 0;
    rt::DisplayObject* probe = Probe();
    if (!probe) return 0;

    std::vector<Candidate> candidates;
    // The order matters: an item may be listed twice, once through a back friend and once as
    // AcceptsAny. The first entry wins in both searches below, so the specific flow goes before
    // the "ANY" one.
    for (const auto& back : dragged->BackFriends)
        if (back->TargetItem) candidates.push_back({back->TargetItem, back->FriendFlow});
    for (const auto& item : Engine::world().Items)
        if (item->AcceptsAny) candidates.push_back({item.get(), item->FindFriend("ANY")});

    const auto& boxes = Engine::ui().Boxes;
    for (int b = 0; b < s.nBoxesVisible && b < static_cast<int>(boxes.size()); ++b) {
        objItem* other = boxes[static_cast<size_t>(b)].Item;
        if (!other || other->ID == dragged->ID) continue;
        if (!overlaps(dropZone(other->InvMovie.get()), probe)) continue;
        // Noted even when no flow accepts the item, because Drop uses it to pick up that box's
        // item instead. If the probe overlaps boxes 3 and 4 and neither has a matching flow, 4
        // remains.
        s.TouchTargetBox = b;
        // Left to the candidate search below, which has the back friend's flow for it.
        if (isBackFriendTarget(*dragged, other)) continue;
        for (objFriend* flow : dragged->Friends) {
            if ((flow->Name == other->ID || flow->Name == "ANY") && flow->StartInvTask &&
                flow->AllowInvFriend) {
                // The two swap roles: the picked object's own flow runs with the other as partner.
                s.CurTargetItem = dragged;
                s.CurFriend = flow;
                // BoxDragged is not swapped along with the items, so Drop still puts back the copy
                // of the box that was lifted.
                s.ItemDragged = other;
                return 0;
            }
        }
    }

    // These point into the candidates vector, which must not grow once they are set.
    const Candidate* room = nullptr;
    const Candidate* inBar = nullptr;
    double best = 0;
    const rt::Point probeAt = probe->localToGlobal({0, 0});
    for (const Candidate& c : candidates) {
        objItem* item = c.item;
        if (item->InInventory) {
            if (overlaps(dropZone(item->InvMovie.get()), probe)) {
                // An overlapped bar item ends the loop, but a room item found before it still wins
                // at the end.
                inBar = &c;
                break;
            }
            continue;
        }
        if (!item->mc) {
            game::WriteLog("FATAL ERROR El item :" + item->ID + " amigo de " + dragged->ID +
                           "  no tiene asociado un movie");
            continue;
        }
        rt::DisplayObject* zone = dropZone(item->mc.get());
        const rt::Container* scene = item->mc->parent();
        if (!zone || !scene || !scene->visible() || !item->mc->visible() || item->Tipo == "T" ||
            !overlaps(zone, probe))
            continue;
        const rt::Point at = zone->localToGlobal({0, 0});
        // The squared distance is enough for comparing: offsets of 3 and 4 give 25, which beats
        // offsets of 6 and 0 with 36.
        const double d =
            (at.x - probeAt.x) * (at.x - probeAt.x) + (at.y - probeAt.y) * (at.y - probeAt.y);
        // The strict comparison keeps the earlier candidate on a tie. The starting value of best
        // is never compared, since the first hit is taken through the null room.
        if (!room || d < best) {
            room = &c;
            best = d;
        }
    }
    if (const Candidate* hit = room ? room : inBar) {
        s.CurTargetItem = hit->item;
        s.CurFriend = hit->flow;
        ShowDropCaption(dragged, hit->item, hit->flow);
        return 0;
    }
    HideCaptionBalloon("DRAGGED");
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
    RefreshPickCaption();
    return 0;
}

// Searches every item of the current scene, friend or not, and tests with the drag copy's zone
// even in touch mode. It sets only CurTargetItem, so the caller has to supply the flow.
int FindSceneTarget() {
    InventoryState& s = inv();
    rt::DisplayObject* zone = PickedZone();
    objScene* scene = Engine::world().curScene;
    if (!s.ItemDragged || !zone || !scene || !scene->Movie) return 0;
    objItem* found = nullptr;
    int foundDepth = -1;
    const std::string active = scene->Personaje ? scene->Personaje->name() : std::string();
    for (objItem* item : scene->Items) {
        if (!item->mc || !item->mc->visible() || item->mc->name() == active ||
            item->mc->name() == "mcWalkRange")
            continue;
        if (!overlaps(dropZone(item->mc.get()), zone)) continue;
        const int depth = scene->Movie->getChildIndex(item->mc.get());
        // The clip drawn on top wins: of two overlapped items at child indexes 4 and 7, the one at
        // 7 is taken.
        if (depth > foundDepth) {
            found = item;
            foundDepth = depth;
        }
    }
    // The bar is tried only when the room gave nothing, and there the first overlap in list order
    // is enough.
    if (!found)
        for (objItem* item : s.Items)
            if (item->InInventory && overlaps(dropZone(item->InvMovie.get()), zone)) {
                found = item;
                break;
            }
    s.CurTargetItem = found;
    return 0;
}

namespace {

// The drop at a press (`byPress`) or at the release of the press that picked the object up.
void Drop(bool byPress) {
    InventoryState& s = inv();
    s.AnulaBoxOnPress = false;
    s.PickPressHeld = false;
    // With nothing picked up, the press can only close verb menus that it fell outside of.
    if (!s.Dragging) {
        s.AuxRelease = false;
        s.swDrag = false;
        FinishOpenMenu(Engine::tasks().MenuSceneTask, "mcMenuScene");
        FinishOpenMenu(Engine::tasks().MenuInvTask, "mcMenuInv");
        return;
    }
    // The target under the pointer now: the copy first catches up with a pointer that jumped
    // (a tap, a release).
    FollowPointer();
    ProcessDragHit();
    HideCaptionBalloon("");
    s.AuxRelease = true;
    if (Engine::ui().MonitorState) {
        // The combination monitor hears of every drop; without a target it is given the
        // object under the drop and the flow that handles drops with no partner.
        if (!s.CurTargetItem) {
            FindSceneTarget();
            if (s.CurTargetItem) {
                Engine::ui().CombinationMonitor.Process(s.ItemDragged, s.CurTargetItem, true);
                // NoFriendHandle may be null; CurFriend is then null too and the release step
                // below is skipped.
                s.CurFriend = Engine::tasks().NoFriendHandle;
                if (s.CurFriend) s.CurFriend->TargetItem = s.CurTargetItem;
            }
        } else {
            Engine::ui().CombinationMonitor.Process(s.ItemDragged, s.CurTargetItem, false);
        }
    }
    const int picked = s.BoxDragged;
    s.swDrag = true;
    // Has to come after the hit tests, since in pointer mode the copy's own zone is the probe. The
    // flag swDrag is true only during this call.
    PutBackPickedCopy(picked);
    s.swDrag = false;
    if (!s.CurTargetItem) s.AnulaBoxOnPress = true;

    bool pickedAnother = false;
    // Both are needed: a target without a flow falls to the other branch, which may pick up the
    // item of the touched box.
    if (s.CurTargetItem && s.CurFriend) {
        ProcessRelease(s.ItemDragged, s.CurTargetItem, s.CurFriend, false);
        s.BoxDragged = -1;
    } else {
        // Cleared before LiftItem, which stores the new box number in the same field.
        s.BoxDragged = -1;
        const auto& boxes = Engine::ui().Boxes;
        if (s.TouchTargetBox >= 0 && s.TouchTargetBox < static_cast<int>(boxes.size())) {
            const int touched = s.TouchTargetBox;
            objItem* other = boxes[static_cast<size_t>(touched)].Item;
            if (other && CanPress(other)) {
                if (objFriend* flow = other->InventoryFriend) {
                    // The old pick is cleared before the new flow starts, and the return below
                    // keeps the clean-up at the end of the function from overwriting an
                    // ItemDragged set by that flow.
                    s.ItemDragged = nullptr;
                    rt::DisplayObject* drag = BoxPart(touched, "mcDragBox");
                    flow->DragMovie = drag ? drag->asClip() : nullptr;
                    flow->TargetItem = other;
                    flow->DragItem = other->Scene ? other->Scene->InventoryItem : nullptr;
                    s.TouchTargetBox = -1;
                    tasks::InitTasks(flow, nullptr, other);
                    return;
                }
                // After a press the button or finger is still down, so its release may drop this
                // new item in turn; after a release there is no held press left to wait for.
                LiftItem(touched, other, false, byPress);
                pickedAnother = true;
            }
            s.TouchTargetBox = -1;
        }
    }
    // LiftItem has stored the newly picked item here, so the field is cleared only when nothing
    // was picked up.
    if (!pickedAnother) s.ItemDragged = nullptr;
    s.CurTargetItem = nullptr;
    s.CurFriend = nullptr;
}

}  // namespace

void ProcessDrop() {
    Drop(true);
}

void ProcessReleaseDrop(double x, double y) {
    InventoryState& s = inv();
    const bool held = s.PickPressHeld;
    // Cleared whatever the outcome, so one picking press gives at most one drop by release.
    s.PickPressHeld = false;
    if (!held || !s.Dragging) return;
    // Released on its own box: a plain press picked it up, and the next press drops it.
    const rt::DisplayObject* own = BoxPart(s.BoxDragged, "mcFondo");
    if (own && own->hitTestPoint(x, y, false)) return;
    Drop(false);
}

}  // namespace ui

void Engine::ProcessInventory() {
    ui::UpdateTray();
    // The copy is moved before the hit test below, so the test sees this frame's pointer position.
    ui::FollowPointer();
    // While a flow runs, the tray and the copy keep moving but targets and captions are left
    // alone.
    if (tasks().curFlowFriend) return;
    const InventoryState& s = ui().Inventario;
    if (s.Dragging) {
        // In touch mode the target is not searched for here but in Drop, when the finger's press
        // or release arrives.
        if (!s.TouchDrag) ui::ProcessDragHit();
    } else if (rt::DisplayObject* b = ui::RootChild("mcPopUp"); !b || !b->visible()) {
        ui::RefreshPickCaption();
    }
}

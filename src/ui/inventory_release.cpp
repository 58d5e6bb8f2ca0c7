/*
 * Decides whether a click or a drop may start a partner flow. ProcessRelease takes a release
 * through a chain of checks and returns at the first that blocks it: the click after a drag, no
 * target, blocked ground, an open verb menu, a main flow that goes on, a refused drop. When a main
 * flow runs, CancelCurrentMouseWalkIfPossible may end it if it is a walk to a clicked point, which
 * makes room for the new flow.
 */
#include "ui/inventory_release.h"

#include <cctype>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/walk_task.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace ui {

namespace {

bool PointerOver(const char* clipName) {
    const rt::DisplayObject* clip = Engine::ctx().rootChild(clipName);
    const rt::Stage* stage = Engine::ctx().stage;
    return clip && stage && clip->hitTestPoint(stage->mouseX(), stage->mouseY(), true);
}

bool Shows(const char* clipName) {
    const rt::DisplayObject* clip = Engine::ctx().rootChild(clipName);
    return clip && clip->visible();
}

}  // namespace

bool IsMouseOverMenuScene() {
    return PointerOver("mcMenuScene");
}

bool IsMouseOverMenuInv() {
    return PointerOver("mcMenuInv");
}

bool IsMouseOverItem() {
    const objScene* scene = Engine::world().curScene;
    const rt::Stage* stage = Engine::ctx().stage;
    if (!scene || !stage) return false;
    const double x = stage->mouseX(), y = stage->mouseY();
    for (const objItem* item : scene->Items) {
        if (!item->mc || !item->mc->visible() || item->Tipo == "T" || !item->HasMouseEvents)
            continue;
        const rt::DisplayObject* graph = item->mc->getChildByName("mcGraph");
        // The bounding box is tested first, so the shape test runs only for items whose box holds
        // the pointer.
        if (graph && graph->hitTestPoint(x, y, false) && graph->hitTestPoint(x, y, true))
            return true;
    }
    return false;
}

int CancelCurrentMouseWalkIfPossible(bool checkWalkable) {
    objFriend* flow = Engine::tasks().curFlowFriend;
    objScene* scene = Engine::world().curScene;
    if (!flow || !scene) return 1;
    // A click walk is known by two marks together: the flow bears the ID of the scene's MouseItem,
    // and its target's clip is mcWalkRange. A main flow that is neither this nor a terrain walk
    // blocks the release.
    const bool clickWalk = scene->MouseItem && flow->Name == scene->MouseItem->ID &&
                           flow->TargetItem && flow->TargetItem->mc &&
                           flow->TargetItem->mc->name() == "mcWalkRange";
    // The terrain's own walk flow is named MOUSE after its partner.
    const bool terrainWalk = flow->Item && flow->Item->Tipo == "T" && flow->Name == "MOUSE";
    if (!clickWalk && !terrainWalk) return 0;
    const WorldState& w = Engine::world();
    // Tested before anything is stopped, so a refused point leaves the current walk untouched.
    if (checkWalkable && !scene->PointIsWalkable(w.ReleaseXMouse, w.ReleaseYMouse, false)) {
        game::WriteLog("El punto no es caminable.... la caminata actual se mantendrá");
        return 0;
    }
    bool walkRunning = false, mayStop = false, mayNotStop = false, branch = false, done = false;
    for (objTask* t : flow->Tasks) {
        if (t->Type == "CHECK_EVENT") continue;
        // Tasks in state 0 or 3 do not count as running; of the two, only 3 marks the flow as
        // partly done.
        if (t->State != 0 && t->State != 3) {
            if (t->Type == "WALK") {
                walkRunning = true;
                // The conditional picks which flag is set, so a flow with several running walks
                // can end up with both.
                if (t->CanStopState == 2) (t->CanStop() ? mayStop : mayNotStop) = true;
            }
            if (t->Type == "CONDITIONAL" || t->Type == "BEGIN") branch = true;
        } else if (t->State == 3 && t->Type != "CONDITIONAL" && t->Type != "BEGIN") {
            done = true;
        }
    }
    // One running walk that may stop is enough. Otherwise the walk is cut only in a plain flow: a
    // lone WALK whose CanStopState is not 2 is cut, but the same walk after a finished task in
    // state 3 goes on.
    if (walkRunning && (mayStop || (!branch && !done && !mayNotStop))) {
        objMovieCharacter* m = world::FindWalkingCharacter();
        // Fetched before WalkTask is cleared below, since FinishWalkTask still needs it once the
        // character is out of the walking state.
        objTask* task = m ? m->WalkTask : nullptr;
        if (m) {
            m->swWalking = false;
            world::RemoveWalkingCharacter(m);
            m->WalkTask = nullptr;
            if (task) tasks::FinishWalkTask(*task, true);
        }
        // Only the click walk ends: whoever else walks walks on.
        tasks::StopAllTasks(flow, true);
        if (m) {
            m->curWalking = -1;
            std::string upper = m->curWalkMode;
            // The cast to unsigned char matters: toupper is undefined for negative values, which a
            // plain char can hold for accented letters.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            m->LastWalkMode = upper;
            scene->StandCharacter(m->curWalkMode, m->CurItem);
            Engine::ProcessDisfraces("WALK_CANCELED", false, m);
        }
    }
    // Asked anew after the stop: the caller may go on only if no main flow is left.
    return Engine::tasks().curFlowFriend ? 0 : 1;
}

int ProcessRelease(objItem* source, objItem* target, objFriend* flow, bool fromClick) {
    InventoryState& inv = Engine::ui().Inventario;
    // swDrag swallows a single click, the one that ends a drag; it is cleared here, so the next
    // click passes.
    if (fromClick && inv.swDrag) {
        inv.swDrag = false;
        game::WriteLog("Sale porque el release viene de un drag");
        return 0;
    }
    if (!fromClick) inv.swDrag = false;
    if (!target) {
        if (rt::Stage* stage = Engine::ctx().stage) stage->cursorVisible = true;
        return 0;
    }
    const bool ground = target->mc && target->mc->name() == "mcWalkRange";
    if (ground && Engine::state().WalkBlocked) return 0;
    TasksState& ts = Engine::tasks();
    if (ts.curFlowFriend) {
        // A click beside an open verb menu closes it; one on the menu is the menu's own.
        if (Shows("mcMenuScene") && !IsMouseOverMenuScene()) {
            if (ts.MenuSceneTask) ts.MenuSceneTask->Finish();
            return 0;
        }
        if (Shows("mcMenuInv") && !IsMouseOverMenuInv()) {
            if (ts.MenuInvTask) ts.MenuInvTask->Finish();
            return 0;
        }
        if (Shows("mcMenuScene")) return 0;
        // The walkable test is asked for only when a source of type M is sent to a target of type
        // T.
        const bool checkWalkable = target->Tipo == "T" && source && source->Tipo == "M";
        if (CancelCurrentMouseWalkIfPossible(checkWalkable) == 0) return 0;
    }
    // Clicks skip CanDrop; it judges drops alone.
    if (!fromClick && !CanDrop(target)) return 0;
    inv.LastItemDragged = source;
    inv.LastItemTargeted = target;
    if (flow) {
        // Without a source the flow keeps the DragItem it had, while TargetItem is replaced in
        // every case.
        if (source) flow->DragItem = source;
        flow->TargetItem = target;
    }
    tasks::StartFlow(flow, target);
    return 0;
}

}  // namespace ui

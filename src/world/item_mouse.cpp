/*
 * Turns mouse events on item clips into captions and flows. EnableMouse and DisableMouse add and
 * remove the listeners on the clip chosen by ListeningClip, and the handlers go back from that
 * clip to its item through Resolve. They then check the shared engine, inventory and world state
 * and hand over to the ui functions. The walkable ground takes a separate path: it reacts to the
 * press instead of the click, and only at walkable points.
 */
#include "world/item_mouse.h"

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/events.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "ui/captions.h"
#include "ui/inventory_release.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

// The key under which the item listeners are registered; DisableMouse removes by it, so both must
// use the same one.
constexpr const char* kKey = "item";

// The clip that listens: a touch area in touch mode, else the character clip or the graph.
rt::DisplayObject* ListeningClip(objItem& item, bool touch) {
    // A character falls back to its whole clip, while another item needs mcGraph even if it has a
    // touch area; without it nothing listens.
    if (!item.mc) return nullptr;
    auto* touchArea = item.mc->getChildByName("mcGraphTouch");
    if (item.IsCharacter) return touch && touchArea ? touchArea : item.mc.get();
    auto* graph = item.mc->getChildByName("mcGraph");
    if (!graph) return nullptr;
    return touch && touchArea ? touchArea : graph;
}

objItem* Resolve(rt::DisplayObject* clip) {
    if (!clip) return nullptr;
    // The graph and the touch area are children of the item's clip, and the `padre` reference is
    // read from that parent. A character's own clip carries it directly.
    if (clip->name() == "mcGraphTouch" || clip->name() == "mcGraph")
        return clip->parent() ? ItemOf(clip->parent()->fields.get("padre")) : nullptr;
    return ItemOf(clip->fields.get("padre"));
}

// All three must be set; a single block still lets captions through.
bool AllBlocked() {
    const EngineState& e = Engine::state();
    return e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked;
}

// The flow of the item for the object held, when it has a caption in the current language.
objFriend* HeldObjectFlow(objItem& item) {
    const InventoryState& inv = Engine::ui().Inventario;
    objFriend* flow = inv.ItemDragged ? item.FindFriend(inv.ItemDragged->ID) : nullptr;
    return flow && !flow->CurTranslation().empty() ? flow : nullptr;
}

void OnMouseOver(rt::Event& event) {
    objItem* item = Resolve(event.currentTarget);
    if (!item) return;
    // Recorded before the checks below, so the character under the mouse is known even while a
    // flow or dialog suppresses captions.
    if (item->IsCharacter) Engine::world().MouseOverItem = item;
    if (Engine::tasks().curFlowFriend || Engine::ui().DialogTask || AllBlocked()) return;
    objItem* source = Engine::world().curScene ? Engine::world().curScene->MouseItem : nullptr;
    if (!Engine::ui().Inventario.Dragging) {
        if (item->MouseFriend) ui::ShowItemCaption(source, item, item->MouseFriend);
    } else if (objFriend* flow = HeldObjectFlow(*item)) {
        // Over an item that takes nothing from the object held, no caption shows.
        ui::ShowItemCaption(source, item, flow);
    }
}

void OnMouseOut(rt::Event& event) {
    if (!Engine::ctx().rootChild("mcPopUp")) return;
    objItem* item = Resolve(event.currentTarget);
    if (!item) return;
    // Cleared before the blocking checks, mirroring OnMouseOver, so no stale character remains
    // after the mouse leaves during a dialog.
    if (item->IsCharacter) Engine::world().MouseOverItem = nullptr;
    // A running flow does not stop this handler, unlike OnMouseOver, so a caption shown before the
    // flow began can still be rolled out.
    if (Engine::ui().DialogTask || AllBlocked()) return;
    objItem* source = Engine::world().curScene ? Engine::world().curScene->MouseItem : nullptr;
    if (!Engine::ui().Inventario.Dragging)
        ui::ItemRollOut(source, item, item->MouseFriend);
    else if (objFriend* flow = HeldObjectFlow(*item))
        ui::ItemRollOut(source, item, flow);
}

// A chain of refusals whose order matters, since some of them consume flags or come after the
// position is stored. Only a click that passes them all reaches ProcessRelease.
void OnRelease(rt::Event& event) {
    InventoryState& inv = Engine::ui().Inventario;
    EngineState& e = Engine::state();
    WorldState& w = Engine::world();
    objItem* item = Resolve(event.currentTarget);
    if (!item) return;
    // In test mode a click is ignored while the walking character still has a walk task.
    if (Monitor::state().TestMode) {
        objMovieCharacter* walker = world::FindWalkingCharacter();
        if (walker && walker->WalkTask) {
            game::WriteLog("Sale de onRrelease porque esta caminando");
            return;
        }
    }
    // A one-time mark: it swallows this click, which belongs to an object just dropped on the
    // item, and is reset so that the next click works.
    if (inv.AuxRelease) {
        game::WriteLog("ABORTAMOS el click del item: " + item->ID +
                       " porque se está procesando un flujo por haber soltado un amigo sobre el "
                       "item");
        inv.AuxRelease = false;
        inv.swDrag = false;
        return;
    }
    // A delay flow was scheduled in this same frame; starting the click's flow as well would set
    // two going at once.
    if (w.FriendToLunch && w.LastCheckEventDelayFrame == e.NewVersion) {
        game::WriteLog("Hizo click sobre: " + event.currentTarget->name() +
                       " en el mismo frame que se cumplia el check_event y se agendaba el "
                       "delay!!!!!!!!!!!!!!");
        game::WriteLog("No iniciamos el flujo del click!!!!!!!!!!!!!!");
        return;
    }
    // Stored before the drag and menu checks, so clicks refused below still update the position.
    w.ReleaseXMouse = event.stageX;
    w.ReleaseYMouse = event.stageY;
    if (inv.Dragging) {
        game::WriteLog("Sale item.onRelease porque esta en dragging");
        return;
    }
    // With scene menus blocked and no exceptions listed, no item can react.
    if (e.MenuSceneBlocked && e.EnabledMenuItems.empty()) {
        game::WriteLog("Sale del item click porque han bloqueado los menus de escena");
        return;
    }
    if (item->MouseBlocked) {
        game::WriteLog("El item :" + item->ID +
                       " tiene el mouse bloqueado no hacemos caso al click en escena");
        return;
    }
    // Under a block the item must be among the enabled ones and not among the disabled ones, so
    // the disabled list wins: with A and B enabled and B disabled, only A reacts. Without a block
    // neither list is read.
    if (e.MenuSceneBlocked && (!Engine::InList(e.EnabledMenuItems, item->ID) ||
                               Engine::InList(e.DisabledMenuItems, item->ID)))
        return;
    objScene* scene = w.curScene;
    ui::ProcessRelease(scene ? scene->MouseItem : nullptr, item, item->MouseFriend, true);
}

// Presses are dropped while the scene is hidden, an object is dragged or an inventory item is
// rolled over. The position is stored even if the point then proves not walkable.
void OnTerrainPress(objItem& terrain, rt::Event& event) {
    rt::DisplayObject* scene = terrain.mc ? terrain.mc->parent() : nullptr;
    InventoryState& inv = Engine::ui().Inventario;
    if (!scene || !scene->visible() || inv.Dragging || inv.ItemRolled) return;
    WorldState& w = Engine::world();
    w.ReleaseXMouse = event.stageX;
    w.ReleaseYMouse = event.stageY;
    if (!w.curScene || !w.curScene->PointIsWalkable(event.stageX, event.stageY, true, true)) return;
    ui::ProcessRelease(w.curScene->MouseItem, &terrain, terrain.MouseFriend, true);
}

}  // namespace

namespace world {

// The terrain must already have its clip, and the item must outlive the listener, which holds a
// plain pointer to it. The separate key means DisableMouse does not remove this listener.
void ListenToTerrainPress(objItem& terrain) {
    objItem* item = &terrain;
    terrain.mc->addEventListener(rt::event::MOUSE_DOWN, "terrain",
                                 [item](rt::Event& e) { OnTerrainPress(*item, e); });
}

}  // namespace world

// Asks the clip itself, because HasMouseEvents is also set for an item that has no clip to listen.
bool objItem::HasClickEvents() const {
    const rt::DisplayObject* clip =
        ListeningClip(const_cast<objItem&>(*this), Engine::state().IsMobile);
    return clip && clip->hasEventListener(rt::event::CLICK, kKey);
}

// Does nothing if already enabled, unless forced; force sets the listeners and clip flags again,
// for instance after the clip's children have changed.
void objItem::EnableMouse(bool force) {
    if (HasMouseEvents && !force) return;
    const bool touch = Engine::state().IsMobile;
    rt::DisplayObject* clip = ListeningClip(*this, touch);
    if (clip) {
        clip->addEventListener(rt::event::MOUSE_OVER, kKey, OnMouseOver);
        clip->addEventListener(rt::event::MOUSE_OUT, kKey, OnMouseOut);
        clip->addEventListener(rt::event::CLICK, kKey, OnRelease);
        if (touch) clip->addEventListener(rt::event::MOUSE_DOWN, kKey, [](rt::Event&) {});
        clip->buttonMode = true;
        clip->useHandCursor = true;
        mc->mouseEnabled = true;
        if (IsCharacter) {
            // A character's children take the mouse only when its touch area listens; otherwise
            // the clip itself must be the target.
            mc->mouseChildren = clip != mc.get();
        } else {
            mc->mouseChildren = true;
            auto* graph = mc->getChildByName("mcGraph");
            // With a touch area in use the graph is silenced, so that it cannot take presses meant
            // for the area.
            if (graph && clip != graph) {
                graph->mouseEnabled = false;
                if (auto* g = graph->asContainer()) g->mouseChildren = false;
            }
            clip->mouseEnabled = true;
            if (auto* c = clip->asContainer()) c->mouseChildren = false;
        }
    }
    HasMouseEvents = PrevHasMouseEvents = true;
}

// The listening clip is worked out again here, so IsMobile must be the same as when the mouse was
// enabled, or the listeners on the other clip would stay. Force cleans up even when HasMouseEvents
// is already false.
void objItem::DisableMouse(bool force) {
    if (HasMouseEvents || force) {
        if (rt::DisplayObject* clip = ListeningClip(*this, Engine::state().IsMobile)) {
            for (const char* type : {rt::event::MOUSE_OVER, rt::event::MOUSE_OUT, rt::event::CLICK,
                                     rt::event::MOUSE_DOWN})
                clip->removeEventListener(type, kKey);
            clip->buttonMode = false;
        }
        // Done even when no clip listens, so an item without a graph stops taking the mouse too.
        if (mc) {
            mc->mouseEnabled = false;
            mc->mouseChildren = false;
        }
        HasMouseEvents = PrevHasMouseEvents = false;
    }
    // Set on every call, even when there was nothing to remove.
    EventsDisabled = true;
}

// The MOVE task: an item's clip (ITEM), any clip by path (MOVIE) or a character's clip
// (CHARACTER) put onto a guide clip of the room or shifted by a distance, at once (DIRECT) or over
// frames (TWEEN). While it moves the clip carries InMove, so the walk grid does not block its base
// in between; the scheduler's rescan blocks it at its new place after the task.
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/clip_tasks.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/scene.h"
#include "world/walking.h"

namespace {

// PerformMove finds the clip for the Subtype, frees its item's base on the walk grid where needed,
// and hands over to MoveDirect or StartTween. MoveDirect places the clip and finishes in the same
// call. StartTween takes the first step, stores target, current value and step in the task and
// sets State 10; ProcessMove then adds one step per call until both axes have arrived. InMove is
// set before either starts and must be cleared on each way out.
std::string Eval(objTask& task, const std::string& text) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

// The flag lives in the clip's own fields, where the ITEM task reads it to leave the grid alone
// during a move.
void SetInMove(rt::DisplayObject* clip, bool moving) {
    if (clip) clip->fields.set("InMove", rt::Value(moving));
}

// OwnerItem goes first and padre is the fallback; null means that the clip belongs to no item.
objItem* OwnerOf(const rt::DisplayObject* clip) {
    if (!clip) return nullptr;
    if (objItem* owner = ItemOf(clip->fields.get("OwnerItem"))) return owner;
    return ItemOf(clip->fields.get("padre"));
}

// The point of a clip's origin in another object's coordinates.
rt::Point OriginIn(const rt::DisplayObject& clip, const rt::DisplayObject* space) {
    // The two clips may sit in different parents with their own offset and scale, so the point
    // goes through global coordinates. With a null space it stays global.
    const rt::Point global = clip.localToGlobal({0, 0});
    return space ? space->globalToLocal(global) : global;
}

// Without an mcTarget inside it, the target's own origin is used, even if UseTargetClip is set.
rt::DisplayObject* AimedAt(const objTask& task, rt::DisplayObject* target) {
    if (task.UseTargetClip && target)
        if (rt::Container* box = target->asContainer())
            if (rt::DisplayObject* aim = box->getChildByName("mcTarget")) return aim;
    return target;
}

// Perspective and the owner's rectangle after the clip moved.
void AfterStep(objTask& task, rt::DisplayObject& clip, objItem* owner) {
    // An unset ProcessProximity counts as off, which is why both ways of moving fill in their
    // default before they call this.
    if (task.ProcessProximity.value_or(false))
        if (rt::Clip* c = clip.asClip()) world::ProcessProximity(c);
    if (owner && (owner->IsCharacter || owner->Graph())) owner->UpdateGraphRect();
}

// The side a character faces when put on its target by the flow's owner: the last match wins.
std::string FacingFromId(const std::string& id) {
    std::string side;
    const struct {
        const char* word;
        const char* side;
    } words[] = {
        {"DERECHA", "RIGHT"}, {"IZQUIERDA", "LEFT"}, {"ARRIBA", "BACK"}, {"ABAJO", "FRONT"}};
    // The order of the table decides, not that of the ID: one with both ARRIBA and DERECHA gives
    // BACK, as ARRIBA is tested later. Without a match the side is empty.
    for (const auto& w : words)
        if (id.find(w.word) != std::string::npos) side = w.side;
    return side;
}

void MoveDirect(objTask& task, rt::DisplayObject& clip, objItem* owner) {
    rt::Container* parent = clip.parent();
    if (task.TargetKind == "TARGET" && task.Friend && task.Friend->Item) {
        objItem* flowOwner = task.Friend->Item;
        // A flow owner whose clip is named "door" and holds an mcTarget gives the target
        // "door.mcTarget"; a target named in the task is kept.
        if (flowOwner->mc && flowOwner->mc->getChildByName("mcTarget") &&
            task.TargetMovieName.empty())
            task.TargetMovieName = flowOwner->mc->name() + ".mcTarget";
        if (task.Position.empty()) task.Position = FacingFromId(flowOwner->ID);
    }
    if (!task.TargetMovieName.empty()) {
        const std::string name = Eval(task, task.TargetMovieName);
        rt::DisplayObject* target = tasks::FindClip(name);
        // A name not found by FindClip is looked for once more among what lies under the clip's
        // own parent.
        if (!target && parent) target = game::findChild(parent, name);
        if (!target) {
            game::WriteLog("WARNING!!!! No existe el movie destino: " + name +
                           " ... la tarea: " + task.ID + " no mueve a " + clip.name());
            // The failed move must clear the flag as well, or the item would go on counting as
            // moving.
            SetInMove(&clip, false);
            task.Finish();
            return;
        }
        const rt::Point p = OriginIn(*AimedAt(task, target), parent);
        // A locked axis ignores both target and offset. With the target at (300, 200), an OffsetX
        // of 10 and LockY set, x becomes 310 and y stays.
        if (!task.LockX) clip.setX(p.x + task.OffsetX);
        if (!task.LockY) clip.setY(p.y + task.OffsetY);
    } else {
        clip.setX(clip.x() + task.DistanceX);
        clip.setY(clip.y() + task.DistanceY);
    }
    SetInMove(&clip, false);
    // Only an unset option gets this default: perspective for characters, none for other items. An
    // explicit false is kept.
    if (!task.ProcessProximity && owner) task.ProcessProximity = owner->IsCharacter;
    AfterStep(task, clip, owner);
    if (owner && owner->IsCharacter) Engine::ProcessVisibility();
    task.Finish();
}

// A step that does not change the value (0, or too small to count) is no step.
bool Moves(double value, double step) {
    // StartTween uses this to spot an axis that ProcessMove could never bring to its target by
    // adding.
    return value + step != value;
}

void StartTween(objTask& task, rt::DisplayObject& clip, objItem* owner, objScene* scene) {
    // The target's point is converted into this clip's space, that of the scene or, failing that,
    // of the moving clip's parent.
    rt::DisplayObject* sceneClip = scene && scene->Movie ? scene->Movie.get() : clip.parent();
    if (!task.TargetMovieName.empty()) {
        const std::string name = Eval(task, task.TargetMovieName);
        rt::DisplayObject* target = game::findChild(Engine::ctx().root, name);
        if (!target && sceneClip) target = game::findChild(sceneClip, name);
        if (!target) {
            game::WriteLog("El TargetMovie es undefined");
            // A missing target stops the engine here, whereas MoveDirect only logs it and
            // finishes.
            Engine::StopEngine();
            SetInMove(&clip, false);
            task.Finish();
            return;
        }
        const rt::Point p = OriginIn(*AimedAt(task, target), sceneClip);
        // A locked axis aims at where the clip already stands with distance 0, so it does not move
        // while the other one does.
        task.TargetX = task.LockX ? clip.x() : p.x + task.OffsetX;
        task.DistanceX = task.LockX ? 0 : task.TargetX - clip.x();
        task.TargetY = task.LockY ? clip.y() : p.y + task.OffsetY;
        task.DistanceY = task.LockY ? 0 : task.TargetY - clip.y();
    } else {
        task.TargetX = clip.x() + task.DistanceX;
        task.TargetY = clip.y() + task.DistanceY;
    }
    // A distance of 120 over 30 frames gives steps of 4. Without TweenFrames the deltas given with
    // the task are used.
    if (task.TweenFrames > 0) {
        task.DeltaX = task.DistanceX / task.TweenFrames;
        task.DeltaY = task.DistanceY / task.TweenFrames;
    }
    // The first step at once, then every step towards the target.
    task.CurrentX = clip.x() + task.DeltaX;
    task.CurrentY = clip.y() + task.DeltaY;
    clip.setX(task.CurrentX);
    clip.setY(task.CurrentY);
    // The sign follows the side the target lies on after the first step. If that step already
    // landed on it, the sign turns negative and Reached still holds: from 0 to 60 in one frame,
    // the next value is 0, which is below 60, and the clip stays at 60.
    task.DeltaX = task.TargetX > task.CurrentX ? std::fabs(task.DeltaX) : -std::fabs(task.DeltaX);
    task.DeltaY = task.TargetY > task.CurrentY ? std::fabs(task.DeltaY) : -std::fabs(task.DeltaY);
    if (!task.ProcessProximity) task.ProcessProximity = owner && owner->IsCharacter;
    AfterStep(task, clip, owner);
    // An axis without a usable step jumps to its target now; otherwise ProcessMove would wait for
    // it without end.
    if (!Moves(task.CurrentX, task.DeltaX)) {
        task.CurrentX = task.TargetX;
        clip.setX(task.TargetX);
        task.DeltaX = 0;
    }
    if (!Moves(task.CurrentY, task.DeltaY)) {
        task.CurrentY = task.TargetY;
        clip.setY(task.TargetY);
        task.DeltaY = 0;
    }
    task.State = 10;
}

// Reached or passed, with room for the rounding of fractional steps.
bool Reached(double value, double target, double step) {
    // Ten steps of 0.1 add up to 0.9999999999999999, not 1. Without the slack the move would take
    // one step more.
    const double slack = 1e-9;
    return step < 0 ? value <= target + slack : value >= target - slack;
}

}  // namespace

namespace tasks {

void PerformMove(objTask& task) {
    const std::string mode =
        task.MoveMode == "TWEEN" && world::FastTesting() ? "DIRECT" : task.MoveMode;
    // A delta without a distance serves as the whole distance, so DeltaX 40 with DistanceX 0 moves
    // the clip by 40.
    if (task.DeltaX != 0 && task.DistanceX == 0) task.DistanceX = task.DeltaX;
    if (task.DeltaY != 0 && task.DistanceY == 0) task.DistanceY = task.DeltaY;

    rt::DisplayObject* clip = nullptr;
    objItem* item = nullptr;
    objScene* current = Engine::world().curScene;
    if (task.Subtype == "ITEM") {
        item = Engine::FindItem(Eval(task, task.ItemName), &task);
        if (!item) {
            game::WriteLog("FATAL ERROR: NO SE ENCONTRO EL ITEM: " + task.ItemName + " " +
                           std::string(42, '!'));
            task.Finish();
            return;
        }
        if (!item->mc) {
            game::WriteLog("FATAL ERROR: El item:" + item->ID + " tiene como movie: undefined");
            task.Finish();
            return;
        }
        clip = item->mc.get();
    } else if (task.Subtype == "MOVIE") {
        const std::string name = Eval(task, task.MovieName);
        clip = FindClip(name);
        if (!clip) {
            game::WriteLog("EL MOVIE :" + name + " NO EXISTE EN LA ESCENA ACTUAL");
            task.Finish();
            return;
        }
        // A clip moved by path leaves the grid alone: item stays null and no refresh is asked for.
        task.pRefreshTerrain = false;
    } else if (task.Subtype == "CHARACTER") {
        const std::string name = Eval(task, task.CharacterMovieName);
        // An empty name stands for the current scene's Personaje.
        if (name.empty())
            clip = current ? current->Personaje : nullptr;
        else if (current && current->Movie)
            clip = current->Movie->getChildByName(name);
        if (!clip) {
            game::WriteLog("WARNING!!!! No existe el character: " + name +
                           " en la escena actual ... la tarea: " + task.ID + " no lo mueve");
            task.Finish();
            return;
        }
        // May be null for a clip without an item; the steps on the grid below are then skipped.
        item = OwnerOf(clip);
    } else {
        game::WriteLog("WARNING!!!! La tarea: " + task.ID + " tiene un subtipo desconocido: " +
                       task.Subtype + " ... se da por terminada");
        task.Finish();
        return;
    }
    task.MovingClip = clip;
    if (task.Subtype != "MOVIE") SetInMove(clip, true);

    // The scene's current character is marked for a rescan, but its base is not freed here.
    if (item && task.Subtype != "MOVIE" && task.RefreshTerrainState == 1) {
        const bool active = item->Scene && item->Scene->CurCharacterItem == item;
        if (active) item->ReScanBase = true;
        task.pRefreshTerrain = !active;
    }
    if (item && task.pRefreshTerrain) {
        // Has to come before the move, while the base still stands over the cells it blocked.
        world::BlockItemBase(item->Scene, item, false, true);
        item->ReScanBase = true;
    }
    objScene* scene = item ? item->Scene : nullptr;
    // A MOVIE has no item to give its scene, so its parent's name does; if that finds none, the
    // tween uses the current scene.
    if (task.Subtype == "MOVIE" && clip->parent())
        scene = Engine::FindSceneByMovieName(clip->parent()->name());

    objItem* owner = OwnerOf(clip);
    // Every mode other than TWEEN, an empty one included, moves the clip at once.
    if (mode == "TWEEN")
        StartTween(task, *clip, owner, scene ? scene : current);
    else
        MoveDirect(task, *clip, owner);
}

void ProcessMove(objTask& task) {
    rt::DisplayObject* clip = task.MovingClip;
    if (!clip) {
        task.Finish();
        return;
    }
    task.CurrentX += task.DeltaX;
    task.CurrentY += task.DeltaY;
    bool doneX = false, doneY = false;
    // On arrival the exact target is written and not the running sum, so a step to 162 for a
    // target of 160 leaves the clip at 160.
    if (Reached(task.CurrentX, task.TargetX, task.DeltaX)) {
        clip->setX(task.TargetX);
        doneX = true;
    } else {
        clip->setX(task.CurrentX);
    }
    if (Reached(task.CurrentY, task.TargetY, task.DeltaY)) {
        clip->setY(task.TargetY);
        doneY = true;
    } else {
        clip->setY(task.CurrentY);
    }
    AfterStep(task, *clip, OwnerOf(clip));
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
    // The axes may arrive in different frames; the one that is done is set to its target again
    // until the other follows.
    if (doneX && doneY) {
        // Cleared before Finish, so that the rescan after the task finds the clip at rest and can
        // block its base.
        SetInMove(clip, false);
        task.Finish();
    }
}

}  // namespace tasks

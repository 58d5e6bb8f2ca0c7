// The ITEM task: an operation on a room item's clip. Plays and stops at a label (waiting or not
// for the animation's end), visibility, fades, resizes, the display order, the sync to the
// clip's mcSincro and the flags that steer depth sorting and the walk grid. The item's base is
// freed on the walk grid before an operation that may change it and blocked again after the
// task by the scheduler's rescan.
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "tasks/clip_tasks.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/sort_rule.h"
#include "world/walking.h"

namespace {

// PerformMovieItem drives the whole operation: FindTaskItem resolves the item and chooses the clip
// to animate, DecideTerrain settles whether the walk grid is involved, the old base is freed, and
// Operate branches on Subtype. The order matters, because FindTaskItem may rewrite the Subtype
// that the later steps compare. A task then either finishes in the same pass, stays attached to
// its clip until an animation ends, or is left in State 10 with the steps that Fade or Resize
// prepared. ProcessGotoAndPlay is the upkeep beside this: the shadow's frame, the visibility
// request and the owner's rectangle.
bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

// Both spellings have to be accepted, because FindTaskItem turns GOTOANDPLAY into GOTOANDPLAYMC
// when the item's whole clip is animated instead of its mcGraph.
bool IsPlay(const std::string& s) {
    return s == "GOTOANDPLAY" || s == "GOTOANDPLAYMC";
}

bool IsGoto(const std::string& s) {
    return OneOf(s, {"GOTOANDPLAY", "GOTOANDPLAYMC", "GOTOANDSTOP", "GOTOANDSTOPMC"});
}

// Text that does not begin with a number gives 0 and trailing characters are ignored, so "50abc"
// gives 50. An empty val in a direct fade therefore makes the clip fully transparent.
double Number(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// The label is an expression evaluated anew at each call, so Operate keeps the result in a local
// where it also needs it for the log.
std::string Label(objTask& task) {
    return Engine::EvalExpression(rt::Value(task.FrameLabel), &task).toText();
}

// The base of the animated clip: mcGraph's sibling mcBase, else the clip's own.
bool SingleFramedBase(const objTask& task) {
    // Relies on the mcTarget that FindTaskItem has set. From mcGraph the search goes up one level,
    // since mcBase lies beside it and not inside it.
    const rt::DisplayObject* holder = task.mcTarget;
    if (holder && holder->name() == "mcGraph") holder = holder->parent();
    const rt::Container* box = holder ? holder->asContainer() : nullptr;
    const rt::DisplayObject* base = box ? box->getChildByName("mcBase") : nullptr;
    const rt::Clip* clip = base ? base->asClip() : nullptr;
    // A missing base, or one that is not a clip, counts as single-framed: there are no frames that
    // could give it another shape.
    return !clip || clip->totalFrames() == 1;
}

// Only a RefreshTerrainState of 1 leaves the decision to this method; with another value
// pRefreshTerrain stays as the task brought it.
void DecideTerrain(objTask& task, objItem& item) {
    if (task.RefreshTerrainState != 1) return;
    const std::string& s = task.Subtype;
    const bool active = item.Scene && item.Scene->CurCharacterItem == &item;
    // One true condition is enough to leave the grid alone. A GOTOANDSTOP on a resting item that
    // is neither a character nor the scene's current one gives false when mcBase has one frame,
    // but true when it has three, because the new frame may cover other cells.
    task.pRefreshTerrain = !(active || (IsPlay(s) && task.WaitMode == "NOWAIT") ||
                             (IsGoto(s) && !item.IsCharacter && SingleFramedBase(task)) ||
                             OneOf(s, {"BRING_TO_FRONT", "SEND_BACKWARD", "ALWAYS_BACKWARD",
                                       "ALWAYS_FORWARD", "ALPHA", "ALPHA_TWEEN", "MOUSE_ENABLED",
                                       "MOUSE_DISABLED", "INFO", "GRAPH_LABEL", "CHANGE_OWNER"}) ||
                             item.mc->fields.get("InMove").toBool());
}

// The expression shown with an animation of a character, or the warning of a go-to that names
// none while a dialog runs.
void ExpressionWithAnimation(objTask& task) {
    // The warning appears only while a dialog runs; outside of one, an animation without an
    // expression is normal and passes silently.
    if (!task.Expresion.empty())
        task.ApplyExpression();
    else if (Engine::ui().DialogTask)
        game::WriteLog(
            "WARNING!!!!! ESTA HACIENDO UN GOTOANDSTOP A UN CHARACTER QUE ESTA EJECUTANDO UN "
            "DIALOGO ... TIENE QUE ESPECIFICAR LA EXPRESION DENTRO DEL GOTOANDSTOP");
}

// The label's animation on the animated clip; false when the clip has no such label.
bool GotoAndPlay(objTask& task, objItem& item, const std::string& label) {
    const std::string scene = item.Scene && item.Scene->Movie ? item.Scene->Movie->name() : "";
    return tasks::PlayLabel(*task.mcTarget, scene, label);
}

// Serves items of all kinds, not just characters; for the others walker stays null and only the
// visibility and the base are handled.
void ShowCharacter(objTask& task, objItem& item, bool show) {
    rt::Clip* clip = item.mc.get();
    // An item shown in the room leaves the inventory only if it is both held there and marked as
    // used.
    if (show && item.InInventory && item.Used) ui::RemoveItem(&item);
    objMovieCharacter* walker =
        item.IsCharacter ? Engine::FindMovieCharacter(clip->name()) : nullptr;
    // This path returns before the block and unblock calls below, so a walker brought to the scene
    // gets its place from PlaceCharacter and its base is not handled here.
    if (show && walker && task.BringWalkerToScene && item.Scene) {
        world::PlaceCharacter(clip->name(), item.Scene);
        clip->setVisible(true);
        return;
    }
    clip->setVisible(show);
    if (!clip->getChildByName("mcBase") || !task.pRefreshTerrain) return;
    if (show) {
        // The sort rule runs before the base is blocked, and only on showing; hiding goes straight
        // to freeing the base.
        if (item.HaveRule && item.SortRule) item.SortRule->Process();
        world::BlockItemBase(item.Scene, &item, true, true);
    } else {
        world::BlockItemBase(item.Scene, &item, false, true);
    }
}

void Fade(objTask& task, rt::DisplayObject& clip) {
    // Alpha limits are percentages while the step is a fraction, hence the 100. From 100 to 0 over
    // 20 frames gives -100 / 2000 = -0.05 a frame. Without TweenFrames the DeltaAlpha already in
    // the task is used.
    if (task.TweenFrames > 0)
        task.DeltaAlpha = (task.AlphaTo - task.AlphaFrom) / (100.0 * task.TweenFrames);
    // A fade downwards needs a negative step, so a given 0.05 from 100 to 0 becomes -0.05.
    if (task.DeltaAlpha > 0 && task.AlphaFrom > task.AlphaTo) task.DeltaAlpha = -task.DeltaAlpha;
    // DIRECT ignores AlphaFrom and AlphaTo and sets val at once. Otherwise the clip starts at
    // AlphaFrom, and State 10 tells Operate that the task is still running.
    if (task.AlphaMode != "DIRECT") {
        clip.setAlpha(task.AlphaFrom / 100);
        task.State = 10;
    } else {
        clip.setAlpha(Number(task.val) / 100);
    }
}

// A step that does not change the value (0, or too small to count) is no step.
bool Moves(double value, double step) {
    // At 100 a step of 1e-15 is lost in rounding, so adding it again and again would never bring
    // the value to its target.
    return value + step != value;
}

// RESIZE and RESIZE_DIRECT; the task is finished or stepping afterwards.
void Resize(objTask& task, objItem& item) {
    rt::DisplayObject* clip = item.mc.get();
    task.MovingClip = clip;
    // The factors apply to the item's base size, not to its present one: a BaseWidth of 200 with a
    // factor of 0.5 gives 100 however often the task runs.
    double width = item.BaseWidth * task.WidthFactor;
    double height = item.BaseHeight * task.HeightFactor;
    if (task.TargetMovieName == "ORIGINAL") {
        width = item.BaseWidth;
        height = item.BaseHeight;
    } else if (!task.TargetMovieName.empty()) {
        // A name other than ORIGINAL is a clip whose present size is copied, and the factors then
        // have no effect.
        rt::DisplayObject* model = tasks::FindClip(task.TargetMovieName);
        if (!model) {
            game::WriteLog("WARNING!!!! El movie: " + task.TargetMovieName +
                           " no existe ... la tarea: " + task.ID + " no cambia el tamaño de " +
                           clip->name());
            task.Finish();
            return;
        }
        width = model->width();
        height = model->height();
    }
    task.NewWidth = width;
    task.NewHeight = height;
    // Fast testing takes the direct path too, so the final size is the same but no frames are
    // spent on it.
    if (task.Subtype == "RESIZE_DIRECT" || world::FastTesting()) {
        clip->setWidth(width);
        clip->setHeight(height);
        task.Finish();
        return;
    }
    // From 100 to 160 wide over 30 frames gives a DeltaWidth of 2. Without TweenFrames the deltas
    // given with the task stay in force.
    if (task.TweenFrames > 0) {
        task.DeltaWidth = (width - clip->width()) / task.TweenFrames;
        task.DeltaHeight = (height - clip->height()) / task.TweenFrames;
    }
    // The sign comes from the direction of the change and not from the given delta: shrinking from
    // 160 to 100 with a delta of 2 steps by -2.
    task.DeltaX = clip->width() > width ? -std::fabs(task.DeltaWidth) : std::fabs(task.DeltaWidth);
    task.DeltaY =
        clip->height() > height ? -std::fabs(task.DeltaHeight) : std::fabs(task.DeltaHeight);
    // The X and Y fields, which hold positions in a move, hold width and height here.
    task.TargetX = width;
    task.TargetY = height;
    task.CurrentX = clip->width();
    task.CurrentY = clip->height();
    // An axis that cannot advance gets its final size now, so that the other can go on stepping
    // without it. This happens when only the height changes, for example.
    if (!Moves(task.CurrentX, task.DeltaX)) {
        clip->setWidth(width);
        task.CurrentX = width;
        task.DeltaX = 0;
    }
    if (!Moves(task.CurrentY, task.DeltaY)) {
        clip->setHeight(height);
        task.CurrentY = height;
        task.DeltaY = 0;
    }
    task.State = 10;
}

// Whether a waiting task has an animation to wait for; a task that could never hear the end of
// one is finished instead.
bool CanWait(const objTask& task) {
    const std::string& s = task.Subtype;
    // GRAPH_LABEL counts only outside STOP mode, because with STOP its graph is halted on the
    // label and no end would come.
    return IsPlay(s) || s == "PLAY" || (s == "GRAPH_LABEL" && task.GraphMode != "STOP");
}

// The operation of the subtype (step 6). False when the task ended in it or steps from now on.
bool Operate(objTask& task, objItem& item, bool& labelMissing) {
    rt::Clip* clip = item.mc.get();
    const std::string& s = task.Subtype;
    const bool value = tasks::IsTrue(task.val);
    if (s == "ALWAYS_WALKABLE") {
        item.AlwaysWalkable = value;
    } else if (s == "ALWAYS_FORWARD") {
        item.AlwaysForward = value;
    } else if (s == "ALWAYS_BACKWARD") {
        item.AlwaysBackward = value;
    } else if (s == "BRING_TO_FRONT" || s == "SEND_BACKWARD") {
        // Index 0 is the first place among the parent's children and numChildren() - 1 the last,
        // so with five children the clip goes to 0 or 4. A clip without a parent stays as it is.
        if (rt::Container* parent = clip->parent())
            parent->setChildIndex(clip, s == "SEND_BACKWARD" ? 0 : parent->numChildren() - 1);
    } else if (s == "BLOCK_BASE") {
        item.BaseBlocked = false;
        if (!Engine::world().IgnoreTerrain) world::BlockItemBase(item.Scene, &item, true, false);
    } else if (s == "UNBLOCK_BASE") {
        item.BaseBlocked = true;
        if (!Engine::world().IgnoreTerrain) world::BlockItemBase(item.Scene, &item, false, true);
    } else if (s == "RESTORE_VISUAL_PROPERTIES") {
        item.ResetMovie();
    } else if (s == "SYNC") {
        rt::DisplayObject* sync = clip->getChildByName("mcSincro");
        if (!sync) {
            game::WriteLog("WARNING!!!! El movie: " + clip->name() +
                           " no tiene mcSincro ... la tarea: " + task.ID + " no lo mueve");
            task.Finish();
            return false;
        }
        // The clip's x and y are measured in its parent, so the marker's origin passes through
        // global coordinates to get there. An unscaled clip at (100, 50) with mcSincro at (30, 0)
        // inside it moves to (130, 50).
        rt::Point p = sync->localToGlobal({0, 0});
        if (rt::Container* parent = clip->parent()) p = parent->globalToLocal(p);
        clip->setX(p.x);
        clip->setY(p.y);
    } else if (s == "ORIENTATION") {
        // Taking the absolute value first makes the result independent of the present side: -0.8
        // becomes 0.8 for POSITIVE and stays -0.8 otherwise.
        const double sx = std::fabs(clip->scaleX());
        clip->setScaleX(task.Orientation == "POSITIVE" ? sx : -sx);
    } else if (s == "FORCE_OWNER") {
        item.ForceOwner = value;
    } else if (s == "ALPHA" || s == "ALPHA_TWEEN") {
        // With AlphaMode cleared, Fade cannot take the DIRECT branch and always starts a stepped
        // fade.
        if (s == "ALPHA_TWEEN") task.AlphaMode.clear();
        Fade(task, *clip);
        if (task.State == 10) return false;
    } else if (s == "MOUSE_ENABLED" || s == "MOUSE_DISABLED") {
        item.MouseBlocked = s == "MOUSE_DISABLED";
    } else if (s == "RESIZE" || s == "RESIZE_DIRECT") {
        // Resize has either finished the task or left it stepping, so the caller must not finish
        // it again.
        Resize(task, item);
        return false;
    } else if (s == "GOTOANDSTOP") {
        // The clip lets go of the task attached to it before it jumps to another frame.
        tasks::SetClipTask(task.mcTarget, nullptr);
        const std::string label = Label(task);
        if (!task.mcTarget->gotoAndStop(label)) {
            game::WriteLog("El movie: " + task.mcTarget->name() +
                           " no tiene definido el label:" + label);
            // A missing label is only noted here; PerformMovieItem then skips the wait, which
            // would have no animation behind it, and finishes the task.
            labelMissing = true;
        }
        tasks::SetPlaying(task.mcTarget, false);
    } else if (s == "STOP") {
        task.mcTarget->stop();
        tasks::SetPlaying(task.mcTarget, false);
    } else if (s == "GOTOANDPLAY") {
        labelMissing = !GotoAndPlay(task, item, Label(task));
    } else if (s == "GOTOANDPLAYMC") {
        labelMissing = !GotoAndPlay(task, item, Label(task));
        // The expression is applied only if the label was really played and animations are not
        // being skipped. GOTOANDSTOPMC below applies it in every case.
        if (!labelMissing && !tasks::SkipAnimations()) ExpressionWithAnimation(task);
    } else if (s == "GOTOANDSTOPMC") {
        task.mcTarget = clip;
        const std::string label = Label(task);
        if (!clip->gotoAndStop(label)) {
            game::WriteLog("WARNING!!!!! EL CARACTER NO TIENE EL LABEL:" + label);
            labelMissing = true;
        }
        tasks::SetPlaying(clip, false);
        ExpressionWithAnimation(task);
    } else if (s == "PLAY") {
        task.mcTarget->play();
        tasks::SetPlaying(task.mcTarget, true);
    } else if (s == "VISIBLE") {
        // Nothing is placed or blocked when the clip already has the wanted visibility, but the
        // refresh after it runs anyway.
        if (clip->visible() != value) ShowCharacter(task, item, value);
        item.RefreshDisfraces();
    } else if (!OneOf(s, {"INFO", "GRAPH_LABEL", "CHANGE_OWNER"})) {
        game::WriteLog("WARNING!!!! La tarea: " + task.ID + " tiene un subtipo desconocido: " + s +
                       " ... se da por terminada");
    }
    // An unknown subtype also returns true, so its task reaches the finish in PerformMovieItem and
    // does not hold up the flow.
    return true;
}

}  // namespace

namespace tasks {

// On success Item, CurrentMovie and mcTarget are set and mcTarget is not null. On failure
// finishOnError decides whether the task ends here or is left to the caller.
bool FindTaskItem(objTask& task, bool finishOnError) {
    if (task.WaitMode.empty()) task.WaitMode = "NOWAIT";
    objItem* item = nullptr;
    // This word is compared before evaluation. The Friend task's DragItem goes first, then the
    // inventory's last dragged item, which may be null and is then logged as not found.
    if (task.ItemName == "DRAGGED_ITEM") {
        item = task.Friend && task.Friend->DragItem ? task.Friend->DragItem
                                                    : Engine::ui().Inventario.LastItemDragged;
    } else {
        item = Engine::FindItem(Engine::EvalExpression(rt::Value(task.ItemName), &task).toText(),
                                &task);
    }
    task.Item = item;
    if (!item || !item->mc) {
        if (!item)
            game::WriteLog("No se encontró el Item:" + task.ItemName + "!!!!!!!!!!!!!!");
        else
            game::WriteLog("El Item:" + task.ItemName + " no tiene un movie asociado!!!!!!!!");
        if (finishOnError) task.Finish();
        return false;
    }
    rt::Clip* clip = item->mc.get();
    task.CurrentMovie = clip;
    // ProcessGotoAndPlay and the MOVE task read this link to get from a clip back to its item.
    clip->fields.set("OwnerItem", ItemValue(item));
    auto* graph = dynamic_cast<rt::Clip*>(clip->getChildByName("mcGraph"));
    task.mcTarget = graph;
    // The graph is animated only if the item is no character and its clip has at most two frames.
    // With three frames or more the clip itself holds the labels, and the subtype changes to
    // match.
    if (item->IsCharacter || !graph || clip->totalFrames() > 2) {
        task.mcTarget = clip;
        if (task.Subtype == "GOTOANDSTOP") task.Subtype = "GOTOANDSTOPMC";
        if (task.Subtype == "GOTOANDPLAY") task.Subtype = "GOTOANDPLAYMC";
    }
    return true;
}

void PerformMovieItem(objTask& task) {
    if (!FindTaskItem(task, true)) return;
    objItem& item = *task.Item;
    // Must follow FindTaskItem, since it reads both the chosen mcTarget and the possibly rewritten
    // Subtype.
    DecideTerrain(task, item);
    const std::string& s = task.Subtype;
    bool changes = true;
    if (s == "VISIBLE") {
        task.mcTarget = item.mc.get();
        // Compared before Operate changes the visibility. If it already matches, the base is not
        // freed, as ShowCharacter would not run to block it again.
        changes = item.mc->visible() != IsTrue(task.val);
    }
    // The base is freed while it still has its old frame and place; after the operation its shape
    // might no longer match the cells it had blocked.
    if (task.pRefreshTerrain && changes) {
        if (!item.ReScanBase) item.ReScanBase = true;
        world::BlockItemBase(item.Scene, &item, false, true);
        // These two set the grid themselves, so the rescan is switched off again for them.
        if (s == "BLOCK_BASE" || s == "UNBLOCK_BASE") {
            item.ReScanBase = false;
            game::WriteLog("PerformMovieItem");
            game::WriteLog("Pasamos Item.ReScanBase a false para : Item.ID" + item.ID);
        }
    }
    bool labelMissing = false;
    // False means finished or still stepping; going on would finish a fade or resize in its first
    // frame.
    if (!Operate(task, item, labelMissing)) return;
    // Only the forms that animate mcGraph come here. If its present frame holds an mcSombra of its
    // own, the item's is hidden, so that two shadows do not show at once.
    if (s == "GOTOANDPLAY" || s == "GOTOANDSTOP") {
        rt::DisplayObject* graph = item.mc->getChildByName("mcGraph");
        const rt::Container* box = graph ? graph->asContainer() : nullptr;
        const bool drawnShadow = box && box->getChildByName("mcSombra");
        game::show(item.mc.get(), "mcSombra", !drawnShadow);
    }
    if (s == "INFO" || s == "GRAPH_LABEL") PerformItemInfo(task);
    if (s == "CHANGE_OWNER") PerformChangeOwner(task);
    if (IsGoto(s)) world::RefreshOwnerDisfraces(s, &item);
    if (s == "INFO") return;  // finished by its own handler

    // Wait mode: a waiting play stays in the animated clip until its end frame finishes it.
    const bool waits = task.WaitMode == "WAIT";
    // The task is left unfinished on purpose: attached to the clip, it ends with the animation. A
    // missing label skips this, as no end would ever arrive.
    if (waits && CanWait(task) && !labelMissing) {
        SetClipTask(task.mcTarget, &task);
        task.AniMovieTarget = task.mcTarget;
        if (IsPlay(s)) task.WaitTerrainUntilFinish = true;
        return;
    }
    if (waits && !labelMissing)
        game::WriteLog("WARNING!!!! La tarea: " + task.ID + " espera el final de una animación " +
                       "que no se reproduce (Subtipo:" + s + ") ... se da por terminada");
    // A play that does not wait stays linked to its clip although the task finishes now; a stop
    // clears the link.
    if (IsGoto(s) && !labelMissing) {
        task.AniMovieTarget = task.mcTarget;
        SetClipTask(task.mcTarget, IsPlay(s) ? &task : nullptr);
    }
    task.Finish();
}

void ProcessGotoAndPlay(objTask& task) {
    auto* clip = task.CurrentMovie ? task.CurrentMovie->asContainer() : nullptr;
    // Keeps the shadow on the same frame as the graph it belongs to.
    if (task.SyncShadow && clip)
        Engine::SyncFrame(clip->getChildByName("mcSombra"),
                          dynamic_cast<rt::Clip*>(clip->getChildByName("mcGraph")));
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
    if (task.CurrentMovie)
        if (objItem* owner = ItemOf(task.CurrentMovie->fields.get("OwnerItem"))) {
            // The graph may have another size in the new frame, so the owner's rectangle is
            // brought up to date before its disguises are refreshed.
            if (owner->IsCharacter || owner->Graph()) owner->UpdateGraphRect();
            world::RefreshOwnerDisfraces("GOTOANDPLAY", owner);
        }
}

}  // namespace tasks

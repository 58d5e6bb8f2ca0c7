// What finishing an ITEM, MOVIE or MOVE task does to the clips it worked on. Before the end
// state: the item's head face back, its graph rectangle refreshed, and the end report of a play
// that nobody waits for any more, which only stops the clip on its end frame. After it: the
// auxiliary children on the graph's frame, the shadow, the depth sort and the front line.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/clip_tasks.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/disfraz.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

// An item without a graph to measure keeps its rectangle (measuring it would stop the engine).
void UpdateRect(objItem* item) {
    if (item && item->mc && (item->IsCharacter || item->Graph())) item->UpdateGraphRect();
}

bool NoLongerWaits(const objTask& task) {
    return task.WaitMode == "NOWAIT" &&
           (task.State == 3 || (task.Friend && task.Friend->State == 0));
}

}  // namespace

namespace tasks {

bool FinishClipBefore(objTask& task) {
    const std::string& s = task.Subtype;
    if (task.Kind == TaskKind::Item) {
        objItem* item = task.Item;
        objScene* scene = Engine::world().curScene;
        if (item && item->mc) {
            const bool otherCharacter = scene && scene->Personaje && item->IsCharacter &&
                                        item->mc->name() != scene->Personaje->name();
            if (otherCharacter || (!item->IsCharacter && item->TalkingItem))
                task.ApplyExpression(std::nullopt, false, item);
        }
        if ((s == "GOTOANDPLAY" || s == "GOTOANDPLAYMC") && task.mcTarget) {
            objItem* owner = ItemOf(task.mcTarget->fields.get("OwnerItem"));
            UpdateRect(owner ? owner : item);
            world::RefreshOwnerDisfraces("GOTOANDPLAY", owner ? owner : item);
            if (NoLongerWaits(task)) {
                if (!FindTaskItem(task, false)) return false;
                task.mcTarget->stop();
                SetPlaying(task.mcTarget, false);
                return false;
            }
        } else if (OneOf(s, {"GOTOANDSTOP", "GOTOANDSTOPMC", "STOP", "RESTORE_VISUAL_PROPERTIES",
                             "SYNC", "ORIENTATION", "RESIZE", "RESIZE_DIRECT", "PLAY",
                             "GRAPH_LABEL"})) {
            UpdateRect(item);
            world::RefreshOwnerDisfraces(s == "GOTOANDSTOPMC" ? "GOTOANDSTOP" : s, item);
        }
    }
    if (task.Kind == TaskKind::Movie && s == "GOTOANDPLAY" && NoLongerWaits(task)) {
        if (!FindTaskMovie(task, false)) return false;
        if (rt::Clip* clip = task.CurrentMovie->asClip()) clip->stop();
        SetPlaying(task.CurrentMovie, false);
        return false;
    }
    return true;
}

void FinishClipAfter(objTask& task) {
    objItem* item = task.Item;
    const std::string& s = task.Subtype;
    if (OneOf(s, {"RESTORE_VISUAL_PROPERTIES", "SYNC", "ORIENTATION", "RESIZE", "RESIZE_DIRECT",
                  "SCALE"}))
        item->CalcFrontLine();
    auto* clip = task.CurrentMovie ? task.CurrentMovie->asClip() : nullptr;
    if (clip &&
        OneOf(s, {"GOTOANDSTOP", "GOTOANDPLAY", "GOTOANDSTOPMC", "GOTOANDPLAYMC", "GRAPH_LABEL"})) {
        Engine::SyncItemParts(clip);
        auto* front = dynamic_cast<rt::Clip*>(clip->getChildByName("mcFront"));
        if (front && front->totalFrames() > 1) item->CalcFrontLine();
    }
    if (clip && (s == "GOTOANDPLAY" || s == "GOTOANDSTOP")) {
        auto* graph = clip->getChildByName("mcGraph");
        const rt::Container* box = graph ? graph->asContainer() : nullptr;
        if (!(box && box->getChildByName("mcSombra"))) game::show(clip, "mcSombra");
    }
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
    if (task.CurrentMovie)
        if (objItem* owner = ItemOf(task.CurrentMovie->fields.get("OwnerItem")))
            owner->HideAuxMovies();
}

void FinishMoveEffects(objTask& task) {
    if (!task.MovingClip) return;
    objItem* owner = ItemOf(task.MovingClip->fields.get("OwnerItem"));
    if (!owner) owner = ItemOf(task.MovingClip->fields.get("padre"));
    if (!owner) return;
    owner->CalcFrontLine();
    UpdateRect(owner);
}

}  // namespace tasks

// WATCH turns a character to face something: an item (ITEM), a clip (MOVIE) or another
// character (CHARACTER). The watcher is a clip of the current scene, a character item, or the
// current character; a watcher or a target that is not there turns nobody.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace tasks {
namespace {

struct Watcher {
    rt::DisplayObject* clip = nullptr;
    objItem* item = nullptr;
    objScene* scene = nullptr;
};

Watcher FindWatcher(objTask& task) {
    objScene* current = Engine::world().curScene;
    Watcher w;
    if (!task.CharacterMovieName.empty()) {
        if (!current || !current->Movie) return w;
        w.clip = current->Movie->getChildByName(task.CharacterMovieName);
        if (w.clip) w.item = current->FindItemByMovie(task.CharacterMovieName);
        // A clip that belongs to no item has nobody to stand.
        if (!w.item) w.clip = nullptr;
        w.scene = current;
        return w;
    }
    if (!task.CharacterName.empty()) {
        w.item = Engine::FindItem(task.CharacterName, &task);
        if (w.item) {
            w.clip = w.item->mc.get();
            w.scene = w.item->Scene;
        }
        return w;
    }
    if (current) {
        w.clip = current->Personaje;
        w.item = current->CurCharacterItem;
        w.scene = current;
    }
    return w;
}

rt::DisplayObject* FindWatched(objTask& task, const objScene* scene) {
    rt::Clip* sceneClip = scene ? scene->Movie.get() : nullptr;
    if (task.Subtype == "ITEM") {
        objItem* item = Engine::FindItem(task.ItemName, &task);
        if (!item || !item->mc) return nullptr;
        if (auto* base = item->mc->getChildByName("mcBase")) return base;
        return item->mc->getChildByName("mcGraph");
    }
    if (task.Subtype == "MOVIE") {
        if (auto* clip = game::find(Engine::ctx().root, task.MovieName)) return clip;
        return sceneClip ? game::find(sceneClip, task.MovieName) : nullptr;
    }
    if (task.Subtype == "CHARACTER") {
        auto* other =
            sceneClip ? sceneClip->getChildByName(task.TargetCharacterMovieName) : nullptr;
        auto* base = other && other->asContainer() ? other->asContainer()->getChildByName("mcBase")
                                                   : nullptr;
        return base ? base : other;
    }
    return nullptr;
}

}  // namespace

void PerformWatch(objTask& task) {
    const Watcher watcher = FindWatcher(task);
    rt::DisplayObject* watched = watcher.clip ? FindWatched(task, watcher.scene) : nullptr;
    if (!watcher.clip || !watched || !watcher.scene) {
        game::WriteLog(
            "WATCH: la tarea " + task.ID +
            (watcher.clip ? " no encuentra a quien mirar" : " no encuentra al que mira") +
            " ... nadie se gira");
        task.Finish();
        return;
    }
    const std::string facing = Engine::GetFacing(watcher.clip, watched);
    watcher.scene->StandCharacter(facing, watcher.item, true);
    task.ApplyExpression(std::nullopt, false, watcher.item);
    task.Finish();
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
}

}  // namespace tasks

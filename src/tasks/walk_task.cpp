// The WALK task's start and end.
#include "tasks/walk_task.h"

#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace tasks {

namespace {

objScene* OwnerScene(const objTask& task) {
    objFriend* flow = task.Friend;
    if (flow && flow->Item && flow->Item->Scene) return flow->Item->Scene;
    return Engine::world().curScene;
}

bool IsOriginBlocked(objItem* item) {
    objScene* scene = Engine::world().curScene;
    return !item || !item->mc || !scene || scene->IsBlockedPoint(item->mc->x(), item->mc->y());
}

// A walker standing on a blocked cell (its own base, usually) frees that base first.
void FreeBlockedOrigin(objItem* item, bool releaseNearBases) {
    if (!IsOriginBlocked(item)) return;
    item->BaseBlocked = true;
    world::BlockItemBase(Engine::world().curScene, item, false, !releaseNearBases);
    item->ReScanBase = true;
}

void Start(objTask& task, objMovieCharacter& m, objItem* walker, double x, double y,
           bool releaseNearBases, const std::string& failure) {
    FreeBlockedOrigin(walker, releaseNearBases);
    if (!IsOriginBlocked(walker)) {
        if (!world::ProcessTerrainClick(x, y, &m) && !failure.empty()) {
            game::WriteLog(failure);
            game::WriteLog(Engine::world().curScene->DumpMap());
            Engine::SaveLog();
        }
    } else {
        game::WriteLog(task.Subtype == "MOUSE"
                           ? "El origen está bloqueado"
                           : "2.El origen está bloqueado, no puede empezar a caminar!!!!");
    }
    if (releaseNearBases) world::ReblockNearBases();
    Engine::ProcessDisfraces("INIT_WALK", false, &m);
}

}  // namespace

void PerformWalk(objTask& task) {
    objScene* scene = Engine::world().curScene;
    objScene* owner = OwnerScene(task);
    if (!scene || !owner || !owner->Movie->getChildByName("mcWalkRange")) {
        game::WriteLog("FATAL ERROR: Está intentando caminar sin haber definido un WalkRange!!!!!");
        Engine::StopEngine();
        return;
    }
    objFriend* flow = task.Friend;
    const bool useBlockWalk = flow && flow->Item && flow->Item->Tipo == "T";
    WorldState& w = Engine::world();
    if (task.Subtype == "MOUSE" &&
        !scene->PointIsWalkable(w.ReleaseXMouse, w.ReleaseYMouse, useBlockWalk, true)) {
        StopFlowOfWalk(flow);
        return;
    }
    rt::Clip* clip = scene->Personaje;
    if (!clip) {
        game::WriteLog("FATAL ERROR .....No hay caracter activo para efectuar la caminata!!!!!!!!");
        StopFlowOfWalk(flow);
        return;
    }
    objMovieCharacter* m = Engine::FindMovieCharacter(clip->name());
    objItem* walker = ItemOf(clip->fields.get("padre"));
    if (!m || !walker) {
        game::WriteLog("FATAL ERROR ... El item: " + clip->name() + " NO EXISTE!!!!!!!!");
        Engine::StopEngine();
        return;
    }
    if (task.Subtype != "ITEM" && !task.ItemName.empty()) task.ItemName = walker->ID;
    task.State = 1;
    const bool release = task.ReleaseNearBases.value_or(owner->ReleaseNearBases);
    if (task.Subtype == "MOUSE") {
        m->WalkTask = &task;
        const rt::Point p = scene->Movie->globalToLocal({w.ReleaseXMouse, w.ReleaseYMouse});
        Start(task, *m, walker, p.x, p.y, release, "");
        return;
    }
    if (task.Subtype == "TARGET" || task.Subtype == "ITEM" || task.Subtype == "MOVIE") {
        m->WalkTask = &task;
        rt::DisplayObject* target = nullptr;
        std::string name;
        if (task.Subtype == "TARGET") {
            objItem* item = flow ? flow->TargetItem : nullptr;
            name = item ? item->ID : "";
            target = item && item->mc ? item->mc->getChildByName("mcTarget") : nullptr;
            if (!target)
                game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + name +
                               " !!!!!");
        } else if (task.Subtype == "ITEM") {
            objItem* item = Engine::FindItem(
                Engine::EvalExpression(rt::Value(task.ItemName), &task).toText(), &task);
            name = task.ItemName;
            if (item && item->mc)
                target = task.UseTargetClip ? item->mc->getChildByName("mcTarget") : item->mc.get();
            if (!target)
                game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + name +
                               " !!!!!");
        } else {
            name = Engine::EvalExpression(rt::Value(task.MovieName), &task).toText();
            target = scene->FindSceneMovie(name);
            if (!target)
                game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el Movie: " + name +
                               " !!!!!");
        }
        double x = 100000, y = 100000;
        if (!target) {
            game::WriteLog(
                "FATAL ERROR!!!!! No se pudo encontrar el punto destino para caminar!!!!!");
        } else {
            const rt::Point g = target->parent()->localToGlobal({target->x(), target->y()});
            const rt::Point p = scene->Movie->globalToLocal(g);
            x = p.x;
            y = p.y;
            name = target->name();
        }
        const bool open = !w.IgnoreTerrain &&
                          task.FreeTargetPointIfBlocked.value_or(owner->FreeTargetPointIfBlocked);
        if (open) scene->OpenTempWalk(x, y);
        Start(task, *m, walker, x, y, release,
              "Task.PerformWalk ...No se pudo alcanzar el movie:" + name);
        if (open) scene->CloseTempWalk();
        return;
    }
    game::WriteLog("WALK " + task.Subtype + " todavía no camina: la tarea termina");
    FinishWalkTask(task);
}

void FinishWalkEffects(objTask& task, bool keepPosition) {
    objScene* scene = Engine::world().curScene;
    if (!scene) return;
    rt::Clip* clip = scene->Personaje;
    objItem* walker = clip ? ItemOf(clip->fields.get("padre")) : nullptr;
    if (walker && scene->CurCharacterItem && scene->CurCharacterItem != walker)
        world::BlockItemBase(scene, walker, true, true);
    if (!task.Position.empty() && !keepPosition && walker)
        scene->StandCharacter(task.Position, walker, true);
}

}  // namespace tasks

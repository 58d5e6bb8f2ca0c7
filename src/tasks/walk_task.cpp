// The WALK task's start and end.
#include "tasks/walk_task.h"

#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/monitor.h"
#include "tasks/character_moves.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace tasks {

namespace {

// The four actions that tell on which side of the target a CHARACTER walk placed the walker.
// WalkToCharacter removes them all before choosing a spot, so a side left by an earlier walk can't
// be taken for this one's. FinishWalkEffects compares FaceToFaceAction with the same spellings.
const char* const kSideFlags[] = {"WALK_CHARACTER_RIGHT", "WALK_CHARACTER_LEFT",
                                  "WALK_CHARACTER_UP", "WALK_CHARACTER_DOWN"};

// The scene of the item the flow belongs to, else the current one. It can differ from the scene
// walked in: PerformWalk looks for mcWalkRange here and takes the room defaults for
// ReleaseNearBases and FreeTargetPointIfBlocked from it. Null when there is no current scene
// either, so the caller checks.
objScene* OwnerScene(const objTask& task) {
    objFriend* flow = task.Friend;
    if (flow && flow->Item && flow->Item->Scene) return flow->Item->Scene;
    return Engine::world().curScene;
}

std::string Evaluated(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

// A missing item, clip or scene counts as blocked, so a false result also proves that all three
// exist.
bool IsOriginBlocked(objItem* item) {
    objScene* scene = Engine::world().curScene;
    return !item || !item->mc || !scene || scene->IsBlockedPoint(item->mc->x(), item->mc->y());
}

// A walker standing on a blocked cell (its own base, usually) frees that base first.
void FreeBlockedOrigin(objItem* item, bool releaseNearBases) {
    // Nothing is touched when the origin is already free, so a second call for the same walk does
    // no harm: WalkToCharacter calls this before measuring and Start calls it again.
    if (!IsOriginBlocked(item)) return;
    item->BaseBlocked = true;
    world::BlockItemBase(Engine::world().curScene, item, false, !releaseNearBases);
    item->ReScanBase = true;
}

// A walk that cannot even start ends as an unreachable one would: the main flow stops, or the
// task finishes with NOT_WALKABLE, so that no flow waits for it for ever.
void NeverStarted(objTask& task, objMovieCharacter& m) {
    // Detached only while the character still points to this task, so that the link of another
    // walk is kept.
    if (m.WalkTask == &task) m.WalkTask = nullptr;
    if (task.StopFlowIfUnreachable) {
        StopFlowOfWalk(Engine::tasks().curFlowFriend);
        return;
    }
    // Raised before the task finishes, so that the action is already there when the tasks waiting
    // for this one get their turn.
    Engine::AddAction("NOT_WALKABLE");
    FinishWalkTask(task);
}

// Needs a current scene. The optional point is handed to the map dump; Start gives the walker's
// position when it was the origin that stayed blocked.
void DumpAndSave(std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt) {
    game::WriteLog(Engine::world().curScene->DumpMap(x, y));
    Engine::SaveLog();
}

// The walk itself from the walker's freed origin; false when the origin stays blocked.
bool Start(objTask& task, objMovieCharacter& m, objItem* walker, double x, double y,
           bool releaseNearBases, const std::string& failure) {
    FreeBlockedOrigin(walker, releaseNearBases);
    const bool blocked = IsOriginBlocked(walker);
    if (!blocked) {
        // A target that can't be reached is only logged, and only if the caller gave a failure
        // text; Start still returns true. Callers therefore treat just a blocked origin as a walk
        // that did not start.
        if (!world::ProcessTerrainClick(x, y, &m) && !failure.empty()) {
            game::WriteLog(failure);
            DumpAndSave();
        }
    } else if (task.Subtype == "MOUSE") {
        game::WriteLog("El origen está bloqueado");
    } else if (task.Subtype == "CHARACTER") {
        game::WriteLog("1.El origen está bloqueado, no es posible caminar");
        DumpAndSave();
    } else {
        game::WriteLog("Item.ID=" + walker->ID);
        game::WriteLog(std::string("ReleaseNearBases=") + (releaseNearBases ? "true" : "false"));
        game::WriteLog("2.El origen está bloqueado, no puede empezar a caminar!!!!");
        DumpAndSave(walker->mc->x(), walker->mc->y());
    }
    // Done on both outcomes, so that bases released for this walk are not left open when the
    // origin stayed blocked.
    if (releaseNearBases) world::ReblockNearBases();
    return !blocked;
}

rt::Point ToScene(objScene& scene, rt::Point stage) {
    return scene.Movie->globalToLocal(stage);
}

// A clip's x and y are in its parent's coordinates, so the parent does the conversion. Without a
// parent they are taken as stage coordinates already.
rt::Point OriginOnStage(const rt::DisplayObject& clip) {
    if (!clip.parent()) return {clip.x(), clip.y()};
    return clip.parent()->localToGlobal({clip.x(), clip.y()});
}

// Expects p in scene coordinates, so it is called after ToScene. A locked axis takes the walker's
// own coordinate: with LockX a walker at x 120 sent to (300, 200) goes to (120, 200), straight up
// or down.
void ApplyLocks(const objTask& task, const objMovieCharacter& m, rt::Point& p) {
    if (!m.CurMovie) return;
    if (task.LockX) p.x = m.CurMovie->x();
    if (task.LockY) p.y = m.CurMovie->y();
}

// The spot beside (or above or below) the target character, in stage coordinates; nothing
// when no spot is possible. Raises the side's flag and marks the walker's face-to-face side.
std::optional<rt::Point> CharacterSpot(objTask& task, objScene& scene, objItem& walker, rt::Point W,
                                       rt::Point T, rt::Point G, bool useBlockWalk) {
    // The guide clip only gives a distance, not a side. With the target at x 300 and the guide at
    // 360, d is 60 and the side spots are x 240 and 360. A guide with the target's own x gives 0,
    // and every candidate falls on the target's origin.
    const double d = std::fabs(G.x - T.x);
    auto walkable = [&](double x, double y) {
        return scene.PointIsWalkable(x, y, useBlockWalk, false);
    };
    // Choosing a spot and recording its side go together: the action is for the flows,
    // FaceToFaceAction for FinishWalkEffects, which turns the characters by it on arrival.
    auto take = [&](const char* flag, rt::Point p) {
        Engine::AddAction(flag);
        walker.FaceToFaceAction = flag;
        return p;
    };
    // Squared distance from the walker; enough for comparing two spots, so no root is taken.
    auto dist2 = [&](rt::Point p) { return (p.x - W.x) * (p.x - W.x) + (p.y - W.y) * (p.y - W.y); };
    if (task.TryLateral) {
        const rt::Point left{T.x - d, T.y}, right{T.x + d, T.y};
        const bool nearLeft = walkable(left.x, left.y);
        const bool nearRight = walkable(right.x, right.y);
        // With CheckFarSide a side also needs a walkable point a fifth farther out. For a target
        // at x 300 and d 60, the left side needs both 240 and 228, the right side 360 and 372.
        bool freeLeft = nearLeft && (!task.CheckFarSide || walkable(T.x - 1.2 * d, T.y));
        bool freeRight = nearRight && (!task.CheckFarSide || walkable(T.x + 1.2 * d, T.y));
        // When neither side passes the far test, the near points alone decide. If one side passes,
        // it wins even when the other has a walkable near point.
        if (!freeLeft && !freeRight) {
            freeLeft = nearLeft;
            freeRight = nearRight;
        }
        // Of two free sides the nearer one is taken, and a tie goes right. A walker at x 100
        // choosing between 240 and 360 on his own height goes to 240.
        if (freeLeft && freeRight)
            return dist2(left) < dist2(right) ? take("WALK_CHARACTER_LEFT", left)
                                              : take("WALK_CHARACTER_RIGHT", right);
        if (freeRight) return take("WALK_CHARACTER_RIGHT", right);
        if (freeLeft) return take("WALK_CHARACTER_LEFT", left);
    }
    if (task.TryVertical) {
        // Vertical spots lie at a quarter of the side distance: d 60 gives 15 above or below, with
        // the far test at 18. That test is made here whatever CheckFarSide says, with the same
        // fallback to the near points.
        const double v = d / 4;
        const rt::Point up{T.x, T.y - v}, down{T.x, T.y + v};
        const bool nearUp = walkable(up.x, up.y);
        const bool nearDown = walkable(down.x, down.y);
        bool freeUp = nearUp && walkable(T.x, T.y - 1.2 * v);
        bool freeDown = nearDown && walkable(T.x, T.y + 1.2 * v);
        if (!freeUp && !freeDown) {
            freeUp = nearUp;
            freeDown = nearDown;
        }
        // Of two free spots the one farther from the walker: he walks round to face the target.
        if (freeUp && freeDown)
            return dist2(up) < dist2(down) ? take("WALK_CHARACTER_DOWN", down)
                                           : take("WALK_CHARACTER_UP", up);
        if (freeUp) return take("WALK_CHARACTER_UP", up);
        if (freeDown) return take("WALK_CHARACTER_DOWN", down);
    }
    return std::nullopt;
}

void WalkToCharacter(objTask& task, objScene& scene, objMovieCharacter& m, objItem& walker,
                     bool useBlockWalk, bool release) {
    if (Monitor::TestMode()) Engine::ShowMap();
    // Linked before the checks below, so each exit that ends the walk early has to undo the link,
    // either here or through NeverStarted.
    m.WalkTask = &task;
    if (task.TargetMovieCharacter.empty()) {
        game::WriteLog("WALK CHARACTER sin TargetMovieCharacter: la caminata no empieza");
        NeverStarted(task, m);
        return;
    }
    for (const char* flag : kSideFlags) Engine::RemoveAction(flag);
    // The default is written into the task itself, so later runs of it find the name already set.
    if (task.MovieName.empty()) task.MovieName = "mcTarget";
    const std::string targetName = Evaluated(task.TargetMovieCharacter, task);
    auto* target = dynamic_cast<rt::Clip*>(scene.Movie->getChildByName(targetName));
    // Kept for FinishWalkEffects, which turns this clip at the end of the walk and skips the
    // turning when it is null.
    task.TargetCharMovie = target;
    if (!target) {
        game::WriteLog("No se encontró el character: " + targetName +
                       " en la escena actual ... se cancela el juego");
        Engine::StopEngine();
        return;
    }
    const std::string guideName = Evaluated(task.MovieName, task);
    rt::DisplayObject* guide = target->getChildByName(guideName);
    if (!guide) {
        game::WriteLog("No se encontró la guia: " + guideName +
                       " en el character: " + target->name());
        // Without a guide there is no distance to measure, so the task simply finishes:
        // StopFlowIfUnreachable is not consulted and NOT_WALKABLE is not raised.
        if (m.WalkTask == &task) m.WalkTask = nullptr;
        FinishWalkTask(task);
        return;
    }
    // Must come before CharacterSpot, whose walkable tests would otherwise meet the walker's own
    // blocked base when he already stands near the target.
    FreeBlockedOrigin(&walker, release);
    const rt::Point W = m.CurMovie ? OriginOnStage(*m.CurMovie) : rt::Point{0, 0};
    const rt::Point T = OriginOnStage(*target);
    const rt::Point G = OriginOnStage(*guide);
    std::optional<rt::Point> spot = CharacterSpot(task, scene, walker, W, T, G, useBlockWalk);
    if (!spot) {
        // Clears the side left by an earlier walk; otherwise FinishWalkEffects would turn both
        // characters by it.
        walker.FaceToFaceAction.clear();
        if (Monitor::TestMode() && !Monitor::state().ShowMapAtFlowEnd) Engine::ShowMap();
    }
    // With no spot possible the walker is sent to the guide itself. The spots were tested in stage
    // coordinates, while the walk and the locks work in the scene's.
    rt::Point p = ToScene(scene, spot.value_or(G));
    ApplyLocks(task, m, p);
    if (!Start(task, m, &walker, p.x, p.y, release,
               "No se pudo alcanzar el caracter:" + target->name()))
        NeverStarted(task, m);
}

// Resolves the destination clip by subtype: TARGET takes mcTarget inside the flow's target item,
// ITEM takes the named item's mcTarget or, without UseTargetClip, its whole clip, and MOVIE a clip
// of the scene. The destination is the clip's origin, converted to the scene.
void WalkToClip(objTask& task, objScene& scene, objScene& owner, objMovieCharacter& m,
                objItem& walker, bool release) {
    m.WalkTask = &task;
    rt::DisplayObject* target = nullptr;
    std::string name;
    objFriend* flow = task.Friend;
    if (task.Subtype == "TARGET") {
        objItem* item = flow ? flow->TargetItem : nullptr;
        name = item ? item->ID : "";
        target = item && item->mc ? item->mc->getChildByName("mcTarget") : nullptr;
        if (!target)
            game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + name +
                           " !!!!!");
    } else if (task.Subtype == "ITEM") {
        objItem* item = Engine::FindItem(Evaluated(task.ItemName, task), &task);
        name = task.ItemName;
        if (item && item->mc)
            target = task.UseTargetClip ? item->mc->getChildByName("mcTarget") : item->mc.get();
        if (!target)
            game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + name +
                           " !!!!!");
    } else {
        name = Evaluated(task.MovieName, task);
        target = scene.FindSceneMovie(name);
        if (!target)
            game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el Movie: " + name + " !!!!!");
    }
    // Stays the destination when no clip was found: that case is logged and Start is still called
    // with this point.
    rt::Point p{100000, 100000};
    if (!target) {
        game::WriteLog("FATAL ERROR!!!!! No se pudo encontrar el punto destino para caminar!!!!!");
    } else {
        p = ToScene(scene, OriginOnStage(*target));
        ApplyLocks(task, m, p);
        name = target->name();
    }
    // The task's own setting wins over the room's, even when it is false; fast testing opens the
    // point regardless of both. With IgnoreTerrain nothing is opened.
    const bool open = !Engine::world().IgnoreTerrain &&
                      (task.FreeTargetPointIfBlocked.value_or(owner.FreeTargetPointIfBlocked) ||
                       Engine::state().FastTestingStarted);
    if (open) scene.OpenTempWalk(p.x, p.y);
    const bool started = Start(task, m, &walker, p.x, p.y, release,
                               "Task.PerformWalk ...No se pudo alcanzar el movie:" + name);
    // Closed under the same condition as it was opened and before NeverStarted can stop the flow,
    // so the opening does not outlast this call.
    if (open) scene.CloseTempWalk();
    if (!started) NeverStarted(task, m);
}

}  // namespace

// Checks the walk range and the click, finds the walker, brings him to the current scene if asked,
// and only then marks the task running and hands it to the branch of its subtype. Face and
// disguise come last.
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
        // Tested before a walker is looked up, so a click on unwalkable ground stops its flow
        // without touching the walker or the task's state.
        StopFlowOfWalk(flow);
        return;
    }

    // The walker: the clip named by the task, else the room's active character.
    rt::Clip* clip = nullptr;
    objMovieCharacter* m = nullptr;
    objItem* walker = nullptr;
    const bool named = !task.CharacterMovieName.empty();
    if (named) {
        const std::string name = Evaluated(task.CharacterMovieName, task);
        m = Engine::FindMovieCharacter(name);
        clip = dynamic_cast<rt::Clip*>(scene->Movie->getChildByName(name));
        if (!clip) {
            game::WriteLog("No se encontró el movie:" + name + " se cancela el juego");
            Engine::StopEngine();
            return;
        }
        // The clip's "padre" field links it to its item. A named walker without that link is
        // searched by clip name in the scene; the active character below has no such second
        // search.
        walker = ItemOf(clip->fields.get("padre"));
        if (!walker) walker = scene->FindItemByMovie(name);
        if (!m || !walker) {
            game::WriteLog("FATAL ERROR ... El item: " + task.CharacterMovieName +
                           " NO EXISTE!!!!!!!!");
            Engine::StopEngine();
            return;
        }
    } else {
        clip = scene->Personaje;
        if (!clip) {
            // A click on the floor of a room where no one walks (the world map, a caption
            // card) moves no one; a scripted walk without a walker is the room's fault.
            if (task.Subtype == "MOUSE")
                game::WriteLog("WALK: nadie camina en la escena " + scene->Name +
                               "; el clic no mueve a nadie");
            else
                game::WriteLog(
                    "FATAL ERROR .....No hay caracter activo para efectuar la caminata!!!!!!!!");
            StopFlowOfWalk(flow);
            return;
        }
        m = Engine::FindMovieCharacter(clip->name());
        walker = ItemOf(clip->fields.get("padre"));
        if (!m || !walker) {
            game::WriteLog("FATAL ERROR ... El item: " + clip->name() + " NO EXISTE!!!!!!!!");
            Engine::StopEngine();
            return;
        }
    }
    task.Item = walker;
    // FinishWalkEffects reads the walker from here, so the end of the walk works on the one who
    // set off even if the room's active character changes meanwhile.
    task.ItemCharacter = walker;
    // An ITEM walk is left out because its ItemName is the destination, which WalkToClip has yet
    // to read.
    if (task.Subtype != "ITEM" && !task.ItemName.empty()) task.ItemName = walker->ID;
    if (task.BringWalkerToScene && m->CurrentScene != scene) {
        MoveCharacterToScene(m->MovieName, scene->Name, true, true);
        // The move is checked by its result, since the walk below is computed in the current scene
        // and makes no sense for a walker who is elsewhere.
        if (m->CurrentScene != scene) {
            game::WriteLog("WALK: el caracter " + m->MovieName + " no llegó a la escena actual");
            NeverStarted(task, *m);
            return;
        }
    }
    // Set before the branches, because some of them finish the task at once; set afterwards, it
    // would mark a finished task as running again.
    task.State = 1;
    const bool release = task.ReleaseNearBases.value_or(owner->ReleaseNearBases);
    if (task.Subtype == "MOUSE") {
        m->WalkTask = &task;
        const rt::Point p = ToScene(*scene, {w.ReleaseXMouse, w.ReleaseYMouse});
        task.TargetX = p.x;
        task.TargetY = p.y;
        // A click walk whose origin stays blocked is undone by the next click, as ever.
        Start(task, *m, walker, p.x, p.y, release, "");
    } else if (task.Subtype == "CHARACTER") {
        WalkToCharacter(task, *scene, *m, *walker, useBlockWalk, release);
    } else if (task.Subtype == "TARGET" || task.Subtype == "ITEM" || task.Subtype == "MOVIE") {
        WalkToClip(task, *scene, *owner, *m, *walker, release);
    } else {
        game::WriteLog("WALK: subtipo desconocido " + task.Subtype + ", la tarea termina");
        FinishWalkTask(task);
        return;
    }
    // A branch above may have stopped the engine, for instance over a missing target character;
    // once the game is over, face and disguise are left alone.
    if (Engine::state().GameOver) return;
    // The walker sets off with his usual face; his disguise follows his walk.
    objItem* face = named ? m->CurItem : scene->CurCharacterItem;
    if (face) task.ApplyExpression(face->NormalExpresion, true, walker);
    Engine::ProcessDisfraces("INIT_WALK", false, m);
}

// Called by FinishWalkTask before the task itself finishes, so the characters are already turned
// when the next tasks start. Without a current scene it does nothing.
void FinishWalkEffects(objTask& task, bool keepPosition) {
    objScene* scene = Engine::world().curScene;
    if (!scene) return;
    objItem* walker = task.ItemCharacter;
    if (!walker) {
        rt::Clip* clip = scene->Personaje;
        walker = clip ? ItemOf(clip->fields.get("padre")) : nullptr;
    }
    // Face to face beside the target character; after a spot above or below nobody turns.
    if (task.Subtype == "CHARACTER" && task.FaceAfterWalk && walker && task.TargetCharMovie) {
        // The flag names the walker's place, not his facing: on WALK_CHARACTER_RIGHT he stands
        // right of the target, so he looks left and the target right.
        const bool right = walker->FaceToFaceAction == "WALK_CHARACTER_RIGHT";
        const bool left = walker->FaceToFaceAction == "WALK_CHARACTER_LEFT";
        if (right || left) {
            scene->StandCharacter(right ? "LEFT" : "RIGHT", walker, true);
            rt::Clip* target = task.TargetCharMovie;
            objItem* other = ItemOf(target->fields.get("padre"));
            if (task.TurnTargetToo && other) {
                scene->StandCharacter(right ? "RIGHT" : "LEFT", other, true);
            } else {
                objMovieCharacter* tm = Engine::FindMovieCharacter(target->name());
                // LateralSide is taken as the side the clip shows at positive scale, "LEFT" if the
                // character is unknown. With the walker on the right, a "LEFT" clip of scale 0.8
                // becomes -0.8 and looks right. Working from the absolute value keeps the size and
                // makes a repeat harmless.
                const std::string side = tm ? tm->LateralSide : "LEFT";
                const double ax = std::fabs(target->scaleX());
                const bool positive = right ? side == "RIGHT" : side == "LEFT";
                target->setScaleX(positive ? ax : -ax);
            }
        }
    }
    // A walker other than the room's current character gets his base blocked again where he now
    // stands, the counterpart of the freeing in FreeBlockedOrigin.
    if (walker && scene->CurCharacterItem && scene->CurCharacterItem != walker)
        world::BlockItemBase(scene, walker, true, true);
    // Comes after the face-to-face turn, so a Position given by the task overrides it for the
    // walker. A walk stopped on the way skips it.
    if (!task.Position.empty() && !keepPosition && walker)
        scene->StandCharacter(task.Position, walker, true);
}

}  // namespace tasks

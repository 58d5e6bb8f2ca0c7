// Character tasks: turning a character (DIRECTION), activating one, sending it out of its
// scene, its walk alias and its depth switches (CHARACTER), lining clips up (ALIGN), putting a
// character in front of or behind a clip (CHARACTER_POSITION) and head expressions
// (EXPRESSION). Each finishes in the call that performs it; a missing character or clip is
// logged, and the content faults the game cannot go on from stop the engine.
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/character_moves.h"
#include "tasks/clip_tasks.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/walking.h"

namespace tasks {
namespace {

// Each Perform function here turns the names in a task into items, clips and scenes, changes the
// world through them and finishes the task itself. PerformCharacterTask, at the end, picks the
// function by the task's Type. Items and clips are linked both ways: item->mc leads to the clip,
// and the clip's "padre" field leads back through ItemOf. CHARACTER first collects its targets in
// a CharacterTargets, which its subtypes then read. Visibility is not worked out here: a flag in
// the shared world state asks for it.
std::string Resolved(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

// Sets the flag and never clears it, so a task with ProcessVisibility off does not cancel what
// another task asked for.
void RequestVisibility(const objTask& task) {
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
}

// Every registered item whose clip bears that instance name, in registration order.
std::vector<objItem*> ItemsOfClip(const std::string& name) {
    std::vector<objItem*> items;
    // An unnamed clip would compare equal to an empty name, so an empty name yields no items at
    // all.
    if (name.empty()) return items;
    // The result borrows its pointers: the world's Items keep ownership. Empty slots and items
    // without a clip are passed over.
    for (const auto& item : Engine::world().Items)
        if (item && item->mc && item->mc->name() == name) items.push_back(item.get());
    return items;
}

// Answers false for a null scene, a scene without a clip and an empty name, so callers can pass
// curScene or an unresolved name unchecked.
bool HasChild(const objScene* scene, const std::string& name) {
    return scene && scene->Movie && !name.empty() && scene->Movie->getChildByName(name);
}

// An empty text stands for "no facing known"; a null clip gives the same answer, so callers need
// one test for both.
std::string FacingOf(const rt::DisplayObject* clip) {
    return clip ? clip->fields.get("LastPosition").toText() : std::string();
}

// Stops the engine before finishing the task, so Finish already runs with the engine stopped. It
// does not end the caller, which has to return by itself.
void StopAndFinish(objTask& task) {
    Engine::StopEngine();
    task.Finish();
}

// A name in the task wins; without one the character of the current scene is turned. If neither
// yields an item, the task finishes and the engine goes on, whatever the log line says.
void PerformDirection(objTask& task) {
    objScene* current = Engine::world().curScene;
    objItem* character = !task.CharacterName.empty()
                             ? Engine::FindItem(task.CharacterName, &task)
                             : (current ? current->CurCharacterItem : nullptr);
    if (!character) {
        game::WriteLog(task.CharacterName.empty()
                           ? std::string("FATAL ERROR: Engine.curScene.CurCharacterItem es "
                                         "undefined!!!!!")
                           : "FATAL ERROR: No se encontró al caracter: " + task.CharacterName +
                                 " al parecer no existe!!!!!");
        task.Finish();
        return;
    }
    // The character ends up facing the other way from a second item: if that one faces RIGHT,
    // Position becomes LEFT. The answer is written into the task, replacing its Position. Any
    // other facing, or a missing item, leaves Position as it was. Both tests read the local copy,
    // so the second cannot undo the first.
    if (task.Subtype == "DYNAMIC" && task.PositionType == "LATERAL_OPPOSITE") {
        objItem* other = Engine::FindItem(task.ItemName, &task);
        const std::string facing = other && other->mc ? FacingOf(other->mc.get()) : "";
        if (facing == "RIGHT") task.Position = "LEFT";
        if (facing == "LEFT") task.Position = "RIGHT";
    }
    // A character that belongs to no scene is handled in the current one, which may itself be
    // null; hence the test before StandCharacter.
    objScene* scene = character->Scene ? character->Scene : current;
    // The base is handled before StandCharacter, while the character still has its old stance;
    // ReScanBase stays set on the item for later.
    if (task.RefreshTerrain()) {
        world::BlockItemBase(scene, character, false, true);
        character->ReScanBase = true;
    }
    if (scene) scene->StandCharacter(task.Position, character, true);
    RequestVisibility(task);
    // Comes after the turn, so the expression is applied to the character in its new stance.
    task.ApplyExpression();
    task.Finish();
}

// CHARACTER's targets and the name of their clip; false when the engine had to stop.
struct CharacterTargets {
    // Stays empty when the task names no clip and no item or active character supplies one.
    std::string name;
    // Can be null even when the search succeeded, so readers must test it.
    objScene* scene = nullptr;
    // Borrowed pointers; the list may be empty, and the loops over it then do nothing.
    std::vector<objItem*> items;
};

// Takes the name from CharacterMovieName first, then from the task's item, and for the two ALWAYS
// subtypes from the active character. It fails only for a name written in the task without
// AllInstances; in the other cases a missing scene or an empty list is left to the caller.
bool FindCharacterTargets(objTask& task, CharacterTargets& out) {
    objScene* current = Engine::world().curScene;
    const bool always = task.Subtype == "ALWAYS_FORWARD" || task.Subtype == "ALWAYS_BACKWARD";
    if (!task.CharacterMovieName.empty()) {
        out.name = Resolved(task.CharacterMovieName, task);
    } else if (task.ItemCharacter && task.ItemCharacter->mc) {
        out.name = task.ItemCharacter->mc->name();
        out.items.push_back(task.ItemCharacter);
    } else if (always && current && current->Personaje) {
        out.name = current->Personaje->name();
        if (objItem* owner = ItemOf(current->Personaje->fields.get("padre")))
            out.items.push_back(owner);
    }
    // The scene registered for the character goes first; the current scene is a fallback, taken
    // when it has a child of that name.
    out.scene = GetCharacterScene(out.name);
    if (!out.scene && HasChild(current, out.name)) out.scene = current;
    if (task.CharacterMovieName.empty()) return true;
    // With AllInstances each item whose clip has the name is a target, whatever its scene. No
    // match is not an error, and the task's ItemCharacter is left alone.
    if (task.AllInstances) {
        out.items = ItemsOfClip(out.name);
        return true;
    }
    if (!out.scene) {
        game::WriteLog("FATAL ERROR!!!!....No se encontró el caracter: " + out.name +
                       " en las escenas del juego");
        return false;
    }
    rt::DisplayObject* child = out.scene->Movie->getChildByName(out.name);
    // A clip that is there but has no item behind it counts as missing too, because the later
    // steps work on the item.
    objItem* owner = child ? ItemOf(child->fields.get("padre")) : nullptr;
    if (!owner) {
        game::WriteLog("FATAL ERROR!!!!....La escena activada: " + out.scene->Name +
                       " no tiene el movie: " + out.name);
        return false;
    }
    out.items.push_back(owner);
    // The item found is stored in the task, so whatever reads ItemCharacter afterwards gets this
    // one.
    task.ItemCharacter = owner;
    return true;
}

// Checks that the character is in the scene on show, switches it on in the scenes of its targets,
// then switches the former one off in the others. The inventory is refreshed last, when the scenes
// are settled.
void Activate(objTask& task, const CharacterTargets& t) {
    WorldState& w = Engine::world();
    objScene* current = w.curScene;
    game::WriteLog("ACTIVATE CHARACTER ....Engine.curScene.Name=" +
                   (current ? current->Name : std::string()));
    if (!HasChild(current, t.name)) {
        game::WriteLog("FATAL ERROR!!!!!!! ...... No se puede activar al caracter :" + t.name +
                       " porque no está en la escena actual, el juego se detendrá");
        Engine::RemoveMouseListeners();
        StopAndFinish(task);
        return;
    }
    if (t.scene) w.ActivatedScene = t.scene;
    if (!w.ActivatedScene) {
        game::WriteLog("Se quiere activar un character que no existe: " + t.name);
        task.Finish();
        return;
    }
    // Copied before the loop below, because ChangeCharacter may put another clip in Personaje and
    // the old name would be lost.
    const std::string before =
        w.ActivatedScene->Personaje ? w.ActivatedScene->Personaje->name() : std::string();
    std::vector<objScene*> touched;
    for (objItem* item : t.items)
        if (item->Scene) {
            // Scenes changed here are remembered, so that the next loop does not deactivate the
            // character just chosen.
            item->Scene->ChangeCharacter(item->ID, true, true, false);
            touched.push_back(item->Scene);
        }
    // Say mcA is active in scenes 1, 2 and 3 and mcB is activated in scene 1: scene 1 is skipped
    // as touched, while 2 and 3 still show mcA as active and are deactivated. When the same name
    // is activated again nothing is switched off.
    if (!before.empty() && before != t.name)
        for (const auto& scene : w.Scenes) {
            bool target = false;
            for (objScene* s : touched) target = target || s == scene.get();
            if (!target && scene->Personaje && scene->Personaje->name() == before)
                scene->DeactivateCharacter();
        }
    ui::Refresh(0, 0);
    task.Finish();
}

void Exit(objTask& task, const CharacterTargets& t) {
    MoveCharacterToScene(t.name, Resolved(task.SceneName, task), task.RefreshTerrain(),
                         task.MoveCharFlag);
    // Looked up after the move, so CurItem is the item the character has in its new place.
    objMovieCharacter* m = Engine::FindMovieCharacter(t.name);
    objItem* item = m ? m->CurItem : nullptr;
    if (item && item->mc) {
        rt::Clip& clip = *item->mc;
        // A clip without an expression gets the item's normal one, and its head goes to that label
        // if it has it. An expression already stored is kept.
        if (clip.fields.get("Expresion").toText().empty()) {
            clip.fields.set("Expresion", rt::Value(item->NormalExpresion));
            if (auto* head = dynamic_cast<rt::Clip*>(clip.getChildByName("mcCabeza")))
                if (head->hasLabel(item->NormalExpresion)) head->gotoAndStop(item->NormalExpresion);
        }
        // Runs after the default above, so an expression given in the task has the last word.
        if (!task.Expresion.empty()) task.ApplyExpression(task.Expresion, true, item);
    }
    task.Finish();
}

// Resolves the targets once, then branches on Subtype. A failed search stops the engine before
// anything in the world has changed.
void PerformCharacter(objTask& task) {
    CharacterTargets t;
    if (!FindCharacterTargets(task, t)) {
        StopAndFinish(task);
        return;
    }
    const std::string& sub = task.Subtype;
    const bool always = sub == "ALWAYS_FORWARD" || sub == "ALWAYS_BACKWARD";
    // The ALWAYS subtypes are let through because they may act on the active character. If there
    // is none, their list is empty and they finish without effect.
    if (task.CharacterMovieName.empty() && !task.ItemCharacter && !always) {
        game::WriteLog("WARNING!!!! La tarea: " + task.ID +
                       " no tiene caracter (CharacterMovieName ni CharacterName)");
        task.Finish();
        return;
    }
    if (sub == "WALK_ALIAS") {
        if (objMovieCharacter* m = Engine::FindMovieCharacter(t.name)) {
            // Set before the probes, so they get a character that already carries the new alias.
            // Without a scene or clip to probe, the alias is still stored.
            m->WalkAlias = task.val;
            if (m->CurrentScene && m->CurrentScene->Movie)
                if (auto* clip = game::find<rt::Clip>(m->CurrentScene->Movie.get(), t.name)) {
                    world::ProbeFrontLabel(*m, *clip);
                    world::ProbeLateralLabels(*m, *clip);
                }
        } else {
            game::WriteLog("WARNING!!!! No existe el caracter: " + t.name + " para su alias");
        }
        task.Finish();
    } else if (always) {
        const bool forward = sub == "ALWAYS_FORWARD";
        // Any text other than START switches the mode off.
        const bool on = task.val == "START";
        WorldState& w = Engine::world();
        // The world flag is set inside the loop, so it keeps its value when there are no targets.
        // On the item the opposite direction is cleared even when this one is being switched off.
        for (objItem* item : t.items) {
            (forward ? w.CharacterAlwaysForward : w.CharacterAlwaysBackward) = on;
            (forward ? item->AlwaysForward : item->AlwaysBackward) = on;
            (forward ? item->AlwaysBackward : item->AlwaysForward) = false;
        }
        task.Finish();
    } else if (sub == "ACTIVATE") {
        Activate(task, t);
    } else if (sub == "EXIT") {
        Exit(task, t);
    } else {
        task.Finish();
    }
    // Reads the task after it has finished, so Finish must leave the object alive.
    RequestVisibility(task);
}

void StandLike(objScene* scene, objItem* item, const std::string& facing) {
    if (scene && item) scene->StandCharacter(facing, item, true);
}

// Throughout, a is the model and b is the one that changes. The position subtypes copy the facing;
// X, Y and XY copy coordinates.
void PerformAlign(objTask& task) {
    const std::string& sub = task.Subtype;
    rt::DisplayObject* a = nullptr;
    rt::DisplayObject* b = nullptr;
    objScene* current = Engine::world().curScene;
    if (sub == "POSITION_ITEM") {
        const std::string nameA = Resolved(task.ItemName, task);
        // For this subtype TargetKind holds the name of the second item. Both names are evaluated
        // first, unlike the clip paths of the other subtypes.
        const std::string nameB = Resolved(task.TargetKind, task);
        objItem* itemA = Engine::FindItem(nameA, &task);
        objItem* itemB = Engine::FindItem(nameB, &task);
        // Both items are checked before either is touched, so a bad second name leaves the first
        // one unchanged.
        for (const auto& [item, name] : {std::pair{itemA, nameA}, std::pair{itemB, nameB}}) {
            if (!item) {
                game::WriteLog("FATAL ERROR ... El item : " + name +
                               " no existe ... se detiene el engine!!!!!");
                StopAndFinish(task);
                return;
            }
            if (!item->IsCharacter) {
                game::WriteLog("FATAL ERROR ... El item : " + name +
                               " no es character... se detiene el engine!!!!!");
                StopAndFinish(task);
                return;
            }
        }
        StandLike(itemB->Scene, itemB, FacingOf(itemA->mc.get()));
        a = itemA->mc.get();
        b = itemB->mc.get();
    } else if (sub == "X" || sub == "Y" || sub == "XY" || sub == "POSITION_MOVIE_CHAR") {
        a = tasks::FindClip(task.MovieName);
        b = tasks::FindClip(task.TargetMovieName);
        if (sub == "POSITION_MOVIE_CHAR") {
            for (const auto& [clip, path] :
                 {std::pair{a, task.MovieName}, std::pair{b, task.TargetMovieName}})
                if (!clip || !Engine::FindMovieCharacter(clip->name())) {
                    game::WriteLog(
                        "FATAL ERROR ... El moviechar : " + (clip ? clip->name() : path) +
                        " no existe ... se detiene el engine!!!!!");
                    StopAndFinish(task);
                    return;
                }
            // Without a facing on record there is nothing to copy: this is logged and the task
            // goes on to its normal end.
            const std::string facing = FacingOf(a);
            if (facing.empty())
                game::WriteLog("ERROR!!!! El caracter: " + a->name() +
                               " no tiene una ultima posición registrada (FRONT, LEFT, RIGHT, "
                               "BACK)");
            else
                StandLike(current, ItemOf(b->fields.get("padre")), facing);
        }
    }
    // Also catches a subtype that no branch above knows, since both pointers are then still null.
    if (!a || !b) {
        game::WriteLog("WARNING!!!! La tarea: " + task.ID +
                       " no encontró los movies: " + task.MovieName + " y " + task.TargetMovieName);
        task.Finish();
        return;
    }
    // With a at (120, 80) and b at (40, 200), X gives (120, 200), Y gives (40, 80) and XY gives
    // (120, 80). The numbers are copied as they are, without converting between parents, so they
    // line up on screen only if the parents share their coordinates.
    if (sub == "X" || sub == "XY") b->setX(a->x());
    if (sub == "Y" || sub == "XY") b->setY(a->y());
    task.Finish();
    RequestVisibility(task);
    objItem* owner = ItemOf(b->fields.get("padre"));
    // A value set in the task decides, true or false. Left unset, proximity is processed when b
    // belongs to a character and skipped otherwise.
    if (task.ProcessProximity.value_or(owner && owner->IsCharacter))
        if (rt::Clip* clip = b->asClip()) world::ProcessProximity(clip);
}

void PerformCharacterPosition(objTask& task) {
    objScene* current = Engine::world().curScene;
    objItem* character =
        task.ItemCharacter ? task.ItemCharacter : (current ? current->CurCharacterItem : nullptr);
    // The clip is looked for in the item's own scene, which need not be the one on show.
    objScene* scene =
        task.ItemCharacter && task.ItemCharacter->Scene ? task.ItemCharacter->Scene : current;
    rt::Clip* movie = scene ? scene->Movie.get() : nullptr;
    rt::DisplayObject* clip =
        movie && !task.MovieName.empty() ? movie->getChildByName(task.MovieName) : nullptr;
    rt::DisplayObject* own = character && character->mc ? character->mc.get() : nullptr;
    // Indexes can be compared and swapped only between children of one container, so the character
    // must sit directly in the same clip.
    if (!clip || !own || own->parent() != movie) {
        game::WriteLog("WARNING!!!! La tarea: " + task.ID +
                       " no encontró el movie: " + task.MovieName + " junto al caracter");
        task.Finish();
        return;
    }
    const int at = movie->getChildIndex(clip);
    const int mine = movie->getChildIndex(own);
    // A higher index is drawn on top. For FRONT with the clip at 7 and the character at 4, they
    // trade places; with the clip at 2 nothing happens. Children at 5 and 6 stay put, so the
    // character passes in front of them too.
    if ((task.Subtype == "FRONT" && at > mine) || (task.Subtype == "BACK" && at < mine))
        movie->swapChildren(clip, own);
    task.Finish();
    RequestVisibility(task);
}

// Where an item keeps its current expression: the clip with the head, else its graph.
rt::Clip* ExpressionHolder(objItem& item) {
    // Null when the item has no clip. A clip with neither head nor graph holds the expression
    // itself.
    rt::Clip* clip = item.mc.get();
    if (clip && !clip->getChildByName("mcCabeza"))
        if (auto* graph = game::find<rt::Clip>(clip, "mcGraph")) return graph;
    return clip;
}

void PerformExpression(objTask& task) {
    std::vector<objItem*> targets;
    // An item named in the task must exist. A clip name may match several items or none, and no
    // match is not an error.
    if (!task.ItemName.empty()) {
        objItem* item = Engine::FindItem(task.ItemName, &task);
        if (!item) {
            game::WriteLog("FATAL ERROR: EL ITEM: " + task.ItemName + " no existe!!!!!!!!!!!");
            StopAndFinish(task);
            return;
        }
        targets.push_back(item);
    } else {
        if (task.CharacterMovieName.empty() && task.ItemCharacter && task.ItemCharacter->mc)
            task.CharacterMovieName = task.ItemCharacter->mc->name();
        targets = ItemsOfClip(task.CharacterMovieName);
    }
    const bool permanent = task.Subtype == "PERMANENT";
    if (permanent || task.Subtype == "CLEAR") {
        // PERMANENT with val "Sad" stores "Sad" as locked and as normal expression; CLEAR empties
        // the lock and goes back to "Normal". Any other subtype skips this block and just applies
        // the task's expression.
        const std::string expression = permanent ? task.val : "Normal";
        for (objItem* item : targets) {
            item->LockedExpresion = permanent ? task.val : "";
            item->NormalExpresion = expression;
            if (rt::Clip* holder = ExpressionHolder(*item))
                holder->fields.set("Expresion", rt::Value(expression));
        }
        // Has to be set before ApplyExpression, which gets no argument here and so has the task's
        // fields to go by.
        if (!permanent) task.Expresion = "Normal";
    }
    task.ApplyExpression();
    task.Finish();
}

}  // namespace

// Compares the type exactly and runs the first match, so a new type needs one row in the table. A
// type not listed goes on to PerformItemSwitchTask.
void PerformCharacterTask(objTask& task) {
    static const struct {
        const char* type;
        Handler perform;
    } kTypes[] = {{"INVENTORY", PerformInventory},
                  {"DIRECTION", PerformDirection},
                  {"CHARACTER", PerformCharacter},
                  {"ALIGN", PerformAlign},
                  {"CHARACTER_POSITION", PerformCharacterPosition},
                  {"EXPRESSION", PerformExpression}};
    for (const auto& t : kTypes)
        if (task.Type == t.type) {
            t.perform(task);
            return;
        }
    PerformItemSwitchTask(task);
}

}  // namespace tasks

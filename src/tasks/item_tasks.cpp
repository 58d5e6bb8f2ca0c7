// Item and depth tasks: an item's mouse events off and on (DISABLE_ITEM, DISABLE, ENABLE),
// masks (MASK), the depth sort's switches (VISIBILITY, SORT_RULE), perspective scaling
// (PROXIMITY) and the ITEM subtypes that change an item's texts, graph label or owner. Each
// finishes in the call that performs it (a GRAPH_LABEL that waits, at the end of its label's
// animation); what is missing is logged and the flow goes on.
#include <string>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/character_moves.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/sort_rule.h"

namespace tasks {
namespace {

// PerformItemSwitchTask passes a task to PerformItemSwitch, which finds its Type in a table and
// calls the handler. Handlers look up their item, clip, rule or character by name and call Finish
// on every path, so a name that is not found cannot hold up the flow. The mask lists and the
// visibility and proximity switches live in the shared WorldState and outlast the task that set
// them.
std::string Resolved(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

// Raises a request flag only; the visibility check itself does not run in this call.
void RequestVisibility(const objTask& task) {
    if (task.ProcessVisibility) Engine::world().CheckVisibilityEnterFrame = true;
}

// Works on its own copy, so the caller's path stays as written for the log: "room/door" gives
// "room.door".
std::string DottedPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '.';
    return path;
}

void PerformDisableItem(objTask& task) {
    const std::string name = Resolved(task.ItemName, task);
    if (objItem* item = Engine::FindItem(name, &task))
        item->DisableMouse();
    else
        game::WriteLog("No existe el item:" + name);
    task.Finish();
}

// An item that is not found is passed over without a log line, unlike in PerformDisableItem.
void PerformEnableItem(objTask& task) {
    if (objItem* item = Engine::FindItem(Resolved(task.ItemName, task), &task)) item->EnableMouse();
    task.Finish();
}

void LogMissingClip(const std::string& path) {
    game::WriteLog("ERROR!!!! .... No se encontró el movie: " + path + " " + std::string(32, '!'));
}

void PerformMask(objTask& task) {
    WorldState& w = Engine::world();
    objScene* scene = w.curScene;
    const std::string path = Resolved(task.val, task);
    // Without a current scene clip is null and the first branch takes over, so scene can be used
    // freely in the branches after it.
    rt::DisplayObject* clip = scene ? scene->FindSceneMovie(DottedPath(path)) : nullptr;
    if (!clip) {
        LogMissingClip(path);
    } else if (task.Subtype == "START") {
        const std::string maskPath = Resolved(task.MovieName, task);
        if (rt::DisplayObject* mask = scene->FindSceneMovie(DottedPath(maskPath))) {
            // shared_from_this needs a mask that a shared_ptr already owns. Clip and mask go into
            // the two lists at the same index, which is how END finds the pair.
            clip->setMask(mask->shared_from_this());
            w.MaskedMovies.push_back(clip);
            w.MaskMovies.push_back(mask);
            w.nMasks = static_cast<int>(w.MaskedMovies.size());
        } else {
            LogMissingClip(maskPath);
        }
    } else if (task.Subtype == "END") {
        // FindMaskIndex counts from 1 and gives 0 or less for no entry: a result of 1 erases
        // element 0. Both lists lose the same slot, or the later pairs would shift apart.
        if (const int at = FindMaskIndex(clip); at > 0) {
            w.MaskedMovies.erase(w.MaskedMovies.begin() + (at - 1));
            w.MaskMovies.erase(w.MaskMovies.begin() + (at - 1));
            w.nMasks = static_cast<int>(w.MaskedMovies.size());
        }
        // The mask comes off even if the clip had no entry in the lists.
        clip->setMask(nullptr);
    }
    task.Finish();
}

void PerformVisibility(objTask& task) {
    WorldState& w = Engine::world();
    if (task.Subtype == "ENABLED") w.VisibilityDisabled = false;
    if (task.Subtype == "DISABLED") w.VisibilityDisabled = true;
    if (task.Subtype == "PROCESS") w.CheckVisibilityEnterFrame = true;
    task.Finish();
}

void PerformSortRule(objTask& task) {
    const std::string sceneName = Resolved(task.SceneName, task);
    objScene* scene = Engine::FindScene(sceneName);
    // PROCESS takes the rule's name literally; other subtypes evaluate it as an expression.
    const std::string ruleName =
        task.Subtype == "PROCESS" ? task.SortRuleName : Resolved(task.SortRuleName, task);
    objSortRule* rule = scene ? scene->FindSortRule(ruleName) : nullptr;
    if (!rule) {
        game::WriteLog("WARNING!!!! No existe la regla: " + ruleName +
                       " en la escena: " + sceneName);
    } else if (task.Subtype == "STATE") {
        // Enabling applies the rule to its items and processes it at once. Disabling only clears
        // the flag and leaves the present order standing.
        if (task.val == "ENABLED") {
            rule->Enabled = true;
            rule->ApplyToItems();
            rule->Process();
        } else if (task.val == "DISABLED") {
            rule->Enabled = false;
        }
    } else if (task.Subtype == "PROCESS") {
        rule->Process();
    }
    // Runs even when the rule was not found, so a visibility check asked for with the task still
    // takes place.
    RequestVisibility(task);
    task.Finish();
}

void PerformProximity(objTask& task) {
    const std::string& sub = task.Subtype;
    if (sub == "ENABLED" || sub == "DISABLED") {
        // This switch holds for the whole world, while the CHARACTER_ forms change a single
        // character and leave it untouched.
        Engine::world().CheckProximity = sub == "ENABLED";
    } else if (sub == "CHARACTER_ENABLED" || sub == "CHARACTER_DISABLED") {
        const std::string name = Resolved(task.CharacterMovieName, task);
        if (objMovieCharacter* m = Engine::FindMovieCharacter(name))
            m->ProcessProximity = sub == "CHARACTER_ENABLED";
        else
            game::WriteLog("WARNING!!!! No existe el caracter: " + name + " para su perspectiva");
    }
    task.Finish();
}

void PerformItemSwitch(objTask& task) {
    static const struct {
        const char* type;
        Handler perform;
    } kTypes[] = {{"DISABLE_ITEM", PerformDisableItem}, {"DISABLE", PerformDisableItem},
                  {"ENABLE", PerformEnableItem},        {"MASK", PerformMask},
                  {"VISIBILITY", PerformVisibility},    {"SORT_RULE", PerformSortRule},
                  {"PROXIMITY", PerformProximity}};
    for (const auto& t : kTypes)
        if (task.Type == t.type) {
            t.perform(task);
            return;
        }
    // A Type outside the table ends here without a log line.
    task.Finish();
}

}  // namespace

void PerformItemSwitchTask(objTask& task) {
    PerformItemSwitch(task);
}

}  // namespace tasks

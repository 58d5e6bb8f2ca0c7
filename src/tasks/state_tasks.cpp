// State and input tasks: the done actions (ACTION), the dynamic variables (VARIABLE), the input
// blocks (MOUSE_STATE), the item restriction, a character's frozen state, the combination
// monitor's switches, the frame rate, the score frames, the test mode and the reserved DATA.
// Each finishes in the call that performs it.
#include <cmath>

#include "engine/engine.h"
#include "runtime/services.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "ui/interface_state.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// The task goes along as the evaluation context; callers then take the result as text or as a
// number.
rt::Value Eval(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task);
}

// A number when the text reads as one (a blank text does not).
bool Numeric(const std::string& text, double& out) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    // The out value is written even when the conversion gives NaN, so a caller may use it only
    // after a true return; a blank text leaves it untouched.
    out = rt::Value(text).toNumber();
    return !std::isnan(out);
}

std::string NumberText(double n) {
    return rt::Value(n).toText();
}

// The match is exact: "TRUE", "yes" or " 1" all read as false.
bool Flag(const std::string& text) {
    return text == "true" || text == "1";
}

// Without a host random source the draw is 0, which SET_RANDOM turns into 1.
double Random() {
    if (Engine::ctx().host.random) return Engine::ctx().host.random->next();
    return 0;
}

// The inventory drops a drag of an item that the blocks no longer allow.
void ApplyInventoryBlock() {
    // The ui:: qualifier is needed: without it this function would call itself.
    ui::ApplyInventoryBlock();
}

// The task's thirteen block fields onto the engine.
void CopyBlocks(const objTask& t) {
    // Every field is overwritten, not merged, so an empty list in the task clears the engine's
    // list. MouseDisabled is not among them and keeps its value.
    EngineState& e = Engine::state();
    e.WalkBlocked = t.WalkBlocked;
    e.MenuSceneBlocked = t.MenuSceneBlocked;
    e.InventoryBlocked = t.InventoryBlocked;
    e.EnabledMenuItems = t.EnabledMenuItems;
    e.DisabledMenuItems = t.DisabledMenuItems;
    // The two inventory item lists change name here: the engine's draggable lists come from the
    // task's inventory item lists, not from its DraggableItems, which the INVENTORY subtype uses.
    e.DraggableItems = t.EnabledInventoryItems;
    e.NotDraggableItems = t.DisabledInventoryItems;
    e.SceneDragBlocked = t.SceneDragBlocked;
    e.EnabledSceneDragItems = t.EnabledSceneDragItems;
    e.DisabledSceneDragItems = t.DisabledSceneDragItems;
    e.InventoryDragBlocked = t.InventoryDragBlocked;
    e.EnabledInventoryDragItems = t.EnabledInventoryDragItems;
    e.DisabledInventoryDragItems = t.DisabledInventoryDragItems;
    // Comes last, so the new item lists are already in place when the current drag is checked.
    if (e.InventoryBlocked) ApplyInventoryBlock();
}

// The same thirteen fields, kept on the character. No drag is dropped here, since the character
// need not be the one in play.
void CopyBlocksTo(const objTask& t, objMovieCharacter& c) {
    c.WalkBlocked = t.WalkBlocked;
    c.MenuSceneBlocked = t.MenuSceneBlocked;
    c.InventoryBlocked = t.InventoryBlocked;
    c.EnabledMenuItems = t.EnabledMenuItems;
    c.DisabledMenuItems = t.DisabledMenuItems;
    c.EnabledInventoryItems = t.EnabledInventoryItems;
    c.DisabledInventoryItems = t.DisabledInventoryItems;
    c.SceneDragBlocked = t.SceneDragBlocked;
    c.EnabledSceneDragItems = t.EnabledSceneDragItems;
    c.DisabledSceneDragItems = t.DisabledSceneDragItems;
    c.InventoryDragBlocked = t.InventoryDragBlocked;
    c.EnabledInventoryDragItems = t.EnabledInventoryDragItems;
    c.DisabledInventoryDragItems = t.DisabledInventoryDragItems;
}

// Compares by name; false when there is no scene or the scene has no Personaje.
bool IsCurrentCharacter(const objMovieCharacter& c) {
    objScene* scene = Engine::world().curScene;
    return scene && scene->Personaje && scene->Personaje->name() == c.MovieName;
}

}  // namespace

namespace tasks {

void PerformAction(objTask& task) {
    // The field holds an expression; its result is the ";" list of action names.
    const std::string names = Eval(task.CurActionName, task).toText();
    if (task.Subtype == "ADD")
        AddActions(names);
    else if (task.Subtype == "DELETE")
        RemoveActions(names);
    task.Finish();
}

void PerformVariable(objTask& task) {
    // A filled val replaces the variable's name, and the change stays in the task after this call.
    if (!task.val.empty()) task.VarName = task.val;
    const std::string& kind = task.Subtype;
    const bool warn = kind != "SET" && kind != "SAVE_STOCK";
    const std::optional<std::string> current = Engine::GetDynamicVar(task.VarName, &task, warn);
    const rt::Value name(task.VarName);
    double n = 0;
    // False when the variable is missing, blank or not a number; INC, DEC and ADD then leave it
    // unchanged, and the task still finishes.
    const bool numeric = current && Numeric(*current, n);
    if (kind == "SET") {
        Engine::SetDynamicVar(name, Eval(task.Value, task));
    } else if (kind == "SET_RANDOM") {
        // The upper limit is read straight from the text, not evaluated as SET and ADD do.
        const double top = rt::Value(task.Value).toNumber();
        // With a limit of 6, a draw of 0.4 gives 2.4 and so 3; a draw of 0 gives 0 and is raised
        // to 1. The 1.0 must stay the first argument: std::max then also returns 1 when the limit
        // is not a number.
        Engine::SetDynamicVar(name, rt::Value(std::max(1.0, std::ceil(top * Random()))));
    } else if (kind == "SAVE_STOCK") {
        const std::string id = Eval(task.ItemName, task).toText();
        if (objItem* item = Engine::FindItem(id, &task))
            Engine::SetDynamicVar(name, rt::Value(std::to_string(item->InvMultipleCount)));
        else
            game::WriteLog("2...El item: " + id + " NO EXISTE!!!!");
    } else if (kind == "SAVE_DRAGGED_ITEM") {
        const objItem* last = Engine::ui().Inventario.LastItemDragged;
        // With no dragged item the variable becomes an empty text instead of keeping its old
        // value.
        Engine::SetDynamicVar(name, rt::Value(last ? last->ID : std::string()));
    } else if (kind == "SAVE_CURRENT_SCENE") {
        objScene* scene = Engine::world().curScene;
        Engine::SetDynamicVar(name, rt::Value(scene ? scene->Name : std::string()));
    } else if (kind == "INC" || kind == "DEC") {
        if (numeric)
            Engine::SetDynamicVar(name, rt::Value(NumberText(n + (kind == "INC" ? 1 : -1))));
    } else if (kind == "ADD") {
        if (numeric)
            Engine::SetDynamicVar(name,
                                  rt::Value(NumberText(n + Eval(task.Value, task).toNumber())));
    } else {
        // For any other subtype, the subtype itself is the variable's name and val its literal
        // value: subtype DOOR with val 2 sets DOOR to 2.
        Engine::SetDynamicVar(rt::Value(kind), rt::Value(task.val));
    }
    task.Finish();
}

void PerformMouseState(objTask& task) {
    EngineState& e = Engine::state();
    const std::string& kind = task.Subtype;
    // These flags speak of the block, not the input: DISABLED turns a block on. Any other
    // StateValue sets neither, and the four subtypes below then change nothing.
    const bool on = task.StateValue == "DISABLED";
    const bool off = task.StateValue == "ENABLED";
    if (kind == "WALK" && (on || off)) {
        e.WalkBlocked = on;
    } else if (kind == "MENU_SCENE" && (on || off)) {
        e.MenuSceneBlocked = on;
        // Lifting the block also empties its exception list, so no old exceptions carry over into
        // the next block.
        e.EnabledMenuItems = on ? task.EnabledMenuItems : "";
    } else if (kind == "INVENTORY" && (on || off)) {
        e.InventoryBlocked = on;
        e.DraggableItems = on ? task.DraggableItems : "";
        if (on) ApplyInventoryBlock();
    } else if (kind == "ALL" && (on || off)) {
        e.DraggableItems = "";
        e.InventoryBlocked = e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = on;
        if (on) ApplyInventoryBlock();
    }
    // Cleared for every subtype; only the character branches below set it again, and only when the
    // character was found.
    e.MouseStateCharacterMode = false;
    objMovieCharacter* character = nullptr;
    if (!task.CharacterMovieName.empty())
        character = Engine::FindMovieCharacter(
            Engine::EvalExpression(rt::Value(task.CharacterMovieName), &task).toText());
    if (kind == "DISABLED_TOTAL") {
        Engine::ResetInputBlocks(true);
        ApplyInventoryBlock();
    } else if (kind == "DISABLED") {
        CopyBlocks(task);
    } else if (kind == "ENABLED") {
        Engine::ResetInputBlocks(false);
    } else if (kind == "CHARACTER_DISABLED_TOTAL" && character) {
        character->SetAllBlocked(true);
        e.MouseStateCharacterMode = true;
        // The character keeps its own blocks in any case; the engine's change at once only if it
        // is the scene's current character.
        if (IsCurrentCharacter(*character)) {
            Engine::ResetInputBlocks(true);
            ApplyInventoryBlock();
        }
    } else if (kind == "CHARACTER_DISABLED" && character) {
        e.MouseStateCharacterMode = true;
        CopyBlocksTo(task, *character);
        if (IsCurrentCharacter(*character)) CopyBlocks(task);
    } else if (kind == "CHARACTER_ENABLED" && character) {
        e.MouseStateCharacterMode = true;
        character->SetAllBlocked(false);
        if (IsCurrentCharacter(*character)) Engine::ResetInputBlocks(false);
    }
    task.Finish();
}

void PerformItemRestriction(objTask& task) {
    TasksState& ts = Engine::tasks();
    // The engine keeps a bare pointer to this task after it finishes, so the task object must
    // outlive the restriction. ADD and DELETE edit the allowed list without starting or ending it.
    if (task.Subtype == "START") ts.RestrictionTask = &task;
    if (task.Subtype == "END") ts.RestrictionTask = nullptr;
    if (task.Subtype == "ADD") AddAllowedItem(task.val);
    if (task.Subtype == "DELETE") RemoveAllowedItem(task.val);
    task.Finish();
}

void PerformFreeze(objTask& task) {
    objScene* scene = Engine::world().curScene;
    // A given name wins, even if no such item is found; the scene's current character serves only
    // when the name is empty.
    objItem* item = !task.CharacterName.empty() ? Engine::FindItem(task.CharacterName, &task)
                    : scene                     ? scene->CurCharacterItem
                                                : nullptr;
    if (item) {
        if (task.Subtype == "START") item->Frozen = true;
        if (task.Subtype == "END") item->Frozen = false;
    } else {
        game::WriteLog("FREEZE: no existe el caracter: " + task.CharacterName);
    }
    task.Finish();
}

void PerformPool(objTask& task) {
    InterfaceState& ui = Engine::ui();
    // The reset runs for every subtype, before the switches are set.
    ui.CombinationMonitor.Reset();
    if (task.Subtype == "STATE") ui.MonitorState = Flag(task.val);
    if (task.Subtype == "COUNTER_STATE") ui.MonitorCounterState = Flag(task.val);
    task.Finish();
}

void PerformFrameRate(objTask& task) {
    const double rate = rt::Value(task.val).toNumber();
    // Without a stage, or with a rate that is zero, negative or not a number, both the stage and
    // GameFrameRate keep their old rate.
    if (Engine::ctx().stage && !std::isnan(rate) && rate > 0) {
        Engine::ctx().stage->setFrameRate(rate);
        game::WriteLog("stage.frameRate=" + NumberText(Engine::ctx().stage->frameRate()));
        Engine::state().GameFrameRate = rate;
    }
    game::WriteLog("Engine.GameFrameRate=" + NumberText(Engine::state().GameFrameRate));
    task.Finish();
}

void PerformScoreTimer(objTask& task) {
    // A subtype other than START or STOP leaves the timer as it was.
    if (task.Subtype == "START") Engine::state().ProcessScoreTimer = true;
    if (task.Subtype == "STOP") Engine::state().ProcessScoreTimer = false;
    task.Finish();
}

void PerformTestMode(objTask& task) {
    Monitor::SetTestMode(Flag(task.val));
    task.Finish();
}

// Reserved: no behaviour, but its flow goes on.
void PerformData(objTask& task) {
    // Without this the tasks that wait for this one as a parent would not start.
    task.Finish();
}

}  // namespace tasks

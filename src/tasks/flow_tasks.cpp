// Flow-control tasks: the empty first task of a flow (BEGIN), the flow launched once the main
// flow ends (DELAY, also the firing step of the event watchers), free flows beside the main
// flow (FREE_FLOW), the end of the main flow (FINISH_MAIN_FLOW), the jump to a task of another
// flow (JUMP_FLOW), the world map's marks (MAP) and the start of a group of tasks together
// (LUNCHER).
#include <cctype>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// The copy is changed byte by byte; the inner cast is needed because std::toupper is undefined for
// a negative char.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Evaluates the text as an expression with the task as its context, so a DELAY may compute its
// item and flow names. FREE_FLOW and JUMP_FLOW look their names up without this step.
std::string Expanded(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

// The flow takes over the items of the task's own flow.
void CarryItems(objFriend& flow, const objTask& task) {
    // A task that belongs to no flow has nothing to pass on, so the launched flow keeps the items
    // it already had.
    if (!task.Friend) return;
    flow.TargetItem = task.Friend->TargetItem;
    flow.DragItem = task.Friend->DragItem;
}

const std::string kFatalPrefix = "¡¡¡¡¡¡¡¡¡¡¡¡¡¡¡¡¡¡";

void ShowChild(rt::DisplayObject* map, const std::string& name, bool visible) {
    if (map) game::show(map, name, visible);
}

}  // namespace

namespace tasks {

void PerformBegin(objTask& task) {
    task.Finish();
}

void PerformDelay(objTask& task) {
    TasksState& ts = Engine::tasks();
    // The handler table sends CHECK_EVENT to PerformCheck, so a task of that type gets here only
    // by a direct call; a plain DELAY leaves this mark alone.
    if (task.Type == "CHECK_EVENT") ts.LastCheckEventDelayFrame = Engine::state().NewVersion;
    const std::string itemName = Expanded(task.ItemName, task);
    const std::string flowName = Expanded(task.FriendToLunch, task);
    objItem* item = Engine::FindItem(itemName, &task);
    objFriend* flow = item ? item->FindFriend(flowName) : nullptr;
    // The ordinary case only records the flow in FriendToLunch; nothing is started here. A later
    // DELAY that runs before the record is used replaces it.
    if (flow && !task.LaunchAsFreeFlow) {
        Engine::world().FriendToLunch = flow;
        // The items are handed over only while a main flow with a target item is current, yet they
        // come from the task's own flow, which need not be that main flow.
        if (ts.curFlowFriend && ts.curFlowFriend->TargetItem) CarryItems(*flow, task);
    } else if (flow) {
        // A free flow starts inside this call, so its items must be in place before InitTasks
        // runs.
        CarryItems(*flow, task);
        InitTasks(flow, nullptr, nullptr, true);
    } else if (item) {
        game::WriteLog("FATAL ERROR .....No se encontró el Flujo: " + flowName +
                       " para el item: " + itemName + "!!!!!!!!!!!!!!!!!!!!!!");
    } else {
        game::WriteLog("FATAL ERROR .....No se encontró el item: " + itemName +
                       "!!!!!!!!!!!!!!!!!!!!!!");
    }
    // The count restarts at zero even when the lookup failed: a missing item or flow is only
    // logged here, and the task still finishes so that its own flow goes on.
    ts.curFramesDelay = 0;
    ts.TotalFramesDelay = task.DelayFrames;
    task.Finish();
}

// Names are taken as written. Unlike DELAY, a missing item or flow stops the engine, after the
// task has been finished.
void PerformFreeFlow(objTask& task) {
    objItem* item = Engine::FindItem(task.ItemName, &task);
    if (!item) {
        game::WriteLog(kFatalPrefix + "FATAL ERROR!!!!!!! .... el item : " + task.ItemName +
                       " no está definido");
        task.Finish();
        Engine::StopEngine();
        return;
    }
    objFriend* flow = item->FindFriend(task.FriendToLunch);
    if (!flow) {
        game::WriteLog(kFatalPrefix + "FATAL ERROR!!!!!!! .... el nombre del flujo : " +
                       task.FriendToLunch + " no está definido");
        game::WriteLog(kFatalPrefix + "REVISAR!!!!!!! .... el nombre del flujo : " +
                       task.FriendToLunch + " no está definido");
        task.Finish();
        Engine::StopEngine();
        return;
    }
    // END acts only on a flow that is running, so ending an idle one merely finishes the task, as
    // does a subtype other than these two.
    if (task.Subtype == "START") {
        CarryItems(*flow, task);
        InitTasks(flow, nullptr, nullptr, true);
    } else if (task.Subtype == "END" && IsFreeFlowRunning(*flow)) {
        FinishFlow(flow, true);
    }
    task.Finish();
}

void PerformFinishMainFlow(objTask& task) {
    // Finished first, so that this task is already closed when StopAllTasks goes through the main
    // flow, which may be the one it belongs to.
    task.Finish();
    if (objFriend* main = Engine::tasks().curFlowFriend)
        StopAllTasks(main);
    else
        ui::CancelDrag();
}

void PerformJumpFlow(objTask& task) {
    // The upper-case names are written back into the task, so the lookup and the log line below
    // both use them: "puerta" is searched for and reported as "PUERTA".
    task.TargetKind = Upper(task.TargetKind);
    task.TargetFlowName = Upper(task.TargetFlowName);
    objItem* item = Engine::FindItem(task.TargetKind, &task);
    objFriend* target = item ? item->FindFriend(task.TargetFlowName) : nullptr;
    objFriend* own = task.Friend;
    // The target was looked up before this point, but its absence is tested only afterwards. A
    // jump to an unknown flow therefore still ends the task and its own flow, then logs and starts
    // nothing.
    task.Finish();
    if (own) FinishFlow(own);
    if (!target) {
        game::WriteLog("JUMP_FLOW: no existe el flujo " + task.TargetFlowName + " del item " +
                       task.TargetKind);
        return;
    }
    if (own) {
        target->DragItem = own->DragItem;
        target->TargetItem = own->TargetItem;
    }
    // Started without the free-flow argument that DELAY and FREE_FLOW pass. The start name is
    // handed over by address, so it must stay in the task for the length of the call.
    InitTasks(target, &task.StartTaskName);
}

void PerformMap(objTask& task) {
    rt::DisplayObject* map = game::findChild(Engine::ctx().root, "mcCuartoMapa");
    if (map) {
        // Turns a scene name into the middle part of the map's child names. "CUARTO_COCINA" loses
        // its first seven characters and "COCINA" goes to ToCamelCase; a name without the prefix
        // goes in whole.
        auto mapName = [](const std::string& scene) {
            const std::string prefix = "CUARTO_";
            return Engine::ToCamelCase(
                scene.compare(0, prefix.size(), prefix) == 0 ? scene.substr(prefix.size()) : scene);
        };
        const std::string n = mapName(task.val);
        const std::string& kind = task.Subtype;
        // SHOW_UPDATE passes both this test and the UPDATE one below, so the room is revealed
        // before the map redraws. That is why these are separate ifs and not an else chain.
        if (kind == "SHOW" || kind == "SHOW_UPDATE") {
            ShowChild(map, "mcSigno" + n, false);
            ShowChild(map, "mc" + n + "Mapa", true);
        }
        if (kind == "SHOW_X") {
            ShowChild(map, "mcEquis" + n, true);
            ShowChild(map, "mc" + n + "Mapa", true);
            ShowChild(map, "mcSigno" + n, false);
        }
        if (kind == "UPDATE" || kind == "SHOW_UPDATE") {
            // The map's art redraws itself by its UpdateMap, when it has one; then the mark of
            // the room just left plays from its start.
            if (const rt::Value update = map->fields.get("UpdateMap"); update.isFunction())
                (*update.function())({});
            const objScene* left = Engine::world().PrevScene;
            // There may be no previous scene, and then no mark plays.
            if (left) {
                rt::DisplayObject* mark = game::findChild(map, "mc" + mapName(left->Name));
                if (mark) {
                    // Made visible whatever its kind; only a mark that is a clip can also be
                    // played from frame 1.
                    mark->setVisible(true);
                    if (rt::Clip* clip = mark->asClip()) clip->gotoAndPlay(1);
                }
            }
        }
    }
    task.Finish();
}

void PerformLuncher(objTask& task) {
    // The task finishes before its children are launched, so they start with this parent already
    // done.
    task.Finish();
    objFriend* flow = task.Friend;
    if (!flow) return;
    for (int i = 0; i < flow->nTasks(); ++i) {
        objTask* child = flow->Tasks[static_cast<std::size_t>(i)];
        // One flag covers both parent lists, so a child that names this task in each of them is
        // still launched once.
        bool named = false;
        for (const std::string& p : child->ParentNames) named = named || p == task.ID;
        for (const std::string& p : child->FinishParentNames) named = named || p == task.ID;
        // Launching is by ID and goes through the whole flow in list order, without looking here
        // at the child's other parents.
        if (named) task.LaunchTask(child->ID);
    }
}

}  // namespace tasks

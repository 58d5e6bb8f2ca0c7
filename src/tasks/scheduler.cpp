// The flow scheduler: the frame step, the start and end of flows, the stop of all tasks, the
// free-flow list, the item restriction, the families and the actions that arm watchers.
#include "tasks/scheduler.h"

#include <cctype>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "ui/captions.h"
#include "ui/dialog_blocks.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// toupper is undefined for negative char values, so each byte goes through unsigned char first.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Flows are matched by Name rather than by address, so two objects with the same name count as one
// flow. A null task, a task without a flow or a null flow gives false.
bool SameName(const objTask* task, const objFriend* flow) {
    return task && task->Friend && flow && task->Friend->Name == flow->Name;
}

// The holder's task belongs to the flow (any flow when none is given).
bool Belongs(const objTask* task, const objFriend* flow) {
    return task && (!flow || SameName(task, flow));
}

// The walk grid under a task's item is blocked again once the task's action is done, then the
// task goes on to its end wait or its end.
void RescanBase(objTask& task) {
    // An empty ItemName leaves item null, which skips the blocking but not the state change below.
    objItem* item = task.ItemName.empty() ? nullptr : Engine::FindItem(task.ItemName);
    if (item && item->mc && item->mc->visible() && !item->AlwaysWalkable) {
        // The scene's current character and a character in mid-walk are left out, because blocking
        // the grid under them would put an obstacle where they stand or move.
        const bool active = item->Scene && item->Scene->CurCharacterItem == item;
        const objMovieCharacter* walker = item->IsCharacter ? item->MovieCharacter : nullptr;
        if (!active && !(walker && walker->swWalking))
            world::BlockItemBase(item->Scene, item, true, true);
    }
    // State 4 makes RunningWork count the end frames from zero on the following visits; without
    // end frames the task goes straight to 3, which Launching reads as finished.
    if (task.EndFrames() > 0) {
        task.State = 4;
        task.curWaitFramesAtEnd = 0;
    } else {
        task.State = 3;
    }
}

// Pass 1 of a flow's visit: the running work of its tasks.
void RunningWork(objFriend& flow) {
    // State drives this pass: 0 is ready, 1 started, 2 due for its terrain rescan, 3 finished, 4
    // waiting out its end frames and 10 stepping through Process. The tests below read State
    // afresh, so a change made by one of them is seen by the next ones in the same visit.
    for (int i = 0; i < flow.nTasks(); ++i) {
        objTask& task = *flow.Tasks[static_cast<std::size_t>(i)];
        if (task.State == 0 || task.State == 3) continue;  // nothing runs in them
        if (task.State == 1 && task.Kind == TaskKind::Sound && task.Subtype == "WAIT_END")
            tasks::CheckSoundStalled(task);
        if (task.State == 10) task.Process();
        // A waiting play has its per-frame step too.
        if (task.State == 1 && task.Kind == TaskKind::Item &&
            (task.Subtype == "GOTOANDPLAY" || task.Subtype == "GOTOANDPLAYMC"))
            task.Process();
        if (task.State == 4) {
            // With EndFrames of 3, three visits raise the counter from 0 to 3 and the fourth calls
            // Finish. The counter is cleared first so that a later run of the task starts its wait
            // from zero.
            if (task.curWaitFramesAtEnd >= task.EndFrames()) {
                task.curWaitFramesAtEnd = 0;
                task.Finish();
            } else {
                ++task.curWaitFramesAtEnd;
            }
        }
        // A scene change ends at this visit, or after the frames of its cross-fade.
        if (task.State == 1 && task.Kind == TaskKind::Scene) tasks::StepSceneChange(task);
        // The rescan takes two visits: one moves the task to State 2 and the next calls
        // RescanBase, since only one branch runs per visit. WaitTerrainUntilFinish decides whether
        // the move comes from State 1 or is put off until State 20.
        if (task.pRefreshTerrain && task.State != 0) {
            if (task.State == 2)
                RescanBase(task);
            else if (task.State == 1 && !task.WaitTerrainUntilFinish)
                task.State = 2;
            else if (task.State == 20 && task.WaitTerrainUntilFinish)
                task.State = 2;
        }
    }
}

bool Finished(const objTask* t) {
    return t && t->State == 3;
}

// Pass 2: each ready task whose parents have finished starts.
void Launching(objFriend& flow) {
    // There are two ways to become due: one finished entry in FinishParents is enough, while
    // Parents must all have finished. A parent that reaches State 3 inside its own Perform can
    // release tasks later in the list during this same pass; tasks listed before it wait for the
    // next visit.
    TasksState& ts = Engine::tasks();
    for (int i = 0; i < flow.nTasks(); ++i) {
        objTask& task = *flow.Tasks[static_cast<std::size_t>(i)];
        // Start tasks are launched by InitTasks and never from here.
        if (task.State != 0 || task.IsStartTask) continue;
        // A task with another LaunchMode can start here only through its finish parents.
        if (task.LaunchMode != "NORMAL" && task.FinishParentNames.empty()) continue;
        bool due = false;
        for (std::size_t p = 0; p < task.FinishParentNames.size(); ++p) {
            // The list of names can be longer than the list of resolved tasks, so the index is
            // checked before use and a missing entry is treated as undefined.
            objTask* parent = p < task.FinishParents.size() ? task.FinishParents[p] : nullptr;
            if (!parent) {
                const std::string line = "La tarea:" + task.ID +
                                         " tiene declarado un Finish Parent que no ha sido "
                                         "definido: " +
                                         task.FinishParentNames[p];
                // This runs on every visit while the name stays unresolved; comparing with the
                // last warning keeps the same line from being logged each frame.
                if (line != ts.LastFinishParentWarning) game::WriteLog(line);
                ts.LastFinishParentWarning = line;
            } else if (parent->State == 3) {
                due = true;
            }
        }
        if (!due && !task.ParentNames.empty()) {
            // An unresolved name keeps the task from starting: with three ParentNames and only two
            // Parents, due stays false even when both have finished.
            due = task.Parents.size() == task.ParentNames.size();
            for (objTask* parent : task.Parents)
                if (!Finished(parent)) due = false;
        }
        if (!due) continue;
        // The flow's state is read for each task, because a task started earlier in this loop may
        // have ended the flow, and FinishFlow sets its State to 0.
        if (flow.State == 1)
            task.Perform();
        else
            game::WriteLog("Se iba a lanzar la Tarea " + task.ID + " pero el flujo:" + flow.Name +
                           " no está activo");
    }
}

// Pass 3: the flow ends after two visits in which none of its tasks ran.
void EndOfFlow(objFriend& flow) {
    for (objTask* task : flow.Tasks)
        if (task->IsRunning()) {
            // One running task resets the count, so the two idle visits must follow each other
            // directly.
            flow.conFinalizado = 0;
            return;
        }
    // The test is for exactly 2. FinishFlow leaves conFinalizado at 2, so a flow that ended
    // earlier in this visit counts to 3 here and is not ended a second time.
    if (++flow.conFinalizado == 2) {
        tasks::FinishFlow(&flow);
        ui::RefreshBoxCaption();
    }
}

// The order matters: work that finishes in the first pass can release its children in the second,
// before the third looks for running tasks. GameOver is tested between passes because any task may
// set it.
void Visit(objFriend& flow) {
    ++flow.PassedFrames;
    RunningWork(flow);
    if (Engine::state().GameOver) return;
    Launching(flow);
    if (Engine::state().GameOver) return;
    EndOfFlow(flow);
}

// The event pass; true when a watcher fired (the frame's task processing then ends).
bool CheckEvents() {
    WorldState& w = Engine::world();
    TasksState& ts = Engine::tasks();
    // While a flow is waiting to be launched no watcher is checked, so none can fire ahead of it.
    if (w.FriendToLunch) return false;
    for (objScene* scene : w.EventScenes)
        for (std::size_t i = 0; i < scene->EventTasks.size(); ++i) {
            objTask& task = *scene->EventTasks[i];
            if (task.OnlyInOwnScene &&
                (!task.ParentScene || !w.curScene || task.ParentScene->Name != w.curScene->Name))
                continue;
            // The flags are raised by NotifyEventTasks. Enabling comes before disabling, and both
            // come before the Waiting test so that a change takes effect in this same pass.
            if (task.HasEnableAction)
                task.EnableCheck();
            else if (task.HasDisableAction)
                task.DisableCheck();
            if (!task.Waiting) continue;
            // A watcher with RestrictDuringFlows is held back only while a main flow runs, unless
            // that watcher allows it; free flows do not count.
            const bool allowed =
                !task.RestrictDuringFlows || !ts.curFlowFriend || task.IsInAllowedFlows();
            if (allowed) {
                // The watcher is put back to the ready state so that each pass performs it afresh.
                task.State = 0;
                if (task.Subtype == "TIMER") ts.TimerRunning = true;
                task.Perform();
                // CheckCode 5 is the signal that the watcher fired. It is cleared here so that it
                // counts once, and the remaining watchers wait for a later frame.
                if (task.CheckCode == 5) {
                    task.CheckCode = 0;
                    return true;
                }
            } else if (task.Subtype == "TIMER") {
                // A timer that may not fire now is still performed, in tick-only mode.
                task.Perform(true);
            }
            // Returning true also makes ProcessTasks leave the frame, so no flow is visited after
            // the game is over.
            if (Engine::state().GameOver) return true;
        }
    return false;
}

}  // namespace

// Runs one frame: voices, then watchers, then the pending flow, then every active flow with the
// main one first. A watcher that fires ends the frame before any flow is visited.
void Engine::ProcessTasks() {
    WorldState& w = world();
    TasksState& ts = tasks();
    if (!w.curScene) {
        game::WriteLog(
            "Al parecer la escena de arranque no tiene definidos characters o ninguno está como "
            "character inicial, por favor revisar");
        StopEngine();
        return;
    }
    w.curScene->ProcessVoices();
    // Cleared on every frame; CheckEvents sets it again when it performs an allowed timer.
    ts.TimerRunning = false;
    if (CheckEvents()) return;
    // This comes before the list is built, so a pending flow launched here gets its first visit in
    // the same frame.
    if (!ts.curFlowFriend) tasks::LaunchPendingFriend();
    // The flows of this frame: started or ended ones join or leave only the next frame's list.
    std::vector<objFriend*> visit;
    visit.reserve(ts.FreeFlows.size() + 1);
    if (ts.curFlowFriend) visit.push_back(ts.curFlowFriend);
    visit.insert(visit.end(), ts.FreeFlows.begin(), ts.FreeFlows.end());
    // The loop walks a copy because a visit can add to or erase from FreeFlows, which would
    // invalidate iterators into that vector.
    for (objFriend* flow : visit) {
        Visit(*flow);
        if (state().GameOver) return;
    }
}

namespace tasks {

// MouseBlocked is separate from MouseDisabled: a main flow sets it whether or not it has
// BlockUserInput.
void BlockMouse() {
    Engine::state().MouseBlocked = true;
}

void UnblockMouse() {
    Engine::state().MouseBlocked = false;
}

// Starts a flow from its beginning, or from startTask when one is named. A main flow is refused
// while another runs; free flows can run beside it in any number. An active restriction can
// replace the flow with its alternative.
void InitTasks(objFriend* flow, const std::string* startTask, objItem* target, bool free) {
    EngineState& e = Engine::state();
    WorldState& w = Engine::world();
    TasksState& ts = Engine::tasks();
    if (!flow) {
        game::WriteLog("Se intentó invocar a InitTasks con Friend=undefined");
        return;
    }
    if (!free && ts.curFlowFriend) {
        game::WriteLog(
            "Hay un main flow en curso, salimos y dejamos que se cumplan las tareas del flow "
            "actual: " +
            ts.curFlowFriend->Name);
        return;
    }
    if (objTask* restriction = ts.RestrictionTask) {
        objItem* own = Engine::FindItem(restriction->ItemName);
        objItem* owner = flow->Item;
        // Under a restriction, a flow passes if its item is on the allowed list or is the
        // restriction's own item. A flow without an item is never allowed.
        const bool allowed = owner && (IsItemAllowed(owner->ID) || owner == own);
        if (!allowed) {
            game::WriteLog("Se lanza el flujo alternativo de Restricción porque el item: " +
                           (owner ? owner->ID : std::string()) + " está restringido");
            objFriend* alternative = own ? own->FindFriend(restriction->FriendToLunch) : nullptr;
            // The second test keeps the restriction's own alternative from calling itself without
            // end.
            if (alternative && alternative != flow) InitTasks(alternative);
            return;
        }
    }
    // The pending mark is dropped only once the flow has passed the refusals above, otherwise
    // LaunchPendingFriend would start the same flow again.
    if (w.FriendToLunch && w.FriendToLunch->Name == flow->Name) w.FriendToLunch = nullptr;
    std::string line = free ? "==========================Se inicia el Flujo Libre: "
                            : "%%%%%%%%%%%%%%%%%%%%%%%%%%Se inicia el flujo: ";
    line += flow->Name;
    if (target) line += " sobre :" + target->ID;
    game::WriteLog(line);

    // This is set before any task runs, because FinishFlow uses it to tell which list the flow
    // must leave.
    flow->FreeFlow = free;
    if (!free) {
        BlockMouse();
        if (flow->BlockUserInput)
            e.MouseDisabled = e.MenuSceneBlocked = e.InventoryBlocked = e.WalkBlocked = true;
    }
    flow->FinishedTasks = 0;
    // Tasks left at State 3 by an earlier run would never be launched again and would release
    // their children at once, so all go back to 0.
    for (objTask* task : flow->Tasks) {
        task->State = 0;
        task->StartFrame = -1;
    }
    flow->LastWalkTask = false;
    flow->conFinalizado = 0;

    auto enlist = [&] {
        if (free)
            AddFreeFlow(flow);
        else
            ts.curFlowFriend = flow;
        flow->State = 1;
    };
    if (!startTask) {
        flow->PassedFrames = 0;
        // The flow is listed before its start task runs, so that if the task ends the flow at
        // once, FinishFlow finds it and takes it off.
        enlist();
        const bool inInventory = flow->TargetItem && flow->TargetItem->InInventory;
        // StartInvTask is used only when the target is in the inventory and the flow's own item is
        // not of Tipo D; all other cases use StartTask.
        if (!flow->TargetItem || !inInventory || (flow->Item && flow->Item->Tipo == "D")) {
            if (!flow->StartTask) {
                game::WriteLog(
                    "CRITICAL ERROR!!!!!! NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: " +
                    flow->Name);
                // Only the flow that lacks its start ends; a running main flow goes on.
                FinishFlow(flow, true);
                return;
            }
            flow->StartTask->Perform();
        } else if (flow->StartInvTask) {
            flow->StartInvTask->Perform();
        }
    } else {
        // A named task bypasses both start tasks, and PassedFrames keeps its earlier count.
        if (objTask* task = flow->GetTask(*startTask)) task->Perform();
        enlist();
        flow->FreeFlow = free;
    }
    // A main flow that is no longer current here was already ended by its own first task.
    if (!free && !ts.curFlowFriend && !e.GameOver) {
        game::WriteLog("El flujo se cancelo ni bien se inicio, pudo ser por un punto no caminable");
        ui::ClearCaption();
    }
    flow->conFinalizado = 0;
}

void LaunchPendingFriend() {
    WorldState& w = Engine::world();
    TasksState& ts = Engine::tasks();
    // The launch waits until curFramesDelay has reached TotalFramesDelay. The counter is reset
    // before InitTasks, so if that call refuses the flow, it stays pending and the delay applies
    // again.
    if (!w.FriendToLunch || ts.curFramesDelay < ts.TotalFramesDelay) return;
    ts.curFramesDelay = 0;
    objFriend* pending = w.FriendToLunch;
    InitTasks(pending);
}

// Ends one flow, or the main flow when none is given. With stop set, StopAllTasks first ends the
// work the flow still holds; it calls back here without stop, so the two do not recurse endlessly.
void FinishFlow(objFriend* flow, bool stop) {
    TasksState& ts = Engine::tasks();
    EngineState& e = Engine::state();
    InterfaceState& ui = Engine::ui();
    if (!flow) flow = ts.curFlowFriend;
    if (!flow) return;
    if (stop) StopAllTasks(flow);
    // This is worked out after the stop, which may already have ended this flow and let a pending
    // one become the main flow; that newcomer must not be cleared below.
    const bool main = ts.curFlowFriend && ts.curFlowFriend->Name == flow->Name && !flow->FreeFlow;
    std::string line = flow->FreeFlow ? "==========================Termino el Flujo Libre: "
                                      : "%%%%%%%%%%%%%%%%%%%%%%%%%%Termino el flujo: ";
    line += flow->Name;
    if (flow->TargetItem) line += " sobre " + flow->TargetItem->ID;
    game::WriteLog(line);
    if (!flow->FreeFlow) {
        if (SameName(ui.PanelTask, flow)) {
            game::WriteLog("1.El panel actual pertenece al flujo que se termina");
            Engine::HidePopUp("TEXT");
        }
    } else if (SameName(ui.PanelTaskFreeFlow, flow)) {
        game::WriteLog("2.El panel actual pertenece al flujo que se termina");
        Engine::HidePopUp("TEXT", true);
    }
    ui.Inventario.ItemRolled = nullptr;
    flow->LastWalkTask = false;
    if (flow->BlockUserInput)
        e.MouseDisabled = e.MenuSceneBlocked = e.InventoryBlocked = e.WalkBlocked = false;
    flow->State = 0;
    flow->conFinalizado = 2;
    if (flow->FreeFlow) {
        RemoveFreeFlow(*flow);
    } else if (main || ts.curFlowFriend == flow) {
        // InitTasks refuses a main flow while curFlowFriend is set, so it is cleared before the
        // pending launch. The mouse is also released first, because the new flow blocks it again
        // for itself.
        ts.curFlowFriend = nullptr;
        UnblockMouse();
        LaunchPendingFriend();
    }
    Engine::RefreshCaption();
}

void FinishAllFlows() {
    TasksState& ts = Engine::tasks();
    // FinishFlow erases from FreeFlows, so the flows are copied before the loop.
    std::vector<objFriend*> flows;
    if (ts.curFlowFriend) flows.push_back(ts.curFlowFriend);
    flows.insert(flows.end(), ts.FreeFlows.begin(), ts.FreeFlows.end());
    for (objFriend* flow : flows) FinishFlow(flow);
}

// Ends the work held by one flow, or by every flow when none is given, and then the flows
// themselves. The engine-wide holders, such as the scene change, the panels and the dialog, are
// touched only if Belongs matches their task to the flow.
void StopAllTasks(objFriend* flow, bool recurringWalk) {
    TasksState& ts = Engine::tasks();
    InterfaceState& ui = Engine::ui();
    const std::string prefix = recurringWalk ? "RecurringWalk=true" : "";
    game::WriteLog(prefix +
                   (flow ? "....Detenemos el flujo: " + flow->Name + " con (StopAllTasks)!!!"
                         : std::string("....Detenemos todos los flujos con "
                                       "(StopAllTasks)!!!")));
    if (Belongs(ts.SceneChangeTask, flow)) {
        // The change may be stopped halfway through its cross-fade, with both scenes partly
        // transparent, so the lines below set the final visibility and alpha directly.
        ts.SceneChangeTask->Finish();
        game::WriteLog(
            "Se agrego este parche para que las escenas no quedaran con alpha menor a 100");
        // The switch is completed: the scene left gives up the stage, the entered one shows.
        WorldState& w = Engine::world();
        if (objScene* left = w.PrevScene; left && left != w.curScene && left->Movie) {
            left->SuspendScene();
            left->Movie->setVisible(false);
            left->Movie->setAlpha(0);
        }
        if (objScene* scene = w.curScene)
            if (scene->Movie) {
                scene->Movie->setVisible(true);
                scene->Movie->setAlpha(1);
            }
    }
    if (Belongs(ts.ScreenTask, flow)) ts.ScreenTask->Finish();
    if (Belongs(ui.PanelTask, flow)) {
        objTask* panel = ui.PanelTask;
        // The holder is emptied before Finish, so FinishFlow at the end of this function does not
        // find the same panel and hide it again.
        ui.PanelTask = nullptr;
        panel->Finish();
        game::WriteLog("HidePopUp desde STOPALLTASKS");
        Engine::HidePopUp("TEXT");
    }
    if (Belongs(ui.PanelTaskFreeFlow, flow)) {
        objTask* panel = ui.PanelTaskFreeFlow;
        ui.PanelTaskFreeFlow = nullptr;
        panel->Finish();
        Engine::HidePopUp("TEXT", true);
    }
    if (Belongs(ui.DialogTask, flow)) {
        // With a BlockAdmin present the dialog is closed through it; the task is finished directly
        // only when there is none.
        if (ui.BlockAdmin)
            ui.BlockAdmin->QuitDialog();
        else
            ui.DialogTask->Finish();
    }
    // Unless the walk recurs, every walking character stops where it stands.
    if (!recurringWalk)
        for (const auto& m : Engine::world().MovieCharacters) m->StopWalking();
    if (Belongs(ts.MenuSceneTask, flow)) ts.MenuSceneTask->Finish();
    if (Belongs(ts.MenuInvTask, flow)) ts.MenuInvTask->Finish();
    // Stopping the main flow puts down what the player had picked up.
    if (!flow || (ts.curFlowFriend && ts.curFlowFriend->Name == flow->Name)) ui::CancelDrag();
    // This comes last because FinishFlow may launch the pending flow, whose new tasks must not be
    // caught by the stops above.
    if (flow)
        FinishFlow(flow);
    else
        FinishAllFlows();
}

bool IsFreeFlowRunning(const objFriend& flow) {
    for (const objFriend* f : Engine::tasks().FreeFlows)
        if (f->Name == flow.Name) return true;
    return false;
}

void AddFreeFlow(objFriend* flow) {
    TasksState& ts = Engine::tasks();
    // A flow started again while it runs restarts in place: it is listed once.
    if (!IsFreeFlowRunning(*flow)) ts.FreeFlows.push_back(flow);
    // nFreeFlows mirrors the size of the list and must be refreshed after each change to it.
    ts.nFreeFlows = static_cast<int>(ts.FreeFlows.size());
}

void RemoveFreeFlow(const objFriend& flow) {
    TasksState& ts = Engine::tasks();
    for (auto it = ts.FreeFlows.begin(); it != ts.FreeFlows.end(); ++it)
        if ((*it)->Name == flow.Name) {
            // Erasing invalidates the iterator, so the loop must end here; AddFreeFlow lists a
            // name once, so one removal is enough.
            ts.FreeFlows.erase(it);
            break;
        }
    ts.nFreeFlows = static_cast<int>(ts.FreeFlows.size());
}

// Compares whole entries without regard to case. A % is an ordinary character here, unlike in
// IsItemAllowed.
bool IsInAllowedItems(const std::string& id) {
    const std::string key = Upper(id);
    for (const std::string& entry : Engine::tasks().AllowedItems)
        if (entry == key) return true;
    return false;
}

void AddAllowedItem(const std::string& id) {
    if (!IsInAllowedItems(id)) Engine::tasks().AllowedItems.push_back(Upper(id));
}

void RemoveAllowedItem(const std::string& id) {
    const std::string key = Upper(id);
    // Entries are blanked rather than erased, so the others keep their positions; IsItemAllowed
    // skips the blanks.
    for (std::string& entry : Engine::tasks().AllowedItems)
        if (entry == key) entry.clear();
}

bool IsItemAllowed(const std::string& id) {
    const std::string key = Upper(id);
    for (const std::string& entry : Engine::tasks().AllowedItems) {
        if (entry.empty()) continue;
        const std::size_t p = entry.find('%');
        // The text before % is a prefix: KEY% has p = 3 and admits KEY_RED but not KE. An entry
        // that begins with % admits every item, and whatever follows the % is ignored.
        if (p == std::string::npos ? entry == key : key.compare(0, p, entry, 0, p) == 0)
            return true;
    }
    return false;
}

void AddActions(const std::string& list) {
    if (list.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = list.find(';', start);
        // For A;B the first cut is at 1 and gives A, then start becomes 2 and the rest, B, is
        // taken up to the end. A trailing semicolon passes on one empty action.
        Engine::AddAction(list.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
}

void RemoveActions(const std::string& list) {
    if (list.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = list.find(';', start);
        Engine::RemoveAction(list.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
}

// Only the first watcher that names the action is notified, in scene and task order, and its
// EnableAction is tested before its DisableAction.
bool NotifyEventTasks(const std::string& action) {
    for (objScene* scene : Engine::world().EventScenes)
        for (objTask* task : scene->EventTasks) {
            if (task->EnableAction == action) {
                // Enabling only raises the flag, and CheckEvents acts on it in a later pass;
                // disabling below is also checked at once.
                task->HasEnableAction = true;
                return true;
            }
            if (task->DisableAction == action) {
                task->HasDisableAction = true;
                task->DisableCheck();
                return true;
            }
        }
    return false;
}

// No search is made for an existing family of that name; Number is taken from the index the
// container gave the new entry.
objFamily* AddFamily(const std::string& name) {
    objFamily* family = Engine::tasks().Families.emplace(name);
    family->Number = family->SerialIndex;
    return family;
}

objFamily* FindFamily(const std::string& name) {
    return Engine::tasks().Families.find([&](const objFamily& f) { return f.Name == name; });
}

}  // namespace tasks

// The flow scheduler: at most one main flow, any number of free flows beside it, and one
// pending flow waiting for the main flow to end. Every frame ProcessTasks (Engine) tests the
// armed event watchers, then visits each running flow once: it gives running tasks their
// per-frame work, starts each ready task whose parents have finished (a chain of tasks that
// finish at once runs in one frame when each child stands after its parent), and ends a flow
// after two visits in which none of its tasks ran. Flows are matched by Name, never by
// identity. Requests that cannot be served (a second main flow, a missing flow) are logged and
// dropped; nothing here hangs on broken content.
#pragma once

#include <string>

class objFriend;
class objItem;
class objTask;
class objFamily;

namespace tasks {

// Starts a flow as the main flow (refused while one runs) or as a free flow; with a start
// task name the flow starts at that task. The target item only names the flow in the log.
void InitTasks(objFriend* flow, const std::string* startTask = nullptr, objItem* target = nullptr,
               bool free = false);
// The pending flow, as the main flow, once its delay has run out.
void LaunchPendingFriend();
// Ends a flow (the main flow when none is given); with stop its waiting tasks are stopped first.
void FinishFlow(objFriend* flow = nullptr, bool stop = false);
void FinishAllFlows();
// Finishes the waiting interface tasks of a flow (of all flows when none is given), stops the
// walking characters and ends the flow(s).
void StopAllTasks(objFriend* flow = nullptr, bool recurringWalk = false);

bool IsFreeFlowRunning(const objFriend& flow);
void AddFreeFlow(objFriend* flow);
void RemoveFreeFlow(const objFriend& flow);

// The item restriction's allowed list: upper-case ids, an entry ending in "%" a prefix.
bool IsInAllowedItems(const std::string& id);
void AddAllowedItem(const std::string& id);
void RemoveAllowedItem(const std::string& id);
bool IsItemAllowed(const std::string& id);

// Each name of a ";" list to the done actions, or out of them.
void AddActions(const std::string& list);
void RemoveActions(const std::string& list);
// The first watcher that an action arms or disarms takes it: true when one did.
bool NotifyEventTasks(const std::string& action);

objFamily* AddFamily(const std::string& name);
objFamily* FindFamily(const std::string& name);

// The mouse while a main flow runs.
void BlockMouse();
void UnblockMouse();

}  // namespace tasks

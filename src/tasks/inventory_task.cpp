// INVENTORY: giving and taking the carried objects (with stacks, families and the bar shown for
// the change), the bar's visibility and owner filter, and the touch selection of the last
// dragged object.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/value.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "ui/inventory_drag.h"
#include "world/item.h"

namespace tasks {
namespace {

std::string Resolved(const std::string& text, objTask& task) {
    return Engine::EvalExpression(rt::Value(text), &task).toText();
}

// Rounds to the nearest whole number, so 2.6 becomes 3; text that evaluates to NaN or infinity
// counts as 0.
int ResolvedCount(const std::string& text, objTask& task) {
    const double n = Engine::EvalExpression(rt::Value(text), &task).toNumber();
    return std::isfinite(n) ? static_cast<int>(std::lround(n)) : 0;
}

// The item the task works on, or nullptr after its log line.
objItem* InventoryTarget(objTask& task) {
    objFriend* flow = task.Friend;
    // These two subtypes return the flow's item without a log line and without the mc test made
    // below, so PerformInventory has to test mc again.
    if (task.Subtype == "TARGET") return flow ? flow->TargetItem : nullptr;
    if (task.Subtype == "DRAGGED") return flow ? flow->DragItem : nullptr;
    const std::string name = Resolved(task.ItemName, task);
    objItem* item = Engine::FindItem(name, &task);
    if (!item) {
        game::WriteLog("ERROR  No se encontró el item: " + name + " !!!!!");
        return nullptr;
    }
    if (!item->mc) {
        game::WriteLog("FATAL ERROR No se encontró el movie del item : " + name + " !!!!!!!!!");
        return nullptr;
    }
    return item;
}

void CountCollected(const objItem& item) {
    if (item.Family.empty()) return;
    // An item whose family is not registered is passed over silently.
    if (objFamily* family = FindFamily(item.Family)) ++family->nCollected;
}

// Runs one list operation with the bar shown, and hides it again when it was hidden.
template <class Op>
void WithBarShown(Op op) {
    // Visibility is read before the bar is shown, so a bar that was already open stays open. The
    // operation runs before this returns, which keeps its by-reference captures valid.
    const bool hidden = !Engine::ui().Inventario.Visible;
    if (hidden) ui::ShowInventory(true);
    op();
    if (hidden) ui::ShowInventory(false);
}

}  // namespace

void PerformInventory(objTask& task) {
    const std::string& sub = task.Subtype;
    if (sub == "VISIBLE") {
        const std::string v = Resolved(task.val, task);
        // Only these three spellings show the bar; other text, "True" included, hides it.
        ui::ShowInventory(v == "true" || v == "TRUE" || v == "1");
        task.Finish();
        return;
    }
    if (sub == "OWNER") {
        const std::string v = Resolved(task.val, task);
        Engine::ui().Inventario.DisplayOwner = v == "true" || v == "TRUE" || v == "1";
        ui::Refresh(0, 0);
        task.Finish();
        return;
    }
    if (sub == "SELECT_LAST_DRAGGED") ui::SelectLastDragged();
    // RESTORE changes nothing here and just finishes.
    if (sub == "SELECT_LAST_DRAGGED" || sub == "RESTORE") {
        task.Finish();
        return;
    }
    objItem* item = InventoryTarget(task);
    if (!item) {
        task.Finish();
        return;
    }
    // InventoryOp wins over the task's value. A word other than ADD, INSERT or DELETE changes
    // nothing and the task still finishes.
    const std::string op = task.InventoryOp.empty() ? task.val : task.InventoryOp;
    rt::Clip* graph = item->mc ? item->mc->getChildByName("mcGraph")
                                     ? item->mc->getChildByName("mcGraph")->asClip()
                                     : nullptr
                               : nullptr;
    // Must come before curGraphFrame is recorded below, so that the label stored is the one the
    // task asked for.
    if ((op == "ADD" || op == "INSERT") && !task.FrameLabel.empty() && graph)
        graph->gotoAndStop(Resolved(task.FrameLabel, task));
    if (op == "ADD" || op == "INSERT") {
        // Read before the list changes; afterwards there would be no telling a new object from one
        // already carried, and the pick-up sound depends on it.
        const bool gained = !ui::Carries(item);
        if (!item->InInventory && graph && !graph->currentLabel().empty())
            item->curGraphFrame = graph->currentLabel();
        WithBarShown([&] {
            // INSERT leaves before the stock count is touched, so InvMultipleCount on the task
            // matters only for ADD.
            if (op == "INSERT") {
                ui::InsertItemAt(item, Resolved(task.InsertBefore, task));
                return;
            }
            // The count is set one short before AddItem runs and never below 0: a stock of 2 with
            // 5 more stands at 2 + 5 - 1 = 6 when AddItem is called.
            if (item->InvMultiple && !task.InvMultipleCount.empty())
                item->InvMultipleCount = std::max(
                    item->InvMultipleCount + ResolvedCount(task.InvMultipleCount, task) - 1, 0);
            ui::AddItem(item, task.MoveToFront.value_or(true), Resolved(task.Owner, task));
        });
        CountCollected(*item);
        // An object that goes into the bag pops.
        if (gained && ui::Carries(item)) Engine::PlayPickUpSound();
    } else if (op == "DELETE") {
        WithBarShown([&] {
            if (item->InvMultiple) {
                if (task.ResetStock) item->InvMultipleCount = 0;
                // The mirror of ADD, one too many before DropItem and at least 1: a stock of 5
                // less 2 stands at 5 - 2 + 1 = 4. The reset above comes first, so with both set
                // the subtraction starts from 0; with the reset alone DropItem sees 0.
                if (!task.InvMultipleCount.empty())
                    item->InvMultipleCount = std::max(
                        item->InvMultipleCount - ResolvedCount(task.InvMultipleCount, task) + 1, 1);
            }
            ui::DropItem(item);
        });
    }
    task.Finish();
}

}  // namespace tasks

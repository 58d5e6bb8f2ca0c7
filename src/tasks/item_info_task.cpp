// The ITEM subtypes that change what an item is rather than how its clip moves: INFO (its caption
// in every language from now on), GRAPH_LABEL (the picture its graph rests on, in the room and in
// the inventory's copies) and CHANGE_OWNER (the character it belongs to in the inventory). The
// ITEM task has found the item before.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/clip_tasks.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/item.h"

namespace {

rt::Clip* GraphOf(const std::shared_ptr<rt::Clip>& clip) {
    return clip ? dynamic_cast<rt::Clip*>(clip->getChildByName("mcGraph")) : nullptr;
}

// The graphs of the item's copies in its inventory box (the drag copy and the shown copy).
std::vector<rt::Clip*> BoxGraphs(const objItem& item) {
    std::vector<rt::Clip*> graphs;
    const int box = ui::FindBox(&item);
    const auto& boxes = Engine::ui().Boxes;
    if (box < 0 || static_cast<std::size_t>(box) >= boxes.size()) return graphs;
    for (const auto& copy : {boxes[static_cast<std::size_t>(box)].DragMovie,
                             boxes[static_cast<std::size_t>(box)].ShowMovie})
        if (rt::Clip* graph = GraphOf(copy)) graphs.push_back(graph);
    return graphs;
}

void GraphLabel(objTask& task, objItem& item) {
    if (task.MoveToFront.value_or(false)) ui::MoveToFront(&item);
    const std::string label = Engine::EvalExpression(rt::Value(task.ItemOpValue), &task).toText();
    item.curGraphFrame = label;
    task.CurrentMovie = item.mc.get();
    item.mc->fields.set("OwnerItem", ItemValue(&item));
    rt::Clip* graph = GraphOf(item.mc);
    const std::vector<rt::Clip*> copies =
        item.InInventory ? BoxGraphs(item) : std::vector<rt::Clip*>{};
    const std::string missing = "El item: " + item.ID + " no tiene definido el label: " + label;
    if (task.GraphMode == "STOP") {
        if (!graph || !graph->gotoAndStop(label))
            game::WriteLog("WARNING!!!!! " + missing +
                           " tal vez hay dos graphs distintos para escena y para inventario .. "
                           "revisar");
        if (!copies.empty()) {
            for (rt::Clip* copy : copies)
                if (!copy->gotoAndStop(label)) game::WriteLog(missing);
        } else if (graph) {
            if (!graph->gotoAndStop(label)) game::WriteLog(missing);
            tasks::SetPlaying(graph, false);
        }
    } else if (!copies.empty()) {
        for (rt::Clip* copy : copies)
            if (!copy->gotoAndPlay(label)) game::WriteLog(missing);
    } else if (graph) {
        if (graph->gotoAndPlay(label))
            tasks::SetPlaying(graph, true);
        else
            game::WriteLog(missing);
    }
    if (task.MoveToFront.value_or(false)) ui::Refresh(0, 0);
    // A waiting label waits on the graph, not on the item clip.
    if (graph) task.mcTarget = graph;
}

}  // namespace

namespace tasks {

void PerformItemInfo(objTask& task) {
    objItem* item = task.Item;
    if (!item) return;
    if (task.Subtype == "INFO") {
        item->Messages = task.Messages;
        item->nMessages = task.nMessages;
        Engine::RefreshCaption();
        task.Finish();
        return;
    }
    GraphLabel(task, *item);
}

void PerformChangeOwner(objTask& task) {
    if (!task.Item) return;
    task.Item->Owner = task.val;
    if (task.RefreshInventoryOnOwner) ui::Refresh(0, 0);
}

}  // namespace tasks

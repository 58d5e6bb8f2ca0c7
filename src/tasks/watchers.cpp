// The builder calls of event watchers (CHECK_EVENT tasks) and their preparation once every room
// is built: the exclusion lists split from their texts, the countdown clip pointed back to its
// watcher, the danger zone of a HIT_CHAR watcher found among the scene clip's children.
#include "engine/engine.h"
#include "shell/monitor.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t cut = list.find(';', start);
        const std::string name =
            list.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!name.empty()) out.push_back(name);
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return out;
}

void Append(std::string& text, std::vector<std::string>& names, const std::string& list) {
    for (const std::string& name : Split(list)) names.push_back(name);
    text = text.empty() ? list : text + ";" + list;
}

}  // namespace

void objTask::SetExcludedFlows(const std::string& list) {
    Append(ExcludedFlowsText, ExcludedFlows, list);
}

void objTask::SetExcludedItems(const std::string& list) {
    Append(ExcludedItemsText, ExcludedItems, list);
}

void objTask::SetAllowedFlows(const std::string& list) {
    AllowedFlowsText = list;
    AllowedFlows = Split(list);
}

namespace tasks {

// False when the engine had to stop (a HIT_CHAR zone missing from the scene clip).
bool PrepareWatcher(objTask& task, objFriend& flow) {
    objItem* owner = flow.Item;
    objScene* scene = owner ? owner->Scene : nullptr;
    if ((task.ItemName.empty() || task.ItemName == "CURRENT_DELAY") && owner)
        task.ItemName = owner->ID;
    if (task.AutoStart) Engine::AddAction(task.EnableAction);
    if (task.mcTimer) task.mcTimer->fields.set("padre", rt::Value(task.SerialIndex));
    if (task.Subtype == "HIT_CHAR") {
        rt::DisplayObject* zone =
            scene && scene->Movie ? scene->Movie->getChildByName(task.HitMovieName) : nullptr;
        if (!zone) {
            game::WriteLog("FATAL ERROR ... no se encontro el movie: " + task.HitMovieName +
                           " para el check event hitchar... " + flow.Name + "!!!!!!");
            Engine::StopEngine();
            return false;
        }
        zone->setVisible(Monitor::TestMode());
    }
    if (task.ExcludedFlows.empty()) task.ExcludedFlows = Split(task.ExcludedFlowsText);
    if (task.ExcludedItems.empty()) task.ExcludedItems = Split(task.ExcludedItemsText);
    if (task.AllowedFlows.empty()) task.AllowedFlows = Split(task.AllowedFlowsText);
    return true;
}

}  // namespace tasks

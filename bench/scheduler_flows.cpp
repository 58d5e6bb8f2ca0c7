/*
 * Builds a synthetic room whose single item owns every flow, then drives the engine's task step
 * over it one frame at a time. BuildSchedulerLoad must run first, since SchedulerFrame works on
 * the global engine state it leaves and finds the flows again through that item. The load chosen
 * for the build must be passed to each frame too: it decides both how the chains wait and whether
 * ended flows are restarted.
 */
#include "scheduler_flows.h"

#include <memory>
#include <string>

#include "engine/engine.h"
#include "shell/game_entry.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "world/item.h"
#include "world/scene.h"

namespace bench {

namespace {

constexpr int kMainTasks = 200;
constexpr int kFreeFlows = 50;
constexpr int kFreeTasks = 10;

// The count includes BEGIN, so 10 gives BEGIN and T1 to T9, each the child of the one before; T3,
// T6 and T9 set V to their own id.
void Fill(objFriend* flow, int tasks, FlowLoad load) {
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    std::string parent = "BEGIN";
    for (int i = 1; i < tasks; ++i) {
        const std::string id = "T" + std::to_string(i);
        objTask* t = flow->AddTask(id, i % 3 == 0 ? "VARIABLE" : "BEGIN", "SET", "", parent);
        if (i % 3 == 0) {
            t->VarName = "V";
            t->Value = id;
        }
        if (load == FlowLoad::Steady && i == 1) t->FramesAtEnd = 1000000000;
        parent = id;
    }
}

objItem* Owner() {
    return Engine::FindItem("DELAY_CUARTO_MEDIDA");
}

}  // namespace

void BuildSchedulerLoad(FlowLoad load) {
    game::ResetGame();
    TasksState& ts = Engine::tasks();
    ts.NullTask = ts.Tasks.emplace("NULL_TASK", "NULL_TASK", "", "", nullptr, "");
    auto clip = std::make_shared<rt::Clip>();
    clip->setName("mcCuartoMedida");
    objScene* scene = Engine::AddScene("CUARTO_MEDIDA", clip, "");
    Engine::world().curScene = scene;
    objItem* owner = Engine::AddItem(std::shared_ptr<rt::Clip>(), "DELAY_CUARTO_MEDIDA", "D");
    Fill(owner->AddFriend("PRINCIPAL"), kMainTasks, load);
    // Order matters: SchedulerFrame takes the main flow from index 0 and the free flows from 1 to
    // 50, so the watchers are added last.
    for (int f = 0; f < kFreeFlows; ++f)
        Fill(owner->AddFriend("LIBRE_" + std::to_string(f)), kFreeTasks, load);
    for (int w = 0; w < 3; ++w) {
        objFriend* flow = owner->AddFriend("VIGILANTE_" + std::to_string(w));
        objTask* watcher = flow->AddTask("VIGILA", "CHECK_EVENT", "HAVE_ACTION", "", "");
        watcher->RequireAction = "NUNCA";
        watcher->AutoStart = true;
        watcher->EnableAction = "ARMA_" + std::to_string(w);
        watcher->FriendToLunch = "PRINCIPAL";
    }
    Engine::CollectEventScenes();
    Engine::BuildItemIndex();
    Engine::PrepareItems();
    for (const auto& item : Engine::world().Items) item->PrepareItemsBatch();
    Engine::FinishItemsSetup();
    Engine::state().GameState = Engine::STATE_PLAYING;
    // Watchers match neither name and are not started here.
    for (objFriend* flow : owner->Friends) {
        if (flow->Name == "PRINCIPAL")
            tasks::InitTasks(flow);
        else if (flow->Name.rfind("LIBRE_", 0) == 0)
            tasks::InitTasks(flow, nullptr, nullptr, true);
    }
}

void SchedulerFrame(FlowLoad load) {
    ++Engine::state().NewVersion;
    Engine::ProcessTasks();
    if (load != FlowLoad::Busy) return;
    TasksState& ts = Engine::tasks();
    objItem* owner = Owner();
    if (!owner) return;
    if (!ts.curFlowFriend) tasks::InitTasks(owner->Friends[0]);
    // The count check spares the scan of 50 flows while all are running; only those with State 0
    // are started again.
    if (ts.nFreeFlows < kFreeFlows)
        for (int f = 1; f <= kFreeFlows; ++f)
            if (owner->Friends[static_cast<std::size_t>(f)]->State == 0)
                tasks::InitTasks(owner->Friends[static_cast<std::size_t>(f)], nullptr, nullptr,
                                 true);
}

// Set-up and reset fall outside the timed span. The total is divided by frames, which must be
// above zero: 50 ms over 100 frames gives 0.5.
double MeasureScheduler(FlowLoad load, int frames, double (*nowMs)()) {
    BuildSchedulerLoad(load);
    const double start = nowMs();
    for (int i = 0; i < frames; ++i) SchedulerFrame(load);
    const double ms = (nowMs() - start) / frames;
    game::ResetGame();
    return ms;
}

}  // namespace bench

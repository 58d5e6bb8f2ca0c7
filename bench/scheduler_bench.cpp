// The scheduler's frame against the whole engine's budget of 0.5 ms per tick: a main flow of
// 200 tasks and 50 free flows (scheduler_flows.h), steady and busy.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "scheduler_flows.h"
#include "shell/game_entry.h"

namespace {

void Run(benchmark::State& state, bench::FlowLoad load) {
    bench::BuildSchedulerLoad(load);
    for (auto _ : state) bench::SchedulerFrame(load);
    state.counters["free_flows"] = Engine::tasks().nFreeFlows;
    state.counters["tasks"] = Engine::tasks().Tasks.count();
    game::ResetGame();
}

void BM_SchedulerSteady(benchmark::State& state) {
    Run(state, bench::FlowLoad::Steady);
}
void BM_SchedulerBusy(benchmark::State& state) {
    Run(state, bench::FlowLoad::Busy);
}

}  // namespace

BENCHMARK(BM_SchedulerSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerBusy)->Unit(benchmark::kMicrosecond);

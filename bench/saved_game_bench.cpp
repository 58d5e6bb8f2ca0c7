// Writing and reading the saved game of the pier, once the player has control: SaveGame builds
// and stores the whole bundle; LoadGame reads it back into the running game.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "shell/game_entry.h"
#include "shell/main.h"

namespace {

struct SavedPier {
    std::unique_ptr<headless::HeadlessHost> host;

    bool start() {
        game::ResetGame();
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        if (!host->init(options, &error) || !game::StartGame(host->services())) return false;
        host->tick();
        Main::Root()->SkipPresentation = true;
        for (int n = 0; n < 400 && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
            host->tick();
        // The entry plays out: the hero at his spot, the fish shown, the rod in the bar.
        for (int n = 0; n < 3000 && (Engine::tasks().curFlowFriend || n < 2); ++n) host->tick();
        return Engine::state().GameState == Engine::STATE_PLAYING;
    }
};

void BM_SaveGame(benchmark::State& state) {
    SavedPier pier;
    if (!pier.start()) return state.SkipWithError("the game did not reach the pier");
    for (auto _ : state)
        if (Engine::SaveGame("Player1")) return state.SkipWithError("the save failed");
    state.counters["bundle_chars"] = static_cast<double>(Engine::ReadStorage("slot1.txt").size());
    game::ResetGame();
}
BENCHMARK(BM_SaveGame)->Name("SavedGame/save_pier")->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    SavedPier pier;
    if (!pier.start()) return state.SkipWithError("the game did not reach the pier");
    if (Engine::SaveGame("Player1")) return state.SkipWithError("the save failed");
    for (auto _ : state)
        if (Engine::LoadGame("Player1")) return state.SkipWithError("the load was refused");
    game::ResetGame();
}
BENCHMARK(BM_LoadGame)->Name("SavedGame/load_pier")->Unit(benchmark::kMillisecond);

// The same saved game as a build before the saved names wrote it (its names records cut out):
// read by position.
void BM_LoadUnnamedGame(benchmark::State& state) {
    SavedPier pier;
    if (!pier.start()) return state.SkipWithError("the game did not reach the pier");
    if (Engine::SaveGame("Player1")) return state.SkipWithError("the save failed");
    std::string bundle = Engine::ReadStorage("slot1.txt");
    for (std::size_t at; (at = bundle.find("Names.txt_$|#_")) != std::string::npos;) {
        const std::size_t begin = bundle.rfind("_$#|_", at);
        bundle.erase(begin, bundle.find("_$#|_", at) - begin);
    }
    if (!Engine::WriteStorage("slot1.txt", bundle))
        return state.SkipWithError("the bundle was not stored");
    for (auto _ : state)
        if (Engine::LoadGame("Player1")) return state.SkipWithError("the load was refused");
    state.counters["bundle_chars"] = static_cast<double>(bundle.size());
    game::ResetGame();
}
BENCHMARK(BM_LoadUnnamedGame)->Name("SavedGame/load_pier_unnamed")->Unit(benchmark::kMillisecond);

}  // namespace

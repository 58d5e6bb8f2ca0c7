// One tick of the still title, as the page runs it 250 times a second while the player reads:
// the frame events, the playheads, the hover under a pointer that stands still, the buttons'
// states. The page's idle share on the title is mostly this.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/native/headless_host.h"
#include "runtime/clip.h"
#include "runtime/stage.h"
#include "shell/game_entry.h"
#include "shell/main.h"

namespace {

void BM_IdleTitleTick(benchmark::State& state) {
    game::ResetGame();
    auto host = std::make_unique<headless::HeadlessHost>();
    headless::HeadlessOptions options;
    options.assetDir = VANTOR_ASSET_DIR;
    std::string error;
    if (!host->init(options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->page().setFunction("GetLanguage", "Spanish");
    if (!game::StartGame(host->services())) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int n = 0; n < 20; ++n) host->tick();
    if (!Main::Root() || Main::Root()->currentLabel() != "BeginGame2") {
        state.SkipWithError("the title did not show");
        return;
    }
    host->stage().mouseMove(1, 1);
    for (auto _ : state) host->tick();
    host.reset();
    game::ResetGame();
}
BENCHMARK(BM_IdleTitleTick)->Unit(benchmark::kMicrosecond);

}  // namespace

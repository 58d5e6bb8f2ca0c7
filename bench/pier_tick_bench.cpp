// One tick of the game on the pier while the hero walks (his step, perspective, the depth sort
// against the posts and the bucket, the frame scripts of his walk cycle), and the same tick with
// the drawing list built, as the page draws it. The hero walks to and fro across the deck.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "runtime/draw_list.h"
#include "shell/game_entry.h"
#include "shell/main.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

struct PierGame {
    std::unique_ptr<headless::HeadlessHost> host;
    objMovieCharacter* hero = nullptr;
    bool left = true;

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
        hero = Engine::FindMovieCharacter("mcVantor");
        return hero && Engine::state().GameState == Engine::STATE_PLAYING;
    }

    // Keeps him walking: a click on the far end of the deck whenever he stands.
    void keepWalking() {
        if (hero->swWalking) return;
        const double x = left ? 60 : 600, y = left ? 480 : 420;
        left = !left;
        host->stage().mouseMove(x, y);
        host->stage().mouseDown(x, y);
        host->stage().mouseUp(x, y);
    }
};

template <bool Draw>
void BM_PierTickWalking(benchmark::State& state) {
    PierGame game;
    if (!game.start()) {
        state.SkipWithError("the game did not reach the pier");
        return;
    }
    rt::DrawList list;
    int walkingTicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.keepWalking();
        state.ResumeTiming();
        game.host->tick();
        if (Draw) rt::buildDrawList(game.host->stage(), list);
        walkingTicks += game.hero->swWalking ? 1 : 0;
    }
    state.counters["walking"] =
        benchmark::Counter(walkingTicks / static_cast<double>(state.iterations()));
    game::ResetGame();
}
BENCHMARK(BM_PierTickWalking<false>)->Name("PierTick/walking")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PierTickWalking<true>)
    ->Name("PierTick/walking_and_draw_list")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

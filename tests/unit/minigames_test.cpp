// Minigames and custom data records of the room clips: a test-only minigame whose clip counts
// its hooks, through pause, restart, load and the frames of play.
#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "game_fixture.h"
#include "pier_fixture.h"
#include "save/minigame.h"

namespace {

// A clip that offers every hook and counts its calls; or none at all.
struct Counted {
    std::shared_ptr<rt::Clip> clip = std::make_shared<rt::Clip>();
    // Reading a name through operator[] adds it with 0, so a hook that has not run yet compares
    // equal to 0.
    std::map<std::string, int> calls;
    // The hooks capture this, so a Counted has to stay alive and in place for as long as its clip
    // may be called.
    explicit Counted(bool hooks = true) {
        if (!hooks) return;
        for (const char* name : {"Process", "Pause", "Restart", "Reset", "Save"})
            clip->fields.set(name, rt::Value(rt::Function([this, name](const rt::ValueList&) {
                                 ++calls[name];
                                 return rt::Value();
                             })));
    }
};

using Minigames = GameTest;

// The table's counts are running totals and each row starts from the state the row before left.
// Restart calls the hook of a paused game but leaves the state PAUSED, so the Pause after it adds
// nothing; after Reset, a further Restart finds no paused game and the count stays 1.
TEST_F(Minigames, APausedGameIsRestartedAndALoadResetsEveryOne) {
    Counted a, bare(false);
    objMinigame* game = Engine::AddMinigame("PRUEBA", a.clip);
    objMinigame* silent = Engine::AddMinigame("SIN_GANCHOS", bare.clip);
    // Serial indexes follow the order of registration and start at 1.
    EXPECT_EQ(game->SerialIndex, 1);
    EXPECT_EQ(silent->SerialIndex, 2);
    EXPECT_EQ(Engine::FindMinigame("SIN_GANCHOS"), silent);
    EXPECT_EQ(Engine::FindMinigame("NINGUNO"), nullptr);
    EXPECT_EQ(game->State, objMinigame::MINIGAME_RESET);
    // Only running games are processed and paused; the clip sets its game running.
    const struct {
        void (*step)();
        int state, process, pause, restart, reset;
    } steps[] = {
        {Engine::ProcessMinigames, objMinigame::MINIGAME_RUNNING, 1, 0, 0, 0},
        {Engine::PauseMinigames, objMinigame::MINIGAME_PAUSED, 1, 1, 0, 0},
        {Engine::ProcessMinigames, objMinigame::MINIGAME_PAUSED, 1, 1, 0, 0},
        {Engine::RestartMinigames, objMinigame::MINIGAME_PAUSED, 1, 1, 1, 0},
        {Engine::PauseMinigames, objMinigame::MINIGAME_PAUSED, 1, 1, 1, 0},
        {Engine::ResetMinigames, objMinigame::MINIGAME_RESET, 1, 1, 1, 1},
        {Engine::RestartMinigames, objMinigame::MINIGAME_RESET, 1, 1, 1, 1},
    };
    // Set by hand, since none of the steps below moves a game to RUNNING; without it the first
    // Process would count 0.
    game->State = silent->State = objMinigame::MINIGAME_RUNNING;
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        const auto& s = steps[n];
        s.step();
        EXPECT_EQ(game->State, s.state) << "step " << n;
        EXPECT_EQ(silent->State, s.state) << "step " << n;  // no hooks: skipped, no harm
        EXPECT_EQ(a.calls["Process"], s.process) << "step " << n;
        EXPECT_EQ(a.calls["Pause"], s.pause) << "step " << n;
        EXPECT_EQ(a.calls["Restart"], s.restart) << "step " << n;
        EXPECT_EQ(a.calls["Reset"], s.reset) << "step " << n;
    }
}

// Positions count from 1 and the first match wins: the second CLAVE_PERROS is kept as a third
// entry, yet the name still gives 1. A missing name gives nullopt, not 0.
TEST_F(Minigames, CustomDataIsFoundByNameAndAMissingNameIsLogged) {
    Engine::AddCustomData("CLAVE_PERROS");
    Engine::AddCustomData("CLAVE_AREA51");
    Engine::AddCustomData("CLAVE_PERROS");  // registered again
    EXPECT_EQ(Engine::FindCustomData("CLAVE_AREA51"), 2);
    EXPECT_EQ(Engine::FindCustomData("CLAVE_PERROS"), 1);
    EXPECT_EQ(Engine::state().CustomDataList.size(), 3u);
    EXPECT_EQ(Engine::FindCustomData("CLAVE_VENTILACION"), std::nullopt);
    EXPECT_TRUE(Logged("No se encontró el elemento Data : CLAVE_VENTILACION"));
}

struct MinigameInPlay : PlayingOnThePier {};

// Three frames in the initial RESET state give 0 calls and three more while RUNNING give exactly
// 3, so one frame means one Process.
TEST_F(MinigameInPlay, EachFrameOfPlayProcessesARunningMinigame) {
    Counted a;
    objMinigame* game = Engine::AddMinigame("PRUEBA", a.clip);
    for (int n = 0; n < 3; ++n) host->tick();
    EXPECT_EQ(a.calls["Process"], 0);
    game->State = objMinigame::MINIGAME_RUNNING;
    for (int n = 0; n < 3; ++n) host->tick();
    EXPECT_EQ(a.calls["Process"], 3);
}

}  // namespace

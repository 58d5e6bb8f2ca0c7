// A new game begun before the other regions' art came: their rooms stand as empty clips, and a
// task that would touch one waits until the game is built again with every room. Begun in the
// hideout, whose start plays the plan and hands the hero over to the park: the change into the
// park waits there, and a save the storage refuses keeps it waiting, the reason logged, until a
// later try is taken.
#include <gtest/gtest.h>

#include <functional>

#include "pier_fixture.h"
#include "runtime/storage.h"

namespace {

constexpr const char* kWaitLine = "el juego se arma de nuevo con todas las escenas";

struct HideoutBeforeTheParksArt : PlayingOnThePier {
    HideoutBeforeTheParksArt() {
        startScene = "CUARTO_INICIO";
        lateArtFrames = 10;  // in long before the plan ends
    }
    void BeforeStart() override { Engine::saves().LocalStorageEnabled = true; }

    void RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int n = 0; n < maxFrames && !done(); ++n) host->tick();
    }
};

TEST_F(HideoutBeforeTheParksArt, TheParkWaitsUntilTheGameIsBuiltAgainWithEveryRoom) {
    ASSERT_TRUE(Engine::FindScene("CUARTO_PARQUE")->FilesPending);
    EXPECT_FALSE(Engine::FindScene("CUARTO_INICIO")->FilesPending);
    EXPECT_TRUE(logged("escenas se arman sin sus archivos"));

    // The storage refuses the save that would carry the game over.
    host->storage().setWriteMode(rt::WriteMode::Fail);
    RunUntil([&] { return logged(kWaitLine); }, 6000);
    ASSERT_TRUE(logged(kWaitLine));
    host->tick();
    EXPECT_TRUE(logged("no se pudo grabar el juego para armarlo con todas las escenas"));
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_INICIO") << "a stand-in room was entered";
    EXPECT_TRUE(Engine::ctx().rootChild("mcGameLoader")->visible());
    for (int n = 0; n < 60; ++n) host->tick();
    EXPECT_FALSE(host->takeReloadRequest());
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_INICIO");

    // Taken at a later try: the game is started anew and goes on into the park.
    host->storage().setWriteMode(rt::WriteMode::Normal);
    RunUntil([&] { return host->takeReloadRequest(); }, 200);
    ASSERT_TRUE(Engine::state().RebuildRequested) << "the save was not tried again";
    host->clearStage();
    game::ResetGame();
    log.clear();
    Main::state().LogEnabled = true;
    Log::state().LineSink = [this](const std::string& line) { log.push_back(line); };
    ASSERT_NE(game::StartGame(host->services()), nullptr);
    RunUntil(
        [] {
            return Engine::world().curScene && Engine::world().curScene->Name == "CUARTO_PARQUE";
        },
        3000);
    EXPECT_TRUE(logged("Se sigue el juego grabado con todas las escenas"));
    ASSERT_NE(Engine::world().curScene, nullptr);
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_PARQUE");
    EXPECT_FALSE(Engine::FindScene("CUARTO_PARQUE")->FilesPending);
    EXPECT_EQ(Engine::world().nPendingScenes, 0);
}

}  // namespace

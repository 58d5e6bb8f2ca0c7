// The one start to a room: a new game that begins in a scene of the room table, where that
// room's own start kit runs and no other's. Too late once the loader has picked the start, and
// never for a scene of no room.
#include <gtest/gtest.h>

#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "ui/inventory.h"
#include "world/item.h"

namespace {

struct NewGameInTheHideout : PlayingOnThePier {
    NewGameInTheHideout() { startScene = "CUARTO_INICIO"; }
};

TEST_F(NewGameInTheHideout, BeginsThereWithoutThePiersStartKit) {
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_INICIO");
    // The pier's STARTUP flow gives the rod; it runs only where a game begins.
    EXPECT_FALSE(ui::Carries(Engine::FindItem("CANA_PESCAR_INV")));
    EXPECT_FALSE(game::StartInSceneForTest("CUARTO_MUELLE")) << "the start is picked already";
}

TEST_F(PlayingOnThePier, TheStartKitOfThePierRunsWhereTheGameBegins) {
    WaitForControl();
    EXPECT_EQ(Engine::world().curScene->Name, "CUARTO_MUELLE");
    EXPECT_TRUE(ui::Carries(Engine::FindItem("CANA_PESCAR_INV")));
}

TEST_F(SessionTest, ANewGameBeginsOnlyInASceneOfARoom) {
    EXPECT_FALSE(game::StartInSceneForTest("CUARTO_QUE_NO_EXISTE"));
    EXPECT_TRUE(game::StartInSceneForTest("CUARTO_OVAL"));
    EXPECT_EQ(Engine::world().StartSceneName, "CUARTO_OVAL");
}

}  // namespace

// An inventory object's verb menu and a save. A press on the bar while the autosave pauses the
// game (no menu over the bar then) begins nothing, so that no flow is saved half way; a saved
// game that holds a menu waiting for its choice (as such a press left one in the autosave of
// builds before) opens it again when continued, and a click beside it gives the player the game
// back, as before the save.
#include <string>

#include "engine/engine.h"
#include "saved_pier_fixture.h"
#include "tasks/tasks_state.h"
#include "ui/inventory.h"

namespace {

class MenuAcrossASave : public SavingOnThePier {
protected:
    static constexpr const char* kDisguise = "DISFRAZ_BIGOTE_LENTES";

    void BeforeStart() override {
        SavingOnThePier::BeforeStart();
        startScene = "CUARTO_PARQUE";
    }

    void GiveTheDisguise() {
        WaitForControl();
        ASSERT_TRUE(game::GiveForTest(kDisguise));
        host->tick();
    }

    static bool MenuShows() {
        const rt::DisplayObject* menu = Engine::ctx().rootChild("mcMenuInv");
        return menu && menu->visible();
    }
};

TEST_F(MenuAcrossASave, APressOnTheBarWhileTheAutosavePausesBeginsNothing) {
    GiveTheDisguise();
    const auto box = game::ItemPressPoint(kDisguise);
    ASSERT_TRUE(box);
    Engine::saves().AutoSaving = true;
    Engine::HandleBackPressed();
    for (int n = 0; n < 50 && Engine::state().GameState != Engine::STATE_PAUSED; ++n) host->tick();
    ASSERT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
    press(box->x, box->y);
    EXPECT_EQ(Engine::tasks().curFlowFriend, nullptr);
    EXPECT_EQ(Engine::tasks().MenuInvTask, nullptr);
    for (int n = 0; n < 200 && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
        host->tick();
    ASSERT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
    WaitForControl();
}

TEST_F(MenuAcrossASave, AMenuOpenWhenSavedOpensAgainAndAClickBesideItEndsIt) {
    GiveTheDisguise();
    const auto box = game::ItemPressPoint(kDisguise);
    ASSERT_TRUE(box);
    press(*box);
    ASSERT_TRUE(MenuShows());
    // Saved with the menu open, as the autosave could.
    ASSERT_FALSE(Engine::SaveGame(Engine::saves().PlayerSlotName));
    ContinueInAFreshGame();
    ASSERT_EQ(Engine::world().curScene->Name, "CUARTO_PARQUE");
    host->tick();
    EXPECT_TRUE(MenuShows());
    ASSERT_NE(Engine::tasks().MenuInvTask, nullptr);
    // Beside the menu, on the park's sky.
    press(rt::Point{400, 40});
    WaitForControl();
    EXPECT_FALSE(MenuShows());
    EXPECT_FALSE(Engine::state().MouseBlocked);
}

}  // namespace

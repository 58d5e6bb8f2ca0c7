// A pier saved at moments where much is in motion and continued in a fresh game: the continued
// game shows what the saved one showed, saves to the same bundle, and plays on the same way.
#include <gtest/gtest.h>

#include <functional>

#include "saved_pier_fixture.h"
#include "ui/inventory.h"

namespace {

class SavedPierRoundTrip : public SavingOnThePier {
protected:
    void ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }
};

TEST_F(SavedPierRoundTrip, AContinuedGameIsWhereThePlayerLeftIt) {
    const struct {
        const char* moment;
        std::function<void()> reach;
    } moments[] = {
        {"the entry's first musing on screen", [this] { ticks(60); }},
        {"the fish in the middle of its jump", [this] { ticks(312); }},
        {"the player in control", [this] { WaitForControl(); }},
        {"the hero half-way along a walk",
         [this] {
             WaitForControl();
             press(150, 420);
             ticks(12);
         }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        TearDown();
        storedBundle.reset();
        storedVersion.reset();
        SetUp();
        m.reach();
        const nlohmann::json before = Seen();
        ASSERT_TRUE(SaveFromMenu());
        const std::string first = Stored(kSlot).value_or("");
        // Saved again a frame after the resume: what a game continued from the first save must
        // save at the same moment, byte for byte.
        ticks(1);
        ASSERT_TRUE(SaveFromMenu());
        const std::string bundle = Stored(kSlot).value_or("");
        ticks(150);
        const nlohmann::json later = Seen();

        ContinueInAFreshGame(first);
        ASSERT_FALSE(Engine::state().GameOver) << "the load was refused";
        nlohmann::json now = Seen(), then = before;
        // The room's music comes back once the sound gate opens, a few frames on.
        now.erase("sound");
        then.erase("sound");
        EXPECT_EQ(now.dump(1), then.dump(1));
        ticks(1);
        ASSERT_TRUE(SaveFromMenu());
        const std::string again = Stored(kSlot).value_or("");
        EXPECT_TRUE(again == bundle) << BundleDiff(bundle, again);
        ticks(150);
        EXPECT_EQ(Seen().dump(1), later.dump(1)) << "the two games went apart";
    }
}

}  // namespace

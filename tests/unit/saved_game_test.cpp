// The single saved game: its bundle, saving from the menu, failures that keep the old saved game,
// and a pier continued in a fresh game exactly where it was.
#include <gtest/gtest.h>

#include "saved_pier_fixture.h"
#include "ui/panels.h"

namespace {

TEST_F(SavingOnThePier, TheBundleIsNamedRecordsBetweenSeparators) {
    Engine::ClearSaveBuffer();
    ASSERT_TRUE(Engine::WriteSaveRecord("Engine.txt", "x"));
    ASSERT_TRUE(Engine::CommitSaveBuffer());
    EXPECT_EQ(Stored(kSlot), "_$#|_Engine.txt_$|#_x_$#|_");

    Engine::ClearSaveBuffer();
    for (const char* bad : {"a_$#|_b", "a_$|#_b"}) {
        EXPECT_FALSE(Engine::WriteSaveRecord("Items.txt", bad)) << bad;
        EXPECT_FALSE(Engine::WriteSaveRecord(bad, "x")) << bad;
    }
    EXPECT_EQ(Engine::saves().SlotBuffer, "") << "a refused record leaves nothing behind";

    struct Case {
        const char* bundle;
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"_$#|_A_$|#_1_$#|_B_$|#_2_$#|_", "B", "2"},
        {"_$#|_A_$|#_1_$#|_A_$|#_2_$#|_", "A", "1"},  // the first of a name
        {"_$#|_A_$|#__$#|_", "A", ""},
        {"_$#|_A_$|#_1_$#|_", "B", std::nullopt},
        {"_$#|_A_$|#_1", "A", std::nullopt},  // cut before its end: the last piece is no record
        {"junk", "junk", std::nullopt},
    };
    for (const Case& c : cases) {
        Engine::saves().SlotNames.clear();
        Engine::saves().SlotValues.clear();
        Engine::saves().SlotBuffer = c.bundle;
        Engine::ParseSaveBuffer();
        EXPECT_EQ(Engine::GetSaveRecord(c.name), c.text) << c.bundle << " " << c.name;
    }
}

TEST_F(SavingOnThePier, AFailedSaveKeepsTheOldOneAndTheGameGoesOn) {
    WaitForControl();
    Store(kSlot, "old");
    Store(kVersion, "6");
    const double lastSave = Engine::saves().LastSaveTime;
    host->storage().setWriteMode(rt::WriteMode::Fail);
    EXPECT_TRUE(SaveFromMenu()) << "a failed save must not hang the game behind its notice";
    host->storage().setWriteMode(rt::WriteMode::Normal);
    EXPECT_EQ(Stored(kSlot), "old");
    EXPECT_EQ(Stored(kVersion), "6") << "an old saved game never takes the new version";
    EXPECT_TRUE(Engine::saves().LastSaveFailed);
    EXPECT_FALSE(Engine::saves().AutoSaving);
    EXPECT_GE(Engine::saves().LastSaveTime, lastSave) << "the autosave waits its full time again";
    auto* menu = Engine::ctx().rootChild("mcExit");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->visible());
    EXPECT_NE(Engine::ui().mcPopUp.texto.find("couldn't save"), std::string::npos)
        << "the player is told: " << Engine::ui().mcPopUp.texto;

    // The next save works and replaces the old one whole.
    EXPECT_TRUE(SaveFromMenu());
    EXPECT_FALSE(Engine::saves().LastSaveFailed);
    EXPECT_EQ(Stored(kSlot)->substr(0, 5), "_$#|_");
    EXPECT_EQ(Stored(kVersion), "7");
    EXPECT_EQ(Engine::saves().nSavedGames, 1);
}

}  // namespace

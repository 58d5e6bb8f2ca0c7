// The single saved game: its bundle, saving from the menu, failures that keep the old saved game,
// and a pier continued in a fresh game exactly where it was.
#include <gtest/gtest.h>

#include "saved_pier_fixture.h"
#include "shell/title.h"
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

namespace {

// A saved game cut, edited or built by hand: refused with a log line, the player sent to the
// title's page for saved games that cannot be used, and nothing in storage lost.
TEST_F(SavingOnThePier, ABrokenSavedGameIsRefusedAndNothingIsLost) {
    WaitForControl();
    Engine::saves().ReadingTime = 2;
    Engine::SaveSettings();
    ASSERT_TRUE(SaveFromMenu());
    const std::string good = Stored(kSlot).value_or("");
    const std::string settings = Stored("vantor_murkel_settings.txt").value_or("");
    ASSERT_GT(good.size(), 1000u);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    const struct {
        const char* what;
        std::string bundle;
    } cases[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut inside a record's name", good.substr(0, good.find("Engine.txt") + 3)},
        {"a record gone", replaced("Items.txt", "Itemz.txt")},
        {"one item too many", replaced("_$#|_Items.txt_$|#_", "_$#|_Items.txt_$|#_#@&")},
        {"a number where a text goes", replaced("\r\nS%", "\r\nN%")},
        {"an item no game has", replaced("\r\nI%", "\r\nI%99999")},
        {"a list inside a list", replaced("\r\nA%", "\r\nA%A&")},
        {"a clip path that breaks", replaced("\r\nM%", "\r\nM%nada.")},
        {"garbage", std::string(5000, '#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storedBundle = c.bundle;
        storedVersion = "7";
        storedSettings = settings;
        continuing = true;
        mustPlay = false;
        TearDown();
        SetUp();
        continuing = false;
        EXPECT_TRUE(Engine::state().GameOver) << "the game went on from a broken saved game";
        auto* title = dynamic_cast<rt::Clip*>(Engine::ctx().rootChild("mcPresentation"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->currentLabel(), "Incompatible");
        EXPECT_EQ(Stored(kSlot), c.bundle) << "the saved game was written over";
        EXPECT_EQ(Stored("vantor_murkel_settings.txt"), settings);
        EXPECT_EQ(Engine::saves().ReadingTime, 2);
    }
    // The page's button is the player's choice to start again: only now the saved game goes.
    auto* title = dynamic_cast<mcPresentation_29*>(Engine::ctx().rootChild("mcPresentation"));
    ASSERT_NE(title, nullptr);
    rt::Event click;
    click.type = rt::event::CLICK;
    title->OnIncompatibleContinue(click);
    EXPECT_EQ(Stored(kSlot).value_or("?"), "");
    EXPECT_EQ(Stored("vantor_murkel_settings.txt"), settings);
}

}  // namespace

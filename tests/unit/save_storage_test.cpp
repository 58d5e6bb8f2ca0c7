/*
 * Checks how the Engine tests the local storage, writes and reads its records, and finds, deletes
 * and loads a saved game. All of it runs on a storage in memory whose write mode decides whether a
 * write succeeds, fails or waits for the player's permission. A waiting write takes effect only
 * when the test calls answerPending(), so the tests can look at the state before and after the
 * answer. Records are checked through the storage itself as well as through the Engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/storage.h"
#include "shell/log.h"
#include "shell/main.h"

namespace {

// The host holds only a plain pointer. Setting that pointer to null plays a machine without
// storage, while the test can still look into the storage object it owns.
class SaveStorageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        storage = std::make_unique<rt::MemoryStorage>();  // fresh records for every case
        Main::ctx().host.storage = storage.get();
    }

    // The probe's record has no save name in front, unlike the records written through
    // Engine::WriteStorage().
    std::optional<std::string> Probe() { return storage->read("Test_Local_Storage"); }

    std::unique_ptr<rt::MemoryStorage> storage;
};

// The answers are 0 for stored, -1 for failed or refused, -2 for waiting and -3 for no storage. An
// empty callback means that the callback must not be called.
struct TestCase {
    const char* name;
    bool hasStorage;
    rt::WriteMode mode;
    std::optional<bool> answer;  // the player's later answer to a pending write
    int immediate;
    std::optional<int> callback;
    std::optional<std::string> probeAfter;  // nothing: never stored
};

// An answer known at once is only returned; the callback is kept for a write that had to wait, and
// then it runs once. After a success the probe is left as an empty text, not removed.
TEST_F(SaveStorageTest, StorageTestAnswersAndEmptiesTheProbeAfterSuccess) {
    const TestCase cases[] = {
        {"stored at once", true, rt::WriteMode::Normal, std::nullopt, 0, std::nullopt, ""},
        {"failed", true, rt::WriteMode::Fail, std::nullopt, -1, std::nullopt, std::nullopt},
        {"granted later", true, rt::WriteMode::Pending, true, -2, 0, ""},
        {"denied later", true, rt::WriteMode::Pending, false, -2, -1, std::nullopt},
        {"no storage", false, rt::WriteMode::Normal, std::nullopt, -3, std::nullopt, std::nullopt},
    };
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set after SetUp(), which puts a new storage in place and would drop the mode.
        storage->setWriteMode(c.mode);
        if (!c.hasStorage) Main::ctx().host.storage = nullptr;
        std::vector<int> answers;
        const StorageAnswer result =
            Engine::TestLocalStorage([&answers](int r) { answers.push_back(r); });
        EXPECT_EQ(result, c.immediate);
        if (c.answer) {
            EXPECT_TRUE(answers.empty());
            storage->setWriteMode(rt::WriteMode::Normal);  // the clear after a grant stores at once
            ASSERT_TRUE(storage->answerPending(*c.answer));
        }
        EXPECT_EQ(answers, c.callback ? std::vector<int>{*c.callback} : std::vector<int>{});
        EXPECT_EQ(Probe(), c.probeAfter);
        // The test never decides about storage itself: its callers do.
        EXPECT_FALSE(Engine::saves().LocalStorageEnabled);
    }
}

// With the mode left at Pending, the write that would empty the probe waits too, so the full text
// can still be read here.
TEST_F(SaveStorageTest, ProbeIsTheFullDigitPatternAndTheLateAnswerIsLogged) {
    storage->setWriteMode(rt::WriteMode::Pending);
    ASSERT_EQ(Engine::TestLocalStorage([](int) {}), -2);
    ASSERT_TRUE(storage->answerPending(true));  // stored; the clear that follows waits again
    const std::string probe = Probe().value_or("");
    // 1280000 characters are 20000 lines of 64.
    ASSERT_EQ(probe.size(), 1280000u);
    // 64 digits end on a 4, and the next line starts at 1 again, so the digits do not run on
    // across lines. That is why the samples below are taken at multiples of 64: the first, the
    // second and the last line.
    const std::string line = "1234567890123456789012345678901234567890123456789012345678901234";
    for (std::size_t at : {std::size_t{0}, std::size_t{64}, std::size_t{1280000 - 64}})
        EXPECT_EQ(probe.substr(at, 64), line);
    EXPECT_EQ(storage->pendingCount(), 1u);
    EXPECT_TRUE(Logged("User granted permission -- value saved"));
    EXPECT_TRUE(Logged("Cerrando Test_Local_Storage"));
}

// There is one place for the waiting callback, so the second call replaces the first. The refusal
// answers the write of the first test, but it is the second callback that hears of it.
TEST_F(SaveStorageTest, ALaterTestTakesOverTheWaitingAnswer) {
    storage->setWriteMode(rt::WriteMode::Pending);
    std::vector<std::string> calls;
    Engine::TestLocalStorage([&calls](int r) { calls.push_back("first " + std::to_string(r)); });
    Engine::TestLocalStorage([&calls](int r) { calls.push_back("second " + std::to_string(r)); });
    storage->answerPending(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"second -1"}));
}

// A true result means that the write was accepted, not that the record has changed: a write
// waiting for permission returns true while the old text is still there.
TEST_F(SaveStorageTest, WriteStorageReportsWhetherAnythingWasWritten) {
    struct Case {
        const char* name;
        bool hasStorage;
        rt::WriteMode mode;
        bool result;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"stored", true, rt::WriteMode::Normal, true, "abc"},
        {"failed", true, rt::WriteMode::Fail, false, "old"},
        {"waiting for permission", true, rt::WriteMode::Pending, true, "old"},
        {"no storage", false, rt::WriteMode::Normal, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The old text is written while the mode is still Normal; after setWriteMode() it might
        // not get in.
        Engine::WriteStorage("settings.txt", "old");
        storage->setWriteMode(c.mode);
        if (!c.hasStorage) Main::ctx().host.storage = nullptr;
        EXPECT_EQ(Engine::WriteStorage("settings.txt", "abc"), c.result);
        // Read from the storage object itself, since in the last case the Engine has no storage to
        // read from.
        EXPECT_EQ(storage->read("vantor_murkel_settings.txt"), c.stored);
    }
}

// Waiting writes are answered in the order they were made: the refusal goes to slot1 and the grant
// to the settings. A refused text is not kept for another try. The dialog line is logged for both
// answers, hence the count of 2.
TEST_F(SaveStorageTest, PendingWritesAreAnsweredIndependentlyAndARefusalIsLost) {
    storage->setWriteMode(rt::WriteMode::Pending);
    Engine::WriteStorage("slot1.txt", "game");
    Engine::WriteStorage("settings.txt", "options");
    storage->answerPending(false);
    storage->answerPending(true);
    EXPECT_EQ(storage->read("vantor_murkel_slot1.txt"), std::nullopt);
    EXPECT_EQ(storage->read("vantor_murkel_settings.txt"), "options");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "User closed permission dialog"), 2);
    EXPECT_TRUE(Logged("User denied permission -- value not saved.\n"));
    EXPECT_TRUE(Logged("User granted permission -- value saved"));
}

// The root's SaveName takes the place of the "vantor_murkel_" prefix seen in the tests that set no
// root. Reading must build the same name as writing.
TEST_F(SaveStorageTest, RecordsAreNamedAfterTheSaveName) {
    auto root = std::make_shared<Main>();
    root->SaveName = "other_game";
    Main::SetRoot(root.get());
    Engine::WriteStorage("game_version.txt", "7");
    EXPECT_EQ(storage->read("other_game_game_version.txt"), "7");
    EXPECT_EQ(Engine::ReadStorage("game_version.txt"), "7");
}

// ReadStorage() gives the empty text both for a record never written and for an erased one.
// LocalStorageEnabled tells them apart: it is set as soon as a record exists, even an empty one.
TEST_F(SaveStorageTest, ReadingARecordThatExistsMarksStorageUsable) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string read;
        bool usable;
    };
    const Case cases[] = {
        {"never written", std::nullopt, "", false},
        {"holds data", "Engine.txt", "Engine.txt", true},
        {"erased (the empty text)", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.stored) Engine::WriteStorage("slot1.txt", *c.stored);
        EXPECT_EQ(Engine::ReadStorage("slot1.txt"), c.read);
        EXPECT_EQ(Engine::saves().LocalStorageEnabled, c.usable);
    }
    // With no storage at all, reading gives the empty text and leaves the flag off.
    SetUp();
    Main::ctx().host.storage = nullptr;
    EXPECT_EQ(Engine::ReadStorage("slot1.txt"), "");
    EXPECT_FALSE(Engine::saves().LocalStorageEnabled);
}

TEST_F(SaveStorageTest, SavedGamesAreFoundAndDeleted) {
    Engine::GetSavedGames();
    EXPECT_EQ(Engine::saves().nSavedGames, 0);
    EXPECT_EQ(Engine::saves().SlotBuffer, "");
    EXPECT_FALSE(Engine::saves().LocalStorageEnabled);
    EXPECT_TRUE(Logged("Entra a GetSavedGames"));
    EXPECT_TRUE(Logged("No hay juegos grabados"));

    // Records stand between "_$#|_" marks, and "_$|#_" parts a record's name from its content, so
    // this bundle has one record, Engine.txt, holding "x".
    const std::string bundle = "_$#|_Engine.txt_$|#_x_$#|_";
    Engine::WriteStorage("slot1.txt", bundle);
    Engine::GetSavedGames();
    EXPECT_EQ(Engine::saves().nSavedGames, 1);
    EXPECT_EQ(Engine::saves().SlotBuffer, bundle);
    EXPECT_TRUE(Logged("Hay un juego grabado"));

    Engine::DeleteSavedGame();
    EXPECT_EQ(Engine::saves().nSavedGames, 0);
    // Deleting writes an empty text over the record. The record still exists, so the count of 0
    // comes from its being empty.
    EXPECT_EQ(storage->read("vantor_murkel_slot1.txt"), "");
    Engine::GetSavedGames();
    EXPECT_EQ(Engine::saves().nSavedGames, 0);
}

TEST_F(SaveStorageTest, AnErasedSavedGameLeavesNoRecordOfTheOneBefore) {
    Engine::WriteStorage("slot1.txt", "_$#|_Engine.txt_$|#_x_$#|_");
    Engine::ReadSaveBuffer();
    EXPECT_EQ(Engine::GetSaveRecord("Engine.txt"), "x");
    // The records of the first read are still in memory at this point. The second read must drop
    // them even though it finds nothing to put in their place, or the erased game could still be
    // loaded.
    Engine::WriteStorage("slot1.txt", "");
    Engine::ReadSaveBuffer();
    EXPECT_EQ(Engine::saves().nSlotRecords, 0);
    EXPECT_EQ(Engine::GetSaveRecord("Engine.txt"), std::nullopt);
}

// One call must pick up all three records. Ambient music off and reading time 0 differ from the
// defaults, so they can only come from the stored settings. The slot text has none of the bundle's
// marks and still counts as a saved game: here it is enough that it is not empty.
TEST_F(SaveStorageTest, InitStorageReadsTheSavedGameAndTheSettings) {
    storage->write("vantor_murkel_slot1.txt", "bundle", 0, nullptr);
    storage->write("vantor_murkel_settings.txt", "Spanish;1;false;true;true;0", 0, nullptr);
    storage->write("vantor_murkel_game_version.txt", "7", 0, nullptr);
    Engine::InitStorage();
    EXPECT_EQ(Engine::saves().nSavedGames, 1);
    EXPECT_FALSE(Engine::saves().AmbientMusic);
    EXPECT_EQ(Engine::saves().ReadingTime, 0);
    EXPECT_EQ(Engine::saves().SavedGameVersion, 7);
    EXPECT_TRUE(Engine::saves().LocalStorageEnabled);
}

}  // namespace

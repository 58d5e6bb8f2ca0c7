/*
 * Checks the settings and game version records, the log copy, the logged durations and the showing
 * of two clips on the root. The fixture puts a storage in memory, a mixer and a hand-set clock
 * into Main's host, where the Engine functions find them. A test puts a record or some state in
 * place, calls the Engine function, then compares the stored text, the fields of Engine::saves()
 * or the logged lines. Tests that loop over cases call SetUp() again for each one and set the root
 * and the state after it, so that a case does not see the records of the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/clip.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/storage.h"
#include "shell/log.h"
#include "shell/main.h"

namespace {

// The host gets plain pointers to these members, so they must stay alive for as long as the Engine
// uses them.
class SaveSettingsTest : public GameTest {
protected:
    // May run several times in one test: the storage is replaced by an empty one, while mixer and
    // clock stay the same objects. The volume is put back to 1, but the clock keeps its time.
    void SetUp() override {
        GameTest::SetUp();
        storage = std::make_unique<rt::MemoryStorage>();
        Main::ctx().host.storage = storage.get();
        Main::ctx().host.sound = &mixer;
        Main::ctx().host.clock = &clock;
        mixer.setGlobalVolume(1);
    }
    // Writes straight to the storage under the full record name, so a test can put in any text
    // without going through the Engine's own writer.
    void Store(const std::string& record, const std::string& text) {
        storage->write("vantor_murkel_" + record, text, 0, nullptr);
    }
    // Nothing means the record was never written; an erased record gives the empty text instead.
    std::optional<std::string> Stored(const std::string& record) {
        return storage->read("vantor_murkel_" + record);
    }

    std::unique_ptr<rt::MemoryStorage> storage;
    rt::RecordingMixer mixer;
    rt::ManualClock clock;
};

// The fields are language, volume, ambient music, sound effects, autosave and reading time, in
// that order. While the game is paused the mixer's volume is not the player's choice, so the
// remembered one is stored: 0.8 in the second case, although the mixer stands at 0. NAN means
// nothing was remembered, and then the mixer's 1 is used.
TEST_F(SaveSettingsTest, SettingsRecordHasSixFieldsAndThePlayersVolume) {
    struct Case {
        const char* name;
        int state;
        double volume;
        double prevVolume;
        std::string text;
    };
    const Case cases[] = {
        {"playing", Engine::STATE_PLAYING, 0.5, 0.8, "English;0.5;false;true;false;2"},
        {"paused: the volume before the pause", Engine::STATE_PAUSED, 0, 0.8,
         "English;0.8;false;true;false;2"},
        {"paused, nothing remembered", Engine::STATE_PAUSED, 1, NAN,
         "English;1;false;true;false;2"},
    };
    auto root = std::make_shared<Main>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        root->Language = "English";
        Main::SetRoot(root.get());
        Engine::state().GameState = c.state;
        mixer.setGlobalVolume(c.volume);
        Engine::state().PrevVolume = c.prevVolume;
        // SoundEffects is not touched here; the "true" expected in the fourth field is its value
        // after set-up.
        Engine::saves().AmbientMusic = false;
        Engine::saves().AutoSave = false;
        Engine::saves().ReadingTime = 2;
        Engine::SaveSettings();
        EXPECT_EQ(Stored("settings.txt"), c.text);
    }
}

// Guards the stored format in two steps: the text must equal what the writer below makes, and
// loading that text must give back the four options. Language and volume are checked only in the
// text.
TEST_F(SaveSettingsTest, SettingsAreStoredAsBeforeAndReadBackTheSame) {
    // The writer the stored records were made with: records on players' machines are this.
    const auto before = [](const std::string& language, double volume, bool ambient, bool effects,
                           bool autoSave, int readingTime) {
        const auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
        // Numbers must be written in their short form, a volume of 1.0 as "1". std::to_string
        // would give "1.000000", and the texts would no longer match.
        return language + ";" + rt::js::numberToText(volume) + ";" + b(ambient) + ";" + b(effects) +
               ";" + b(autoSave) + ";" + std::to_string(readingTime);
    };
    auto root = std::make_shared<Main>();
    int n = 0;
    for (const char* language : {"Spanish", "Ruso", ""})
        for (double volume : {0.0, 0.1, 1.0 / 3, 0.75, 1.0})
            for (int readingTime : {0, 1, 2}) {
                // The three options change at steps of 2, 3 and 5, so the 45 rounds go through all
                // eight combinations. Round 0 has only effects on; round 1 has ambient music and
                // autosave on.
                const bool ambient = n % 2, effects = n % 3 == 0, autoSave = n % 5 != 0;
                ++n;
                SCOPED_TRACE(std::string(language) + " " + std::to_string(volume) + " " +
                             std::to_string(readingTime));
                SetUp();
                root->Language = language;
                // The empty language stands for having no root at all: the record must still be
                // written, starting with ";".
                Main::SetRoot(*language ? root.get() : nullptr);
                mixer.setGlobalVolume(volume);
                Engine::saves().AmbientMusic = ambient;
                Engine::saves().SoundEffects = effects;
                Engine::saves().AutoSave = autoSave;
                Engine::saves().ReadingTime = readingTime;
                Engine::SaveSettings();
                EXPECT_EQ(Stored("settings.txt"),
                          before(language, volume, ambient, effects, autoSave, readingTime));

                // Each option is moved away from the stored value, so the checks after loading can
                // pass only if LoadSettings() sets it. The reading time goes 0, 1, 2 and back to
                // 0.
                Engine::saves().AmbientMusic = !ambient;
                Engine::saves().SoundEffects = !effects;
                Engine::saves().AutoSave = !autoSave;
                Engine::saves().ReadingTime = (readingTime + 1) % 3;
                Engine::LoadSettings();
                EXPECT_EQ(Engine::saves().AmbientMusic, ambient);
                EXPECT_EQ(Engine::saves().SoundEffects, effects);
                EXPECT_EQ(Engine::saves().AutoSave, autoSave);
                EXPECT_EQ(Engine::saves().ReadingTime, readingTime);
            }
}

// The six fields at the start could be read on their own, yet the whole record is turned down for
// its length: 30 characters plus 5000 make the 5030 in the warning.
TEST_F(SaveSettingsTest, AnOverlongSettingsRecordReadsAsTheDefaults) {
    Store("settings.txt", "English;1;false;false;false;2;" + std::string(5000, 'x'));
    // These are the opposite of the defaults, and the record's own reading time is 2, so finding 1
    // afterwards shows that the default was set.
    Engine::saves().AmbientMusic = Engine::saves().SoundEffects = Engine::saves().AutoSave = false;
    Engine::saves().ReadingTime = 0;
    Engine::LoadSettings();
    EXPECT_TRUE(Engine::saves().AmbientMusic);
    EXPECT_TRUE(Engine::saves().SoundEffects);
    EXPECT_TRUE(Engine::saves().AutoSave);
    EXPECT_EQ(Engine::saves().ReadingTime, 1);
    EXPECT_TRUE(
        Logged("WARNING: settings.txt no se puede leer: the record holds 5030 characters, "
               "more than 4096"));
    EXPECT_TRUE(Logged("AutoSave=true"));
}

// Each field is judged by itself, and one that cannot be read falls back to its default without
// spoiling the others.
TEST_F(SaveSettingsTest, SettingsAreReadBackSafely) {
    struct Case {
        const char* text;
        bool autoSaveAvailable;
        bool ambient, effects, autoSave;
        int readingTime;
    };
    // An option counts only if it is exactly "true" or "false": "False", "no" and "false\r\n" give
    // the default. A reading time is cut to a whole number, 2.9 to 2, and outside 0 to 2 it
    // becomes 1. The autosave default follows autoSaveAvailable. Fields after the sixth are
    // ignored.
    const Case cases[] = {
        {"Spanish;1;false;true;false;2", true, false, true, false, 2},
        {"English;0.5", true, true, true, true, 1},
        {"English;0.5", false, true, true, false, 1},
        {"English;1;False;no;true;0", true, true, true, true, 0},
        {"English;1;true;true;true;2.9", true, true, true, true, 2},
        {"English;1;true;true;true;abc", true, true, true, true, 1},
        {"English;1;true;true;true;5", true, true, true, true, 1},
        {"English;1;true;true;true;-3", true, true, true, true, 1},
        {"English;1;true;true;true;", true, true, true, true, 1},
        {"", true, true, true, true, 1},
        {"", false, true, true, false, 1},
        {";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;", true, true, true, true, 1},
        {"\xff\xfe\x01 ;\x7f;false;1e999;;NaN;more;fields", true, false, true, true, 1},
        {"English;1;false\r\n;true;true;1e999", true, true, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        Engine::saves().AutoSaveAvailable = c.autoSaveAvailable;
        // Start from the opposite of every default, so each field is seen to be set.
        Engine::saves().AmbientMusic = Engine::saves().SoundEffects = Engine::saves().AutoSave =
            false;
        Engine::saves().ReadingTime = 0;
        // An empty text here means that no record is stored at all, not an empty record.
        if (*c.text) Store("settings.txt", c.text);
        Engine::LoadSettings();
        EXPECT_EQ(Engine::saves().AmbientMusic, c.ambient);
        EXPECT_EQ(Engine::saves().SoundEffects, c.effects);
        EXPECT_EQ(Engine::saves().AutoSave, c.autoSave);
        EXPECT_EQ(Engine::saves().ReadingTime, c.readingTime);
        EXPECT_TRUE(Logged("Main.Root.DefaultLocalLanguage="));
        // The AutoSave line is logged only when there was a record to read, while the language
        // line comes in every case.
        EXPECT_EQ(Logged(std::string("AutoSave=") + (c.autoSave ? "true" : "false")), *c.text != 0);
    }
}

TEST_F(SaveSettingsTest, GameVersionIsReadByItsValueOrMinusOne) {
    struct Case {
        std::optional<std::string> stored;
        double version;
    };
    // The whole text must be a number: a line end after it is accepted, but "7abc" is not cut down
    // to 7. The last value is too large for a 32-bit int and must still come back exactly.
    const Case cases[] = {
        {std::nullopt, -1}, {"", -1},   {"7", 7},     {"7.0", 7},
        {"12\r\n", 12},     {"-2", -2}, {"7.5", 7.5}, {"abc", -1},
        {"7abc", -1},       {"+", -1},  {"NaN", -1},  {"99999999999999", 99999999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(missing)"));
        SetUp();
        if (c.stored) Store("game_version.txt", *c.stored);
        Engine::LoadGameVersion();
        EXPECT_EQ(Engine::saves().SavedGameVersion, c.version);
    }
}

TEST_F(SaveSettingsTest, GameVersionIsStoredAsBeforeAndReadBackTheSame) {
    auto root = std::make_shared<Main>();
    Main::SetRoot(root.get());
    for (int version : {7, 0, -3, 999999999}) {
        SCOPED_TRACE(version);
        root->GameVersion = version;
        Engine::SaveGameVersion();
        EXPECT_EQ(Stored("game_version.txt"), std::to_string(version));
        // NAN equals nothing, so the check below passes only if the load really sets the field.
        Engine::saves().SavedGameVersion = NAN;
        Engine::LoadGameVersion();
        EXPECT_EQ(Engine::saves().SavedGameVersion, version);
    }
    // The warning for an unreadable record names what it holds.
    Store("game_version.txt", "7;8");
    Engine::LoadGameVersion();
    EXPECT_EQ(Engine::saves().SavedGameVersion, -1);
    EXPECT_TRUE(Logged("WARNING: game_version.txt no tiene un numero: 7;8"));
}

// The root's version is left at its initial 7. Deleting the saved game must leave this record
// alone.
TEST_F(SaveSettingsTest, GameVersionIsWrittenAndSurvivesANewGame) {
    auto root = std::make_shared<Main>();
    Main::SetRoot(root.get());
    Engine::SaveGameVersion();
    Engine::DeleteSavedGame();
    EXPECT_EQ(Stored("game_version.txt"), "7");
}

TEST_F(SaveSettingsTest, LogIsCopiedOnlyWhenSwitchedOn) {
    Store("log.txt", "previous run");
    Engine::SaveLog();
    EXPECT_EQ(Stored("log_2.txt"), std::nullopt);

    Main::state().SaveLogToFile = true;
    Engine::SaveLog();
    EXPECT_EQ(Stored("log_2.txt"), "previous run");
    EXPECT_EQ(Stored("log.txt"), "previous run");  // no log folder: not rewritten
    Store("log.txt", "later");
    Engine::SaveLog();
    EXPECT_EQ(Stored("log_2.txt"), "previous run");  // the backup is made once a run
}

// From 1000 to 3500 are 2500 ms, logged as 2.5. Logging also moves the start to 3500, so the next
// duration is counted from there.
TEST_F(SaveSettingsTest, DurationIsLoggedInSeconds) {
    clock.setNow(1000);
    Engine::StartDuration();
    clock.setNow(3500);
    EXPECT_EQ(Engine::GetElapsedMs(1000), 2500);
    Engine::LogDuration("carga");
    EXPECT_TRUE(Logged("DURACION de carga = 2.5"));
    EXPECT_EQ(Engine::state().DurationStart, 3500);
}

TEST_F(SaveSettingsTest, ShareIsHiddenAndSetupShownWhenPresent) {
    auto root = std::make_shared<Main>();
    Main::SetRoot(root.get());
    Engine::ResetShareAndSetup();  // neither present: nothing to do

    auto share = std::make_shared<rt::Clip>();
    share->setName("mcFacebookShare");
    auto setup = std::make_shared<rt::Clip>();
    setup->setName("mcSetupGame");
    // Hidden beforehand, so that the call is seen to show it; the share clip is left as created
    // and must end up hidden.
    setup->setVisible(false);
    root->addChild(share);
    root->addChild(setup);
    Engine::ResetShareAndSetup();
    EXPECT_FALSE(share->visible());
    EXPECT_TRUE(setup->visible());
}

}  // namespace

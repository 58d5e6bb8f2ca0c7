// The end of a game on a main timeline made in the test: the ending frame by its label or by
// frame 15, the saved game cleared only once the ending shows, the skip-intro text put away,
// the sounds, and an engine that takes no more frames, clicks or keys.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "game_fixture.h"
#include "runtime/sound.h"
#include "runtime_fixtures.h"

namespace {

// Runs the end of the game on a timeline whose length and label the test picks. MakeRoot comes
// after SetUp and before FinishGame: it hangs the two named clips and the frame listeners under a
// new root, then hands the engine that root and the recording mixer. Both go over as plain
// pointers, so the fixture has to keep them alive.
struct EndOfGame : GameTest {
    rt::testing::TestLibrary lib;
    rt::RecordingMixer mixer;
    std::shared_ptr<rt::Clip> root;

    // A main timeline of `frames` frames, with "Ganaste" at `ending` (0: no such label) in the
    // timeline scene "Scene2" from frame 10 on.
    void MakeRoot(int frames, int ending) {
        rt::SymbolDef& d = lib.add("mcRaiz", frames);
        // Scene2 needs a frame 10 to start on: 16 frames are split into 1 to 9 and 10 to 16, while
        // for 5 frames no scenes are set here.
        if (frames >= 10) d.scenes = {{"Scene1", 1, 9}, {"Scene2", 10, frames}};
        d.labels.clear();
        if (ending) d.labels = {{"Ganaste", ending}};
        root = lib.make("mcRaiz");
        for (const char* name : {"mcMain", "mcSkipIntroText"}) {
            auto child = std::make_shared<rt::Clip>();
            child->setName(name);
            root->addChild(child);
        }
        root->getChildByName("mcSkipIntroText")->setVisible(false);
        root->getChildByName("mcMain")->addEventListener(rt::event::ENTER_FRAME, "OnEnterFrame",
                                                         Engine::OnEnterFrame);
        root->getChildByName("mcMain")->addEventListener(rt::event::EXIT_FRAME, "OnExitFrame",
                                                         Engine::OnExitFrame);
        Engine::ctx().root = root.get();
        Engine::ctx().host.sound = &mixer;
        // One saved game with storage on: nSavedGames falling to 0 is then the sign that the
        // ending cleared it.
        Engine::saves().LocalStorageEnabled = true;
        Engine::saves().nSavedGames = 1;
        // The score divides by this count, so 100 frames give 300,000,000 / 100 = 3,000,000 on top
        // of the fixed 120,000.
        Engine::state().NewVersion2 = 100;
        Engine::AddMouseListeners();
    }
};

TEST_F(EndOfGame, TheEndingFrameComesByItsLabelOrByFrame15AndOnlyThenTheSaveGoes) {
    const struct {
        const char* what;
        int frames, ending;
        int shown;          // the frame the main timeline stops on
        bool saveCleared;   // the single saved game is gone
        bool labelMissing;  // the missing label is logged
    } cases[] = {
        {"the label on frame 15", 16, 15, 15, true, false},
        {"the label elsewhere", 16, 12, 12, true, false},
        {"no label: frame 15 all the same", 20, 0, 15, true, true},
        {"no label and no frame 15: the save stays", 5, 0, 5, false, true},
    };
    for (const auto& c : cases) {
        // GoogleTest runs SetUp once per test, so the loop closes the old state and opens a new
        // one by hand. The last case expects no "Despues de GlobalSaveFinishGame" although the
        // three before it log it, so the log has to start empty.
        TearDown();
        SetUp();
        MakeRoot(c.frames, c.ending);
        Engine::FinishGame();
        // With 5 frames there is no frame 15 to reach: the timeline stops on its last frame, 5,
        // and the save is kept.
        EXPECT_EQ(root->currentFrame(), c.shown) << c.what;
        EXPECT_EQ(Engine::saves().nSavedGames == 0, c.saveCleared) << c.what;
        EXPECT_EQ(Logged("Despues de GlobalSaveFinishGame"), c.saveCleared) << c.what;
        EXPECT_EQ(Logged("No se encontró el label: Ganaste en la escena Scene2 ... o no existe "
                         "la escena Scene2"),
                  c.labelMissing)
            << c.what;
        EXPECT_TRUE(Logged("Mandamos a :Ganaste")) << c.what;
        EXPECT_TRUE(Engine::state().GameOver) << c.what;
    }
}

TEST_F(EndOfGame, ASkipIntroTextLeftShowingIsPutAwayAndTheEndComes) {
    MakeRoot(16, 15);
    Engine::ShowSkipIntro();
    EXPECT_TRUE(root->getChildByName("mcSkipIntroText")->visible());
    // Showing the text holds the score timer; FinishGame has to start it again, as the check below
    // expects.
    EXPECT_FALSE(Engine::state().ProcessScoreTimer);
    Engine::FinishGame();
    EXPECT_TRUE(Logged("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!"));
    EXPECT_FALSE(root->getChildByName("mcSkipIntroText")->visible());
    EXPECT_FALSE(Engine::ui().SkipIntroVisible);
    EXPECT_TRUE(Engine::state().ProcessScoreTimer);
    EXPECT_EQ(root->alpha(), 1);
    EXPECT_EQ(root->currentFrame(), 15);
    EXPECT_EQ(Engine::state().Puntaje, 3120000);  // 120,000 + 300,000,000 / 100
}

TEST_F(EndOfGame, TheScoreIsAFiniteWholeNumberForEveryFrameCount) {
    const struct {
        const char* what;
        int counted;    // frames counted by the score timer
        int processed;  // frames of play
        double score;
        int digitSum;
        int countedAfter;
    } cases[] = {
        {"nothing counted nor played: one frame", 0, 0, 300120000, 6, 0},
        {"nothing counted: the frames played", 0, 5000, 180000, 9, 5000},
        {"one frame counted: the frames played", 1, 1000, 420000, 6, 1000},
        {"an hour at 25 frames a second", 90000, 95000, 123333, 15, 90000},
        {"half an hour: 106,666.67 rounds up", 45000, 45000, 126667, 28, 45000},
        {"the largest count", INT_MAX, INT_MAX, 120000, 3, INT_MAX},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        MakeRoot(16, 15);
        Engine::state().NewVersion2 = c.counted;
        Engine::state().NewVersion = c.processed;
        Engine::FinishGame();
        // Dividing by a count of 0 would give infinity. With nothing counted nor played the
        // divisor is 1: 120,000 + 300,000,000 = 300,120,000.
        EXPECT_TRUE(std::isfinite(Engine::state().Puntaje)) << c.what;
        EXPECT_EQ(Engine::state().Puntaje, c.score) << c.what;
        // pais holds the sum of the score's decimal digits: 126667 gives 1 + 2 + 6 + 6 + 6 + 7 =
        // 28.
        EXPECT_EQ(Engine::state().pais, c.digitSum) << c.what;
        // A count of 0 or 1 gives way to the frames played when there are some: 0 counted and 5000
        // played leave 5000 here, and 300,000,000 / 5000 + 120,000 = 180,000. A count of 90000
        // stays although 95000 were played.
        EXPECT_EQ(Engine::state().NewVersion2, c.countedAfter) << c.what;
    }
}

TEST_F(EndOfGame, SoundsStopUnlessTheFinishingTaskKeepsThem) {
    for (const bool keep : {false, true}) {
        TearDown();
        SetUp();
        MakeRoot(16, 15);
        // The mixer belongs to the fixture and lives through both passes, so without this a
        // stopAll from the first would be found in the second.
        mixer.clearEvents();
        if (keep)
            Engine::FinishGame(false);
        else
            Engine::FinishGame();  // no flag given: the sounds stop
        const auto& events = mixer.events();
        const bool stopped = std::any_of(events.begin(), events.end(), [](const rt::SoundEvent& e) {
            return e.kind == "stopAll";
        });
        EXPECT_EQ(stopped, !keep);
    }
}

TEST_F(EndOfGame, AStoppedEngineHearsNothingMore) {
    MakeRoot(16, 15);
    Engine::state().DraggableItems = "A;B";
    Engine::FinishGame();
    rt::DisplayObject* main = root->getChildByName("mcMain");
    // Asked with the same event and name that MakeRoot registered; with another name this would
    // pass without proving anything.
    EXPECT_FALSE(main->hasEventListener(rt::event::ENTER_FRAME, "OnEnterFrame"));
    EXPECT_FALSE(main->hasEventListener(rt::event::EXIT_FRAME, "OnExitFrame"));
    EXPECT_FALSE(Engine::state().MouseListenersOn);  // the scene's clicks reach no handler
    EXPECT_TRUE(Engine::state().WalkBlocked && Engine::state().MenuSceneBlocked &&
                Engine::state().InventoryBlocked && Engine::state().SceneDragBlocked &&
                Engine::state().InventoryDragBlocked);
    EXPECT_EQ(Engine::state().DraggableItems, "");
}

}  // namespace

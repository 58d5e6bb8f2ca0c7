// The shell's small buttons on the title: the sound toggle that the title and the game frame
// carry, the roll-over buttons and the store badge made from the library, and the menus'
// option rows, whose frame follows the language.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "game_fixture.h"
#include "host/native/headless_host.h"
#include "host/native/script.h"
#include "pier_fixture.h"
#include "runtime/art_library.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "shell/main.h"
#include "world/world_state.h"

namespace {

// Starts the whole game without a window and brings it to the title, in Spanish. An assertion that
// fails in SetUp keeps the test body from running, so the tests can rely on the title being there.
struct ShellButtons : SessionTest {
    std::unique_ptr<headless::HeadlessHost> host;

    void SetUp() override {
        SessionTest::SetUp();
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        ASSERT_TRUE(host->init(options, &error)) << error;
        // Set before StartGame, so that the page already has an answer when the game starts. The
        // roll-over test expects Spanish captions.
        host->page().setFunction("GetLanguage", "Spanish");
        ASSERT_NE(game::StartGame(host->services()), nullptr);
        for (int n = 0; n < 5; ++n) host->tick();
        ASSERT_EQ(Main::Root()->currentLabel(), "BeginGame2");
    }

    // A fresh clip of the class, placed on the title at (300, 250) and shown once.
    rt::Clip* place(const std::string& className) {
        // The shared pointer ends with this method, so the bare pointer it returns relies on the
        // title holding the clip. Callers must not use it after removeChild. A class the library
        // cannot make gives null.
        std::shared_ptr<rt::Clip> clip = host->library().createClip(className);
        if (!clip) return nullptr;
        clip->setX(300);
        clip->setY(250);
        Main::Root()->addChild(clip);
        host->tick();
        return clip.get();
    }

    rt::Point centre(rt::DisplayObject& o) {
        // If no part of the object can be seen, the result is a point off the stage. A click there
        // misses, and the test fails on its next expectation instead of on an empty optional.
        const auto p = headless::visibleCentre(host->stage(), o);
        return p ? *p : rt::Point{-1, -1};
    }

    // The move comes first so that the pointer is over the target before the press. Press and
    // release follow with no tick between them, so whatever a click changes must change inside
    // these calls.
    void clickAt(rt::Point p) {
        host->stage().mouseMove(p.x, p.y);
        host->stage().mouseDown(p.x, p.y);
        host->stage().mouseUp(p.x, p.y);
    }

    double volume() { return Engine::ctx().host.sound->globalVolume(); }

    // Counts the calls of a function field set on a clip.
    static void Count(rt::DisplayObject& on, const char* field, int& calls) {
        // The function keeps a reference to the counter, so the field must not be called once the
        // counter is out of scope.
        on.fields.set(field, rt::Value(rt::Function([&calls](const rt::ValueList&) {
                          ++calls;
                          return rt::Value();
                      })));
    }
};

TEST_F(ShellButtons, TheSoundToggleShowsTheVolumeAndSwitchesItBetweenOnAndOff) {
    auto* title = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("btnAudio2"));
    ASSERT_NE(title, nullptr) << "the title carries the toggle";
    EXPECT_EQ(title->currentFrame(), 1);
    struct Case {
        double at;
        int shown;  // the frame at the first showing
        double after;
        int then;
    };
    // Full volume alone counts as on. At 0.5 the toggle shows frame 2, and a press raises the
    // volume to 1 instead of silencing it.
    const Case cases[] = {{1, 1, 0, 2}, {0.5, 2, 1, 1}, {0, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Set before the clip is placed, because the toggle picks its first frame from the volume
        // at that time.
        Engine::ctx().host.sound->setGlobalVolume(c.at);
        rt::Clip* toggle = place("movBotonAudio_1893");
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->currentFrame(), c.shown);
        clickAt(centre(*toggle));
        EXPECT_EQ(volume(), c.after);
        EXPECT_EQ(toggle->currentFrame(), c.then);
        // The next toggle is placed at the same spot, so this one has to go or the two would lie
        // on top of each other.
        Main::Root()->removeChild(toggle);
    }
    // The title's toggle: off, the press reaches nothing else; on again.
    Engine::ctx().host.sound->setGlobalVolume(1);
    // The page shown before the presses. If a press on the toggle also reached the presentation,
    // its label could change, and the comparison at the end would show it.
    const std::string page =
        dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcPresentation"))->currentLabel();
    for (const double expected : {0.0, 1.0}) {
        clickAt(centre(*title));
        host->tick();
        EXPECT_EQ(volume(), expected);
        EXPECT_EQ(title->currentFrame(), expected == 1 ? 1 : 2);
    }
    EXPECT_EQ(
        dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcPresentation"))->currentLabel(),
        page);
}

TEST_F(ShellButtons, RollOverButtonsLightUpAndCallTheirHooks) {
    struct Case {
        const char* className;
        bool opensMoreGames;  // else its own OnRelease hook
    };
    const Case cases[] = {{"mcBotonMoreGames2_1862", true},
                          {"mcBotonMoreGames_1890", false},
                          {"mcBotonRanking_1858", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        rt::Clip* button = place(c.className);
        ASSERT_NE(button, nullptr);
        // The picture and the area that takes the mouse are separate children: pointing at mcFondo
        // changes the frame of mcMovie, while the pressed label appears on mcFondo itself.
        auto* look = dynamic_cast<rt::Clip*>(button->getChildByName("mcMovie"));
        auto* hit = dynamic_cast<rt::Clip*>(button->getChildByName("mcFondo"));
        ASSERT_TRUE(look && hit);
        auto* caption = dynamic_cast<rt::Clip*>(look->getChildByName("mcTexto"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->currentLabel(), "Spanish");
        EXPECT_EQ(look->currentFrame(), 1);
        const rt::Point p = centre(*hit);
        host->stage().mouseMove(p.x, p.y);
        EXPECT_EQ(look->currentFrame(), 2);
        EXPECT_EQ(host->stage().cursor, "button");
        host->stage().mouseDown(p.x, p.y);
        // The roll-over frame is checked right after the move, but the pressed label is checked
        // after a tick.
        host->tick();
        EXPECT_EQ(hit->currentLabel(), "_down");
        // Nothing to call yet: the click does nothing.
        host->stage().mouseUp(p.x, p.y);
        int calls = 0;
        // One button calls a function on the root and the other two call one on themselves. Both
        // are set after the button was placed, so the button has to look its hook up at the click.
        if (c.opensMoreGames)
            Count(*Main::Root(), "OpenMoreGames", calls);
        else
            Count(*button, "OnRelease", calls);
        clickAt(p);
        EXPECT_EQ(calls, 1);
        // A spot near the bottom left corner, far from the button at (300, 250), so this is a
        // roll-out that must undo both the frame and the cursor.
        host->stage().mouseMove(5, 590);
        EXPECT_EQ(look->currentFrame(), 1);
        EXPECT_EQ(host->stage().cursor, "auto");
        // The root outlives this round of the loop but the counter does not, so the hook that
        // refers to it is emptied here.
        Main::Root()->fields.set("OpenMoreGames", rt::Value());
        Main::Root()->removeChild(button);
    }
}

TEST_F(ShellButtons, TheStoreBadgeOpensMoreGamesOnlyOnceThereIsSuchAPage) {
    rt::Clip* badge = place("mcGooglePlayButton_1887");
    ASSERT_NE(badge, nullptr);
    const rt::Point p = centre(*badge);
    clickAt(p);  // before the ending frame: nothing to open
    int calls = 0;
    Count(*Main::Root(), "OpenMoreGames", calls);
    // The same badge did nothing a moment ago and now calls the function, so it asks for the hook
    // at each click and not once when it is made.
    clickAt(p);
    EXPECT_EQ(calls, 1);
}

TEST_F(ShellButtons, OptionRowsTakeTheirFrameFromTheLanguage) {
    const struct {
        const char* language;
        int frame;
    } cases[] = {{"Spanish", 1}, {"English", 1}, {"Portugues", 2}, {"Ruso", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the row is placed, since the row takes its frame from the language on being
        // shown. Spanish and English share frame 1, while Portuguese and Russian use frame 2.
        Main::Root()->Language = c.language;
        for (const char* row : {"mcMenuItem_1811", "mcCastfolk_symbOption_1805"}) {
            rt::Clip* clip = place(row);
            if (!clip) continue;  // the art places no plain option row
            EXPECT_EQ(clip->currentFrame(), c.frame) << row;
            // One more tick shows that the row rests on its frame and does not play on to the
            // next.
            host->tick();
            EXPECT_EQ(clip->currentFrame(), c.frame) << row;
            Main::Root()->removeChild(clip);
        }
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture: the type gives these tests a group name of their own.
struct SoundToggleInPlay : PlayingOnThePier {};

// In play the toggle beside the gear silences everything, the pier's music included, and its
// press walks nobody anywhere; a second press brings the sound and the music back.
TEST_F(SoundToggleInPlay, TheToggleSilencesTheGameAndItsMusic) {
    WaitForControl();
    auto* toggle = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcBotonSonido"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->visible());
    // Checked first, because without music at the start the "off" round would find no channel and
    // pass without proving anything.
    ASSERT_TRUE(Engine::state().AmbientChannel) << "the pier plays its music";
    const auto p = headless::visibleCentre(host->stage(), *toggle);
    ASSERT_TRUE(p);
    // The volume starts at full, so the first press turns the sound off and the second turns it
    // on.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on again" : "off");
        host->stage().mouseMove(p->x, p->y);
        host->stage().mouseDown(p->x, p->y);
        host->stage().mouseUp(p->x, p->y);
        host->tick();
        EXPECT_EQ(Engine::ctx().host.sound->globalVolume(), on ? 1 : 0);
        EXPECT_EQ(toggle->currentFrame(), on ? 1 : 2);
        // Silence drops the ambient channel itself and not just its loudness, so the second press
        // has to start the music again.
        EXPECT_EQ(static_cast<bool>(Engine::state().AmbientChannel), on);
        // A press that fell through to the scene behind the toggle would show up here as a walking
        // character.
        EXPECT_TRUE(Engine::world().WalkingMovieCharacters.empty());
    }
}

}  // namespace

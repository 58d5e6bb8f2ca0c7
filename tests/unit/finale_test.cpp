// The end of the game in the main office, from its test start (the world as the return to Earth
// leaves it): the closing scene plays through to the win, with Murkel's walking record brought
// home from the mothership's hangar for his walk in; the saved game is cleared and nothing else
// in storage goes; the score is the one the counted frames give; a skip-intro text left showing
// does not keep the player from the win; the win screen shows the score and the time played in
// the player's language, and its button (pointer or keyboard) reloads the page to the title.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/text_field.h"
#include "shell/win_screen.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

constexpr const char* kSlot = "vantor_murkel_slot1.txt";
constexpr const char* kVersion = "vantor_murkel_game_version.txt";
constexpr const char* kSettings = "vantor_murkel_settings.txt";
constexpr int kTab = 9, kEnter = 13;

class TheFinale : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_OVAL"; }

    // Frames until the game has ended, or false after maxFrames.
    bool UntilTheEnd(int maxFrames = 20000) {
        for (int n = 0; n < maxFrames && !Engine::state().GameOver; ++n) host->tick();
        for (int n = 0; n < 3; ++n) host->tick();  // the ending frame's scripts
        return Engine::state().GameOver;
    }
    rt::DisplayObject* win() { return Main::Root()->getChildByName("mcGanaste"); }
    std::string TextOf(const char* name) {
        auto* clip = win() ? win()->asContainer() : nullptr;
        auto* t = clip ? dynamic_cast<rt::TextField*>(clip->getChildByName(name)) : nullptr;
        return t ? t->text() : "(none)";
    }
};

TEST_F(TheFinale, TheClosingScenePlaysToTheWinAndOnlyTheSavedGameGoes) {
    for (const bool skipIntroShowing : {false, true}) {
        if (skipIntroShowing) {
            TearDown();
            SetUp();
        }
        host->storage().write(kSlot, "a saved game", 0, nullptr);
        host->storage().write(kVersion, "7", 0, nullptr);
        host->storage().write(kSettings, "settings kept", 0, nullptr);
        Engine::saves().nSavedGames = 1;
        if (skipIntroShowing) Engine::ShowSkipIntro();
        const char* what = skipIntroShowing ? "skip-intro text showing" : "plain";

        ASSERT_TRUE(UntilTheEnd()) << what;
        EXPECT_EQ(Main::Root()->currentLabel(), "Ganaste") << what;
        EXPECT_EQ(Main::Root()->alpha(), 1) << what;
        EXPECT_TRUE(logged("Empieza la tarea:  FIN_JUEGO")) << what;
        // The scene's own marks: the impostor gone, the disguise off, Murkel walked in at home.
        EXPECT_TRUE(logged("Empieza la tarea:  CAMINAR_MURKEL_ENTRA")) << what;
        objMovieCharacter* murkel = Engine::FindMovieCharacter("mcMurkelSala");
        ASSERT_NE(murkel, nullptr);
        ASSERT_NE(murkel->CurrentScene, nullptr);
        EXPECT_EQ(murkel->CurrentScene->Name, "CUARTO_OVAL") << what;
        EXPECT_FALSE(logged("FATAL")) << what;
        EXPECT_TRUE(Engine::HaveAction("PUSO_MASCARA_KALVEX")) << what;
        EXPECT_FALSE(Engine::HaveAction("PUSO_DISFRAZ_BIGOTE")) << what;

        // Storage: the saved game gone, the rest as it was.
        EXPECT_EQ(host->storage().read(kSlot).value_or("(none)"), "") << what;
        EXPECT_EQ(Engine::saves().nSavedGames, 0) << what;
        EXPECT_EQ(host->storage().read(kVersion).value_or("(none)"), "7") << what;
        EXPECT_EQ(host->storage().read(kSettings).value_or("(none)"), "settings kept") << what;

        // The score from the frames counted.
        const double counted = Engine::state().NewVersion2;
        ASSERT_GE(counted, 1) << what;
        EXPECT_EQ(Engine::state().Puntaje,
                  std::floor(100 * (3000000.0 / counted + 1000) + 0.5) + 20000)
            << what;

        // The win screen.
        ASSERT_NE(win(), nullptr);
        EXPECT_TRUE(win()->visible()) << what;
        // The version label stays out of the picture, in its corner, as in play.
        if (const rt::DisplayObject* version = Main::Root()->getChildByName("txtVersion")) {
            EXPECT_TRUE(!version->visible() || version->alpha() == 0) << what;
        }
        const std::string language = Main::Root()->Language;
        EXPECT_EQ(TextOf("txtPuntos"), shell::ScoreText(Engine::state().Puntaje, language)) << what;
        EXPECT_EQ(TextOf("txtTiempo"),
                  shell::PlayTimeText(Engine::state().NewVersion, Engine::state().GameFrameRate))
            << what;
    }
}

TEST_F(TheFinale, TheWinScreensButtonGoesBackToTheTitleByPointerAndByKeyboard) {
    ASSERT_TRUE(UntilTheEnd());
    auto* back = win() ? win()->asContainer()->getChildByName("mcVolver") : nullptr;
    ASSERT_NE(back, nullptr);
    const rt::Rect r = Engine::GetVisibleBounds(back);
    // The pointer over it lights it, and a press and release sends the page to reload.
    host->stage().mouseMove(r.x + r.width / 2, r.y + r.height / 2);
    host->tick();
    EXPECT_EQ(dynamic_cast<rt::Clip*>(back)->currentLabel(), "_over");
    std::size_t before = host->page().opened().size();
    press(rt::Point{r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_EQ(host->page().opened().size(), before + 1);
    EXPECT_EQ(host->page().opened().back().window, "_level0");
    // Tab to it, and Enter.
    host->stage().mouseMove(5, 5);
    before = host->page().opened().size();
    host->stage().keyDown(kTab);
    host->stage().keyUp(kTab);
    host->stage().keyDown(kEnter);
    host->stage().keyUp(kEnter);
    host->tick();
    ASSERT_EQ(host->page().opened().size(), before + 1);
    EXPECT_EQ(host->page().opened().back().window, "_level0");
}

TEST(WinScreenTexts, TheScoreIsGroupedAsTheLanguageWritesItAndTheTimeIsMinutesAndSeconds) {
    const struct {
        double score;
        const char* language;
        const char* shown;
    } scores[] = {
        {123333, "Spanish", "123.333"}, {123333, "English", "123,333"},
        {123333, "Frances", "123 333"}, {300120000, "Ruso", "300 120 000"},
        {999, "Aleman", "999"},         {NAN, "Italiano", "0"},
    };
    for (const auto& c : scores)
        EXPECT_EQ(shell::ScoreText(c.score, c.language), c.shown) << c.language << " " << c.score;
    const struct {
        double frames, rate;
        const char* shown;
    } times[] = {
        {0, 25, "0:00"},    {1524, 25, "1:00"}, {25 * 754, 25, "12:34"}, {25 * 3725, 25, "1:02:05"},
        {750, NAN, "0:30"}, {-5, 25, "0:00"},
    };
    for (const auto& c : times)
        EXPECT_EQ(shell::PlayTimeText(c.frames, c.rate), c.shown) << c.frames << " @ " << c.rate;
}

}  // namespace

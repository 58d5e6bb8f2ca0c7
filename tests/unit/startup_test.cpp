// The road from the page to the game frame: start-up frames, the title screen, the language
// choice and the storage test, run on the headless host with the real art.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/lookup.h"
#include "game/test_hooks.h"
#include "game_fixture.h"
#include "host/native/headless_host.h"
#include "host/native/script.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"

namespace {

struct Startup : SessionTest {
    std::unique_ptr<headless::HeadlessHost> host;
    std::vector<std::string> logLines;

    // The host is made first, so a test can set the page up before the game starts.
    void makeHost() {
        host = std::make_unique<headless::HeadlessHost>();
        headless::HeadlessOptions options;
        options.assetDir = VANTOR_ASSET_DIR;
        std::string error;
        ASSERT_TRUE(host->init(options, &error)) << error;
    }

    void start(bool log = false) {
        if (!host) makeHost();
        if (log) {
            Main::state().LogEnabled = true;
            Log::state().LineSink = [this](const std::string& line) { logLines.push_back(line); };
        }
        ASSERT_NE(game::StartGame(host->services()), nullptr);
    }

    // A Spanish page (its language comes from the page), on the title's main menu.
    void spanishTitle(rt::WriteMode storage = rt::WriteMode::Normal) {
        makeHost();
        host->page().setFunction("GetLanguage", "Spanish");
        host->storage().setWriteMode(storage);
        start();
        ticks(5);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }

    rt::Clip* title() {
        return Main::Root()
                   ? dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcPresentation"))
                   : nullptr;
    }
    std::string page() { return title() ? title()->currentLabel() : "(no title)"; }

    void click(const std::string& path) {
        rt::DisplayObject* o = headless::findByPath(host->stage(), path);
        ASSERT_NE(o, nullptr) << path;
        auto p = headless::visibleCentre(host->stage(), *o);
        ASSERT_TRUE(p.has_value()) << path << " is not on the stage";
        host->stage().mouseMove(p->x, p->y);
        host->stage().mouseDown(p->x, p->y);
        host->stage().mouseUp(p->x, p->y);
    }

    bool logged(const std::string& text) {
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Startup, FramesOneTwoFourLeadToTheTitle) {
    start(true);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        host->tick();
        frames.push_back(Main::Root()->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 5, 5, 5}));
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame2");
    EXPECT_EQ(host->stage().frameRate(), 250);
    EXPECT_EQ(Main::state().InitialFrameRate, 25);
    EXPECT_EQ(Engine::state().GameState, Engine::STATE_LOADING);
    EXPECT_EQ(Engine::state().Languages.count(), 9);
    EXPECT_TRUE(Engine::state().IsMobile);
    EXPECT_TRUE(logged("Entra a GetSavedGames"));
    EXPECT_TRUE(logged("No hay juegos grabados"));
    // No page: English by the host rule, whose first showing asks for the language.
    EXPECT_EQ(Main::Root()->Language, "English");
    EXPECT_EQ(page(), "Language");
}

TEST_F(Startup, SkipPresentationGoesStraightToTheGameFrame) {
    start();
    ticks(1);
    Main::Root()->SkipPresentation = true;
    ticks(4);
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame");
    EXPECT_TRUE(Engine::state().Started);
    EXPECT_EQ(Engine::state().GameFrameRate, 25);
}

TEST_F(Startup, LanguageChoice) {
    const struct {
        const char* answer;  // GetLanguage's answer, nullptr: the page has no such script
        const char* parameter;
        const char* address;
        const char* language;
        bool fromPage;
        bool script;
    } cases[] = {
        {"Aleman", nullptr, "", "Aleman", true, true},
        {"Aleman", "Ruso", "", "Aleman", true, true},  // the page's answer wins
        {"", "Ruso", "", "English", false, true},      // an empty answer is none, parameter unread
        {"Klingon", nullptr, "https://juegos.example/", "Spanish", false, true},
        {nullptr, "Italiano", "", "Italiano", true, false},
        {nullptr, "italiano", "", "English", false, false},  // names are exact
        {nullptr, "<script>", "https://x.example.mx/play", "Spanish", false, false},
        {nullptr, nullptr, "https://site.example.com/juego/", "Spanish", false, false},
        {nullptr, nullptr, "https://games.example.com/", "English", false, false},
    };
    for (const auto& c : cases) {
        game::ResetGame();
        makeHost();
        if (c.answer) host->page().setFunction("GetLanguage", c.answer);
        if (c.parameter) host->page().setParameter("Language", c.parameter);
        host->page().setLoadedFrom(c.address);
        start();
        ticks(1);
        const std::string what = std::string(c.answer ? c.answer : "-") + "/" +
                                 (c.parameter ? c.parameter : "-") + "/" + c.address;
        EXPECT_EQ(Main::Root()->Language, c.language) << what;
        EXPECT_EQ(Main::Root()->LanguageFromPage, c.fromPage) << what;
        EXPECT_EQ(Main::Root()->BrowserScriptAvailable, c.script) << what;
        host.reset();
    }
}

TEST_F(Startup, PlayLeadsThroughInstructionsAndTheStorageTestToTheGameFrame) {
    spanishTitle();
    ASSERT_EQ(page(), "Intro");
    // No saved game: only play is offered.
    EXPECT_FALSE(
        headless::findByPath(host->stage(), "mcPresentation.btnMainNuevoJuego")->visible());
    click("mcPresentation.btnMainJugar");
    EXPECT_EQ(page(), "Instructions");
    EXPECT_FALSE(Engine::state().ContinueSavedGame);
    click("mcPresentation.btnMainContinuar");
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame");
    EXPECT_TRUE(Engine::saves().LocalStorageEnabled);
    EXPECT_EQ(host->storage().read("Test_Local_Storage").value_or("?"), "");
    for (int n = 0; n < 3 && !Engine::state().Started; ++n) ticks(1);
    EXPECT_TRUE(Engine::state().Started);
    // The loader shows with an empty bar; the start button waits hidden.
    EXPECT_TRUE(Engine::state().StageLoaderMovie && Engine::state().StageLoaderMovie->visible());
    EXPECT_GT(Engine::state().LoaderBarWidth, 0);
    EXPECT_EQ(headless::findByPath(host->stage(), "mcStageLoader.mcBar")->width(), 0);
    EXPECT_FALSE(Engine::state().StartButtonMovie->visible());
}

// A page that fetches the game frame's files when asked, as far as the test says.
struct SlowAssets : rt::AssetGroups {
    std::vector<std::string> requests;
    rt::LoadProgress game{0, 0, false};
    void request(const std::string& group) override { requests.push_back(group); }
    rt::LoadProgress progress(const std::string& group) const override {
        return group == "game" ? game : rt::LoadProgress{0, 0, true};
    }
};

TEST_F(Startup, TheGameFrameWaitsForItsFilesWithTheLoaderBarShowingTheFetch) {
    makeHost();
    SlowAssets assets;
    rt::HostServices services = host->services();
    services.assets = &assets;
    host->page().setFunction("GetLanguage", "Spanish");
    ASSERT_NE(game::StartGame(services), nullptr);
    ticks(5);
    EXPECT_TRUE(assets.requests.empty());  // nothing is fetched for the title
    click("mcPresentation.btnMainJugar");
    // The fetch starts as the player heads for the game (the game frame's interface and the
    // game's files); the game frame asks again and waits.
    EXPECT_EQ(assets.requests, (std::vector<std::string>{"frame", "game"}));
    click("mcPresentation.btnMainContinuar");
    ASSERT_EQ(Main::Root()->currentLabel(), "BeginGame");
    EXPECT_EQ(assets.requests, (std::vector<std::string>{"frame", "game", "frame", "game"}));
    auto* bar = headless::findByPath(host->stage(), "mcStageLoader.mcBar");
    ASSERT_NE(bar, nullptr);
    const double full = Engine::state().LoaderBarWidth;
    ASSERT_GT(full, 0);

    // The bar follows the bytes fetched; the set-up waits.
    const double parts[][2] = {{0, 0}, {0, 4000}, {1000, 4000}, {3000, 4000}, {3999, 4000}};
    for (const auto& p : parts) {
        assets.game = {p[0], p[1], false};
        ticks(2);
        EXPECT_FALSE(Engine::state().Started) << p[0];
        EXPECT_TRUE(Engine::state().WaitingForGameFiles);
        EXPECT_NEAR(bar->width(), p[1] > 0 ? full * p[0] / p[1] : 0, 0.01) << p[0];
    }
    assets.game = {4000, 4000, true};
    for (int n = 0; n < 2 && !Engine::state().Started; ++n) ticks(1);
    EXPECT_TRUE(Engine::state().Started);
    EXPECT_FALSE(Engine::state().WaitingForGameFiles);
    EXPECT_EQ(bar->width(), 0);  // the loader's own steps start from an empty bar
    // The prologue's music and the other regions' files are asked for once the game's are in,
    // while the first plays.
    EXPECT_EQ(assets.requests,
              (std::vector<std::string>{"frame", "game", "frame", "game", "music", "later"}));
}

// The game frame's interface art held back: the loading picture's frame shows until it is in,
// then the game frame and its set-up come as ever.
struct HeldFrame : rt::AssetGroups {
    std::vector<std::string> requests;
    bool frameIn = false;
    void request(const std::string& group) override { requests.push_back(group); }
    rt::LoadProgress progress(const std::string& group) const override {
        return {0, 0, group != "frame" || frameIn};
    }
};

TEST_F(Startup, TheGameFrameIsEnteredOnceItsInterfaceArtIsIn) {
    makeHost();
    HeldFrame assets;
    rt::HostServices services = host->services();
    services.assets = &assets;
    host->page().setFunction("GetLanguage", "Spanish");
    ASSERT_NE(game::StartGame(services), nullptr);
    ticks(5);
    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ticks(10);
    EXPECT_EQ(Main::Root()->currentFrame(), 6);
    EXPECT_EQ(headless::findByPath(host->stage(), "mcPresentation"), nullptr);
    EXPECT_FALSE(Engine::state().Started);
    assets.frameIn = true;
    for (int n = 0; n < 4 && !Engine::state().Started; ++n) ticks(1);
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame");
    EXPECT_TRUE(Engine::state().Started);
    for (const char* path : {"mcPerdiste", "mcScreen", "mcIngresoCodigo", "mcDialogWindow"})
        EXPECT_NE(headless::findByPath(host->stage(), path), nullptr) << path;
}

// The other regions' files held back, as the page does while the pier plays.
struct HeldLater : rt::AssetGroups {
    std::vector<std::string> requests;
    bool laterIn = false;
    void request(const std::string& group) override { requests.push_back(group); }
    rt::LoadProgress progress(const std::string& group) const override {
        return {0, 0, group != "later" || laterIn};
    }
};

// A new game begun in `scene` ("" for the pier) with the other regions' files held back:
// whether the set-up waits for them; then they come in and the set-up goes on.
bool SetupWaitsForTheOtherRegions(Startup& t, const char* scene) {
    t.makeHost();
    static HeldLater held;  // the game keeps pointing at it until the next test starts
    held = HeldLater{};
    rt::HostServices services = t.host->services();
    services.assets = &held;
    t.host->page().setFunction("GetLanguage", "Spanish");
    if (*scene) {
        EXPECT_TRUE(game::StartInSceneForTest(scene)) << scene;
    }
    EXPECT_NE(game::StartGame(services), nullptr);
    t.ticks(5);
    t.click("mcPresentation.btnMainJugar");
    t.click("mcPresentation.btnMainContinuar");
    t.ticks(10);
    const bool waits = !Engine::state().Started;
    EXPECT_EQ(Engine::state().WaitingForGameFiles, waits) << scene;
    EXPECT_NE(std::find(held.requests.begin(), held.requests.end(), "later"), held.requests.end())
        << scene;
    held.laterIn = true;
    for (int n = 0; n < 4 && !Engine::state().Started; ++n) t.ticks(1);
    EXPECT_TRUE(Engine::state().Started) << scene;
    return waits;
}

TEST_F(Startup, ANewGameOnThePierSetsUpWithoutTheOtherRegionsFiles) {
    EXPECT_FALSE(SetupWaitsForTheOtherRegions(*this, ""));
}

TEST_F(Startup, ANewGameBegunInTheHideoutSetsUpWithoutTheOtherRegionsFiles) {
    EXPECT_FALSE(SetupWaitsForTheOtherRegions(*this, "CUARTO_INICIO"));
}

TEST_F(Startup, ANewGameBegunInAnotherRegionWaitsForItsFiles) {
    EXPECT_TRUE(SetupWaitsForTheOtherRegions(*this, "CUARTO_PARQUE"));
}

// The title's music held back: the title shows without it and asks for it; it starts once it
// is in while the title still shows, and not once the game has gone on without it.
struct HeldTitleMusic : rt::AssetGroups, rt::SoundSystem {
    rt::SoundSystem* mixer = nullptr;
    std::vector<std::string> requests;
    bool musicIn = false;
    void request(const std::string& group) override { requests.push_back(group); }
    rt::LoadProgress progress(const std::string& group) const override {
        return {0, 0, group != "title" || musicIn};
    }
    std::shared_ptr<rt::SoundChannel> play(const std::string& name, double startMs, int loops,
                                           double volume) override {
        return hasSound(name) ? mixer->play(name, startMs, loops, volume) : nullptr;
    }
    bool hasSound(const std::string& name) const override {
        return (musicIn || name != "fondo_suspenso") && mixer->hasSound(name);
    }
    double soundLength(const std::string& name) const override {
        return hasSound(name) ? mixer->soundLength(name) : 0;
    }
    void stopAll() override { mixer->stopAll(); }
};

// Runs the title with its music held back, lets the music in (after the game went on, when
// `titleLeft`) and tells whether the title music plays then.
bool TitleMusicPlaysOnceIn(Startup& t, bool titleLeft) {
    t.makeHost();
    static HeldTitleMusic held;  // the game keeps pointing at it until the next test starts
    held = HeldTitleMusic{};
    rt::HostServices services = t.host->services();
    held.mixer = services.sound;
    services.assets = &held;
    services.sound = &held;
    t.host->page().setFunction("GetLanguage", "Spanish");
    EXPECT_NE(game::StartGame(services), nullptr);
    t.ticks(5);
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame2");
    EXPECT_EQ(held.requests, std::vector<std::string>{"title"});
    EXPECT_EQ(Engine::state().IntroMusicChannel, nullptr);
    if (titleLeft) Engine::StopAllSounds();  // as the game's first scene does
    held.musicIn = true;
    t.ticks(2);
    const auto& music = Engine::state().IntroMusicChannel;
    return music && music->playing();
}

TEST_F(Startup, TheTitleMusicStartsWhenItComesInWhileTheTitleShows) {
    EXPECT_TRUE(TitleMusicPlaysOnceIn(*this, false));
}

TEST_F(Startup, TheTitleMusicComingInAfterTheTitleLeftStaysSilent) {
    EXPECT_FALSE(TitleMusicPlaysOnceIn(*this, true));
}

TEST_F(Startup, TheGameFrameCaptionsShowThePageLanguageAndStayThere) {
    makeHost();
    host->page().setFunction("GetLanguage", "Ruso");
    start();
    ticks(5);
    ASSERT_EQ(page(), "Intro");
    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ASSERT_EQ(Main::Root()->currentLabel(), "BeginGame");
    ticks(12);
    for (const char* path :
         {"mcGameLoader.mcTexto", "mcSkipIntroText.mcTexto", "mcDialogWindow.mcDialogHelp"}) {
        auto* caption = dynamic_cast<rt::Clip*>(headless::findByPath(host->stage(), path));
        ASSERT_NE(caption, nullptr) << path;
        EXPECT_EQ(caption->currentLabel(), "Ruso") << path;
    }
}

TEST_F(Startup, TheLanguagePageRelabelsTheTitle) {
    start();
    ticks(5);
    ASSERT_EQ(page(), "Language");  // English from the host rule, first showing
    click("mcPresentation.btnFrances");
    EXPECT_EQ(Main::Root()->Language, "Frances");
    EXPECT_EQ(page(), "Intro");
    auto* caption = dynamic_cast<rt::Clip*>(
        headless::findByPath(host->stage(), "mcPresentation.mcTextoBotonJugar"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->currentLabel(), "Frances");
    // The choice is stored with the settings.
    EXPECT_EQ(host->storage().read("vantor_murkel_settings.txt").value_or("").rfind("Frances;", 0),
              0u);
}

TEST_F(Startup, AChoiceAgainstThePageLanguageLoadsThatPage) {
    spanishTitle();
    click("mcPresentation.mcIdiomas");
    ASSERT_EQ(page(), "Language");
    click("mcPresentation.btnRuso");
    ASSERT_EQ(host->page().opened().size(), 1u);
    EXPECT_EQ(host->page().opened()[0].window, "_parent");
    EXPECT_NE(host->page().opened()[0].url.find("_ru.html"), std::string::npos);
    EXPECT_EQ(Main::Root()->Language, "Spanish");

    // The headless host loads that page as a browser would: the game starts again, in Russian.
    ASSERT_TRUE(host->takeReloadRequest());
    EXPECT_FALSE(host->takeReloadRequest());
    host->clearStage();
    game::ResetGame();
    start();
    ticks(5);
    EXPECT_EQ(Main::Root()->Language, "Ruso");
    EXPECT_TRUE(Main::Root()->LanguageFromPage);
    EXPECT_EQ(page(), "Intro");
}

TEST_F(Startup, StorageThatFailsShowsTheStoragePage) {
    spanishTitle(rt::WriteMode::Fail);
    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ASSERT_EQ(page(), "Storage");
    EXPECT_FALSE(headless::findByPath(host->stage(), "mcPresentation.mcInstrucciones")->visible());
    click("mcPresentation.mcBotonDisableStorage");
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame");
    EXPECT_FALSE(Engine::saves().LocalStorageEnabled);
}

TEST_F(Startup, TheTitlesButtonsShowThePointerAndTheirCaptionsKeepTheLanguage) {
    spanishTitle(rt::WriteMode::Fail);
    auto* play =
        dynamic_cast<rt::Clip*>(headless::findByPath(host->stage(), "mcPresentation.btnMainJugar"));
    ASSERT_NE(play, nullptr);
    auto at = headless::visibleCentre(host->stage(), *play);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(play->currentLabel(), "_up");
    host->stage().mouseMove(at->x, at->y);
    EXPECT_EQ(play->currentLabel(), "_over");
    host->stage().mouseDown(at->x, at->y);
    EXPECT_EQ(play->currentLabel(), "_down");
    ticks(3);
    EXPECT_EQ(play->currentLabel(), "_down");
    // Dragged off and released there: no click, the title stays.
    host->stage().mouseMove(at->x, at->y + 200);
    EXPECT_EQ(play->currentLabel(), "_up");
    host->stage().mouseUp(at->x, at->y + 200);
    ticks(2);
    EXPECT_EQ(page(), "Intro");
    EXPECT_EQ(play->currentLabel(), "_up");

    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ASSERT_EQ(page(), "Storage");
    auto* allow = dynamic_cast<rt::Clip*>(
        headless::findByPath(host->stage(), "mcPresentation.mcBotonEnableStorage"));
    ASSERT_NE(allow, nullptr);
    auto* caption = dynamic_cast<rt::Clip*>(allow->getChildByName("mcTexto"));
    ASSERT_NE(caption, nullptr);
    const auto p = headless::visibleCentre(host->stage(), *allow);
    ASSERT_TRUE(p.has_value());
    for (const char* step : {"move", "down", "off", "back"}) {
        if (std::string(step) == "move" || std::string(step) == "back")
            host->stage().mouseMove(p->x, p->y);
        if (std::string(step) == "down") host->stage().mouseDown(p->x, p->y);
        if (std::string(step) == "off") host->stage().mouseMove(10, 10);
        ticks(1);
        EXPECT_EQ(allow->getChildByName("mcTexto"), caption) << step;
        EXPECT_EQ(caption->currentLabel(), "Spanish") << step;
    }
    EXPECT_EQ(allow->currentLabel(), "_down");
    host->stage().mouseUp(p->x, p->y);
    // The click ran the storage test again: it failed, so the page shows what to do.
    EXPECT_EQ(page(), "Storage");
    EXPECT_TRUE(headless::findByPath(host->stage(), "mcPresentation.mcInstrucciones")->visible());
    EXPECT_EQ(allow->currentLabel(), "_over");
}

TEST_F(Startup, AStorageQuestionAnsweredLaterStartsTheGame) {
    for (bool granted : {true, false}) {
        game::ResetGame();
        spanishTitle(rt::WriteMode::Pending);
        click("mcPresentation.btnMainJugar");
        click("mcPresentation.btnMainContinuar");
        ASSERT_EQ(page(), "Storage");
        EXPECT_TRUE(
            headless::findByPath(host->stage(), "mcPresentation.mcInstrucciones")->visible());
        host->storage().answerPending(granted);
        EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame") << granted;
        EXPECT_EQ(Engine::saves().LocalStorageEnabled, granted);
        host.reset();
    }
}

TEST_F(Startup, ASavedGameIsOfTheSameVersionByTheVersionsValue) {
    for (const char* stored : {"7", "7.0", " 7 "}) {
        SCOPED_TRACE(stored);
        game::ResetGame();
        makeHost();
        host->page().setFunction("GetLanguage", "Spanish");
        host->storage().write("vantor_murkel_slot1.txt", "_$#|_Engine.txt_$|#_x_$#|_", 524288,
                              nullptr);
        host->storage().write("vantor_murkel_game_version.txt", stored, 524288, nullptr);
        start();
        ticks(5);
        click("mcPresentation.btnMainJugar");
        EXPECT_EQ(page(), "Instructions");
        EXPECT_TRUE(Engine::state().ContinueSavedGame);
        EXPECT_EQ(host->storage().read("vantor_murkel_slot1.txt").value_or(""),
                  "_$#|_Engine.txt_$|#_x_$#|_");
        host.reset();
    }
}

TEST_F(Startup, ASavedGameOfAnotherVersionIsRefused) {
    makeHost();
    host->page().setFunction("GetLanguage", "Spanish");
    host->storage().write("vantor_murkel_slot1.txt", "_$#|_Engine.txt_$|#_x_$#|_", 524288, nullptr);
    host->storage().write("vantor_murkel_game_version.txt", "6", 524288, nullptr);
    start();
    ticks(5);
    ASSERT_EQ(page(), "Intro");
    EXPECT_EQ(Engine::saves().nSavedGames, 1);
    EXPECT_TRUE(headless::findByPath(host->stage(), "mcPresentation.btnMainNuevoJuego")->visible());
    click("mcPresentation.btnMainJugar");
    ASSERT_EQ(page(), "Incompatible");
    click("mcPresentation.btnMainContinuar");
    EXPECT_EQ(page(), "Instructions");
    EXPECT_EQ(Engine::saves().nSavedGames, 0);
    EXPECT_FALSE(Engine::state().ContinueSavedGame);
    EXPECT_EQ(host->storage().read("vantor_murkel_slot1.txt").value_or("?"), "");
}

}  // namespace

namespace {

TEST_F(Startup, ALateStorageAnswerAfterThePlayerChoseChangesNothing) {
    spanishTitle(rt::WriteMode::Fail);
    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ASSERT_EQ(page(), "Storage");
    // Allow asks the player; before the answer comes he plays without storage.
    host->storage().setWriteMode(rt::WriteMode::Pending);
    click("mcPresentation.mcBotonEnableStorage");
    ASSERT_EQ(page(), "Storage");
    click("mcPresentation.mcBotonDisableStorage");
    ASSERT_EQ(Main::Root()->currentLabel(), "BeginGame");
    ticks(2);  // the title is gone with its frame
    host->storage().answerPending(true);
    EXPECT_FALSE(Engine::saves().LocalStorageEnabled);
    EXPECT_EQ(Main::Root()->currentLabel(), "BeginGame");
}

}  // namespace

#include "shell/log.h"

namespace {

// A test build's development buttons, on a root that carries them.
struct TestBuild : SessionTest {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<Main> root = std::make_shared<Main>();
    std::vector<std::string> lines;

    void SetUp() override {
        SessionTest::SetUp();
        Main::state().TestVersion = true;
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& l) { lines.push_back(l); };
        for (const char* name :
             {"btn5FPS", "btn1FPS", "btnShowLog", "mcFastTestingBorder1", "mcFastTestingBorder5",
              "mcFastTestingBorder10", "mcFastTestingBorder25", "mcFastTestingBorder50",
              "mcFastTestingBorder150"}) {
            auto c = std::make_shared<rt::Clip>();
            c->setName(name);
            root->addChild(c);
        }
        stage->addChild(root);  // reaching the stage wires the buttons
    }

    void click(const char* name) {
        rt::Event e;
        e.type = rt::event::CLICK;
        rt::dispatchEvent(*root->getChildByName(name), e);
    }
    std::vector<std::string> visibleBorders() {
        std::vector<std::string> out;
        for (const auto& c : root->children())
            if (c->name().rfind("mcFastTestingBorder", 0) == 0 && c->visible())
                out.push_back(c->name());
        return out;
    }
};

TEST_F(TestBuild, FrameRateButtonsSetTheRateAndShowTheirBorder) {
    EXPECT_EQ(visibleBorders(), (std::vector<std::string>{"mcFastTestingBorder25"}));
    stage->setFrameRate(25);
    click("btn5FPS");
    EXPECT_EQ(stage->frameRate(), 5);
    EXPECT_EQ(Engine::state().GameFrameRate, 5);
    EXPECT_EQ(visibleBorders(), (std::vector<std::string>{"mcFastTestingBorder5"}));
    EXPECT_EQ(lines.back(), "Se cambia frame de 25 a 5");
    click("btn1FPS");
    EXPECT_EQ(lines.back(), "Se cambia FPS de 5 a 1");
    // After a pause the rate of the visible border applies again.
    stage->setFrameRate(25);
    Main::ApplyTestFrameRate();
    EXPECT_EQ(stage->frameRate(), 1);
}

TEST_F(TestBuild, ClassLookupIsAFixedTable) {
    EXPECT_TRUE(root->LoadClass("Engine"));
    EXPECT_TRUE(root->LoadClass("objTask"));
    for (const char* name : {"objPool", "Sound2", "engine", "", "../Engine", "system"})
        EXPECT_FALSE(root->LoadClass(name)) << name;
}

TEST_F(TestBuild, ShowLogPutsAnOuterLoadersLogInFront) {
    root->fields.set("LoaderLog", rt::Value("cargador%20listo"));
    Log::state().GameLog = "juego\r\n";
    click("btnShowLog");
    EXPECT_EQ(Log::state().GameLog.rfind("cargador listo\n" + std::string(37, '-') + "\njuego", 0),
              0u)
        << Log::state().GameLog;
    EXPECT_EQ(root->fields.get("LoaderLog").toText(), "");
}

}  // namespace

namespace {

// The loading text's first frame shows before the language is chosen: it waits for the choice
// and then shows the page's language, with nothing logged.
TEST_F(Startup, TheLoadingTextShowsThePageLanguage) {
    for (const char* language : {"Spanish", "Ruso"}) {
        SCOPED_TRACE(language);
        game::ResetGame();
        logLines.clear();
        makeHost();
        host->page().setFunction("GetLanguage", language);
        start(true);
        rt::LoadProgress loading{10, 100, false};  // the preloader holds on frame 1
        Main::ctx().host.loading = &loading;
        ticks(3);
        ASSERT_EQ(Main::Root()->currentFrame(), 1);
        auto* text = game::find<rt::Clip>(Main::Root(), "mcLoaderText");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->visible());
        EXPECT_EQ(text->currentLabel(), language);
        EXPECT_FALSE(logged("No se pudo encontrar la etiqueta"));
        Main::ctx().host.loading = nullptr;
    }
}

}  // namespace

namespace {

// Before play the gear opens the options form: the option block and Continue, no pause title
// and no Save; the title waits behind it at one frame a second, and Continue closes it.
TEST_F(Startup, TheGearOnTheTitleOpensTheOptionsForm) {
    spanishTitle();
    const double rate = host->stage().frameRate();
    click("mcSetupGame");
    ticks(2);
    auto* menu = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcExit"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->visible());
    EXPECT_EQ(host->stage().frameRate(), 1);
    const struct {
        const char* part;
        bool shown;
    } parts[] = {
        {"mcContinue", true},         {"mcEfectoSonido", true},    {"mcLongTimeCheck", true},
        {"mcTextoJuegoPausa", false}, {"mcSave", false},           {"mcExit", false},
        {"mcSaveExit", false},        {"mcInstrucciones2", false}, {"mcMovieConfirmMusic", false},
        {"mcSaving", false},          {"mcTextoOpciones", true}};
    for (const auto& p : parts) {
        rt::DisplayObject* o = menu->getChildByName(p.part);
        ASSERT_NE(o, nullptr) << p.part;
        EXPECT_EQ(o->visible(), p.shown) << p.part;
    }
    EXPECT_EQ(menu->getChildByName("mcContinue")->y(), 160);
    // Spanish texts from the first opening on.
    for (const char* text : {"mcSoundEffectsLabel", "mcTextoOpciones"})
        EXPECT_EQ(dynamic_cast<rt::Clip*>(menu->getChildByName(text))->currentLabel(), "Spanish");
    click("mcExit.mcContinue");
    ticks(2);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(page(), "Intro");
    EXPECT_EQ(host->stage().frameRate(), rate);
}

}  // namespace

// Back to the title from the pause menu, the page loads anew: its sound starts at full volume
// with nothing playing, as a browser's new page does, so the next game is heard (the pause's
// silence once stayed on in the headless host, and the game began at volume 0).
TEST_F(Startup, AGameAfterGoingBackToTheTitleIsHeard) {
    spanishTitle();
    const auto playing = [this] {
        for (int n = 0; n < 600 && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
            host->tick();
        return Engine::state().GameState == Engine::STATE_PLAYING;
    };
    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ASSERT_TRUE(playing());
    EXPECT_EQ(host->mixer().globalVolume(), 1);
    click("mcSetupGame");
    ticks(20);
    ASSERT_EQ(host->mixer().globalVolume(), 0) << "the pause does not silence the game";
    click("mcExit.mcExit");
    ticks(5);
    ASSERT_TRUE(host->takeReloadRequest());
    host->clearStage();
    EXPECT_EQ(host->mixer().globalVolume(), 1);
    game::ResetGame();
    start();
    ticks(5);
    click("mcPresentation.btnMainJugar");
    click("mcPresentation.btnMainContinuar");
    ASSERT_TRUE(playing());
    ticks(25);
    EXPECT_EQ(host->mixer().globalVolume(), 1);
}

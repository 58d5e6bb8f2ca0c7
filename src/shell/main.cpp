/*
 * Runs the game's main timeline: the constructor ties handlers to frames, which lead from
 * configuration and language (1) through engine start (2) and the choice between title and saved
 * game (4) to the game frame (7) and the end music (15). The clip is also the configuration, so
 * the session's context points to it twice, as root and as config. OnAddedToStage sets those
 * pointers and the destructor clears them; the static helpers that go through Root() do nothing or
 * fall back to fixed values while it is null. Development buttons and language helpers share the
 * same root.
 */
#include "shell/main.h"

#include <cstdlib>
#include <functional>

#include "engine/engine.h"
#include "game/lookup.h"
#include "game/session.h"
#include "rooms/room_table.h"
#include "runtime/font.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/text_field.h"
#include "shell/language_names.h"
#include "shell/log.h"
#include "shell/monitor.h"
#include "shell/preloader.h"
#include "shell/web.h"
#include "tasks/task.h"

namespace {

// The game's classes, looked up by name on frame 1 in this order. Pools and the second sound
// class were never part of this game: their names are passed over.
constexpr struct {
    const char* name;
    bool exists;
} kGameClasses[] = {{"Engine", true},
                    {"As2", true},
                    {"Inventario", true},
                    {"Key", true},
                    {"Log", true},
                    {"Main", true},
                    {"Monitor", true},
                    {"MyAds", true},
                    {"objBackFriend", true},
                    {"objBlock", true},
                    {"objBlockAdmin", true},
                    {"objCondition", true},
                    {"objCustomData", true},
                    {"objDialog", true},
                    {"objDisfraz", true},
                    {"objFamily", true},
                    {"objFrasePool", true},
                    {"objFriend", true},
                    {"objGesture", true},
                    {"objHint", true},
                    {"objHintManager", true},
                    {"objItem", true},
                    {"objLanguage", true},
                    {"objMenuItem", true},
                    {"objMinigame", true},
                    {"objMovieCharacter", true},
                    {"objOption", true},
                    {"objPool", false},
                    {"objPoolManager", false},
                    {"objScene", true},
                    {"objSceneGroup", true},
                    {"objSlot", true},
                    {"objSortRule", true},
                    {"objTask", true},
                    {"objVoice", true},
                    {"SaveUtil", true},
                    {"Sound2", false},
                    {"Web", true}};

// Host-name fragments of the sites that carry the Spanish pages.
constexpr const char* kSpanishHosts[] = {"juegos", ".es/", ".es:", ".mx/", ".ar/",    ".cl/",
                                         ".co/",   ".pe/", ".ve/", ".uy/", ".py/",    ".bo/",
                                         ".ec/",   ".cr/", ".gt/", ".hn/", ".sv/",    ".ni/",
                                         ".pa/",   ".do/", ".cu/", ".pr/", "espanol", "jugar"};

// %XX sequences back to their bytes; anything else stays as it is.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto hex = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Two more characters must follow the sign, so a text ending in "%4" keeps both characters
        // as they stand.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
            hex(text[i + 2]) >= 0) {
            // For "%41" this is 4 * 16 + 1 = 65, the letter A. The result is not decoded again:
            // "%2541" becomes "%41".
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The maker's site: home page, language page and the two folders of game pages.
constexpr const char* kMakerSite = "tarvogames.example";
constexpr const char* kSpanishGamesFolder = "/juegos/";
constexpr const char* kOtherGamesFolder = "/games/";

}  // namespace

Main::Main() {
    addFrameScript(1, [this] { Frame1(); });
    addFrameScript(2, [this] { Frame2(); });
    addFrameScript(4, [this] { Frame4(); });
    addFrameScript(5, [this] { Frame5(); });
    // Frame 6 has no work of its own: GoToBeginGame parks the timeline there while the game
    // frame's files load.
    addFrameScript(6, [] {});
    addFrameScript(7, [this] { Frame7(); });
    addFrameScript(15, [this] { Frame15(); });
    addEventListener(rt::event::ADDED_TO_STAGE, "OnAddedToStage", [this](rt::Event&) {
        removeEventListener(rt::event::ADDED_TO_STAGE, "OnAddedToStage");
        OnAddedToStage();
    });
}

Main::~Main() {
    // The session may already be gone when the stage lets the root go.
    if (game::Session* session = game::ExistingSession();
        session && session->context.root == this) {
        // Cleared only while they still name this clip: a fresh session may already have another
        // root, which the end of an old one must not unhook.
        session->context.root = nullptr;
        session->context.config = nullptr;
    }
}

// Null while no root is set, and also when the context's root is a clip of another class, so
// callers have to test the result.
Main* Main::Root() {
    return dynamic_cast<Main*>(ctx().root);
}

// The two pointers name the same object and must change as a pair; setting one alone would leave
// the settings and the clip tree with different owners.
void Main::SetRoot(Main* root) {
    ctx().root = root;
    ctx().config = root;
}

void Main::OnAddedToStage() {
    ShellState& shell = state();
    shell.AddedToStage = true;
    shell.IsWindows = false;  // the browser build has no operating-system name to go by
    ctx().stage = stage();
    // Read before the next line raises the rate to 250; in the other order the stage's own rate
    // would be lost.
    shell.InitialFrameRate = ctx().stage->frameRate();
    ctx().stage->setFrameRate(250);
    SetRoot(this);

    game::hide(this, "mcAdBackground");
    if (auto* log = dynamic_cast<rt::TextField*>(game::find(this, "txtLog"))) {
        log->setVisible(state().LogEnabled);
        log->setMultiline(true);
    }
    // The browser build shows no maker's logo and keeps the preloader.
    game::hide(this, "mcTarvogamesLogo");
    game::hide(this, "mcExit");
    game::hide(this, "mcMsgInvBorde");
    SetupDevelopmentButtons();
}

// Development buttons exist in every build but are shown and wired only in test builds. The
// test panel is placed with the game frame, which sets its buttons up again on arrival; wiring
// twice keeps one listener.
void Main::SetupDevelopmentButtons() {
    const struct {
        const char* name;
        std::function<void(rt::Event&)> click;
    } buttons[] = {
        {"btnShowLog", [this](rt::Event& e) { btnShowLog_Click(e); }},
        {"btnSaveLog", [this](rt::Event& e) { btnSaveLog_Click(e); }},
        {"btnRestartGame", RestartGame},
        {"btn1FPS", [this](rt::Event&) { SetTestFrameRate(1, "mcFastTestingBorder1", true); }},
        {"btn5FPS", [this](rt::Event&) { SetTestFrameRate(5, "mcFastTestingBorder5", false); }},
        {"btn150FPS",
         [this](rt::Event&) { SetTestFrameRate(150, "mcFastTestingBorder150", false); }},
        {"btn10FPS", [this](rt::Event&) { SetTestFrameRate(10, "mcFastTestingBorder10", false); }},
        {"btn25FPS", [this](rt::Event&) { SetTestFrameRate(25, "mcFastTestingBorder25", false); }},
        {"btn50FPS", [this](rt::Event&) { SetTestFrameRate(50, "mcFastTestingBorder50", false); }},
    };
    for (const auto& b : buttons) {
        auto* button = game::find(this, b.name);
        if (!button) continue;
        if (!state().TestVersion) {
            button->setVisible(false);
            // Tied to one button's name so that a pass over the nine rows writes the line once,
            // not nine times.
            if (std::string(b.name) == "btnRestartGame")
                WriteLog(std::string("TestVersion=") + (state().TestVersion ? "true" : "false"));
        } else {
            button->setVisible(true);
            button->buttonMode = true;
            // The listener's name is built from the button's, for example "btn1FPS_Click"; it must
            // stay the same between calls, or the second wiring from Frame7 would add a second
            // listener.
            button->addEventListener(rt::event::CLICK, std::string(b.name) + "_Click", b.click);
        }
    }
    for (const char* name :
         {"mcFastTestingBorder1", "mcFastTestingBorder5", "mcFastTestingBorder10",
          "mcFastTestingBorder25", "mcFastTestingBorder50", "mcFastTestingBorder150"})
        game::hide(this, name);
    // The lit border is the mark of the chosen rate, which ApplyTestFrameRate reads. Since Frame7
    // calls this method too, arriving at the game frame puts the mark back at 25 whatever was
    // chosen before.
    if (state().TestVersion)
        if (auto* b = game::find(this, "mcFastTestingBorder25")) b->setVisible(true);
}

// ---- Development buttons (test builds) ----

void Main::btnShowLog_Click(rt::Event&) {
    ShowLog();
    if (ctx().stage) ctx().stage->requestRender();
}

void Main::ShowLog() {
    // An outer loader's own log goes in front of the game's, decoded from its address form.
    const std::string outer =
        fields.get("LoaderLog").isText() ? fields.get("LoaderLog").text() : "";
    if (!outer.empty()) {
        // This changes GameLog without Log's counters. On the game frame the next Log::WriteLog
        // sees that the size differs from GameLogCountedBytes and counts the whole text afresh;
        // past the limit it cuts from the front, so the outer log goes first.
        Log::state().GameLog =
            percentDecode(outer) + "\n" + std::string(37, '-') + "\n" + Log::state().GameLog;
        // Emptied once taken over, so that opening the log again does not put the same text in
        // front a second time.
        fields.set("LoaderLog", rt::Value(std::string()));
    }
    Log::ToggleLogView();
}

void Main::btnSaveLog_Click(rt::Event&) {
    Engine::SaveLog();
}

// Opens the address the page was loaded from; without a page service the address passed on is
// empty.
void Main::RestartGame(rt::Event&) {
    Web::getURL(Host().page ? Host().page->loadedFrom() : "", "_level0");
}

void Main::HideFrameRateBorders() {
    game::hide(this, "mcFastTestingBorder1");
    game::hide(this, "mcFastTestingBorder5");
    game::hide(this, "mcFastTestingBorder150");
    // The borders for 10, 25 and 50 count as one set: finding the first stands for all three, as
    // it does in ApplyTestFrameRate.
    if (game::find(this, "mcFastTestingBorder10")) {
        game::hide(this, "mcFastTestingBorder10");
        game::hide(this, "mcFastTestingBorder25");
        game::hide(this, "mcFastTestingBorder50");
    }
}

void Main::SetTestFrameRate(int rate, const char* border, bool fpsWording) {
    // Taken before the change, because the log line names both rates: from 25 to 5 it reads "Se
    // cambia frame de 25 a 5".
    const double before = ctx().stage ? ctx().stage->frameRate() : 0;
    HideFrameRateBorders();
    // More than decoration: ApplyTestFrameRate later finds the rate to set by looking for the
    // visible border, so the others have to be hidden first.
    if (auto* b = game::find(this, border)) b->setVisible(true);
    if (ctx().stage) ctx().stage->setFrameRate(rate);
    Engine::state().GameFrameRate = rate;
    WriteLog(std::string(fpsWording ? "Se cambia FPS de " : "Se cambia frame de ") +
             rt::js::numberToText(before) + " a " + std::to_string(rate));
}

// Sets the engine's rate from the border that is showing and brings the pause and continue buttons
// in line with the game state. Does nothing outside test builds or without a root.
void Main::ApplyTestFrameRate() {
    if (!state().TestVersion || !Root()) return;
    Main& root = *Root();
    const bool tens = game::find(&root, "mcFastTestingBorder10") != nullptr;
    const struct {
        const char* border;
        int rate;
        bool needsTens;
    } borders[] = {{"mcFastTestingBorder1", 1, false},     {"mcFastTestingBorder5", 5, false},
                   {"mcFastTestingBorder150", 150, false}, {"mcFastTestingBorder10", 10, true},
                   {"mcFastTestingBorder25", 25, true},    {"mcFastTestingBorder50", 50, true}};
    // The loop does not stop at a hit: with two borders visible SetFrameRate would run for both,
    // and the later row would have the last word.
    for (const auto& b : borders) {
        if (b.needsTens && !tens) continue;
        auto* border = game::find(&root, b.border);
        if (border && border->visible()) Engine::SetFrameRate(b.rate);
    }
    auto* pause = game::find(&root, "btnPauseGame");
    auto* cont = game::find(&root, "btnContinueGame");
    // The buttons are swapped only when the wrong one shows: pause while the game is paused, or
    // continue while it is not. With both hidden neither test passes, so they stay hidden.
    if (Engine::state().GameState == Engine::STATE_PAUSED && pause && pause->visible()) {
        pause->setVisible(false);
        if (cont) cont->setVisible(true);
    } else if (Engine::state().GameState != Engine::STATE_PAUSED && cont && cont->visible()) {
        if (pause) pause->setVisible(true);
        cont->setVisible(false);
    }
}

void Main::Frame1() {
    stop();
    // The results are dropped, so a name marked as absent does not hold up the start.
    for (const auto& c : kGameClasses) LoadClass(c.name);
    // Has to come before ChooseLanguage: it fills the list of host fragments that LanguageByHost
    // searches when the page names no language.
    SetConfiguration();
    // The context menu's built-in entries (play, rewind, loop, print, quality) do not exist here.
    FirstPresentation = true;
    StartMusicStarted = false;
    LanguageFromPage = true;
    BrowserScriptAvailable = false;
    ChooseLanguage();
    ShowPreloaderCaptions(*this);
    stop();
    // Raised last, so that whoever reads the flag finds configuration, language and captions
    // already settled.
    state().CanLeavePreloader = true;
}

// Assigning through the base class resets just the Configuration part of this object; its state as
// a display object is left alone.
void Main::SetConfiguration() {
    // The configuration's values are its struct's defaults; the Spanish hosts come from their
    // table.
    static_cast<game::Configuration&>(*this) = game::Configuration{};
    ShowVersion();
    SetupAdsLibrary();
    // Copied from a freshly built ShellState, so the default is written in one place and a changed
    // value does not outlast frame 1.
    state().StartMusic = ShellState{}.StartMusic;
    for (const char* fragment : kSpanishHosts) AddSpanishHost(fragment);
}

void Main::AddSpanishHost(const std::string& fragment) {
    SpanishHosts.push_back(fragment);
}

// Looks for the fragments anywhere in the address, with case counting. The closing "/" or ":" in
// most fragments marks the end of the host name: ".es/" matches a host ending in .es but not one
// ending in .estate. An empty address, or one without a match, gives English.
std::string Main::LanguageByHost(const std::string& address) const {
    if (isLocal()) return "Spanish";
    if (address.find("juego") != std::string::npos) return "Spanish";
    for (const auto& fragment : SpanishHosts)
        if (!fragment.empty() && address.find(fragment) != std::string::npos) return "Spanish";
    return "English";
}

// Settles Language in a fixed order: fast testing, installed app, local run, a valid page
// language, and last a guess from the page's address. LanguageFromPage is turned off where the
// fast test, a local run or the address decided.
void Main::ChooseLanguage() {
    // The page is outside input: only one of the nine names counts as a page language.
    std::optional<std::string> page;
    // No value means the browser script did not answer, which differs from an empty answer: the
    // Language parameter is asked for only when there was no answer at all.
    if (Host().page) page = Host().page->call("GetLanguage", {"browser"});
    BrowserScriptAvailable = page.has_value();
    if (page)
        PageLanguage = *page;
    else if (Host().page) {
        if (auto param = Host().page->parameter("Language")) page = *param;
        PageLanguage = page.value_or("");
    }
    bool havePageLanguage = page && shell::IsLanguageName(*page);
    // An empty answer just means the page names no language, so it is not logged. A wrong name
    // such as "english" is logged, then cleared below, and the choice falls to the later branches.
    if (page && !page->empty() && !havePageLanguage)
        WriteLog("El idioma de la pagina no es valido: " + *page);
    if (!havePageLanguage) PageLanguage.clear();

    if (FastTesting) {
        PageLanguage = Language = "Spanish";
        LanguageFromPage = false;
        return;
    }
    Engine::StopAllSounds();
    LanguageFromPage = true;
    if (state().InstalledApp) {
        Language = DefaultLocalLanguage;
    } else if (isLocal()) {
        PageLanguage = Language = DefaultLocalLanguage;
        LanguageFromPage = false;
    } else if (!havePageLanguage) {
        // Without a page service the empty address matches no fragment, so the language becomes
        // English.
        Language = LanguageByHost(Host().page ? Host().page->loadedFrom() : "");
        LanguageFromPage = false;
    } else {
        Language = PageLanguage;
    }
}

bool Main::LoadClass(const std::string& name) {
    // A fixed table: no name given at run time ever reaches code.
    for (const auto& c : kGameClasses)
        if (name == c.name) return c.exists;
    // A name missing from the table gets the same answer as a listed one whose flag is false.
    return false;
}

void Main::Frame2() {
    InitEngine();
    Engine::InitStorage();
}

void Main::InitEngine() {
    state().EngineClass = true;
    Engine::StartDuration();
    Engine::state().IsMobile = true;
    if (ctx().stage)
        ctx().stage->addEventListener(rt::event::KEY_DOWN, "OnKeyDown", Engine::OnKeyDown);
    // This clip carries the engine's work per frame. Without it the two handlers are not hooked up
    // here, and the start goes on with just a warning in the log.
    if (auto* main2 = game::find(this, "mcMain2")) {
        main2->addEventListener(rt::event::ENTER_FRAME, "OnEnterFrame2", Engine::OnEnterFrame2);
        main2->addEventListener(rt::event::EXIT_FRAME, "OnExitFrame2", Engine::OnExitFrame2);
    } else {
        WriteLog("WARNING: no existe mcMain2");
    }
    // Registered in any case, so a missing carrier clip cannot blank every text.
    Engine::InitLanguages();
}

// Needs Frame2 to have run, as the engine and its storage are started there. TakeContinueAtOnce
// stands first in the test, so it is called on each visit even when no saved game exists. A saved
// game of another GameVersion takes the ordinary way through the title.
void Main::Frame4() {
    // The game started anew to go on with every room's art (Engine::ContinueWithEveryRoom):
    // straight back into the saved game, the title left out.
    if (Engine::TakeContinueAtOnce() && Engine::saves().nSavedGames > 0 &&
        Engine::saves().SavedGameVersion == GameVersion) {
        WriteLog("Se sigue el juego grabado con todas las escenas");
        Engine::saves().LocalStorageEnabled = true;
        // Set before the game frame is entered, because Engine::AddMouseListeners leaves out the
        // press handler while this flag is on.
        Engine::state().ContinueSavedGame = true;
        Engine::PrefetchGameFiles();
        GoToBeginGame();
        return;
    }
    if (SkipPresentation)
        GoToBeginGame();
    else
        gotoAndStop("BeginGame2");
}

// Used by frames 5 and 7, either of which may lack the button. It listens for the press, not the
// click, and Engine::OnMouseDown ignores presses on the same shape, so one press does not also cut
// texts or drop an object.
static void armSetupButton(Main& root) {
    auto* setup = root.getChildByName("mcSetupGame");
    if (!setup) return;
    setup->buttonMode = true;
    setup->useHandCursor = true;
    setup->addEventListener(rt::event::MOUSE_DOWN, "OnSetupGameMouseDown",
                            Engine::OnSetupGameMouseDown);
}

void Main::Frame5() {
    ResetGameFrameButtons();
    stop();
    armSetupButton(*this);
}

void Main::Frame7() {
    ResetGameFrameButtons();
    armSetupButton(*this);
    // Gives a shared pointer to the named child, or null when it is missing or is not a Clip; the
    // two setters below receive that null as it is.
    auto clipNamed = [this](const char* name) {
        auto* c = game::find(this, name);
        return c ? std::dynamic_pointer_cast<rt::Clip>(c->shared_from_this()) : nullptr;
    };
    SetupDevelopmentButtons();
    Engine::SetStartButton(clipNamed("mcComenzar"));
    Engine::SetStageLoader(clipNamed("mcStageLoader"));
    Engine::world().SceneFadeEnabled = false;

    // Hidden here yet wired below, so the buttons work as soon as something shows them.
    for (const char* name :
         {"mcTimer", "mcTimer2", "btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"})
        game::hide(this, name);
    if (auto* b = game::find(this, "btnTimerAlcanzar"))
        b->addEventListener(rt::event::CLICK, "btnTimerAlcanzar_Click",
                            [this](rt::Event& e) { btnTimerAlcanzar_Click(e); });
    if (auto* b = game::find(this, "btnTimerPausar"))
        b->addEventListener(rt::event::CLICK, "btnTimerPausar_Click",
                            [this](rt::Event& e) { btnTimerPausar_Click(e); });
    if (auto* b = game::find(this, "btnTimerContinuar"))
        b->addEventListener(rt::event::CLICK, "btnTimerContinuar_Click",
                            [this](rt::Event& e) { btnTimerContinuar_Click(e); });

    // The scene groups of the room table: the world map's regions and the aliens' ship, in the
    // table's order of places.
    for (const rooms::RoomRow* room : rooms::MapRooms())
        AddSceneToGroup(room->region, room->sceneId, "mcVantor");

    // Time monitoring switched on earlier ends here, since each arrival at this frame turns it
    // off.
    Log::SetTimeMonitoring(false);
    Monitor::SetTestMode(false);
    TerrainMapCheckVar = 1;
    // The two switches are kept as opposites: with ComputeTerrain on, the stored terrain is not
    // used.
    Engine::world().UseStoredTerrain = !ComputeTerrain;
    Engine::world().IgnoreTerrain = false;

    if (auto* skip = game::find(this, "mcSkipIntroText")) {
        skip->buttonMode = true;
        skip->useHandCursor = true;
        skip->addEventListener(rt::event::CLICK, "onSkipIntroClick", Engine::onSkipIntroClick);
        skip->setVisible(false);
    }
    game::hide(this, "mcXFiles");
    // The game frame's captions show the page's language (they would play through them all).
    for (const char* path :
         {"mcGameLoader.mcTexto", "mcSkipIntroText.mcTexto", "mcDialogWindow.mcDialogHelp",
          "mcIngresoCodigo.mcTitulo", "mcIngresoCodigo.txtnum10", "mcIngresoCodigo.txtnum11",
          "mcFacebookShare.mcTituloShareFacebook", "mcFacebookShare.btnShare.mcTexto"})
        if (auto* caption = game::find<rt::Clip>(this, path)) GotoLanguageFrame(caption, path);
    if (auto* cross = game::find(this, "mcCruzTest")) {
        // The cross must not catch the pointer: this flag covers the clip itself, and
        // mouseChildren below covers what lies inside it.
        cross->mouseEnabled = false;
        if (auto* c = cross->asContainer()) c->mouseChildren = false;
    }
    // The screens wait hidden on their first frame (the game over's is empty) until a screen
    // task opens one at its label.
    for (const char* name : {"mcIngresoCodigo", "mcPerdiste", "mcScreen"}) {
        game::hide(this, name);
        if (auto* screen = game::find<rt::Clip>(this, name)) screen->gotoAndStop(1);
    }

    // Stays last: the start button, stage loader, scene groups and terrain switches have to be in
    // place before the engine's setup can run, be it at once or later.
    Engine::SetupWhenGameFilesLoaded();
}

void Main::Frame15() {
    game::hide(this, "mcExit");
    game::hide(this, "mcGooglePlay");
    // Must precede PlaySound, or it would silence the end music started on the next line.
    Engine::StopAllSounds();
    SoundChannel = Engine::PlaySound(EndMusic, 99999, false, 0, true);
    // Stored as a value among the clip's fields, where it can be looked up by name and called. It
    // ignores its arguments and returns undefined.
    fields.set("OpenMoreGames", rt::Value(rt::Function([](const rt::ValueList&) {
                   Web::getURL("", "_blank");  // this build has no more-games page
                   return rt::Value();
               })));
}

// The countdown that runs (a development run's): run it out, pause it, go on with it.
void Main::btnTimerAlcanzar_Click(rt::Event&) {
    objTask* timer = Engine::tasks().TimerTask;
    if (!timer) return;
    // Only the timer's fields are changed here; acting on the end is left to the code that reads
    // them. Without a running timer the click does nothing.
    timer->TimerState = "E";
    timer->TimerCounter = 0;
}
void Main::btnTimerPausar_Click(rt::Event&) {
    if (objTask* timer = Engine::tasks().TimerTask) timer->PauseTimer();
}
void Main::btnTimerContinuar_Click(rt::Event&) {
    objTask* timer = Engine::tasks().TimerTask;
    if (!timer) return;
    timer->ResumeTimer();
    // The buttons are swapped after a resume, and only if there was a timer to resume; the pause
    // handler touches neither of them itself.
    if (auto* b = getChildByName("btnTimerPausar")) b->setVisible(true);
    if (auto* b = getChildByName("btnTimerContinuar")) b->setVisible(false);
}

// The game frame places its interface clips itself: it is entered once their art is in, the
// loading picture of the frame before it showing meanwhile.
void Main::GoToBeginGame() {
    if (Engine::GameFrameFilesLoaded()) {
        gotoAndStop("BeginGame");
        return;
    }
    // The move to frame 6 comes before the callback is handed over, so the frame test inside holds
    // even if the callback runs at once.
    gotoAndStop(6);
    // A weak pointer, because the files may arrive after this clip is gone; the callback then
    // finds no root and does nothing.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    Engine::WhenGameFrameFilesLoaded([self] {
        auto root = std::dynamic_pointer_cast<Main>(self.lock());
        // If the timeline has left frame 6 meanwhile, a late load must not pull it to the game
        // frame.
        if (root && root->currentFrame() == 6) root->gotoAndStop("BeginGame");
    });
}

void Main::WriteLog(const std::string& message, bool addDate, bool skipRepeat) {
    if (state().LogEnabled) Log::WriteLog(message, addDate, skipRepeat);
}

void Main::ShowVersion() {
    if (!Root()) return;
    auto* version = dynamic_cast<rt::TextField*>(Root()->getChildByName("txtVersion"));
    if (!version) return;
    version->mouseEnabled = false;
    // Runs from SetConfiguration after the reset, so the number shown is the configured one.
    // Without a root or a text field of that name nothing is written.
    version->setText(std::to_string(Root()->GameVersion));
}

void Main::ResetGameFrameButtons() {
    if (!Root()) return;
    if (auto* exit = dynamic_cast<rt::Container*>(Root()->getChildByName("mcExit"))) {
        // A menu left visible would make Engine::OnMouseDown and OnMouseUp ignore the mouse on the
        // new frame.
        exit->setVisible(false);
        game::hide(exit, "mcFondoNegro2");
    }
    // A clip of this name may sit inside mcExit or directly on the root, so both places are
    // cleared.
    game::hide(Root(), "mcFondoNegro2");
    Engine::ResetShareAndSetup();
}

std::string Main::LanguageIsoCode(const std::string& language) {
    // Runs parallel to shell::kLanguageNames, so both lists must keep the same order: "Ruso" is at
    // index 6 in one and "ru" at index 6 in the other. An unknown name gives "en".
    static const char* const codes[9] = {"es", "en", "pt", "fr", "de", "it", "ru", "zh", "ja"};
    for (int i = 0; i < 9; ++i)
        if (language == shell::kLanguageNames[i]) return codes[i];
    return "en";
}

// Spanish has its own folder, page name and fixed "_es" ending; the other languages share one page
// name and differ by code, so "Aleman" ends in "_de.html". Fixed page names stand in while there
// is no root.
std::string Main::GetGamePageUrl(const std::string& language, bool secure) {
    const std::string base = std::string(secure ? "https://" : "http://") + kMakerSite;
    const std::string page = Root() ? Root()->PageName : "vantor_murkel_raduzo_veruda";
    if (language == "Spanish")
        return base + kSpanishGamesFolder +
               (Root() ? Root()->SpanishPageName : "vantor_murkel_raduzo_veruda") + "_es.html";
    return base + kOtherGamesFolder + page + "_" + LanguageIsoCode(language) + ".html";
}

std::string Main::MakerSiteUrl(const std::string& language) {
    const std::string base = std::string("https://") + kMakerSite + "/";
    return language == "Spanish" ? base : base + "idioma.php?lang=en";
}

void Main::GotoLanguageFrame(rt::Clip* clip, const std::string& source) {
    if (!clip) return;
    const std::string language = Root() ? Root()->Language : "";
    // gotoAndStop reports whether the clip has the label. An empty language, as when no root is
    // set, skips the attempt and goes on to the log lines and the English frame.
    if (!language.empty() && clip->gotoAndStop(language)) return;
    WriteLog("FATAL ERROR: No se pudo encontrar la etiqueta: " + language +
             " en el movie: " + clip->name() + " SOURCE: " + source + " " + std::string(20, '!'));
    // The names of the two clips above help to find the clip in the art; a missing parent is
    // logged as an empty name.
    WriteLog("Mov.parent.name=" + (clip->parent() ? clip->parent()->name() : std::string()));
    WriteLog("Mov.parent.parent.name=" + (clip->parent() && clip->parent()->parent()
                                              ? clip->parent()->parent()->name()
                                              : std::string()));
    clip->gotoAndStop("English");
}

// Adds the digits with alternating signs, starting with plus, and writes the sign as a leading 1
// (zero or more) or 0 (below zero). "4271" gives 4 - 2 + 7 - 1 = 8 and so "108"; "19" gives -8 and
// so "008"; a text without digits gives "100".
std::string Main::AlternatingDigitSum(const std::string& digits) {
    long sum = 0;
    int sign = 1;
    for (char c : digits) {
        // Skipped characters do not turn the sign, so "4-2" counts like "42".
        if (c < '0' || c > '9') continue;
        sum += sign * (c - '0');
        sign = -sign;
    }
    const long magnitude = std::labs(sum);
    // Padded to at least two digits, which keeps results with a magnitude below 100 at three
    // characters.
    const std::string body = (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    return (sum < 0 ? "0" : "1") + body;
}

// Replaces just these two characters: "a:b/c" becomes "a%3Ab%2Fc", while a "%", "?" or "&" passes
// through unchanged.
std::string Main::EscapeUrl(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ':')
            out += "%3A";
        else if (c == '/')
            out += "%2F";
        else
            out += c;
    }
    return out;
}

// Returns the UTF-8 form of the code point, which can be longer than one byte: 233 gives two.
std::string Main::chr(int code) {
    std::string out;
    rt::appendUtf8(out, static_cast<char32_t>(code));
    return out;
}

/*
 * Runs the title clip from six frame scripts, set in the constructor: they stop the timeline, put
 * the captions on the current language and arm the buttons of their screen. Handlers then move
 * between screens by frame label, or leave the title through the root's GoToBeginGame. The saves
 * decide which menu buttons show and whether a saved game can be continued. The storage test may
 * answer at once or later, so its results are handled both in the click handlers and in callbacks
 * made by later(). StoragePermissionPending, kept on the root, tells the storage screen which of
 * its two layouts to open with.
 */
#include "shell/title.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/text.h"
#include "game/lookup.h"
#include "runtime/services.h"
#include "runtime/stage.h"
#include "shell/language_names.h"
#include "shell/main.h"
#include "shell/web.h"

namespace {

// A caption is a clip with one frame per language; the code shows the current language's.
bool isCaption(const rt::Clip& clip) {
    // The label "English" alone marks a caption, so a language clip without it is neither
    // relabelled nor closed to the mouse.
    for (const auto& l : clip.currentLabels())
        if (l.name == "English") return true;
    return false;
}

void goToBeginGame() {
    if (Main::Root()) Main::Root()->GoToBeginGame();
}

// The mark has to be set before going to "Storage", because OnStorage reads it to choose its
// layout.
void setStoragePending(bool pending) {
    if (Main::Root()) Main::Root()->fields.set("StoragePermissionPending", rt::Value(pending));
}

// Without a root this reads as not pending, which gives the storage screen its two buttons.
bool storagePending() {
    return Main::Root() && Main::Root()->fields.get("StoragePermissionPending").toBool();
}

// The page's time record is outside input: only a finite, non-negative number counts.
std::optional<double> pageTime() {
    if (!Main::Host().page) return std::nullopt;
    const auto answer = Main::Host().page->call("GetTimeEn", {});
    if (!answer) return std::nullopt;
    const double ms = rt::js::textToNumber(*answer);
    // An empty answer is refused on its own account, whatever number the conversion makes of it.
    if (!std::isfinite(ms) || ms < 0 || answer->empty()) return std::nullopt;
    return ms;
}

}  // namespace

mcPresentation_29::mcPresentation_29() {
    addFrameScript(1, [this] { OnIntro(); });
    addFrameScript(2, [this] {
        stop();
        relabelCaptions();
        arm("mcConfirmacionSI", "OnConfirmYes", &mcPresentation_29::OnConfirmYes);
        arm("mcConfirmacionNO", "OnConfirmNo", &mcPresentation_29::OnConfirmNo);
    });
    addFrameScript(3, [this] {
        stop();
        relabelCaptions();
        arm("btnMainContinuar", "StartGame", &mcPresentation_29::StartGame);
    });
    addFrameScript(4, [this] { OnLanguage(); });
    addFrameScript(5, [this] { OnStorage(); });
    addFrameScript(6, [this] { OnIncompatible(); });
}

// Wraps a member handler in the plain callback game::arm takes. The callback holds a bare this, so
// it must not run after the clip is gone.
void mcPresentation_29::arm(const char* child, const char* key,
                            void (mcPresentation_29::*handler)(rt::Event&)) {
    game::arm(this, child, key, [this, handler](rt::Event& e) { (this->*handler)(e); });
}

// Captions show the current language and never take the mouse, so a click on one reaches the
// button beneath.
void mcPresentation_29::relabelCaptions() {
    struct Walk {
        static void run(rt::Container& c) {
            for (int i = 0; i < c.numChildren(); ++i) {
                auto* clip = c.getChildAt(i)->asClip();
                if (!clip) continue;
                // mcLanguages is left out because OnLanguage sets its frame by number. The walk
                // still goes into its children, as into those of a caption.
                if (clip->name() != "mcLanguages" && isCaption(*clip)) {
                    Main::GotoLanguageFrame(clip, "mcPresentation");
                    clip->mouseEnabled = false;
                    clip->mouseChildren = false;
                }
                run(*clip);
            }
        }
    };
    Walk::run(*this);
}

// Chooses between the menu and the language screen. Only an English game at its first presentation
// can be sent to the language screen; everything else goes straight to Init.
void mcPresentation_29::OnIntro() {
    stop();
    // Off the stage or without a root the frame just stops: no button is armed and no music
    // starts.
    if (!Main::state().AddedToStage || !Main::Root()) return;
    Main& root = *Main::Root();
    if (root.Language == "English" && root.FirstPresentation) {
        if (root.BrowserScriptAvailable) {
            // Read before Init runs, since SavePageTime there asks the page to store the time
            // anew.
            PageTimeMilliseconds = pageTime();
            Main::WriteLog("MiliSegundos=" + (PageTimeMilliseconds
                                                  ? rt::js::numberToText(*PageTimeMilliseconds)
                                                  : std::string("undefined")));
            if (PageTimeMilliseconds) {
                Main::WriteLog("GETTIME_EN");
                Main::WriteLog("MiliSegundosEn=" + rt::js::numberToText(*PageTimeMilliseconds));
                // A reading of 0 counts as 10 minutes, which is over the limit of 5 below. A
                // reading of 120000 gives 2 and opens the menu; 600000 gives 10 and opens the
                // language screen.
                MinutesSinceLastLoad =
                    *PageTimeMilliseconds == 0 ? 10 : *PageTimeMilliseconds / 60000.0;
                Main::WriteLog("MINUTOS DESDE LA ULTIMA CARGA DEL ULTIMO IDIOMA=" +
                               rt::js::numberToText(MinutesSinceLastLoad));
            } else {
                MinutesSinceLastLoad = 10;
            }
        } else {
            // Like the 10 used when the page gives no reading, this is above 5, so a missing time
            // leads to the language screen.
            MinutesSinceLastLoad = 20;
        }
        // Cleared before the jump, so that returning to "Intro" still in English opens the menu
        // instead of the language screen again.
        root.FirstPresentation = false;
        if (MinutesSinceLastLoad > 5) {
            Main::WriteLog("Mandamos a Language!!!!!");
            gotoAndStop("Language");
            return;
        }
        Init();
        return;
    }
    Init();
}

// Opens the menu: records the time with the page, shows what fits the saves and arms the buttons.
void mcPresentation_29::Init() {
    stop();
    relabelCaptions();
    SavePageTime();
    if (Main::Root())
        if (auto* setup = Main::Root()->getChildByName("mcSetupGame")) setup->setVisible(true);
    // With exactly one saved game the continue caption and the new-game button stay and the play
    // caption goes; with any other count it is the reverse. btnMainJugar serves both cases, and
    // OnPlayClick tells them apart.
    if (Engine::saves().nSavedGames == 1) {
        game::show(this, "mcTextoBotonJugar", false);
    } else {
        game::show(this, "mcTextoBotonContinuarJuego", false);
        game::show(this, "btnMainNuevoJuego", false);
        game::show(this, "mcTextoNuevoJuego", false);
    }
    arm("mcIdiomas", "OnLanguagesClick", &mcPresentation_29::OnLanguagesClick);
    arm("btnMainJugar", "OnPlayClick", &mcPresentation_29::OnPlayClick);
    arm("btnMainNuevoJuego", "NewGame", &mcPresentation_29::NewGame);
    Engine::PlayIntroMusic();
}

void mcPresentation_29::SavePageTime() {
    if (!Main::Root() || !Main::Root()->BrowserScriptAvailable || !Main::Host().page) return;
    Main::WriteLog("SAVE_TIME_EN");
    Main::Host().page->call("SaveTimeEn", {});
}

// Inside the player's press, the only moment a browser grants the whole screen.
void mcPresentation_29::RequestPlayScreen() {
    if (Main::Host().page) Main::Host().page->call("RequestPlayScreen", {});
}

void mcPresentation_29::OnLanguagesClick(rt::Event&) {
    gotoAndStop("Language");
}

void mcPresentation_29::OnPlayClick(rt::Event&) {
    Engine::PrefetchGameFiles();
    RequestPlayScreen();
    const int version = Main::Root() ? Main::Root()->GameVersion : 0;
    // A save of another version must not be continued: with GameVersion 29, a save marked 28 leads
    // to "Incompatible" before ContinueSavedGame is set. Without a saved game the versions are not
    // compared.
    if (Engine::saves().nSavedGames > 0 && Engine::saves().SavedGameVersion != version) {
        gotoAndStop("Incompatible");
        return;
    }
    if (Engine::saves().nSavedGames > 0) Engine::state().ContinueSavedGame = true;
    gotoAndStop("Instructions");
}

// Nothing is deleted yet; the saved game goes only when OnConfirmYes runs.
void mcPresentation_29::NewGame(rt::Event&) {
    gotoAndStop("Confirmacion");
}

void mcPresentation_29::OnConfirmYes(rt::Event&) {
    Engine::PrefetchGameFiles();
    RequestPlayScreen();
    gotoAndStop("Instructions");
    Engine::DeleteSavedGame();
}

void mcPresentation_29::OnConfirmNo(rt::Event&) {
    gotoAndStop("Intro");
}

// A storage answer can come after the title is gone (the player went on without storage):
// then it finds no title and changes nothing.
StorageCallback mcPresentation_29::later(void (mcPresentation_29::*handler)(int)) {
    // A weak pointer, so that a waiting storage test does not keep the title alive.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    return [self, handler](int answer) {
        auto title = std::dynamic_pointer_cast<mcPresentation_29>(self.lock());
        // The title may still be owned elsewhere after leaving the display, so being alive is not
        // enough.
        if (title && title->isOnStage()) ((*title).*handler)(answer);
    };
}

// The storage choice is stored first, so that it is in place when the game frame is entered.
void mcPresentation_29::startPlay(bool storage) {
    Engine::saves().LocalStorageEnabled = storage;
    goToBeginGame();
}

void mcPresentation_29::StartGame(rt::Event&) {
    const StorageAnswer answer =
        Engine::TestLocalStorage(later(&mcPresentation_29::OnStartStorageAnswer));
    // No answer at once: the game begins with LocalStorageEnabled untouched, and a later answer
    // counts only if the title is still on stage.
    if (!answer) {
        goToBeginGame();
        return;
    }
    // 0 plays with storage and -3 without it. Both -1 and -2 open the storage screen, the first
    // with its buttons, the second with the instructions. Any other answer starts the game and
    // leaves LocalStorageEnabled as it was.
    switch (*answer) {
        case 0:
            startPlay(true);
            break;
        case -1:
            setStoragePending(false);
            gotoAndStop("Storage");
            break;
        case -2:
            setStoragePending(true);
            gotoAndStop("Storage");
            break;
        case -3:
            startPlay(false);
            break;
        default:
            goToBeginGame();
            break;
    }
}

// Handles the late answer differently from StartGame: -1 starts without storage instead of asking,
// and an answer other than 0 or -1 opens the storage screen with the pending mark as last set.
void mcPresentation_29::OnStartStorageAnswer(int answer) {
    if (answer == 0)
        startPlay(true);
    else if (answer == -1)
        startPlay(false);
    else
        gotoAndStop("Storage");
}

void mcPresentation_29::armStorageButtons() {
    arm("mcBotonEnableStorage", "OnEnableStorageClick", &mcPresentation_29::OnEnableStorageClick);
    arm("mcBotonDisableStorage", "OnDisableStorageClick",
        &mcPresentation_29::OnDisableStorageClick);
}

void mcPresentation_29::OnStorage() {
    stop();
    relabelCaptions();
    if (!storagePending()) {
        game::show(this, "mcInstrucciones", false);
        armStorageButtons();
    } else {
        // While permission is pending the buttons stay unarmed; OnSettingsPanelFocus arms them
        // once the focus comes back to the panel.
        game::show(this, "mcInstrucciones", true);
        WatchSettingsPanel();
    }
}

void mcPresentation_29::OnEnableStorageClick(rt::Event&) {
    const StorageAnswer answer =
        Engine::TestLocalStorage(later(&mcPresentation_29::OnRetryStorageAnswer));
    // The late answer goes to OnRetryStorageAnswer, so the screen stays as it is until then.
    if (!answer) return;
    if (*answer == 0) {
        startPlay(true);
    } else if (*answer == -1) {
        game::show(this, "mcInstrucciones", true);
        WatchSettingsPanel();
        // The browser has no storage settings panel of its own to open: the page keeps its
        // instructions and both buttons.
    } else if (*answer == -3) {
        startPlay(false);
    }
}

void mcPresentation_29::OnDisableStorageClick(rt::Event&) {
    startPlay(false);
}

void mcPresentation_29::WatchSettingsPanel() {
    auto* panel = getChildByName("mcInstrucciones");
    if (!panel) return;
    // The focus moves before the listeners are added; the other way round, this move itself could
    // raise the FOCUS_IN they wait for.
    if (Main::GameStage()) Main::GameStage()->setFocus(panel);
    panel->addEventListener(rt::event::FOCUS_OUT, "OnSettingsPanelFocus",
                            [this](rt::Event& e) { OnSettingsPanelFocus(e); });
    panel->addEventListener(rt::event::FOCUS_IN, "OnSettingsPanelFocus",
                            [this](rt::Event& e) { OnSettingsPanelFocus(e); });
}

void mcPresentation_29::OnSettingsPanelFocus(rt::Event& e) {
    // Only the listener for the event that came is removed. After a FOCUS_OUT the FOCUS_IN
    // listener is still there, and it is the one that starts the new test.
    if (auto* panel = getChildByName("mcInstrucciones"))
        panel->removeEventListener(e.type, "OnSettingsPanelFocus");
    if (e.type != rt::event::FOCUS_IN) return;
    if (Main::GameStage()) Main::GameStage()->setFocus(nullptr);
    game::show(this, "mcInstrucciones", false);
    // Armed before the test, because an answer other than 0 or -1 leaves the player on this
    // screen, needing the buttons.
    armStorageButtons();
    RetryStorageTest();
}

// Sends an immediate answer through the same handler as a late one, so both have the same effect.
void mcPresentation_29::RetryStorageTest() {
    const StorageAnswer answer =
        Engine::TestLocalStorage(later(&mcPresentation_29::OnRetryStorageAnswer));
    if (answer) OnRetryStorageAnswer(*answer);
}

void mcPresentation_29::OnRetryStorageAnswer(int answer) {
    if (answer == 0)
        startPlay(true);
    else if (answer == -1)
        startPlay(false);
}

void mcPresentation_29::OnLanguage() {
    stop();
    relabelCaptions();
    if (!Main::Root()) return;
    Main& root = *Main::Root();
    const objLanguage* current = Engine::FindLanguage(root.Language);
    // A language missing from the list falls back to number 2.
    LanguageIndex = current ? current->Number : 2;
    root.FirstPresentation = false;
    auto* languages = dynamic_cast<rt::Clip*>(getChildByName("mcLanguages"));
    if (languages) languages->gotoAndStop(LanguageIndex);
    ChosenLanguage = LanguageIndex;
    // Languages count from 1. Numbers 3 and up are hidden first, then those named in
    // ExtraLanguages are shown again: "Frances;Ruso" brings back btnFrances and btnRuso.
    for (int n = 3; n <= Engine::state().Languages.count(); ++n) {
        const std::string name = Engine::state().Languages.at(n)->Name;
        game::show(this, "btn" + name, false);
        game::show(languages, "mcLangText" + name, false);
    }
    arm("btnSpanish", "ChangeLanguage", &mcPresentation_29::ChangeLanguage);
    arm("btnEnglish", "ChangeLanguage", &mcPresentation_29::ChangeLanguage);
    for (const std::string& name : text::Split(root.ExtraLanguages, ";")) {
        // A stray ";" leaves an empty piece, which names no button.
        if (name.empty()) continue;
        game::show(this, "btn" + name, true);
        game::show(languages, "mcLangText" + name, true);
        arm(("btn" + name).c_str(), "ChangeLanguage", &mcPresentation_29::ChangeLanguage);
    }
}

void mcPresentation_29::ChangeLanguage(rt::Event& e) {
    if (!e.currentTarget) return;
    // currentTarget is the button the listener sits on, even when the click landed on something
    // inside it.
    const std::string& button = e.currentTarget->name();
    // The name after the three letters of "btn" is the language: "btnEnglish" gives "English". The
    // buttons must therefore keep names that match the language list.
    const std::string name = button.size() > 3 ? button.substr(3) : "";
    const objLanguage* language = Engine::FindLanguage(name);
    if (!language) return;
    ChosenLanguage = language->Number;
    ApplyLanguageChoice(name);
}

void mcPresentation_29::ApplyLanguageChoice(const std::string& name) {
    if (!Main::Root()) return;
    Main& root = *Main::Root();
    const std::string page = Main::GetGamePageUrl(name);
    Main::WriteLog("Language page=" + page);
    // Where the page fixes the language, a different choice opens that language's page and
    // returns, leaving Language and the settings unchanged here. Otherwise the choice is applied
    // in place.
    if (!Main::state().InstalledApp && root.LanguageFromPage && root.Language != name) {
        Web::getURL(page, "_parent");
        return;
    }
    // Set before the settings are saved and before "Intro" opens, since OnIntro tests it.
    root.Language = name;
    // The pause menu relabels its texts when it arrives with its own clip.
    Engine::SaveSettings();
    gotoAndStop("Intro");
}

void mcPresentation_29::OnIncompatible() {
    stop();
    relabelCaptions();
    arm("btnMainContinuar", "OnIncompatibleContinue", &mcPresentation_29::OnIncompatibleContinue);
}

void mcPresentation_29::OnIncompatibleContinue(rt::Event&) {
    // LoadAborted picks the way out: unset, the save is deleted and play goes on to the
    // instructions; set, the save is deleted and the whole page is reloaded.
    const bool aborted = Main::Root() && Main::Root()->fields.get("LoadAborted").toBool();
    if (!aborted) {
        Engine::DeleteSavedGame();
        gotoAndStop("Instructions");
        return;
    }
    // The player chose to start again: the saved game that could not be read goes now, and the
    // page starts afresh.
    Engine::DeleteSavedGame();
    Web::getURL(Main::Host().page ? Main::Host().page->loadedFrom() : "", "_level0");
}

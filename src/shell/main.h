// The document class: the class of the main timeline, whose one instance is the root clip.
// It carries the start-up as frame scripts, the configuration, the language choice and the
// static access points through which the rest of the game reaches the root and the stage.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/configuration.h"
#include "game/context.h"
#include "runtime/clip.h"
#include "runtime/host.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "shell/shell_state.h"

class objScene;
class objItem;
class objMovieCharacter;
class objBlockAdmin;
class objFrasePool;
class objHint;
namespace rt {
class TextField;
}

class Main : public rt::Clip, public game::Configuration {
public:
    Main();
    ~Main() override;

    // ---- Static access points ----
    // The main timeline on the stage (nullptr before it is added), the stage and the host's
    // services, all kept in the session's context.
    static Main* Root();
    // Makes `root` the main timeline of the session (tests use it for a root off the stage).
    static void SetRoot(Main* root);
    static rt::Stage* GameStage() { return ctx().stage; }
    static const rt::HostServices& Host() { return ctx().host; }
    static game::Context& ctx();
    // Main's statics: the start-up's flags and the release switches.
    static ShellState& state();

    // The channel of the ending music (frame 15).
    std::shared_ptr<rt::SoundChannel> SoundChannel;

    // ---- Start-up ----
    void OnAddedToStage();
    void SetConfiguration();
    void ChooseLanguage();
    void InitEngine();
    // Whether the game has a class of that name; frame 1 asks and keeps nothing.
    bool LoadClass(const std::string& name);
    void GoToBeginGame();
    void AddSpanishHost(const std::string& fragment);
    std::string LanguageByHost(const std::string& address) const;
    bool isLocal() const { return false; }

    // Development buttons of test builds: shown and wired, or hidden.
    void SetupDevelopmentButtons();
    void btnShowLog_Click(rt::Event&);
    void btnSaveLog_Click(rt::Event&);
    static void RestartGame(rt::Event&);
    void ShowLog();
    void HideFrameRateBorders();
    void SetTestFrameRate(int rate, const char* border, bool fpsWording);
    static void ApplyTestFrameRate();

    // Timer development buttons (shown only while a countdown runs in a local run).
    void btnTimerAlcanzar_Click(rt::Event&);
    void btnTimerPausar_Click(rt::Event&);
    void btnTimerContinuar_Click(rt::Event&);

    // ---- The engine's registries and builder calls, for the room scripts and content ----
    // Each passes its arguments and result through unchanged (main_forwarders.cpp); they work
    // once the game frame has set the engine up.
    static objScene*& curScene();
    static objScene* FindScene(const std::string& id);
    static objScene* AddScene(const std::string& id, const std::shared_ptr<rt::Clip>& clip,
                              const std::string& ambientSound);
    static objItem* AddItem(const std::shared_ptr<rt::Clip>& clip, const std::string& id,
                            const std::string& kind,
                            const std::optional<std::string>& caption = std::nullopt,
                            bool hideAllParts = false);
    static objItem* AddItem(const std::string& clipName, const std::string& id,
                            const std::string& kind,
                            const std::optional<std::string>& caption = std::nullopt,
                            bool hideAllParts = false);
    static void AddSceneToGroup(const std::string& group, const std::string& scene,
                                const std::string& characterMovie);
    static objMovieCharacter* FindMovieCharacter(const std::string& movieName);
    static std::string& StartSceneName();
    static objBlockAdmin* BlockAdmin();
    static objFrasePool* GetFrasePool(const std::string& name);
    static objHint* AddHint(const std::string& id, const std::string& textSpanish,
                            const std::string& textOther, const std::string& action,
                            const std::string& action2 = "");

    // ---- The world's data and the frame hooks of play (main_world.cpp) ----
    // The scene list, the character start table and the stored walk grids, run by the loader.
    static void AddScenes();
    static void InitCharacters();
    static void AddTerrainMaps();
    // Nothing in this game: the main loop's hooks at the start and end of a frame of play.
    static void OnFrameBegin() {}
    static void OnFrameEnd() {}
    // The text of the on-screen overlay mcXFiles, or nullptr.
    static rt::TextField* XFilesText();

    // ---- Services ----
    static void WriteLog(const std::string& message, bool addDate = false, bool skipRepeat = false);

    // ---- The advertisement wrapper's hooks (shell/main_ads.cpp) ----
    // Frame 1: the wrapper of an installed build; the browser build switches advertisements off.
    static void SetupAdsLibrary();
    static void InitAds();
    static void RequestPreloaderAd();
    // An advertisement failed, timed out or was simulated: the preloader or the game goes on.
    static void HandleAdsError();
    static void ResumeGameAfterAd();
    static void ShowAdBackground();
    static void HideAdBackground();
    static void ShowVersion();
    static void ResetGameFrameButtons();
    // Addresses are built from configured constants only; the secure scheme by default.
    static std::string GetGamePageUrl(const std::string& language, bool secure = true);
    // The maker's home page for Spanish, its language page for every other language.
    static std::string MakerSiteUrl(const std::string& language);
    static std::string LanguageIsoCode(const std::string& language);
    static void GotoLanguageFrame(rt::Clip* clip, const std::string& source = "");
    static std::string AlternatingDigitSum(const std::string& digits);
    static std::string EscapeUrl(const std::string& text);
    static std::string chr(int code);

private:
    void Frame1();
    void Frame2();
    void Frame4();
    void Frame5();
    void Frame7();
    void Frame15();
};

// The document class: the class of the main timeline, whose one instance is the root clip.
// It carries the start-up as frame scripts, the configuration, the language choice and the
// static access points through which the rest of the game reaches the root and the stage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/host.h"
#include "runtime/sound.h"
#include "runtime/stage.h"

class Main : public rt::Clip {
public:
    Main();
    ~Main() override;

    // ---- Static access points ----
    static inline Main* Root = nullptr;
    static inline Main* _root = nullptr;
    static inline rt::Stage* _stage = nullptr;
    static rt::Stage* GameStage() { return _stage; }
    // The platform services of the host that runs the game.
    static inline rt::HostServices Host;
    static inline bool EngineClass = false;  // the engine was looked up (frame 2)
    static inline double InitialFrameRate = 25;
    static inline bool AddedToStage = false;
    static inline bool IsWindows = false;
    static inline std::string DeviceLanguage;
    static inline bool CanLeavePreloader = false;
    static inline bool GameLoaded = false;
    static inline std::string LogLineBreak = "\r\n";
    static inline bool ExactBounds = false;

    // ---- Release switches: fixed per build, all off in this one ----
    static inline bool TestVersion = false;
    static inline bool LogEnabled = false;
    static inline bool ShowAds = false;
    static inline bool SaveLogToFile = false;
    static inline bool InstalledApp = false;
    static inline std::string StartMusic = "fondo_suspenso";

    // ---- Configuration (frame 1) ----
    int GameVersion = 7;
    std::string AdsAppId;
    std::string InterstitialAdUnitId;
    bool DialogAdjustPanelPosition = false;
    bool AdjustPanelPosition = false;
    bool WidePopUps = true;
    std::string SaveName = "vantor_murkel";
    std::string GameName = "Vantor_Murkel";
    std::string PublishStartScene = "CUARTO_MUELLE";
    std::string PublishStartCharacter = "mcVantor";
    std::string SpanishPageName = "vantor_murkel_raduzo_veruda";
    std::string PageName = "vantor_murkel_raduzo_veruda";
    std::string EndMusic = "gana2";
    std::string ExtraLanguages;
    int SoundCheckVar = 1;
    bool MusicOff = false;
    int IntroCheckVar = 1;
    bool SkipPresentation = false;
    std::string DefaultLocalLanguage = "Spanish";
    bool FastTesting = false;
    bool FastTestingSkipAnimations = false;
    std::vector<std::string> SpanishHosts;
    bool FirstPresentation = true;
    bool StartMusicStarted = false;
    int TerrainMapCheckVar = 0;

    // The channel of the ending music (frame 15).
    std::shared_ptr<rt::SoundChannel> SoundChannel;

    // ---- The language choice ----
    std::string Language;
    std::string PageLanguage;
    bool LanguageFromPage = true;
    bool BrowserScriptAvailable = false;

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

    // Development buttons of test builds.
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

    // ---- Services ----
    static void WriteLog(const std::string& message, bool addDate = false, bool skipRepeat = false);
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

    // Every static of the shell back to a fresh page (the game is loaded anew).
    static void Reset();

private:
    void Frame1();
    void Frame2();
    void Frame4();
    void Frame5();
    void Frame7();
    void Frame15();
};

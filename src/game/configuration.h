// The game's configuration, set on the main timeline's first frame, and the language choice
// made there. The document class carries it; the engine reads it through its context.
#pragma once

#include <string>
#include <vector>

namespace game {

struct Configuration {
    int GameVersion = 7;
    // The advertisement library an installed build uses: only kSupportedAdsLibrary works.
    std::string AdsLibrary = "interstitials";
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
    std::string ExtraLanguages = "Portugues;Frances;Aleman;Italiano;Ruso";
    // Where the video site keeps its users' pages: the user name, encoded, follows it.
    std::string VideoUserPageBase = "https://www.youtube.com/user/";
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
    // The development configuration: the walk grids are computed from the art and sent to the
    // development server (tools/walkgrid) instead of read from the stored lists.
    bool ComputeTerrain = false;

    // ---- The language choice ----
    std::string Language;
    std::string PageLanguage;
    bool LanguageFromPage = true;
    bool BrowserScriptAvailable = false;
};

}  // namespace game

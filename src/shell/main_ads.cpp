// The document's hooks of the advertisement wrapper: making it on frame 1 in an installed
// build, and the ends of an advertisement, which on the preloader's frame let the loading go
// on and later hand over to the engine.
#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "shell/my_ads.h"
#include "tasks/task.h"

namespace {

bool OnPreloaderFrame() {
    return Main::Root() && Main::Root()->currentFrame() == 1;
}

}  // namespace

void Main::SetupAdsLibrary() {
    ShellState& s = state();
    if (!s.InstalledApp) {
        s.ShowAds = false;  // the browser build shows no advertisements
        return;
    }
    s.AdsLibraryInUse = Root() ? Root()->AdsLibrary : std::string();
    if (s.AdsLibraryInUse != kSupportedAdsLibrary) {
        WriteLog("ERROR: la libreria de anuncios " + s.AdsLibraryInUse + " no esta soportada");
        return;
    }
    s.AdsManager = std::make_shared<MyAds>(Host().ads);
}

void Main::InitAds() {
    if (state().AdsManager) state().AdsManager->Init();
}

void Main::RequestPreloaderAd() {
    WriteLog("RequestPreloaderAd");
    InitAds();
    if (state().AdsManager) state().AdsManager->requestPreloaderAd();
}

void Main::HandleAdsError() {
    if (OnPreloaderFrame()) {
        WriteLog("HandleAdsError en el Preloader");
        ResumeGameAfterAd();
        return;
    }
    Engine::RemoveAction("ADS_RETURNED");
    Engine::ResumeGameAfterAd();
}

void Main::ResumeGameAfterAd() {
    if (!OnPreloaderFrame()) {
        Engine::ResumeGameAfterAd();
        return;
    }
    Main& root = *Root();
    HideAdBackground();
    if (state().GameLoaded) {
        WriteLog("Juego ya cargado hace rato ... termina anuncio ... play");
        root.play();
    } else {
        WriteLog("Juego aun no carga ... anuncio listo ... esperamos al loader");
        state().CanLeavePreloader = true;
        game::show(&root, "mcPreloader");
    }
}

void Main::ShowAdBackground() {
    WriteLog("ShowAdBackground");
    state().AdBackgroundShownAt = Engine::ctx().nowMs();
    game::show(Root(), "mcAdBackground");
}

void Main::HideAdBackground() {
    WriteLog("HideAdBackground");
    game::hide(Root(), "mcAdBackground");
}

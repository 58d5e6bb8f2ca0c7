// Advertisement breaks of an installed build: asking the wrapper for an advertisement, showing
// it over its backdrop, giving up when it does not come in time, and resuming the game when it
// closes. With the switches off (the browser build) a break ends as it begins.
#include <memory>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/services.h"
#include "shell/main.h"
#include "shell/my_ads.h"
#include "tasks/task.h"

namespace {

MyAds* Wrapper() {
    return Engine::ctx().shell ? Engine::ctx().shell->AdsManager.get() : nullptr;
}

}  // namespace

bool Engine::AdsOn() {
    return ctx().shell && ctx().shell->InstalledApp && ctx().shell->ShowAds;
}

double Engine::LastAdShowedPassedSeconds() {
    return (ctx().nowMs() - state().LastAdShowedMiliseconds) / 1000.0;
}

bool Engine::AdDue() {
    const EngineState& e = state();
    const double gap = e.AdShownOnce ? e.SecondsBetweenAds : 2 * e.SecondsBetweenAds;
    return LastAdShowedPassedSeconds() >= gap;
}

// An installed build with advertisements on but no wrapper (its library unsupported) cannot
// ask for one: the break ends at once.
void Engine::RequestMidRollAd() {
    Main::InitAds();
    game::WriteLog("RequestMidRollAd");
    if (MyAds* ads = Wrapper()) {
        ads->requestMidRollAd();
    } else {
        game::WriteLog("RequestMidRollAd: no hay AdsManager ... sigue el juego");
        Main::HandleAdsError();
    }
}

bool Engine::IsAdReady() {
    MyAds* ads = Wrapper();
    return ads && ads->interstitialReady();
}

void Engine::DestroyAd() {
    if (MyAds* ads = Wrapper()) ads->cancelAd();
}

bool Engine::ShowMidRollAd() {
    StopAllSounds();
    StopMusic();
    MyAds* ads = Wrapper();
    if (!ads) return false;
    ads->showAd();
    return true;
}

void Engine::ResumeGameAfterAd() {
    game::WriteLog("ResumeGameAfterAd");
    HideAdBackground();
    if (Main::Root() && Main::Root()->currentFrame() == 1) {
        game::WriteLog("Se cerro el anuncio del Preloader");
        state().AdShowing = false;
        game::WriteLog("Sigue el Preloader");
        Main::Root()->play();
        return;
    }
    // Cleared before they finish: a finished task may start the next break.
    if (objTask* request = tasks().RequestAdTask) {
        tasks().RequestAdTask = nullptr;
        request->Finish();
    }
    if (objTask* show = tasks().ShowAdTask) {
        tasks().ShowAdTask = nullptr;
        show->Finish();
    }
    ResumeMusic();
    state().AdShowing = false;
    if (state().GameState == STATE_PAUSED) HandleBackPressed();
}

void Engine::ShowAdBackground() {
    Main::ShowAdBackground();
}

void Engine::HideAdBackground() {
    game::WriteLog("HideAdBackground");
    game::hide(ctx().root, "mcAdBackground");
}

void Engine::StartAdTimeout() {
    game::WriteLog("Se agregan los eventos enterframe para anuncios");
    rt::Timers* timers = ctx().host.timers;
    if (!timers) return;
    if (state().AdTimeoutTimer) timers->cancel(state().AdTimeoutTimer);
    // The timer may fire after a new game session began: it then finds another id waiting.
    auto id = std::make_shared<int>(0);
    *id = timers->start(state().AdTimeoutSeconds * 1000, [id] {
        if (Engine::state().AdTimeoutTimer == *id) TimerAdcompleteHandler();
    });
    state().AdTimeoutTimer = *id;
}

void Engine::StopAdTimeout() {
    if (state().AdTimeoutTimer && ctx().host.timers)
        ctx().host.timers->cancel(state().AdTimeoutTimer);
    state().AdTimeoutTimer = 0;
    game::WriteLog("Se quitan los eventos enterframe de anuncios");
}

void Engine::TimerAdcompleteHandler() {
    game::WriteLog("Se alcanzó TimerAdcompleteHandler");
    state().AdTimeoutTimer = 0;
    if (MyAds* ads = Wrapper())
        ads->adTimeout();
    else
        Main::HandleAdsError();
}

// After the save the request task asked for: an advertisement ready finishes it; otherwise it
// waits for one, which the wrapper's arrival or failure ends.
void Engine::ProcessRequestAdAfterSave(objTask* task) {
    game::WriteLog("ProcessRequestAdAfterSave!!!!");
    saves().ForceAutoSaveAd = false;
    if (!task) return;
    game::WriteLog("Engine.LastAdShowedMiliseconds=" +
                   rt::js::numberToText(state().LastAdShowedMiliseconds));
    game::WriteLog("LastAdShowedPassedSeconds=" +
                   rt::js::numberToText(LastAdShowedPassedSeconds()));
    if (!AdDue()) {
        tasks().RequestAdTask = nullptr;
        task->Finish();
        return;
    }
    if (!IsAdReady()) {
        game::WriteLog("2.Entramos a borrar la accion y destruir el anuncio");
        RemoveAction("ADS_RETURNED");
        DestroyAd();
    } else {
        game::WriteLog("Se agrega la accion ADS_RETURNED porque el anuncio esta listo");
        AddAction("ADS_RETURNED");
    }
    if (HaveAction("ADS_RETURNED") || MyAds::TestDesktop()) {
        AddAction("ADS_RETURNED");
        tasks().RequestAdTask = nullptr;
        task->Finish();
        return;
    }
    game::WriteLog("Entramos a pedir un anuncio de cero porque no estaba listo");
    tasks().RequestAdTask = task;
    RequestMidRollAd();
}

/*
 * Takes an interstitial from request to dismissal through the ad extension. Init must succeed
 * first, as requests do nothing before it; a request then starts the load together with a timeout.
 * A received ad is shown at once on the preloader's frame, while in play it is announced by the
 * ADS_RETURNED action and by finishing the waiting task. Failures and timeouts go to
 * Main::HandleAdsError, which lets the loading or the game continue. In a desktop test run loading
 * and showing are only simulated.
 */
#include "shell/my_ads.h"

#include "engine/engine.h"
#include "runtime/ad_extension.h"
#include "runtime/value.h"
#include "shell/main.h"
#include "tasks/task.h"

namespace {

bool OnPreloaderFrame() {
    return Main::Root() && Main::Root()->currentFrame() == 1;
}

}  // namespace

bool MyAds::TestDesktop() {
    return Main::state().TestVersion && Main::state().IsWindows;
}

// Without a supported extension advertisements are switched off, except in a desktop test run,
// whose simulated path needs no extension.
MyAds::MyAds(rt::AdExtension* extension) : extension_(extension) {
    if (!extension_ || !extension_->supported()) {
        log("las publicidades no funcionan en esta plataforma");
        if (!TestDesktop()) Main::state().ShowAds = false;
    }
}

void MyAds::log(const std::string& text) const {
    Main::WriteLog("[Anuncios] " + text);
}

void MyAds::Init() {
    if (TestDesktop()) {
        initialized = true;
        return;
    }
    // Listeners are registered once; after a failed start the flag is still false, so a later call
    // tries again.
    if (initialized) return;
    log("Iniciando la extension de anuncios");
    std::string error;
    const std::string appId = Main::Root() ? Main::Root()->AdsAppId : std::string();
    if (!extension_ || !extension_->initialise(appId, &error)) {
        Main::state().ShowAds = false;
        Main::WriteLog("ERROR al iniciar los anuncios: " + (extension_ ? error : "sin extension"));
        Main::HandleAdsError();
        return;
    }
    log("version " + extension_->version());
    // The events may come after this wrapper is gone (a new game session): they find nothing.
    std::weak_ptr<MyAds> self = weak_from_this();
    rt::AdEvents events;
    events.failedToReceive = [self](const std::string& reason) {
        if (auto me = self.lock()) me->onFailedToReceiveAd(reason);
    };
    events.received = [self](bool interstitial, const std::string& size) {
        if (auto me = self.lock()) me->onReceivedAd(interstitial, size);
    };
    events.presented = [self] {
        if (auto me = self.lock()) me->onScreenPresented();
    };
    events.dismissed = [self] {
        if (auto me = self.lock()) me->onScreenDismissed();
    };
    events.leftApplication = [self] {
        if (auto me = self.lock()) me->onLeaveApplication();
    };
    extension_->listen(std::move(events));
    initialized = true;
}

void MyAds::requestPreloaderAd() {
    if (initialized) preloadInterstitial();
}

void MyAds::requestMidRollAd() {
    if (initialized) preloadInterstitial();
}

void MyAds::preloadInterstitial() {
    log("Preloading interstitial..");
    EngineState& e = Engine::state();
    if (TestDesktop()) {
        e.LastAdShowedMiliseconds = Engine::ctx().nowMs();
        Main::HandleAdsError();
        return;
    }
    // Cleared for each new load, otherwise a timeout of the previous request would make
    // onReceivedAd drop this ad.
    e.AdTimedOut = false;
    // The timeout runs before the load is tried, so the failure branch has to stop it again.
    Engine::StartAdTimeout();
    const std::string unit = Main::Root() ? Main::Root()->InterstitialAdUnitId : std::string();
    if (!extension_ || !extension_->loadInterstitial(unit)) {
        Engine::StopAdTimeout();
        log("Can't load right now- did you wait for the old interstitial to finish?");
        destroyAd();
        Main::HandleAdsError();
        return;
    }
    log("Waiting for interstitial to preload.");
}

void MyAds::showAd() {
    log("ShowAd....");
    if (!OnPreloaderFrame()) Main::ShowAdBackground();
    showPendingInterstitial();
}

void MyAds::showPendingInterstitial() {
    if (TestDesktop()) {
        Engine::state().LastAdShowedMiliseconds = Engine::ctx().nowMs();
        Main::HandleAdsError();
        return;
    }
    if (!interstitialReady()) {
        log("The interstitial is not yet preloaded!");
        destroyAd();
        Main::HandleAdsError();
        return;
    }
    log("Showing preloaded interstitial.");
    // No null check is needed here: outside the desktop test, interstitialReady is true only with
    // an extension.
    if (!extension_->showInterstitial()) {
        log("The interstitial did not open");
        destroyAd();
        Main::HandleAdsError();
    }
}

bool MyAds::interstitialReady() const {
    if (TestDesktop()) return true;
    return extension_ && extension_->interstitialLoaded();
}

void MyAds::cancelAd() {
    if (!TestDesktop()) destroyAd();
}

void MyAds::adTimeout() {
    Main::WriteLog("Se alcanzo el timeout para recibir anuncios");
    // The flag outlives this call, so an ad arriving late is recognised and destroyed in
    // onReceivedAd.
    Engine::state().AdTimedOut = true;
    destroyAd();
    Engine::StopAdTimeout();
    Main::HandleAdsError();
}

void MyAds::destroyAd() {
    log("Destroying ad.");
    if (extension_) extension_->destroyAd();
    log("->ad destroyed");
}

void MyAds::onFailedToReceiveAd(const std::string& reason) {
    log("ERROR receiving ad, reason: '" + reason + "'");
    destroyAd();
    Engine::StopAdTimeout();
    Main::HandleAdsError();
}

// An advertisement that comes after the wait ran out is dropped unseen: the game has gone on.
void MyAds::onReceivedAd(bool interstitial, const std::string& size) {
    Engine::StopAdTimeout();
    log(std::string("Received ad:") + (interstitial ? "true" : "false") + ":" + size);
    if (Engine::state().AdTimedOut) {
        destroyAd();
        return;
    }
    if (OnPreloaderFrame()) {
        showAd();
        return;
    }
    Engine::AddAction("ADS_RETURNED");
    if (objTask* waiting = Engine::tasks().RequestAdTask) {
        // Cleared before Finish, so that a request task stored while Finish runs is not wiped
        // afterwards.
        Engine::tasks().RequestAdTask = nullptr;
        waiting->Finish();
    }
}

void MyAds::onScreenPresented() {
    log("Screen Presented.");
}

void MyAds::onScreenDismissed() {
    log("Screen Dismissed.!!!!");
    // The shown ad is released before the next one is requested below; the other way round, this
    // call could destroy the new one.
    destroyAd();
    Main::WriteLog("Antes de DropAction");
    // On the preloader's frame onReceivedAd returns before adding this action, so there is nothing
    // to remove.
    if (!OnPreloaderFrame()) Engine::RemoveAction("ADS_RETURNED");
    Engine::state().LastAdShowedMiliseconds = Engine::ctx().nowMs();
    Engine::RequestMidRollAd();
    Main::ResumeGameAfterAd();
}

void MyAds::onLeaveApplication() {
    log("Leave Application.");
}

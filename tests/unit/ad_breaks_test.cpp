// Advertisement breaks on the real pier of an installed build with advertisements on, against a
// stand-in extension: the request saves first and then waits for an advertisement, which
// arrives, fails, never comes or is refused; the show opens a ready one and its closing ends
// the break. After every way out the waiting task has finished and the game plays on. The
// browser build's tasks end at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/ad_extension.h"
#include "shell/my_ads.h"
#include "tasks/task.h"

namespace {

// Loads only when told to arrive or fail; one interstitial at a time.
struct StandInAds : rt::AdExtension {
    bool loading = false, loaded = false, shown = false, refuseLoads = false;
    int loads = 0, shows = 0, destroys = 0;
    rt::AdEvents events;

    bool supported() const override { return true; }
    bool initialise(const std::string&, std::string*) override { return true; }
    std::string version() const override { return "prueba"; }
    void listen(rt::AdEvents e) override { events = std::move(e); }
    bool loadInterstitial(const std::string&) override {
        if (refuseLoads || loading) return false;
        loading = true;
        ++loads;
        return true;
    }
    bool interstitialLoaded() const override { return loaded; }
    bool showInterstitial() override {
        if (!loaded) return false;
        shown = true;
        ++shows;
        return true;
    }
    void destroyAd() override {
        loading = loaded = shown = false;
        ++destroys;
    }

    // A fresh count for the next case; the game's handlers stay.
    void Reset() {
        loading = loaded = shown = refuseLoads = false;
        loads = shows = destroys = 0;
    }
    void arrive() {
        loading = false;
        loaded = true;
        events.received(true, "320x480");
    }
    void fail() {
        loading = false;
        events.failedToReceive("sin anuncios");
    }
    void close() {
        shown = false;
        events.dismissed();
    }
};

struct AdBreaks : PlayingOnThePier {
    StandInAds ads;
    bool adsOn = true;

    void BeforeStart() override {
        Main::state().InstalledApp = adsOn;
        Main::state().ShowAds = adsOn;
        host->setAdExtension(&ads);
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
    }
    void TearDown() override {
        host->setAdExtension(nullptr);
        PlayingOnThePier::TearDown();
    }

    objTask* Perform(const char* type) {
        objTask* task = Engine::tasks().Tasks.emplace("ANUNCIO", type, "", "", nullptr, "");
        task->Perform();
        return task;
    }
    static bool Finished(const objTask* task) { return task->State >= 3; }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }
    // The request task after its save: it now waits for the extension.
    objTask* RequestAndWait() {
        objTask* request = Perform("REQUEST_AD");
        EXPECT_TRUE(Engine::saves().ForceAutoSaveAd);
        EXPECT_EQ(Engine::tasks().RequestAdTask, request);
        for (int n = 0; n < 20 && ads.loads == 0; ++n) host->tick();
        EXPECT_EQ(ads.loads, 1) << "no advertisement was asked for";
        EXPECT_FALSE(Engine::saves().ForceAutoSaveAd);
        EXPECT_FALSE(Finished(request));
        return request;
    }
    // Play goes on: playing, and the frames counted again.
    void ExpectPlayGoesOn() {
        Ticks(4);
        EXPECT_EQ(Engine::state().GameState, Engine::STATE_PLAYING);
        const int frames = Engine::state().NewVersion;
        Ticks(2);
        EXPECT_GT(Engine::state().NewVersion, frames);
        EXPECT_FALSE(Engine::state().AdShowing);
        EXPECT_EQ(Engine::tasks().RequestAdTask, nullptr);
        EXPECT_EQ(Engine::tasks().ShowAdTask, nullptr);
    }
};

struct BrowserBuild : AdBreaks {
    BrowserBuild() { adsOn = false; }
};

// Every way a request can end: each finishes the task, and only an arrival in time leaves the
// advertisement marked as ready.
TEST_F(AdBreaks, ARequestEndsWhicheverWayTheAdvertisementGoes) {
    const struct {
        const char* way;
        void (*happen)(AdBreaks&);
        bool ready;
    } ways[] = {
        {"it arrives", [](AdBreaks& t) { t.ads.arrive(); }, true},
        {"it fails", [](AdBreaks& t) { t.ads.fail(); }, false},
        {"the wait runs out",
         [](AdBreaks& t) {
             t.Ticks(static_cast<int>(Engine::state().AdTimeoutSeconds * 25) + 2);
             EXPECT_TRUE(Engine::state().AdTimedOut);
             // Arriving late, it is dropped unseen.
             const int destroyed = t.ads.destroys;
             t.ads.arrive();
             EXPECT_GT(t.ads.destroys, destroyed);
         },
         false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ads.Reset();
        objTask* request = RequestAndWait();
        w.happen(*this);
        EXPECT_TRUE(Finished(request));
        EXPECT_EQ(Engine::HaveAction("ADS_RETURNED"), w.ready);
        EXPECT_EQ(Engine::state().AdTimeoutTimer, 0);
        ExpectPlayGoesOn();
        Engine::RemoveAction("ADS_RETURNED");
    }
}

TEST_F(AdBreaks, ARequestTheExtensionRefusesEndsAtOnce) {
    ads.refuseLoads = true;
    objTask* request = Perform("REQUEST_AD");
    for (int n = 0; n < 20 && !Finished(request); ++n) Ticks(1);
    EXPECT_TRUE(Finished(request));
    EXPECT_FALSE(Engine::HaveAction("ADS_RETURNED"));
    ExpectPlayGoesOn();
}

// A ready advertisement shows over its backdrop with the music stopped; closing it ends the
// break, stamps its time and asks for the next one. Right after it, a show is too soon.
TEST_F(AdBreaks, AShownAdvertisementEndsTheBreakWhenClosed) {
    RequestAndWait();
    ads.arrive();
    ASSERT_TRUE(Engine::HaveAction("ADS_RETURNED"));
    objTask* show = Perform("SHOW_AD");
    EXPECT_TRUE(ads.shown);
    EXPECT_TRUE(Engine::state().AdShowing);
    EXPECT_TRUE(Engine::state().AdShownOnce);
    EXPECT_FALSE(Finished(show));
    EXPECT_EQ(Engine::tasks().ShowAdTask, show);
    Ticks(3);
    EXPECT_FALSE(Finished(show));

    ads.close();
    EXPECT_TRUE(Finished(show));
    EXPECT_FALSE(Engine::HaveAction("ADS_RETURNED"));
    EXPECT_DOUBLE_EQ(Engine::state().LastAdShowedMiliseconds, Engine::ctx().nowMs());
    EXPECT_EQ(ads.loads, 2) << "the next advertisement was not asked for";
    ExpectPlayGoesOn();

    ads.arrive();
    objTask* again = Perform("SHOW_AD");
    EXPECT_TRUE(Finished(again));
    EXPECT_EQ(ads.shows, 1);
    ExpectPlayGoesOn();
}

// Shows that cannot happen end at once: none ready (the pending one dropped), or a request
// before the gap since the last one has passed.
TEST_F(AdBreaks, AShowWithNothingReadyOrTooSoonEndsAtOnce) {
    const int destroyed = ads.destroys;
    objTask* show = Perform("SHOW_AD");
    EXPECT_TRUE(Finished(show));
    EXPECT_GT(ads.destroys, destroyed);
    EXPECT_EQ(ads.shows, 0);
    ExpectPlayGoesOn();

    Engine::state().LastAdShowedMiliseconds = Engine::ctx().nowMs();
    objTask* request = Perform("REQUEST_AD");
    EXPECT_TRUE(Finished(request));
    EXPECT_FALSE(Engine::saves().ForceAutoSaveAd);
    EXPECT_EQ(ads.loads, 0);
}

// An advertisement that ends while the game is paused resumes it the ordinary way.
TEST_F(AdBreaks, ABreakThatEndsWhilePausedResumesTheGame) {
    RequestAndWait();
    host->stage().keyDown(27);
    host->stage().keyUp(27);
    Ticks(12);  // the pause has set in
    ASSERT_EQ(Engine::state().GameState, Engine::STATE_PAUSED);
    ads.fail();
    for (int n = 0; n < 40 && Engine::state().GameState != Engine::STATE_PLAYING; ++n) Ticks(1);
    ExpectPlayGoesOn();
    EXPECT_FALSE(Engine::ctx().rootChild("mcExit")->visible());
}

TEST_F(BrowserBuild, TheTasksEndAtOnceAndNothingIsAskedFor) {
    EXPECT_FALSE(Main::state().ShowAds);
    EXPECT_EQ(Main::state().AdsManager, nullptr);
    for (const char* type : {"REQUEST_AD", "SHOW_AD"}) {
        objTask* task = Perform(type);
        EXPECT_TRUE(Finished(task)) << type;
    }
    EXPECT_FALSE(Engine::saves().ForceAutoSaveAd);
    EXPECT_EQ(ads.loads, 0);
    ExpectPlayGoesOn();
}

}  // namespace

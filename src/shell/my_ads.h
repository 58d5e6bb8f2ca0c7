// The advertisement wrapper of an installed build: it talks to the platform's advertisement
// extension (rt::AdExtension, handed over by the host) for the engine's breaks of play, and
// every way out of a break (arrival too late, failure, time-out, closing) ends in the game
// resuming. It exists only when the installed-build and advertisement switches are on; the
// browser build never makes one. On the test desktop (a test build on Windows) it never calls
// the extension and every request fails at once, so that the game goes on.
#pragma once

#include <memory>
#include <string>

namespace rt {
class AdExtension;
}

// The one library name the wrapper knows.
inline constexpr const char* kSupportedAdsLibrary = "interstitials";

class MyAds : public std::enable_shared_from_this<MyAds> {
public:
    // Without a supported extension the advertisements are switched off, except on the test
    // desktop, where they are simulated.
    explicit MyAds(rt::AdExtension* extension);

    bool adVisible = true;
    bool initialized = false;

    void Init();
    void requestPreloaderAd();
    void requestMidRollAd();
    void preloadInterstitial();
    void showAd();
    void showPendingInterstitial();
    bool interstitialReady() const;
    void cancelAd();
    // The wait for an advertisement ran out.
    void adTimeout();
    void destroyAd();

    // The extension's events.
    void onFailedToReceiveAd(const std::string& reason);
    void onReceivedAd(bool interstitial, const std::string& size);
    void onScreenPresented();
    void onScreenDismissed();
    void onLeaveApplication();

    static bool TestDesktop();

private:
    void log(const std::string& text) const;
    rt::AdExtension* extension_ = nullptr;
};

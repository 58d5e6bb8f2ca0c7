// The advertisement extension of an installed build: full-screen interstitials, one awaited at
// a time. A load's arrival or failure and the closing of a shown advertisement come later, as
// events on the game's own thread, through the handlers set with listen(). Calls the extension
// refuses return false (a load while another is under way, a show with nothing loaded); none
// of them throws. A browser has no such extension: its host hands over one that says so.
#pragma once

#include <functional>
#include <string>

namespace rt {

struct AdEvents {
    std::function<void(const std::string& reason)> failedToReceive;
    std::function<void(bool interstitial, const std::string& size)> received;
    std::function<void()> presented;
    std::function<void()> dismissed;
    std::function<void()> leftApplication;
};

class AdExtension {
public:
    virtual ~AdExtension() = default;
    // Whether advertisements work on this device at all.
    virtual bool supported() const = 0;
    // False, with the reason, when the extension cannot start.
    virtual bool initialise(const std::string& appId, std::string* error) = 0;
    virtual std::string version() const = 0;
    virtual void listen(AdEvents events) = 0;
    // Starts loading an interstitial, not shown when it arrives.
    virtual bool loadInterstitial(const std::string& unitId) = 0;
    virtual bool interstitialLoaded() const = 0;
    // Opens the loaded interstitial over the game.
    virtual bool showInterstitial() = 0;
    // Drops the loaded or awaited advertisement.
    virtual void destroyAd() = 0;
};

}  // namespace rt

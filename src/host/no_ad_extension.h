// The advertisement extension of a host that has none (the browser, the headless runs): not
// supported, and every call refused, so that the game never waits for an advertisement.
#pragma once

#include "runtime/ad_extension.h"

namespace ads {

class NoAdExtension : public rt::AdExtension {
public:
    bool supported() const override { return false; }
    bool initialise(const std::string&, std::string* error) override {
        if (error) *error = "this platform has no advertisement extension";
        return false;
    }
    std::string version() const override { return "none"; }
    void listen(rt::AdEvents) override {}
    bool loadInterstitial(const std::string&) override { return false; }
    bool interstitialLoaded() const override { return false; }
    bool showInterstitial() override { return false; }
    void destroyAd() override {}
};

}  // namespace ads

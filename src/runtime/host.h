// What a host hands the game: the stage and the platform services. The browser host and the
// headless host each fill one in; the game never knows which one runs it.
#pragma once

#include <string>

namespace rt {

class Stage;
class Library;
class SoundSystem;
class LocalStorage;
class Clock;
class Random;
class Timers;
class PageBridge;
class AdExtension;

// How far the host has loaded a set of the game's files; a total of 0 means "not known yet".
struct LoadProgress {
    double bytesLoaded = 0;
    double bytesTotal = 0;
    bool complete = false;
};

// The game's files come in groups: "start" (what the preloader and the title need, loaded
// before the game starts), "game" (what the game frame needs: rooms, characters, its interface,
// the ending music) and "demo" (the runtime's demonstration). The page fetches a group when the
// game asks for it; a group is complete once its art is in the library and its sounds can play.
// A group the host has no files for is complete at once.
class AssetGroups {
public:
    virtual ~AssetGroups() = default;
    // Starts loading the group; asking again, or for a group already in, does nothing.
    virtual void request(const std::string& group) = 0;
    virtual LoadProgress progress(const std::string& group) const = 0;
};

// A host that read every file before the game started (the headless host).
class LoadedAssets : public AssetGroups {
public:
    void request(const std::string&) override {}
    LoadProgress progress(const std::string&) const override { return {0, 0, true}; }
};

struct HostServices {
    Stage* stage = nullptr;
    Library* library = nullptr;
    SoundSystem* sound = nullptr;
    LocalStorage* storage = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Timers* timers = nullptr;
    PageBridge* page = nullptr;
    // The start group, which is in before the game starts.
    const LoadProgress* loading = nullptr;
    // The groups loaded later; none (nullptr) means every file is in.
    AssetGroups* assets = nullptr;
    // The advertisement extension of an installed build; none (nullptr) on other hosts.
    AdExtension* ads = nullptr;
};

}  // namespace rt

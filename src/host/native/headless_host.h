// The headless host: the game's stage and services with no window, for tests and tools.
// Sound goes to a recording mixer (each sound as long as its Ogg file says; an unreadable file
// is reported and its sound left out), storage to files (or memory), time advances by exactly
// one frame per tick, and random numbers come from a fixed seed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/no_ad_extension.h"
#include "runtime/art_library.h"
#include "runtime/host.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/storage.h"

namespace headless {

struct HeadlessOptions {
    std::string assetDir;    // GameFont.ttf, art/ and the sound files the art names
    std::string storageDir;  // empty: records kept in memory
    std::string language;    // the page language, empty: none
    uint64_t seed = 1;
    double startTimeMs = 1798761600000.0;  // a fixed wall clock: 2027-01-01 00:00 UTC
    // As a page that fetches the other regions' art after the first one's: negative, every file
    // is in from the start; else the rooms' and characters' art not named in first_region.txt
    // comes this many frames after the game asks for the "later" group.
    int lateArtFrames = -1;
};

// The file groups of a host that holds the other regions' art back until a number of frames
// after the game asked for it; every other group is in from the start.
class LateArtGroups : public rt::AssetGroups {
public:
    void request(const std::string& group) override;
    rt::LoadProgress progress(const std::string& group) const override;
    // One frame on: true when the held art is due now (the host then loads it and calls arrived()).
    bool due();
    void arrived() { held_ = false; }
    void hold(int frames) {
        held_ = true;
        frames_ = frames;
    }

private:
    bool held_ = false;
    int frames_ = 0;
    int waited_ = -1;  // frames since the request, -1 before it
};

class HeadlessHost {
public:
    HeadlessHost();
    ~HeadlessHost();
    // Loads the font and the art library; false with a message when they are unusable.
    bool init(const HeadlessOptions& options, std::string* error);
    rt::HostServices services();
    // One frame: the stage's tick, then sound, clock and timers move on by one frame's time.
    void tick();

    // The game asked the page to load it anew ("_level0") or to load its page in another
    // language ("_parent"): true once per such request, with the page set up as that load
    // would find it. The caller then starts the game again on a fresh stage (see restart()).
    bool takeReloadRequest();
    // Clears the stage and the sound (nothing playing, full volume) for a new start of the game,
    // as a page loaded anew finds them.
    void clearStage();

    rt::Stage& stage() { return *stage_; }
    rt::Library& library() { return library_; }
    rt::RecordingMixer& mixer() { return mixer_; }
    rt::LocalStorage& storage() { return *storage_; }
    rt::FakePageBridge& page() { return page_; }
    rt::Timers& timers() { return timers_; }
    // The advertisement extension the game gets; none by default (tests hand in their own,
    // which must outlive the host's use of it).
    void setAdExtension(rt::AdExtension* ads) { ads_ = ads ? ads : &noAds_; }

private:
    rt::Library library_;
    rt::RecordingMixer mixer_;
    std::unique_ptr<rt::LocalStorage> storage_;
    rt::ManualClock clock_;
    rt::Random random_;
    rt::Timers timers_;
    rt::FakePageBridge page_;
    rt::LoadProgress loading_{0, 0, true};  // every file is read before the game starts
    rt::LoadedAssets assets_;
    LateArtGroups lateArt_;
    bool holdsLateArt_ = false;
    std::vector<std::string> lateArtFiles_;  // full paths, loaded when due
    ads::NoAdExtension noAds_;
    rt::AdExtension* ads_ = &noAds_;
    std::size_t openedSeen_ = 0;
    bool loadArt(const HeadlessOptions& options, std::string* why);
    void loadLateArt();
    // Last, so the display tree goes first: its clips point into the library and services.
    std::shared_ptr<rt::Stage> stage_;
};

}  // namespace headless

// The browser host's shared half: the page's functions (host_lib.js), the platform services
// backed by them, and the one host that holds the game's stage, library and files. The player's
// module (web_main.cpp, web_player.cpp) and the module the tests load (web_main.cpp,
// web_test_hooks.cpp) are both built on it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/no_ad_extension.h"
#include "runtime/art_library.h"
#include "runtime/clip.h"
#include "runtime/draw_damage.h"
#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/storage.h"

extern "C" {
// host_lib.js. Returned strings are malloc'd (0 = none) and freed here.
void js_log(int level, const char* msg);
double js_now_ms();
int js_utc_offset_minutes(double ms);
char* js_storage_get(const char* key);
int js_storage_set(const char* key, const char* value);
int js_storage_remove(const char* key);
char* js_page_param(const char* name);
char* js_browser_languages();
char* js_page_address();
double js_time_en();
int js_save_time_en();
void js_open_new_tab(const char* url);
void js_open_game_page(const char* language);
void js_reload();
void js_request_play_screen();
int js_sound_has(const char* name);
double js_sound_length(const char* name);
int js_sound_play(const char* name, double startMs, double loops, double volume);
void js_sound_stop(int id);
double js_sound_position(int id);
void js_sound_set_volume(int id, double volume);
void js_sound_stop_all();
void js_sound_global_volume(double volume);
int js_sound_take_finished();
void js_assets_request(const char* group);
double js_assets_bytes(const char* group, int total);
int js_assets_complete(const char* group);
}

namespace web {

inline std::optional<std::string> takeString(char* p) {
    if (!p) return std::nullopt;
    std::string s(p);
    std::free(p);
    return s;
}

inline void log(int level, const std::string& msg) {
    js_log(level, msg.c_str());
}

// ---- Services backed by the page

class BrowserClock : public rt::Clock {
public:
    double nowMs() const override { return ticked_ ? *ticked_ : js_now_ms(); }
    // From now on the clock moves only with the ticks (the test page's stepped loop).
    void followTicks() {
        if (!ticked_) ticked_ = js_now_ms();
    }
    bool followsTicks() const { return ticked_.has_value(); }
    void advance(double ms) {
        if (ticked_) *ticked_ += ms;
    }
    int utcOffsetMinutes(double ms) const override {
        return std::isfinite(ms) ? js_utc_offset_minutes(ms) : 0;
    }

private:
    std::optional<double> ticked_;
};

// Records live in the page's localStorage under a prefix of ours. A write the browser refuses
// (quota, private mode) fails at once; the browser never asks the player, so nothing is pending.
class BrowserStorage : public rt::LocalStorage {
public:
    std::optional<std::string> read(const std::string& name) override {
        return takeString(js_storage_get(key(name).c_str()));
    }
    std::size_t storedSize(const std::string& name) override {
        auto text = read(name);
        return text ? text->size() : 0;
    }
    bool remove(const std::string& name) override {
        return js_storage_remove(key(name).c_str()) != 0;
    }

protected:
    bool store(const std::string& name, const std::string& text, std::size_t) override {
        return js_storage_set(key(name).c_str(), text.c_str()) != 0;
    }

private:
    static std::string key(const std::string& name) { return "vantor." + name; }
};

class BrowserPage : public rt::PageBridge {
public:
    std::optional<std::string> call(const std::string& function,
                                    const std::vector<std::string>&) override;

    std::optional<std::string> parameter(const std::string& name) const override {
        return takeString(js_page_param(name.c_str()));
    }

    std::string loadedFrom() const override {
        return takeString(js_page_address()).value_or(std::string());
    }

    void openAddress(const std::string& url, const std::string& window) override;
    // After the frame that asked for it (vantor_tick): the stage cleared and the game started
    // anew on it, the page's files, sound and screen kept.
    void restartGame() override { restartAsked = true; }
    bool restartAsked = false;
};

class BrowserChannel : public rt::SoundChannel {
public:
    BrowserChannel(int id, double volume) : id_(id), volume_(volume) {}
    double position() const override {
        if (!stopped_ && !done_) last_ = js_sound_position(id_);
        return last_;
    }
    void stop() override {
        if (stopped_ || done_) return;
        last_ = js_sound_position(id_);
        stopped_ = true;
        js_sound_stop(id_);
    }
    bool playing() const override { return !stopped_ && !done_; }
    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = rt::clampVolume(v);
        if (playing()) js_sound_set_volume(id_, volume_);
    }

    // The page says the last loop ended.
    void finish() {
        if (stopped_ || done_) return;
        last_ = js_sound_position(id_);
        done_ = true;
        if (onComplete) {
            auto fn = onComplete;  // the handler may drop this channel
            fn();
        }
    }
    void markStopped() {
        if (stopped_ || done_) return;
        last_ = js_sound_position(id_);
        stopped_ = true;
    }

private:
    int id_;
    double volume_;
    mutable double last_ = 0;
    bool stopped_ = false;
    bool done_ = false;
};

class BrowserSound : public rt::SoundSystem {
public:
    std::shared_ptr<rt::SoundChannel> play(const std::string& name, double startMs, int loops,
                                           double volume) override {
        if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
        const int id =
            js_sound_play(name.c_str(), startMs, loops < 1 ? 1 : loops, rt::clampVolume(volume));
        if (id <= 0) return nullptr;
        auto ch = std::make_shared<BrowserChannel>(id, rt::clampVolume(volume));
        channels_[id] = ch;
        return ch;
    }
    bool hasSound(const std::string& name) const override {
        return js_sound_has(name.c_str()) != 0;
    }
    double soundLength(const std::string& name) const override {
        const double ms = js_sound_length(name.c_str());
        return ms > 0 ? ms : 0;
    }
    void stopAll() override {
        for (auto& [id, weak] : channels_)
            if (auto ch = weak.lock()) ch->markStopped();
        channels_.clear();
        js_sound_stop_all();
    }

    // Completions that came in since the last tick, in the order the page saw them.
    void advance() {
        for (int id; (id = js_sound_take_finished()) > 0;) {
            auto it = channels_.find(id);
            if (it == channels_.end()) continue;
            auto ch = it->second.lock();
            channels_.erase(it);
            if (ch) ch->finish();
        }
        // Channels the game dropped still play out in the page; forget the dead ones here.
        if (++sweep_ % 256 == 0)
            for (auto it = channels_.begin(); it != channels_.end();)
                it = it->second.expired() ? channels_.erase(it) : std::next(it);
    }

protected:
    void globalVolumeChanged(double v) override { js_sound_global_volume(v); }

private:
    std::map<int, std::weak_ptr<BrowserChannel>> channels_;
    unsigned sweep_ = 0;
};

// The page fetches a group of files when asked; the art of it reaches the library through
// vantor_add_art, its sounds are decoded in the page, and then the page calls it complete.
class PageAssets : public rt::AssetGroups {
public:
    void request(const std::string& group) override { js_assets_request(group.c_str()); }
    rt::LoadProgress progress(const std::string& group) const override {
        rt::LoadProgress p;
        p.bytesLoaded = js_assets_bytes(group.c_str(), 0);
        p.bytesTotal = js_assets_bytes(group.c_str(), 1);
        p.complete = js_assets_complete(group.c_str()) != 0;
        return p;
    }
};

// ---- The host

struct File {
    std::string path;
    std::vector<uint8_t> bytes;
};

struct WebHost {
    // The page is the test page (test.html): the game starts as a test build.
    bool testBuild = false;
    ads::NoAdExtension noAds;
    double artLoadMs = 0;  // parsing and checking the compiled art, for the page's measures
    BrowserClock clock;
    BrowserStorage storage;
    BrowserPage page;
    BrowserSound sound;
    std::unique_ptr<rt::Random> random;
    rt::Timers timers;
    // Shared: the stage hands out weak references to itself (press and focus tracking).
    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<rt::Library> library;
    rt::HostServices services;
    // The page fetches the start group before the game starts, the others when asked.
    rt::LoadProgress loading{0, 0, true};
    PageAssets assets;

    std::vector<File> files;
    rt::DrawList list;
    rt::DrawEncoder encoder;
    // What changed since the frame the page drew last: only that is sent and redrawn.
    rt::DamageTracker damageTracker;
    rt::Damage damage;
    bool redrawAll = false;  // the next frame is sent whole (a game started anew)
    // A second encoder for a full frame that a fresh replayer draws (the tests' comparison).
    rt::DrawEncoder fullEncoder;
    std::weak_ptr<rt::DisplayObject> focusBeforeBlur;
    bool pageFocused = true;

    // Preview mode: one instance of a chosen symbol on a holder that sets its view.
    bool preview = false;
    std::shared_ptr<rt::Clip> previewHolder;
    std::shared_ptr<rt::DisplayObject> previewItem;
    std::string scratch;   // strings returned to JS live here until the next such call
    std::string wholeLog;  // the test page's log, every line

    // Channels started by vantor_debug_sound_play, with their completion counts.
    struct DebugChannel {
        std::shared_ptr<rt::SoundChannel> channel;
        std::shared_ptr<int> completions;
    };
    std::vector<DebugChannel> debugChannels;
};

// The one host of the page, made by the first call from the page (web_main.cpp).
extern WebHost* host;

inline const char* keep(std::string s) {
    host->scratch = std::move(s);
    return host->scratch.c_str();
}

inline bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// ---- What only the tests' module adds to the start

// The runtime's demonstration for ?demo: nullopt when the page did not ask for it (or the
// module has none), else whether it started.
std::optional<bool> startDemo(const rt::HostServices& services);
// A new game begun in another room (?StartScene=CUARTO_MAPA), as the headless driver's
// --start-scene does; the player's module ignores the parameter.
void chooseStartScene();

}  // namespace web

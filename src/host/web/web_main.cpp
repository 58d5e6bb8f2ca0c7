// The browser host's C++ half: the platform services backed by the page (host_lib.js), the
// files the page fetched, the tick, input and the draw buffer, all exported to host.js.
//
// Everything the page hands over is data: names are checked against fixed lists, numbers parsed,
// nothing is evaluated.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "engine/engine.h"
#include "game/script_probe.h"
#include "game/state_summary.h"
#include "game/test_hooks.h"
#include "host/no_ad_extension.h"
#include "rooms/room_kit.h"
#include "rooms/text_table.h"
#include "runtime/art_library.h"
#include "runtime/clip.h"
#include "runtime/clip_path.h"
#include "runtime/diagnostics.h"
#include "runtime/draw_damage.h"
#include "runtime/draw_list.h"
#include "runtime/font.h"
#include "runtime/host.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/storage.h"
#include "runtime/text_field.h"
#include "scheduler_flows.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/dialog_window.h"
#include "ui/inventory.h"
#include "world/item.h"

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

namespace {

std::optional<std::string> takeString(char* p) {
    if (!p) return std::nullopt;
    std::string s(p);
    std::free(p);
    return s;
}

void log(int level, const std::string& msg) {
    js_log(level, msg.c_str());
}

// ---- Languages

// The nine language names of the game, and the browser language codes that pick them.
struct LanguageName {
    const char* name;
    const char* code;
};
constexpr LanguageName kLanguages[] = {
    {"Spanish", "es"},  {"English", "en"}, {"Portugues", "pt"}, {"Frances", "fr"}, {"Aleman", "de"},
    {"Italiano", "it"}, {"Ruso", "ru"},    {"Chino", "zh"},     {"Japones", "ja"},
};

std::optional<std::string> knownLanguage(const std::string& name) {
    for (const auto& l : kLanguages)
        if (name == l.name) return std::string(l.name);
    return std::nullopt;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> languageOfCode(const std::string& code) {
    const std::string c = lower(code.substr(0, 2));
    if (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))) return std::nullopt;
    for (const auto& l : kLanguages)
        if (c == l.code) return std::string(l.name);
    return std::nullopt;
}

// "de-AT,en-US,en" -> "Aleman": the first listed language the game has.
std::optional<std::string> languageOfBrowser(const std::string& list) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (auto l = languageOfCode(list.substr(start, end - start))) return l;
        start = end + 1;
    }
    return std::nullopt;
}

// The language a game page address is for: its "Language" parameter when it names one, else the
// two-letter code of a page named like "..._es.html".
std::optional<std::string> languageOfPageAddress(const std::string& url) {
    const std::string key = "Language=";
    size_t at = url.find(key);
    if (at != std::string::npos) {
        size_t end = url.find_first_of("&#", at);
        if (auto l = knownLanguage(url.substr(at + key.size(), end == std::string::npos
                                                                   ? std::string::npos
                                                                   : end - at - key.size())))
            return l;
    }
    size_t dot = url.rfind(".htm");
    if (dot != std::string::npos && dot >= 3 && url[dot - 3] == '_')
        return languageOfCode(url.substr(dot - 2, 2));
    return std::nullopt;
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
                                    const std::vector<std::string>&) override {
        if (function == "GetLanguage") {
            if (auto p = parameter("Language"))
                if (auto l = knownLanguage(*p)) return l;
            if (auto list = takeString(js_browser_languages())) return languageOfBrowser(*list);
            return std::nullopt;
        }
        if (function == "GetTimeEn") {
            const double ms = js_time_en();
            if (!std::isfinite(ms) || ms < 0) return std::string("0");
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.0f", std::floor(ms));
            return std::string(buf);
        }
        if (function == "SaveTimeEn") {
            if (!js_save_time_en()) return std::nullopt;
            return std::string();
        }
        // Play begins, from the player's press: on a phone the page asks the browser for the
        // whole screen in landscape (what it refuses is only logged).
        if (function == "RequestPlayScreen") {
            js_request_play_screen();
            return std::string();
        }
        return std::nullopt;
    }

    std::optional<std::string> parameter(const std::string& name) const override {
        return takeString(js_page_param(name.c_str()));
    }

    std::string loadedFrom() const override {
        return takeString(js_page_address()).value_or(std::string());
    }

    void openAddress(const std::string& url, const std::string& window) override {
        if (window == "_blank") {
            if (rt::isOpenableAddress(url))
                js_open_new_tab(url.c_str());
            else
                log(1, "not opening \"" + url + "\": only http and https addresses open");
            return;
        }
        if (window == "_parent") {
            // Our own page in the language that address is for; the page itself stays ours.
            auto lang = languageOfPageAddress(url);
            if (!lang)
                if (auto p = parameter("Language")) lang = knownLanguage(*p);
            js_open_game_page(lang ? lang->c_str() : "");
            return;
        }
        if (window == "_level0") {
            js_reload();
            return;
        }
        log(1, "not opening \"" + url + "\" in unknown window \"" + window + "\"");
    }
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

WebHost* host = nullptr;

const char* keep(std::string s) {
    host->scratch = std::move(s);
    return host->scratch.c_str();
}

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

const char* kindName(rt::Kind k) {
    switch (k) {
        case rt::Kind::Shape:
            return "shape";
        case rt::Kind::MorphShape:
            return "morph shape";
        case rt::Kind::Clip:
            return "clip";
        case rt::Kind::Bitmap:
            return "bitmap";
        case rt::Kind::Button:
            return "button";
        case rt::Kind::Text:
            return "text";
        case rt::Kind::Container:
            return "container";
        case rt::Kind::StaticText:
            return "static text";
        case rt::Kind::TextLine:
            return "text line";
    }
    return "?";
}

bool autoNamed(const std::string& name) {
    return name.empty() || name.rfind("instance", 0) == 0;
}

void listChildren(const rt::DisplayObject& o, const std::string& prefix, nlohmann::json& out,
                  int depth) {
    const auto* c = dynamic_cast<const rt::Container*>(&o);
    if (!c || depth > 12 || out.size() > 500) return;
    for (const auto& child : c->children()) {
        const bool named = !autoNamed(child->name());
        const std::string path = named ? prefix + child->name() : prefix;
        if (named) {
            std::string kind = kindName(child->kind());
            if (!child->className().empty()) kind += " " + child->className();
            out.push_back({{"path", path}, {"kind", kind}});
        }
        listChildren(*child, named ? path + "." : prefix, out, depth + 1);
    }
}

rt::Clip* previewClip() {
    return host && host->previewItem ? dynamic_cast<rt::Clip*>(host->previewItem.get()) : nullptr;
}

// The random numbers' seed: the time, or on the test page a fixed one (?Seed=N, a whole number
// from 0 up), so that a test plays the game the headless driver plays with that seed.
uint64_t randomSeed(WebHost& h) {
    const auto now = static_cast<uint64_t>(js_now_ms());
    if (!h.testBuild) return now;
    const auto text = h.page.parameter("Seed");
    if (!text) return now;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text->c_str(), &end, 10);
    if (text->empty() || !std::isdigit(static_cast<unsigned char>((*text)[0])) || *end) {
        log(1, "Seed=" + *text + " is no whole number: the seed is the time");
        return now;
    }
    return static_cast<uint64_t>(n);
}

// The one place that decides what the page runs: the game, or the runtime's demonstration
// when the page is opened with ?demo.
bool startGame(const rt::HostServices& services) {
    if (host->page.parameter("demo")) return demo::startDemo(services) != nullptr;
    Main::state().TestVersion = host->testBuild;
    // The test page keeps the development log (?Log), which a test waits on, as the headless
    // driver's --log does; the console gets none of it.
    if (host->testBuild && host->page.parameter("Log")) {
        Main::state().LogEnabled = true;
        // Every line as written, for a test to read beside the headless driver's (the game's
        // own log keeps only its latest part).
        Log::state().LineSink = [](const std::string& line) { host->wholeLog += line + "\n"; };
    }
    // A test's page may begin a new game in another room (?StartScene=CUARTO_MAPA), with that
    // room's start kit, as the headless driver's --start-scene does; a scene of no room is
    // logged and the game begins on the pier.
    if (auto scene = host->page.parameter("StartScene"))
        if (!scene->empty() && !game::StartInSceneForTest(*scene))
            game::WriteLog("WARNING!!! StartScene: no hay una escena llamada: " + *scene);
    return game::StartGame(services) != nullptr;
}

}  // namespace

extern "C" {

// ---- Start-up: the page hands over every file it fetched, then starts the game.

EMSCRIPTEN_KEEPALIVE void vantor_add_file(const char* path, const uint8_t* data, int size) {
    if (!host) host = new WebHost();
    if (!path || size < 0 || (size > 0 && !data)) return;
    host->files.push_back({path, std::vector<uint8_t>(data, data + size)});
}

// The bytes of the start group, all of them in: what the preloader shows.
EMSCRIPTEN_KEEPALIVE void vantor_set_start_bytes(double bytes) {
    if (!host) host = new WebHost();
    if (!std::isfinite(bytes) || bytes < 0) bytes = 0;
    host->loading = {bytes, bytes, true};
}

// Only the test page calls this, before the start; a player's page never does.
EMSCRIPTEN_KEEPALIVE void vantor_set_test_build(int on) {
    if (!host) host = new WebHost();
    host->testBuild = on != 0;
}

EMSCRIPTEN_KEEPALIVE int vantor_init(int mode) {
    if (!host) host = new WebHost();
    WebHost& h = *host;
    if (h.stage) return 1;
    rt::setProblemSink([](const std::string& m) { log(1, m); });

    h.random = std::make_unique<rt::Random>(randomSeed(h));
    h.stage = std::make_shared<rt::Stage>(800, 600);
    h.library = std::make_unique<rt::Library>();

    // The font first: text laid out while the art loads already measures with it.
    bool fontLoaded = false;
    for (File& f : h.files) {
        if (!endsWith(f.path, ".ttf")) continue;
        std::string error;
        if (auto font = rt::Font::fromBytes(std::move(f.bytes), &error)) {
            rt::Font::setBundled(font);
            fontLoaded = true;
        } else {
            log(2, f.path + ": " + error);
        }
        break;
    }
    if (!fontLoaded) log(1, "no bundled font: text uses fixed metrics");

    std::sort(h.files.begin(), h.files.end(),
              [](const File& a, const File& b) { return a.path < b.path; });
    int artFiles = 0;
    const double artStart = js_now_ms();
    for (File& f : h.files) {
        if (!endsWith(f.path, ".json")) continue;
        std::string name = f.path;
        if (name.rfind("art/", 0) == 0) name = name.substr(4);
        std::string text(f.bytes.begin(), f.bytes.end());
        std::string error;
        if (h.library->loadText(name, text, &error))
            ++artFiles;
        else
            log(2, "art " + name + ": " + error);
    }
    h.files.clear();
    h.files.shrink_to_fit();
    if (artFiles == 0) log(2, "no art file loaded");
    // The preview has every group's art now; the game's start art names the game frame's,
    // which comes later: its references are checked once that is in (vantor_check_art).
    if (mode != 0) {
        std::string error;
        if (!h.library->validateReferences(&error)) log(2, "art: " + error);
    }
    h.artLoadMs = js_now_ms() - artStart;

    h.services.stage = h.stage.get();
    h.services.library = h.library.get();
    h.services.sound = &h.sound;
    h.services.storage = &h.storage;
    h.services.clock = &h.clock;
    h.services.random = h.random.get();
    h.services.timers = &h.timers;
    h.services.page = &h.page;
    h.services.loading = &h.loading;
    h.services.assets = &h.assets;
    h.services.ads = &h.noAds;  // a browser has no advertisement extension
    h.encoder.reset();

    h.preview = mode == 1;
    if (h.preview) {
        h.previewHolder = std::make_shared<rt::Clip>();
        h.previewHolder->setName("previewHolder");
        h.stage->addChild(h.previewHolder);
        return 1;
    }
    if (!startGame(h.services)) {
        log(2, "the game did not start");
        return 0;
    }
    return 1;
}

// An art file of a group fetched after the start: into the library at once. Files of one group
// may refer to each other in any order, so the references are checked once the whole group is in
// (vantor_check_art). 0 when the file was refused (logged).
EMSCRIPTEN_KEEPALIVE int vantor_add_art(const char* path, const uint8_t* data, int size) {
    if (!host || !host->library || !path || size < 0 || (size > 0 && !data)) return 0;
    std::string name = path;
    if (name.rfind("art/", 0) == 0) name = name.substr(4);
    const std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    std::string error;
    if (!host->library->loadText(name, text, &error)) {
        log(2, "art " + name + ": " + error);
        return 0;
    }
    return 1;
}

// The rooms' texts, fetched with the rooms' files (the module carries none): 1 when they are
// this build's, else 0 (logged, the rooms show no texts).
EMSCRIPTEN_KEEPALIVE int vantor_add_texts(const uint8_t* data, int size) {
    if (size < 0 || (size > 0 && !data)) return 0;
    return rooms::LoadTextFile(
               std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)))
               ? 1
               : 0;
}

// The library's references, checked against everything loaded so far: 1 when they all resolve,
// else 0 with the first broken one logged.
EMSCRIPTEN_KEEPALIVE int vantor_check_art() {
    if (!host || !host->library) return 0;
    std::string error;
    if (host->library->validateReferences(&error)) return 1;
    log(2, "art: " + error);
    return 0;
}

// ---- The loop

// How long the compiled art took to load, in milliseconds.
EMSCRIPTEN_KEEPALIVE double vantor_art_load_ms() {
    return host ? host->artLoadMs : 0;
}

EMSCRIPTEN_KEEPALIVE void vantor_tick() {
    if (!host || !host->stage) return;
    host->sound.advance();
    if (host->clock.followsTicks()) {
        // The game's clock moves a frame's time with each tick, as a headless host's does.
        host->stage->tick();
        host->clock.advance(1000.0 / host->stage->frameRate());
        host->timers.advance(host->clock.nowMs());
        return;
    }
    host->timers.advance(host->clock.nowMs());
    host->stage->tick();
}

// The test page's stepped loop runs the game faster than the wall clock: the game's clock then
// moves with the ticks instead (a frame's time each), so that what the game times by it (the
// autosave) comes after the same play as at the game's rate. Test builds only.
EMSCRIPTEN_KEEPALIVE void vantor_set_tick_clock() {
    if (!host) return;
    if (!host->testBuild) {
        log(1, "the clock follows the ticks only on the test page");
        return;
    }
    host->clock.followTicks();
}

EMSCRIPTEN_KEEPALIVE double vantor_frame_rate() {
    return host && host->stage ? host->stage->frameRate() : 25;
}

EMSCRIPTEN_KEEPALIVE int vantor_take_render_request() {
    return host && host->stage && host->stage->takeRenderRequest() ? 1 : 0;
}

// The frame as a draw buffer; its size from vantor_draw_size().
EMSCRIPTEN_KEEPALIVE const uint8_t* vantor_draw() {
    if (!host || !host->stage) return nullptr;
    rt::buildDrawList(*host->stage, host->list);
    host->damageTracker.reset();  // the page redraws all of it: the next change starts from here
    return host->encoder.encode(host->list).data();
}

// The frame as a draw buffer holding only what changed since the one the page drew last
// (nullptr when nothing did): the rectangles to redraw and the commands that reach into them.
// force hands over the whole frame (a resized canvas, a new context). pixel is the page's device
// pixel in stage units. Drawing nothing keeps the page's path cache in step, since paths are
// only defined by a buffer that is sent.
EMSCRIPTEN_KEEPALIVE const uint8_t* vantor_draw_changed(int force, double pixel) {
    if (!host || !host->stage) return nullptr;
    rt::buildDrawList(*host->stage, host->list);
    host->damageTracker.update(host->list, pixel, force != 0, host->damage);
    if (host->damage.nothing()) return nullptr;
    return host->encoder.encode(host->list, &host->damage).data();
}

EMSCRIPTEN_KEEPALIVE int vantor_draw_size() {
    return host ? static_cast<int>(host->encoder.buffer().size()) : 0;
}

// The page dropped its path cache (a new canvas): send every path again.
EMSCRIPTEN_KEEPALIVE void vantor_reset_draw() {
    if (!host) return;
    host->encoder.reset();
    host->damageTracker.reset();
}

// ---- Input (stage coordinates)

// The screen as the page lays the canvas out: CSS pixels per stage unit and whether the main
// pointer is a finger (a coarse pointer).
EMSCRIPTEN_KEEPALIVE void vantor_screen(double cssScale, int touch) {
    if (!host || !host->stage || !std::isfinite(cssScale) || cssScale <= 0) return;
    host->stage->cssScale = cssScale;
    host->stage->touchScreen = touch != 0;
}

// `device`: 1 a mouse or pen, 2 a finger, 0 not told (the last kind stands).
EMSCRIPTEN_KEEPALIVE void vantor_mouse(int kind, double x, double y, int device) {
    if (!host || !host->stage || !std::isfinite(x) || !std::isfinite(y)) return;
    if (device == 1 || device == 2) host->stage->touchInput = device == 2;
    switch (kind) {
        case 0:
            host->stage->mouseMove(x, y);
            break;
        case 1:
            host->stage->mouseDown(x, y);
            break;
        case 2:
            host->stage->mouseUp(x, y);
            break;
        case 3:
            host->stage->mouseLeave();
            break;
        default:
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void vantor_key(int down, int keyCode, const char* key) {
    if (!host || !host->stage) return;
    const std::string k = key ? key : "";
    if (down)
        host->stage->keyDown(keyCode, k);
    else
        host->stage->keyUp(keyCode, k);
}

// The page lost or regained the browser's focus: the focused object loses it meanwhile and gets
// it back on return, as when a browser panel closes.
EMSCRIPTEN_KEEPALIVE void vantor_page_focus(int focused) {
    if (!host || !host->stage) return;
    WebHost& h = *host;
    if (!focused && h.pageFocused) {
        h.pageFocused = false;
        rt::DisplayObject* f = h.stage->focus();
        h.focusBeforeBlur = f ? f->weak_from_this() : std::weak_ptr<rt::DisplayObject>();
        if (f) h.stage->setFocus(nullptr);
    } else if (focused && !h.pageFocused) {
        h.pageFocused = true;
        if (auto f = h.focusBeforeBlur.lock())
            if (f->stage() == h.stage.get() && !h.stage->focus()) h.stage->setFocus(f.get());
        h.focusBeforeBlur.reset();
    }
}

// Bit 0: cursor shown; bit 1: hand cursor.
EMSCRIPTEN_KEEPALIVE int vantor_cursor() {
    if (!host || !host->stage) return 1;
    return (host->stage->cursorVisible ? 1 : 0) | (host->stage->handCursor() ? 2 : 0);
}

// The library's sounds as JSON [{"name", "file", "ms"}], so the page decodes the files they
// name, each to the length the art declares.
EMSCRIPTEN_KEEPALIVE const char* vantor_sound_defs() {
    nlohmann::json j = nlohmann::json::array();
    if (host && host->library)
        for (const rt::SoundDef& d : host->library->sounds())
            j.push_back({{"name", d.name}, {"file", d.file}, {"ms", d.ms}});
    return keep(j.dump());
}

// ---- Art preview: one instance of a chosen symbol on the stage.

EMSCRIPTEN_KEEPALIVE const char* vantor_preview_symbols() {
    nlohmann::json j = nlohmann::json::array();
    if (host && host->library)
        for (const std::string& name : host->library->symbolNames()) {
            const rt::SymbolDef* def = host->library->findSymbol(name);
            j.push_back({{"name", name},
                         {"frames", def ? def->totalFrames : 1},
                         {"file", def ? def->file : std::string()}});
        }
    return keep(j.dump());
}

// {"ok", "frames", "labels": [{"name", "frame"}], "children": [{"path", "kind"}], "bounds"}.
EMSCRIPTEN_KEEPALIVE const char* vantor_preview_show(const char* name) {
    if (!host || !host->preview || !host->previewHolder || !name) return keep("{\"ok\":false}");
    WebHost& h = *host;
    if (h.previewItem) h.previewHolder->removeChild(h.previewItem.get());
    h.previewItem = h.library->create(name);
    if (!h.previewItem) return keep("{\"ok\":false}");
    h.previewHolder->addChild(h.previewItem);
    if (auto* c = previewClip()) c->stop();

    nlohmann::json j = {{"ok", true}};
    const rt::SymbolDef* def = h.library->findSymbol(name);
    j["frames"] = def ? def->totalFrames : 1;
    nlohmann::json labels = nlohmann::json::array();
    if (def)
        for (const rt::FrameLabel& l : def->labels)
            labels.push_back({{"name", l.name}, {"frame", l.frame}});
    j["labels"] = labels;
    nlohmann::json children = nlohmann::json::array();
    listChildren(*h.previewItem, "", children, 0);
    j["children"] = children;
    const rt::Rect b = h.previewItem->getBounds(h.previewItem.get());
    j["bounds"] = {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
    h.stage->requestRender();
    return keep(j.dump());
}

EMSCRIPTEN_KEEPALIVE void vantor_preview_view(double scale, double x, double y) {
    if (!host || !host->previewHolder) return;
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    if (!std::isfinite(x)) x = 0;
    if (!std::isfinite(y)) y = 0;
    host->previewHolder->setScaleX(scale);
    host->previewHolder->setScaleY(scale);
    host->previewHolder->setX(x);
    host->previewHolder->setY(y);
    host->stage->requestRender();
}

// Label "" keeps the frame; how is "play" or "stop".
EMSCRIPTEN_KEEPALIVE const char* vantor_preview_goto(const char* label, const char* how) {
    rt::Clip* c = previewClip();
    if (!c || !label || !how) return keep("{\"ok\":false}");
    const bool play = std::string(how) == "play";
    bool ok = true;
    if (*label)
        ok = play ? c->gotoAndPlay(label) : c->gotoAndStop(label);
    else if (play)
        c->play();
    else
        c->stop();
    host->stage->requestRender();
    return keep(nlohmann::json{{"ok", ok}}.dump());
}

EMSCRIPTEN_KEEPALIVE const char* vantor_preview_step(const char* delta) {
    rt::Clip* c = previewClip();
    if (!c || !delta) return keep("{\"ok\":false}");
    const int total = std::max(1, c->totalFrames());
    int f = c->currentFrame() + (std::atoi(delta) < 0 ? -1 : 1);
    if (f < 1) f = total;
    if (f > total) f = 1;
    c->gotoAndStop(f);
    host->stage->requestRender();
    return keep(nlohmann::json{{"ok", true}}.dump());
}

EMSCRIPTEN_KEEPALIVE const char* vantor_preview_state() {
    rt::Clip* c = previewClip();
    if (!c) return keep("null");
    return keep(nlohmann::json{{"frame", c->currentFrame()},
                               {"frames", c->totalFrames()},
                               {"label", c->currentLabel()},
                               {"playing", c->isPlaying()}}
                    .dump());
}

// ---- Checks for the browser tests and the console: the host services as the game sees them.

EMSCRIPTEN_KEEPALIVE int vantor_debug_storage_write(const char* name, const char* text) {
    if (!host || !name || !text) return -1;
    switch (host->storage.write(name, text, 0, nullptr)) {
        case rt::WriteResult::Stored:
            return 0;
        case rt::WriteResult::Failed:
            return -1;
        case rt::WriteResult::Pending:
            return -2;
    }
    return -1;
}

// The record, or nothing (null) when missing.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_storage_read(const char* name) {
    if (!host || !name) return nullptr;
    auto text = host->storage.read(name);
    return text ? keep(std::move(*text)) : nullptr;
}

// A page function's answer as JSON: a string, or null for no answer.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_page_call(const char* function) {
    if (!host || !function) return nullptr;
    auto answer = host->page.call(function, {"browser"});
    return keep(answer ? nlohmann::json(*answer).dump() : "null");
}

// The root clip's state: {"label": ..., "frame": ...} of the first clip on the stage.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_root() {
    nlohmann::json j = nlohmann::json::object();
    if (host && host->stage)
        for (const auto& child : host->stage->children())
            if (auto* c = dynamic_cast<rt::Clip*>(child.get())) {
                j["name"] = c->name();
                j["label"] = c->currentLabel();
                j["frame"] = c->currentFrame();
                if (auto* title = dynamic_cast<rt::Clip*>(c->getChildByName("mcPresentation")))
                    j["titlePage"] = title->currentLabel();
                break;
            }
    return keep(j.dump());
}

// Where the game stands (the fields of the headless driver's --state file), for the page's tests.
// Milliseconds per frame of the scheduler's measured load (busy: flows that start and end all
// the time), in a session of its own; for a page that does not run the game (?demo).
EMSCRIPTEN_KEEPALIVE double vantor_debug_measure_scheduler(int busy, int frames) {
    if (frames <= 0) return 0;
    return bench::MeasureScheduler(busy ? bench::FlowLoad::Busy : bench::FlowLoad::Steady, frames,
                                   [] { return emscripten_get_now(); });
}

// Opens a task screen at a label as a room's task would; 1 when it shows.
EMSCRIPTEN_KEEPALIVE int vantor_debug_open_screen(const char* clip, const char* label) {
    return clip && label && game::OpenScreenForTest(clip, label) ? 1 : 0;
}

// Opens the inventory menu over a carried item's box; 1 when it shows.
EMSCRIPTEN_KEEPALIVE int vantor_debug_open_inventory_menu(const char* item) {
    return item && game::OpenInventoryMenuForTest(item) ? 1 : 0;
}

// Shows (1) or hides (0) the skip-intro text as the rooms' function tasks do, for the page's
// tests; nothing before play.
EMSCRIPTEN_KEEPALIVE void vantor_debug_skip_intro(int show) {
    if (Engine::state().GameState != Engine::STATE_PLAYING) return;
    if (show)
        Engine::ShowSkipIntro();
    else
        Engine::HideSkipIntro();
}

// Changes the scene as a room's exit would; 1 when the scene entered is current.
EMSCRIPTEN_KEEPALIVE int vantor_debug_change_scene(const char* scene, const char* entry,
                                                   const char* position, int carry) {
    return scene && entry && position &&
                   game::ChangeSceneForTest(scene, entry, position, carry != 0)
               ? 1
               : 0;
}

// A test's start kit: an item given, a flag added, as another room would have; 1 when done.
EMSCRIPTEN_KEEPALIVE int vantor_debug_give(const char* item) {
    return item && game::GiveForTest(item) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int vantor_debug_take(const char* item) {
    return item && game::TakeForTest(item) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int vantor_debug_add_action(const char* flag) {
    return flag && game::AddActionForTest(flag) ? 1 : 0;
}

// What the page's walkthrough waits on and checks, as JSON (the headless driver's script asks
// the game the same): "idle", "walking" (null before the world is loaded), "playing", "scene",
// "tick", "answer" ARG (the stage point of answer row ARG, 1 to 3, or null), "action" ARG,
// "inventory" ARG (null before the world is loaded), "log" ARG, "reaches" "ID X Y" (a press at the
// stage point X Y reaches the item), "logtext" (every line of the log), "text" ARG, "pose" ARG (the
// character item's clip), "score", "clip" ARG (the centre of the visible part of the clip at the
// dotted path ARG from the root, or null). An unknown question answers null.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_probe(const char* what, const char* arg) {
    if (!host || !host->stage || !what) return keep("null");
    const std::string q = what;
    const std::string a = arg ? arg : "";
    const bool playing = Engine::state().GameState == Engine::STATE_PLAYING;
    nlohmann::json j;
    if (q == "idle")
        j = game::PlayIsIdle();
    else if (q == "walking")
        j = game::WorldLoaded() ? nlohmann::json(game::SomeoneWalks()) : nlohmann::json();
    else if (q == "playing")
        j = game::PlayRuns();
    else if (q == "scene")
        j = game::CurrentSceneId();
    else if (q == "tick")
        j = host->stage->tickCount();
    else if (q == "answer") {
        const int n = std::atoi(a.c_str());
        if (const auto p = playing && n >= 1 && n <= 3 ? ui::AnswerRowPoint(n) : std::nullopt)
            j = {{"x", p->x}, {"y", p->y}};
    } else if (q == "action")
        j = Engine::HaveAction(a);
    else if (q == "inventory") {
        if (game::WorldLoaded()) j = ui::Carries(Engine::FindItem(a));
    } else if (q == "log")
        j = game::LogHolds(a);
    else if (q == "text")
        j = game::ShowsText(a);
    else if (q == "reaches") {
        // ARG is "ID X Y": a press at that stage point reaches the item (no streams here: they
        // would bring the iostreams into the module).
        const std::size_t a1 = a.find(' '), a2 = a.find(' ', a1 == std::string::npos ? a1 : a1 + 1);
        char* end = nullptr;
        const double x = a2 == std::string::npos ? NAN : std::strtod(a.c_str() + a1 + 1, &end);
        const double y = a2 == std::string::npos ? NAN : std::strtod(a.c_str() + a2 + 1, &end);
        j = std::isfinite(x) && std::isfinite(y) && game::PressReaches(a.substr(0, a1), x, y);
    } else if (q == "logtext")
        j = host->wholeLog;
    else if (q == "pose") {
        const game::Pose p = game::PoseOf(a);
        j = {{"found", p.found},
             {"walking", p.walking},
             {"label", p.label},
             {"x", p.at.x},
             {"y", p.at.y}};
    } else if (q == "score") {
        const game::Score s = game::ScoreShown();
        j = {{"shown", s.shown}, {"scoreFrames", s.scoreFrames}, {"playFrames", s.playFrames}};
    } else if (q == "clip") {
        rt::DisplayObject* root = host->stage->numChildren() ? host->stage->getChildAt(0) : nullptr;
        if (rt::DisplayObject* o = root ? rt::resolvePath(root, a) : nullptr) {
            const rt::Rect b = o->getBounds(host->stage.get());
            const double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
            const double x1 = std::min(host->stage->stageWidth(), b.right());
            const double y1 = std::min(host->stage->stageHeight(), b.bottom());
            if (x1 > x0 && y1 > y0) j = {{"x", (x0 + x1) / 2}, {"y", (y0 + y1) / 2}};
        }
    }
    return keep(j.dump());
}

EMSCRIPTEN_KEEPALIVE const char* vantor_debug_state() {
    return keep(game::StateSummary().dump());
}

// Plays a library sound through the game's SoundSystem; its index for the calls below, -1 when
// no channel was given.
EMSCRIPTEN_KEEPALIVE int vantor_debug_sound_play(const char* name, double startMs, int loops) {
    if (!host || !name) return -1;
    auto ch = host->sound.play(name, startMs, loops, 1);
    if (!ch) return -1;
    auto count = std::make_shared<int>(0);
    ch->onComplete = [count] { ++*count; };
    host->debugChannels.push_back({ch, count});
    return static_cast<int>(host->debugChannels.size()) - 1;
}

EMSCRIPTEN_KEEPALIVE void vantor_debug_sound_stop(int index) {
    if (host && index >= 0 && index < static_cast<int>(host->debugChannels.size()))
        host->debugChannels[index].channel->stop();
}

// [{"playing", "position", "completions"}] of every channel started above.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_sound_state() {
    nlohmann::json j = nlohmann::json::array();
    if (host)
        for (const auto& d : host->debugChannels)
            j.push_back({{"playing", d.channel->playing()},
                         {"position", d.channel->position()},
                         {"completions", *d.completions}});
    return keep(j.dump());
}

// Stage::setFrameRate as the game would call it.
EMSCRIPTEN_KEEPALIVE int vantor_debug_set_frame_rate(double fps) {
    return host && host->stage && host->stage->setFrameRate(fps) ? 1 : 0;
}

// Stage box {"x","y","width","height"} of the first object of that name below the stage; a
// dotted name ("mcBox1.mcDragBox") goes on from there through named children.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_bounds(const char* path) {
    if (!host || !host->stage || !path) return nullptr;
    const std::string full = path;
    const std::string name = full.substr(0, full.find('.'));
    const rt::DisplayObject* found = nullptr;
    std::vector<const rt::Container*> todo{host->stage.get()};
    while (!found && !todo.empty()) {
        const rt::Container* c = todo.front();
        todo.erase(todo.begin());
        for (const auto& child : c->children()) {
            if (child->name() == name) {
                found = child.get();
                break;
            }
            if (auto* cc = dynamic_cast<const rt::Container*>(child.get())) todo.push_back(cc);
        }
    }
    for (std::size_t at = full.find('.'); found && at != std::string::npos;) {
        const std::size_t next = full.find('.', at + 1);
        const std::string part =
            full.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        const auto* c = dynamic_cast<const rt::Container*>(found);
        found = c ? c->getChildByName(part) : nullptr;
        at = next;
    }
    if (!found) return nullptr;
    const rt::Rect r = found->getBounds(host->stage.get());
    // "shown": it and every parent visible.
    bool shown = true;
    for (const rt::DisplayObject* o = found; o; o = o->parent()) shown = shown && o->visible();
    return keep(nlohmann::json{
        {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}, {"shown", shown}}
                    .dump());
}

// The button the keyboard focused: its name and its box on the stage, as JSON; null when none.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_key_focus() {
    rt::DisplayObject* f = host && host->stage ? host->stage->keyFocus() : nullptr;
    const auto ring = host && host->stage ? host->stage->keyFocusRing() : std::nullopt;
    if (!f || !ring) return keep("null");
    return keep(nlohmann::json{{"name", f->name()},
                               {"x", ring->x},
                               {"y", ring->y},
                               {"width", ring->width},
                               {"height", ring->height}}
                    .dump());
}

// Where a press reaches an item, by the item's id, as {"x","y"} on the stage (its box while
// carried, else a point of its picture that the stage gives to its clip; game/test_hooks.h),
// null where there is none: the browser tests click items by id.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_item_point(const char* id) {
    if (!host || !host->stage || !id) return nullptr;
    const std::optional<rt::Point> p = game::ItemPressPoint(id);
    if (!p) return nullptr;
    return keep(nlohmann::json{{"x", p->x}, {"y", p->y}}.dump());
}

// The texts the player can see: every text field shown on the stage (it and all its parents
// visible), in drawing order, as a JSON list of strings.
// The last frame's damage as JSON: full, the rectangles, whether drawn in place, the still layers
// used (slot, command range, drawn or put back, the base), commands kept of all.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_damage() {
    if (!host) return keep("{}");
    const rt::Damage& d = host->damage;
    std::string out = std::string("{\"full\":") + (d.full ? "true" : "false") + ",\"rects\":[";
    for (size_t i = 0; i < d.rects.size(); ++i) {
        const rt::Rect& r = d.rects[i];
        out += (i ? "," : "") + std::string("[") + std::to_string(r.x) + "," + std::to_string(r.y) +
               "," + std::to_string(r.width) + "," + std::to_string(r.height) + "]";
    }
    size_t kept = 0;
    for (uint8_t k : d.keep) kept += k;
    out += "],\"inPlace\":" + std::string(d.inPlace ? "true" : "false") + ",\"layers\":[";
    for (size_t i = 0; i < d.layers.size(); ++i) {
        const rt::LayerUse& l = d.layers[i];
        out += std::string(i ? "," : "") + "{\"slot\":" + std::to_string(l.slot) +
               ",\"first\":" + std::to_string(l.first) + ",\"last\":" + std::to_string(l.last) +
               ",\"draw\":" + (l.draw ? "true" : "false") +
               ",\"base\":" + (l.base ? "true" : "false") + "}";
    }
    out += "],\"kept\":" + std::to_string(kept) + ",\"commands\":" + std::to_string(d.keep.size()) +
           "}";
    return keep(out);
}

// The frame in full as a fresh replayer takes it (every path defined), for comparing a frame
// drawn in part with the same frame drawn whole; the page's own drawing is left as it is.
EMSCRIPTEN_KEEPALIVE const uint8_t* vantor_debug_draw_full() {
    if (!host || !host->stage) return nullptr;
    rt::DrawList list;
    rt::buildDrawList(*host->stage, list);
    host->fullEncoder.reset();
    return host->fullEncoder.encode(list).data();
}

EMSCRIPTEN_KEEPALIVE int vantor_debug_draw_full_size() {
    return host ? static_cast<int>(host->fullEncoder.buffer().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* vantor_debug_texts() {
    nlohmann::json j = nlohmann::json::array();
    struct Walk {
        static void run(const rt::DisplayObject& o, nlohmann::json& out) {
            if (!o.visible()) return;
            if (auto* t = dynamic_cast<const rt::TextField*>(&o)) out.push_back(t->text());
            if (auto* c = o.asContainer())
                for (const auto& child : c->children()) run(*child, out);
        }
    };
    if (host && host->stage) Walk::run(*host->stage, j);
    return keep(j.dump());
}

// A short dialog on the pier for the browser tests, built on first call through the rooms'
// builder: the bucket asks, three answers, the hero says the one chosen and the dialog ends,
// recording RESPUESTA_WEB_<n>. 1 when it started, 0 when play cannot run it now.
EMSCRIPTEN_KEEPALIVE int vantor_debug_dialog() {
    objItem* delay = Engine::FindItem("DELAY_CUARTO_MUELLE");
    if (!delay || Engine::state().GameState != Engine::STATE_PLAYING ||
        Engine::tasks().curFlowFriend || Engine::ui().DialogTask)
        return 0;
    objFriend* flow = delay->FindFriend("DIALOGO_WEB");
    if (!flow) {
        rooms::AddLine(
            "WEB_PREGUNTA", "BALDE_GUSANOS_INV", "WEB_OPCIONES", "Asombrado", nullptr,
            {"¿Vienes a pescar o a charlar?", "Are you here to fish or to chat?",
             "Veio pescar ou bater papo?", "Tu viens pêcher ou bavarder ?",
             "Willst du angeln oder plaudern?", "Sei qui per pescare o per chiacchierare?",
             "Ты рыбачить пришёл или поболтать?"});
        objBlock* options = rooms::AddOptions("WEB_OPCIONES");
        const rooms::Texts answers[] = {
            {"Vengo a pescar, claro.", "To fish, of course.", "Pescar, é claro.",
             "Pêcher, bien sûr.", "Angeln, natürlich.", "A pescare, ovvio.", "Рыбачить, конечно."},
            {"¿Desde cuándo hablan los baldes?", "Since when do buckets talk?",
             "Desde quando baldes falam?", "Depuis quand les seaux parlent ?",
             "Seit wann reden Eimer?", "Da quando i secchi parlano?",
             "С каких пор вёдра разговаривают?"},
            {"Mejor me voy.", "I'd better go.", "É melhor eu ir.", "Je ferais mieux de partir.",
             "Ich geh dann mal.", "Meglio che vada.", "Пожалуй, я пойду."},
        };
        for (int n = 1; n <= 3; ++n) {
            const std::string echo = "WEB_ECO_" + std::to_string(n);
            if (objOption* answer = rooms::AddAnswer(options, answers[n - 1], echo.c_str()))
                answer->Action = "RESPUESTA_WEB_" + std::to_string(n);
            if (objBlock* said = rooms::AddEcho(echo.c_str(), "PLAYER", "", "Alegre", nullptr))
                said->EndsDialog = true;
        }
        flow = delay->AddFriend("DIALOGO_WEB", "", "");
        flow->AddTask("BEGIN", "BEGIN", "", "", "START");
        flow->AddTask("DIALOGO_WEB", "TALK", "", "WEB_PREGUNTA", "BEGIN");
        // A flow made after loading links its tasks to their parents as loading would.
        flow->PrepareTasks();
    }
    tasks::InitTasks(flow, nullptr, nullptr);
    return Engine::tasks().curFlowFriend == flow ? 1 : 0;
}

}  // extern "C"

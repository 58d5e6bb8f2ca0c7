// The browser host's C++ half: the files the page fetched, the start, the tick, input and the
// draw buffer, all exported to host.js; the services backed by the page are in web_host.h.
//
// Everything the page hands over is data: names are checked against fixed lists, numbers parsed,
// nothing is evaluated.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/web/web_host.h"
#include "rooms/text_table.h"
#include "runtime/diagnostics.h"
#include "runtime/font.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"

using namespace web;

namespace web {
WebHost* host = nullptr;
}  // namespace web

namespace {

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

// The one place that decides what the page runs: the game, or (the tests' module only) the
// runtime's demonstration when the page is opened with ?demo.
bool startGame(const rt::HostServices& services) {
    if (const auto demo = startDemo(services)) return *demo;
    Main::state().TestVersion = host->testBuild;
    // The test page keeps the development log (?Log), which a test waits on, as the headless
    // driver's --log does; the console gets none of it.
    if (host->testBuild && host->page.parameter("Log")) {
        Main::state().LogEnabled = true;
        // Every line as written, for a test to read beside the headless driver's (the game's
        // own log keeps only its latest part).
        Log::state().LineSink = [](const std::string& line) { host->wholeLog += line + "\n"; };
    }
    // The tests' page may begin a new game in another room, with that room's start kit; a
    // scene of no room is logged and the game begins on the pier.
    chooseStartScene();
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

namespace {

// The game started anew on the page's stage, as a load of the page would start it: the old
// game's display tree and sound gone, the whole frame drawn again.
void restartInPlace(WebHost& h) {
    h.page.restartAsked = false;
    while (h.stage->numChildren() > 0) h.stage->removeChild(h.stage->getChildAt(0));
    h.sound.stopAll();
    h.sound.setGlobalVolume(1);
    h.stage->setFrameRate(25);
    h.damageTracker.reset();
    h.redrawAll = true;
    game::ResetGame();
    if (!startGame(h.services)) log(2, "the game did not start again");
}

}  // namespace

EMSCRIPTEN_KEEPALIVE void vantor_tick() {
    if (!host || !host->stage) return;
    if (host->page.restartAsked) restartInPlace(*host);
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
    host->damageTracker.update(host->list, pixel, force != 0 || host->redrawAll, host->damage);
    host->redrawAll = false;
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

}  // extern "C"

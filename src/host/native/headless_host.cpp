/*
 * Builds a complete host without a window or a browser: stage, art, sound lengths, storage, clock,
 * random numbers and page, which services() hands to the game as pointers. init has to succeed
 * before the game starts, and tick then moves everything on by one frame. Part of the art can be
 * held back to imitate a slow download: the game requests it as a group, LateArtGroups counts
 * frames, and tick loads the files when they are due. When the game opens a page that means a
 * reload, takeReloadRequest tells the caller, and clearStage empties the host for the next start.
 */
#include "host/native/headless_host.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "host/native/file_storage.h"
#include "runtime/diagnostics.h"
#include "runtime/font.h"
#include "runtime/ogg_vorbis.h"

namespace headless {

namespace {

// The art paths (under art/) that come first, from the assets' first_region.txt.
std::set<std::string> FirstRegionArt(const std::string& assetDir) {
    std::set<std::string> first;
    // A file that cannot be opened gives an empty set, which loadArt turns into an error.
    std::ifstream in(assetDir + "/first_region.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') first.insert(line);
    return first;
}

bool HeldBack(const std::string& rel, const std::set<std::string>& first) {
    // rfind with position 0 tests only the start of the path. Art outside these two folders is
    // never held back, listed or not.
    const bool roomOrCharacter = rel.rfind("rooms/", 0) == 0 || rel.rfind("characters/", 0) == 0;
    return roomOrCharacter && !first.count(rel);
}

}  // namespace

void LateArtGroups::request(const std::string& group) {
    // A negative waited_ means "not asked for yet"; a repeated request does not start the count
    // again.
    if (group == "later" && waited_ < 0) waited_ = 0;
}

rt::LoadProgress LateArtGroups::progress(const std::string& group) const {
    if (group == "later" && held_) return {0, 1, false};
    return {0, 0, true};
}

bool LateArtGroups::due() {
    if (!held_ || waited_ < 0) return false;
    // Each call counts as one frame, so it may be made only once per tick. With frames_ at 3 the
    // calls see 0, 1 and 2 and give false, and the fourth sees 3 and gives true.
    return waited_++ >= frames_;
}

bool HeadlessHost::loadArt(const HeadlessOptions& options, std::string* why) {
    const std::string dir = options.assetDir + "/art";
    // A negative number of frames turns the holding back off, and everything is loaded at once.
    if (options.lateArtFrames < 0) return library_.loadDirectory(dir, why);
    const std::set<std::string> first = FirstRegionArt(options.assetDir);
    if (first.empty()) {
        *why = options.assetDir + "/first_region.txt names no art";
        return false;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    // A directory is walked in no fixed order; sorting makes each run load the files in the same
    // sequence.
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        // Taken relative to art/ and with forward slashes on every platform, to match the lines of
        // first_region.txt.
        const std::string rel = std::filesystem::relative(path, dir).generic_string();
        if (HeldBack(rel, first)) {
            lateArtFiles_.push_back(path);
        } else if (!library_.loadFile(path, why)) {
            return false;
        }
    }
    holdsLateArt_ = true;
    lateArt_.hold(options.lateArtFrames);
    return true;
}

void HeadlessHost::loadLateArt() {
    for (const std::string& path : lateArtFiles_) {
        std::string why;
        // The game is already running, so a bad file is reported and the others are still loaded,
        // where loadArt would have given up.
        if (!library_.loadFile(path, &why)) rt::reportProblem("late art: " + why);
    }
    lateArtFiles_.clear();
    std::string why;
    // Checked only after the last file, as a reference may point into a file that comes later in
    // the list.
    if (!library_.validateReferences(&why)) rt::reportProblem("art: " + why);
    // Comes last, so the group is not marked as arrived before the library has been filled.
    lateArt_.arrived();
}

HeadlessHost::HeadlessHost() : stage_(std::make_shared<rt::Stage>(800, 600)) {}
HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::init(const HeadlessOptions& options, std::string* error) {
    std::string why;
    auto font = rt::Font::loadFile(options.assetDir + "/GameFont.ttf", &why);
    if (!font) {
        if (error) *error = "font: " + why;
        return false;
    }
    rt::Font::setBundled(font);
    // Art held back is checked with the rest once it came: the interface's pictures of a loss
    // show characters of every region.
    if (!loadArt(options, &why) || (!holdsLateArt_ && !library_.validateReferences(&why))) {
        if (error) *error = "art: " + why;
        return false;
    }
    // The mixer takes each sound's length from its file, as the page takes it from the decoded
    // buffer; a file that cannot be read leaves its sound out, as the page does.
    for (const auto& s : library_.sounds()) {
        rt::OggVorbisInfo info;
        if (rt::readOggVorbisFile(options.assetDir + "/" + s.file, info, &why))
            mixer_.addSound(s.name, info.ms());
        else
            rt::reportProblem("sound '" + s.name + "': " + s.file + ": " + why +
                              "; the sound is left out");
    }

    // Without a directory the records live in memory and are gone with the host.
    if (options.storageDir.empty())
        storage_ = std::make_unique<rt::MemoryStorage>();
    else
        storage_ = std::make_unique<FileStorage>(options.storageDir);

    clock_.setNow(options.startTimeMs);
    random_ = rt::Random(options.seed);
    // The address a player's browser would have loaded the game from (`make play`).
    page_.setLoadedFrom("http://127.0.0.1:8000/index.html");
    // The language is given both as a page parameter and as the result of GetLanguage;
    // takeReloadRequest changes the same pair, and the two have to agree.
    if (!options.language.empty()) {
        page_.setParameter("Language", options.language);
        page_.setFunction("GetLanguage", options.language);
    }
    return true;
}

rt::HostServices HeadlessHost::services() {
    // The pointers lead to members, so the host has to outlive the game it serves; the storage is
    // null until init has made it.
    rt::HostServices s;
    s.stage = stage_.get();
    s.library = &library_;
    s.sound = &mixer_;
    s.storage = storage_.get();
    s.clock = &clock_;
    s.random = &random_;
    s.timers = &timers_;
    s.page = &page_;
    s.loading = &loading_;
    s.assets = holdsLateArt_ ? static_cast<rt::AssetGroups*>(&lateArt_) : &assets_;
    s.ads = ads_;
    return s;
}

void HeadlessHost::tick() {
    // Late art is loaded before the stage's frame, so the game can use it in that same frame.
    if (holdsLateArt_ && lateArt_.due()) loadLateArt();
    stage_->tick();
    // Read after the stage's frame, so a rate changed during it counts at once; 25 frames a second
    // make 40 ms. The timers come last and see the clock already moved on.
    const double frameMs = 1000.0 / stage_->frameRate();
    mixer_.advance(frameMs);
    clock_.advance(frameMs);
    timers_.advance(clock_.nowMs());
}

}  // namespace headless

namespace headless {

namespace {

// The language of one of the game's pages, from its "_xx.html" ending.
std::string languageOfPage(const std::string& url) {
    static const char* const names[][2] = {
        {"es", "Spanish"}, {"en", "English"}, {"pt", "Portugues"},
        {"fr", "Frances"}, {"de", "Aleman"},  {"it", "Italiano"},
        {"ru", "Ruso"},    {"zh", "Chino"},   {"ja", "Japones"}};
    const std::size_t dot = url.rfind(".html");
    // In "play_fr.html" the dot is at 7, the underscore at 4 and the code "fr" at 5. The test for
    // less than 3 keeps the index from going below zero.
    if (dot == std::string::npos || dot < 3 || url[dot - 3] != '_') return "";
    const std::string code = url.substr(dot - 2, 2);
    for (const auto& n : names)
        if (code == n[0]) return n[1];
    return "";
}

}  // namespace

bool HeadlessHost::takeReloadRequest() {
    const auto& opened = page_.opened();
    bool reload = false;
    // openedSeen_ is kept between calls, so each opened page is judged once and a reload is not
    // reported again on the next frame.
    for (; openedSeen_ < opened.size(); ++openedSeen_) {
        const auto& o = opened[openedSeen_];
        if (o.window == "_level0") {
            reload = true;
        } else if (o.window == "_parent") {
            const std::string language = languageOfPage(o.url);
            // A "_parent" page without a known language ending is passed over, and the loop still
            // counts it as seen.
            if (language.empty()) continue;
            page_.setParameter("Language", language);
            page_.setFunction("GetLanguage", language);
            reload = true;
        }
    }
    return reload;
}

// Storage, clock and page settings are left alone, so the game starts again with its records and
// language, as after a reload in a browser.
void HeadlessHost::clearStage() {
    while (stage_->numChildren() > 0) stage_->removeChild(stage_->getChildAt(0));
    // A page loaded anew has its own sound: nothing playing, at full volume (a pause's silence
    // stays with the page that paused).
    mixer_.stopAll();
    mixer_.setGlobalVolume(1);
    stage_->setFrameRate(25);
}

}  // namespace headless

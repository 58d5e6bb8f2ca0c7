#include "fuzz_game.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "shell/main.h"

namespace fuzzing {

namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

[[noreturn]] void CannotStart(const char* why) {
    std::fprintf(stderr, "fuzz: the pier does not start: %s\n", why);
    std::abort();
}

}  // namespace

void StartPierOnce() {
    static std::unique_ptr<headless::HeadlessHost> host;
    if (host) return;
    game::ResetGame();
    host = std::make_unique<headless::HeadlessHost>();
    headless::HeadlessOptions options;
    const char* assets = std::getenv("VANTOR_ASSETS");
    options.assetDir = assets && *assets ? assets : VANTOR_ASSET_DIR;
    std::string error;
    if (!host->init(options, &error)) CannotStart(error.c_str());
    Main::state().LogEnabled = true;
    Log::state().LineSink = [](const std::string& line) {
        // Bounded: a target takes the lines after every input.
        if (Lines().size() < 1000) Lines().push_back(line);
    };
    if (!game::StartGame(host->services())) CannotStart("no root clip in the art");
    host->tick();
    Main::Root()->SkipPresentation = true;
    for (int n = 0; n < 300 && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
        host->tick();
    if (Engine::state().GameState != Engine::STATE_PLAYING) CannotStart("play never begins");
    for (int n = 0;
         n < 3000 && (Engine::tasks().curFlowFriend || Engine::world().FriendToLunch || n < 2); ++n)
        host->tick();
    if (Engine::tasks().curFlowFriend) CannotStart("the player never gets control");
    Lines().clear();
}

std::vector<std::string> TakeLog() {
    std::vector<std::string> lines;
    lines.swap(Lines());
    // Lines written outside a frame pile up in the start-up log, which nothing trims; a full
    // game log is trimmed on every line (slow); a repeated line would be skipped: each input
    // starts with all three clear.
    Log::state().StartLog.clear();
    Log::state().GameLog.clear();
    Log::state().LastMessage.clear();
    return lines;
}

void Broke(const std::string& what, const std::string& input) {
    std::string shown = input.substr(0, 200);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 && c != '\n') c = '.';
    std::fprintf(stderr, "fuzz: %s\n  input (%zu bytes): %s\n", what.c_str(), input.size(),
                 shown.c_str());
    std::abort();
}

}  // namespace fuzzing

// libFuzzer calls this before the first input, so starting the game is not counted against the
// first input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartPierOnce();
    return 0;
}

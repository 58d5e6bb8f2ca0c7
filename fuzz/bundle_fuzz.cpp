// Fuzz target "bundle reader": the input stored as the saved game ("slot1.txt" through the
// host's storage) and loaded with Engine::LoadGame into the game on the pier. Every input must
// end in a clean load or a refusal (2) that logs why; never a crash, a sanitizer report or a
// hang, and the saved game stays as it was. The game is set up once: each input is loaded over what
// the inputs before it left, as a reader must cope with any state a failed load leaves behind.
#include <string>

#include "engine/engine.h"
#include "fuzz_game.h"

namespace {

// The lines LoadGame writes on every load, whatever the bundle holds.
bool SaysWhy(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.rfind("LoadingGame=true", 0) != 0 && line.rfind("Entra a LoadGame", 0) != 0)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::StartPierOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (!Engine::WriteStorage("slot1.txt", input)) fuzzing::Broke("storage refused", input);
    fuzzing::TakeLog();
    const std::optional<int> result = Engine::LoadGame(Engine::saves().PlayerSlotName);
    if (result && *result != 2) fuzzing::Broke("LoadGame gave " + std::to_string(*result), input);
    if (result && !SaysWhy(fuzzing::TakeLog()))
        fuzzing::Broke("a refused saved game with no reason in the log", input);
    if (Engine::state().LoadingGame) fuzzing::Broke("LoadingGame stays on", input);
    // A load never writes over the saved game: only the player's new game erases it.
    if (Engine::ReadStorage("slot1.txt") != input)
        fuzzing::Broke("the load changed the saved game", input);
    fuzzing::TakeLog();
    return 0;
}

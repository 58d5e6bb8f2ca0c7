// Fuzz target "record readers": the input read as a bundle (Engine::ParseSaveBuffer), then
// every record reader of the load on it, each on its own, whatever the ones before it gave. A
// load stops at its first refusal, so mutations of a late record seldom reach its reader
// through LoadGame; here every reader sees every input. Each must give nothing or 2 with a
// reason logged.
#include <string>

#include "engine/engine.h"
#include "fuzz_game.h"

namespace {

struct Reader {
    const char* name;
    std::optional<int> (*read)();
};

const Reader kReaders[] = {
    {"LoadSceneGroups", &Engine::LoadSceneGroups},
    {"LoadScenesState", &Engine::LoadScenesState},
    {"LoadPlayingMovies", &Engine::LoadPlayingMovies},
    {"LoadMasks", &Engine::LoadMasks},
    {"LoadScenesDynVars", &Engine::LoadScenesDynVars},
    {"LoadEngineState", &Engine::LoadEngineState},
    {"LoadInventory", &Engine::LoadInventory},
    {"LoadTerrains", &Engine::LoadTerrains},
    {"LoadItems", &Engine::LoadItems},
    {"LoadMovieCharacters", &Engine::LoadMovieCharacters},
    {"LoadWalkingCharacters", &Engine::LoadWalkingCharacters},
    {"LoadScenes", &Engine::LoadScenes},
    {"LoadFriends", &Engine::LoadFriends},
    {"LoadVoices", &Engine::LoadVoices},
    {"LoadSortRules", &Engine::LoadSortRules},
    {"LoadTasks", &Engine::LoadTasks},
    {"LoadBlockAdmin", &Engine::LoadBlockAdmin},
    {"LoadBlocks", &Engine::LoadBlocks},
    {"LoadMinigames", &Engine::LoadMinigames},
    {"LoadMinigameStates", &Engine::LoadMinigameStates},
    {"LoadCustomData", &Engine::LoadCustomData},
    {"LoadXFiles", &Engine::LoadXFiles},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::StartPierOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    Engine::saves().SlotBuffer = input;
    Engine::ParseSaveBuffer();
    Engine::state().LoadingGame = true;
    for (const Reader& reader : kReaders) {
        fuzzing::TakeLog();
        const std::optional<int> result = reader.read();
        if (result && *result != 2)
            fuzzing::Broke(std::string(reader.name) + " gave " + std::to_string(*result), input);
        if (result && fuzzing::TakeLog().empty())
            fuzzing::Broke(std::string(reader.name) + " refused with no reason in the log", input);
    }
    Engine::state().LoadingGame = false;
    fuzzing::TakeLog();
    return 0;
}

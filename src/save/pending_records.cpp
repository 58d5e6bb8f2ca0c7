// Record steps still being written: each stands in by writing an empty record and reading
// nothing, so a saved game of this build cannot be continued yet.
#include "engine/engine.h"

namespace {
std::optional<int> Nothing() {
    return std::nullopt;
}
}  // namespace

// Defines one Save and Load pair. The save half writes an empty text and returns an empty result;
// the load half logs the record's name and returns 2 without reading. Record is joined to a
// std::string, so pass a string literal.
#define VANTOR_PENDING(Save, Load, Record)                   \
    std::optional<int> Engine::Save() {                      \
        WriteSaveRecord(Record, "");                         \
        return Nothing();                                    \
    }                                                        \
    std::optional<int> Engine::Load() {                      \
        game::WriteLog(std::string("Falta leer ") + Record); \
        return 2;                                            \
    }
// savetree
std::optional<int> Engine::SaveScenesState() {
    // Writes no record at all, unlike the saves made by the macro.
    return Nothing();
}
std::optional<int> Engine::SavePlayingMovies() {
    return Nothing();
}
void Engine::SaveMasks() {}
void Engine::SaveScenesDynVars() {}
void Engine::SaveTerrains() {}
std::optional<int> Engine::LoadScenesState() {
    // Returns a set result, as the macro's loads do, while the four tree loads after it return an
    // empty one; a caller testing the optional sees a difference between them.
    return 2;
}
std::optional<int> Engine::LoadPlayingMovies() {
    return Nothing();
}
std::optional<int> Engine::LoadMasks() {
    return Nothing();
}
std::optional<int> Engine::LoadScenesDynVars() {
    return Nothing();
}
std::optional<int> Engine::LoadTerrains() {
    return Nothing();
}
// saveflows
VANTOR_PENDING(SaveFriends, LoadFriends, "Friends.txt")
VANTOR_PENDING(SaveTasks, LoadTasks, "Tasks.txt")
VANTOR_PENDING(SaveVoices, LoadVoices, "Voices.txt")
VANTOR_PENDING(SaveBlockAdmin, LoadBlockAdmin, "BlockAdmin.txt")
VANTOR_PENDING(SaveBlocks, LoadBlocks, "Blocks.txt")
VANTOR_PENDING(SaveMinigames, LoadMinigames, "Minigames.txt")
VANTOR_PENDING(SaveXFiles, LoadXFiles, "xFiles.txt")
std::optional<int> Engine::SaveMinigameStates() {
    // These four steps neither write, read nor log; their empty result tests false, just like a
    // step that succeeded.
    return Nothing();
}
std::optional<int> Engine::LoadMinigameStates() {
    return Nothing();
}
std::optional<int> Engine::SaveCustomData() {
    return Nothing();
}
std::optional<int> Engine::LoadCustomData() {
    return Nothing();
}

// Record steps still being written: each stands in by writing an empty record and reading
// nothing, so a saved game of this build cannot be continued yet.
#include "engine/engine.h"

namespace {
std::optional<int> Nothing() {
    return std::nullopt;
}
}  // namespace

#define VANTOR_PENDING(Save, Load, Record)                   \
    std::optional<int> Engine::Save() {                      \
        WriteSaveRecord(Record, "");                         \
        return Nothing();                                    \
    }                                                        \
    std::optional<int> Engine::Load() {                      \
        game::WriteLog(std::string("Falta leer ") + Record); \
        return 2;                                            \
    }
// saveworld
VANTOR_PENDING(SaveEngineState, LoadEngineState, "Engine.txt")
VANTOR_PENDING(SaveInventory, LoadInventory, "Inventario.txt")
VANTOR_PENDING(SaveSceneGroups, LoadSceneGroups, "SceneGroups.txt")
VANTOR_PENDING(SaveItems, LoadItems, "Items.txt")
VANTOR_PENDING(SaveMovieCharacters, LoadMovieCharacters, "MovieCharacters.txt")
VANTOR_PENDING(SaveWalkingCharacters, LoadWalkingCharacters, "WalkingMovieCharacters.txt")
VANTOR_PENDING(SaveScenes, LoadScenes, "Scenes.txt")
VANTOR_PENDING(SaveSortRules, LoadSortRules, "SortRules.txt")

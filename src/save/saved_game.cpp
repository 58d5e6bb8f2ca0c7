// The single saved game: loading it back, and giving up on one that cannot be used.
#include "engine/engine.h"

// Restoring records into the built world arrives with the saved-game records; until then a
// saved game cannot be continued, which counts as a failed load.
std::optional<int> Engine::LoadGame(const std::string&) {
    game::WriteLog("No se pudo cargar el juego grabado");
    return 2;
}

void Engine::AbortLoadAndExit() {
    game::WriteLog("Se aborta la carga del juego grabado");
    WriteStorage("slot1.txt", "");
    saves().nSavedGames = 0;
    StopEngine();
    if (!Engine::ctx().root) return;
    Engine::ctx().root->fields.set("LoadAborted", rt::Value(true));
    Engine::ctx().root->gotoAndStop("BeginGame2");
    if (auto* title = dynamic_cast<rt::Clip*>(Engine::ctx().root->getChildByName("mcPresentation")))
        title->gotoAndStop("Incompatible");
}

// Writing the saved game arrives with the saved-game records; until then the menu's save and
// the autosave end without writing anything.
std::optional<int> Engine::SaveGame(const std::string& slot) {
    game::WriteLog("WARNING: el juego grabado no se escribe todavía (" + slot + ")");
    // The save counts as done, so that the autosave waits its full time again and a later
    // pause shows the menu, not the saving notice.
    saves().AutoSaving = false;
    saves().LastSaveTime = ctx().nowMs();
    return std::nullopt;
}

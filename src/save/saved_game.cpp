// The single saved game: loading it back, and giving up on one that cannot be used.
#include "engine/engine.h"
#include "shell/main.h"

// Restoring records into the built world arrives with the saved-game records; until then a
// saved game cannot be continued, which counts as a failed load.
std::optional<int> Engine::LoadGame(const std::string&) {
    Main::WriteLog("No se pudo cargar el juego grabado");
    return 2;
}

void Engine::AbortLoadAndExit() {
    Main::WriteLog("Se aborta la carga del juego grabado");
    WriteStorage("slot1.txt", "");
    saves().nSavedGames = 0;
    StopEngine();
    if (!Main::Root()) return;
    Main::Root()->fields.set("LoadAborted", rt::Value(true));
    Main::Root()->gotoAndStop("BeginGame2");
    if (auto* title = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcPresentation")))
        title->gotoAndStop("Incompatible");
}

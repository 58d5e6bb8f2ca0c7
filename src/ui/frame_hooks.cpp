// The interface's per-frame steps and its start of play. Balloons, dialogs, the inventory
// and hints each fill their own in; until they exist the steps have nothing to show.
#include "engine/engine.h"

void Engine::CreateBlockAdmin() {}
void Engine::QuitDialog() {}
void Engine::TimerTick() {}
void Engine::ProcessInventory() {}
void Engine::ProcessDialogs() {}
void Engine::ProcessPanelDelay() {}
void Engine::ProcessHints() {}
void Engine::UpdateHeads() {}
void Engine::RefreshSetupButton() {}
void Engine::BeginPlay() {
    state().GameState = STATE_PLAYING;
}

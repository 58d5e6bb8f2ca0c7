// Pause and resume: the back button, the pause controller and the options form. The pause
// menu arrives with its own clip; until then nothing pauses.
#include "engine/engine.h"

void Engine::PollBackPressed() {}
void Engine::ProcessBackPressed() {}
std::optional<int> Engine::ControlBackPressedMobile() {
    return 0;
}
void Engine::HandleBackPressed() {}
// Resuming from the pause: the pause menu brings it.
void Engine::RestartGame() {}

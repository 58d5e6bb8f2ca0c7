// Mouse and keyboard input of the engine.
#include "engine/engine.h"
#include "shell/main.h"

void Engine::OnKeyDown(rt::Event& e) {
    Main::WriteLog("Presiona la tecla: " + std::to_string(e.keyCode));
}

// The options button opens the pause menu's options form, which arrives with the pause menu.
void Engine::OnSetupGameMouseDown(rt::Event&) {}

// Mouse and keyboard input of the engine.
#include "engine/engine.h"
#include "shell/main.h"

void Engine::OnKeyDown(rt::Event& e) {
    Main::WriteLog("Presiona la tecla: " + std::to_string(e.keyCode));
}

// The options button opens the pause menu's options form, which arrives with the pause menu.
void Engine::OnSetupGameMouseDown(rt::Event&) {}

// The main timeline's mouse handlers arrive with the item mouse events; the engine keeps
// whether they are on, which stopping the engine clears.
void Engine::AddMouseListeners() {
    state().MouseListenersOn = true;
}

void Engine::RemoveMouseListeners() {
    state().MouseListenersOn = false;
}

// Mouse and keyboard input of the engine.
#include "engine/engine.h"
#include "shell/main.h"
#include "ui/panels.h"

void Engine::OnKeyDown(rt::Event& e) {
    Main::WriteLog("Presiona la tecla: " + std::to_string(e.keyCode));
}

// The options button opens the pause menu's options form, which arrives with the pause menu.
void Engine::OnSetupGameMouseDown(rt::Event&) {}

// The main timeline's mouse handlers arrive with the item mouse events; the engine keeps
// whether they are on, which stopping the engine clears.
void Engine::AddMouseListeners() {
    state().MouseListenersOn = true;
    if (ctx().root && !state().ContinueSavedGame)
        ctx().root->addEventListener(rt::event::MOUSE_DOWN, "OnMouseDown",
                                     [](rt::Event& e) { OnMouseDown(&e); });
}

void Engine::RemoveMouseListeners() {
    state().MouseListenersOn = false;
    if (ctx().root) ctx().root->removeEventListener(rt::event::MOUSE_DOWN, "OnMouseDown");
}

// A press on the main timeline: while the pause menu shows nothing; else it may cut a text
// short.
void Engine::OnMouseDown(rt::Event*) {
    if (auto* menu = ctx().rootChild("mcExit"); menu && menu->visible()) return;
    ui::CutTextsShort();
}

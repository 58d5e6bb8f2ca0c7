// The end of play: stopping the engine.
#include "engine/engine.h"
#include "shell/main.h"

// No frame is processed after this: the main loop's and the keyboard log's handlers go.
void Engine::StopEngine() {
    state().GameOver = true;
    if (Main::Root())
        if (auto* main = Main::Root()->getChildByName("mcMain")) {
            main->removeEventListener(rt::event::ENTER_FRAME, "OnEnterFrame");
            main->removeEventListener(rt::event::EXIT_FRAME, "OnExitFrame");
        }
    if (Main::GameStage()) Main::GameStage()->removeEventListener(rt::event::KEY_DOWN, "OnKeyDown");
}

// The end of play: stopping the engine.
#include "engine/engine.h"

// No frame is processed after this: the main loop's and the keyboard log's handlers go.
void Engine::StopEngine() {
    state().GameOver = true;
    if (Engine::ctx().root)
        if (auto* main = Engine::ctx().root->getChildByName("mcMain")) {
            main->removeEventListener(rt::event::ENTER_FRAME, "OnEnterFrame");
            main->removeEventListener(rt::event::EXIT_FRAME, "OnExitFrame");
        }
    if (Engine::ctx().stage)
        Engine::ctx().stage->removeEventListener(rt::event::KEY_DOWN, "OnKeyDown");
}

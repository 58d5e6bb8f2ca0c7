// Task screens and the skip-intro text. The skip-intro flow comes from the room scripts; with
// none registered the text stays hidden and its click does nothing.
#include "engine/engine.h"

void Engine::onSkipIntroClick(rt::Event&) {}

// While the skip-intro text shows, the score's frames are not counted.
void Engine::ShowSkipIntro() {
    state().ProcessScoreTimer = false;
    if (auto* text = ctx().rootChild("mcSkipIntroText")) text->setVisible(true);
    ui().SkipIntroVisible = true;
}

void Engine::HideSkipIntro() {
    state().ProcessScoreTimer = true;
    if (auto* text = ctx().rootChild("mcSkipIntroText")) text->setVisible(false);
    ui().SkipIntroVisible = false;
}

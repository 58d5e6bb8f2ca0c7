// Task screens and the skip-intro text. The skip-intro flow comes from the room scripts; with
// none registered the text stays hidden and its click does nothing.
#include "engine/engine.h"

void Engine::onSkipIntroClick(rt::Event&) {}

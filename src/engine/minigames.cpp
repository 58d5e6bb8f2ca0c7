// Minigames: none is registered until a room adds one.
#include "engine/engine.h"

void Engine::ProcessMinigames() {}

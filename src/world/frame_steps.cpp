// The world's per-frame steps: walking characters, disguises, depth sorting and the
// walk-grid build. With no scenes registered there is nothing to walk, sort or build.
#include "engine/engine.h"

void Engine::ProcessWalkingCharacters() {}
void Engine::ProcessDisfraces(const std::string&, bool) {}
void Engine::ProcessVisibility() {}
bool Engine::BuildTerrainStep() {
    return false;
}

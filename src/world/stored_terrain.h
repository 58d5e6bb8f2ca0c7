// The walk grids of the scenes, stored as run lists (walk grid, bare terrain), made from the
// compiled art by tools/walkgrid and committed in stored_terrain.cpp. A test fails when they
// no longer match the art; run the tool again after changing a scene's mcWalkRange.
#pragma once

#include <vector>

namespace world {

struct StoredTerrain {
    const char* scene;
    std::vector<int> walk;
    std::vector<int> terrain;
};

const std::vector<StoredTerrain>& StoredTerrains();
const StoredTerrain* FindStoredTerrain(const char* scene);

}  // namespace world

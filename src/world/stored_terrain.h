// The walk grids of the scenes, stored as run lists (walk grid with the item bases blocked, bare
// terrain), and the item bases' caches ("row;col;count" runs), made by tools/walkgrid from what
// the game's computed build exports and committed in stored_terrain.cpp. A test fails when they
// no longer match the art; run the tool again after changing a walk range or an item's base.
#pragma once

#include <vector>

namespace world {

struct StoredTerrain {
    const char* scene;
    std::vector<int> walk;
    std::vector<int> terrain;
};

struct StoredBaseCache {
    const char* item;
    const char* cells;
};

const std::vector<StoredTerrain>& StoredTerrains();
const std::vector<StoredBaseCache>& StoredBaseCaches();
const StoredTerrain* FindStoredTerrain(const char* scene);

}  // namespace world

// The walk grid of a room's art: its mcWalkRange rasterised into cells of the grid's size (a
// cell is walkable when its centre lies on the range's filled shape). tools/walkgrid writes
// these as the stored run lists; the test of the stored lists computes them again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "world/walk_grid.h"

namespace world {

struct RasterizedGrid {
    int rows = 0;
    int cols = 0;
    Grid grid;
};

// Nothing when the room has no mcWalkRange.
std::optional<RasterizedGrid> RasterizeWalkRange(rt::Clip& room, int cellWidth = 7,
                                                 int cellHeight = 5);

// The whole generated source file for these scenes' lists, in the given order.
struct SceneLists {
    std::string scene;
    std::vector<int> walk;
    std::vector<int> terrain;
};
std::string StoredTerrainSource(const std::vector<SceneLists>& scenes);

}  // namespace world

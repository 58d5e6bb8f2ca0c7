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

// The whole generated source file for these scenes' lists and these base caches, in the given
// order.
struct SceneLists {
    std::string scene;
    std::vector<int> walk;
    std::vector<int> terrain;
};
struct BaseCacheText {
    std::string item;
    std::string cells;
};
struct ExportedTerrain {
    std::vector<SceneLists> scenes;
    std::vector<BaseCacheText> caches;
};
std::string StoredTerrainSource(const ExportedTerrain& data);

// Reads the export's lines ("AddTerrainMap('ID',[...],[...]);", "AddItemBaseCache('ID','...');"
// and the empty ";") into the data; false, with the line, at anything else.
bool ReadExportLines(const std::string& text, ExportedTerrain& into, std::string* error);

}  // namespace world

// The path search as a plain ordered open list, scanned from its last entry to its first for
// every pick: the slow form that the tests and the benchmark hold the game's search to.
#pragma once

#include <optional>

#include "world/path_search.h"

namespace oracle {

std::optional<world::CellPath> FindPathByListScan(const world::Grid& grid, int startRow,
                                                  int startCol, int goalRow, int goalCol,
                                                  bool ignoreTerrain = false);

}  // namespace oracle

// Walk grids and their run lists. A grid is rows of cells, [row][column] from 0, each 1
// (walkable) or 0 (blocked). A run list stores a grid as the ascending 1-based counters of the
// cells where walkability changes, starting from blocked, closed by -1: [-1] is all blocked,
// [1, -1] all walkable. Reading is forgiving in the one way stored data needs: an entry that
// is not larger than the one before it, and everything after it, is ignored; entries beyond
// the last cell have no effect. Reading only sets cells to 1, so a list read into a grid that
// already holds walkable cells adds to them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace world {

using Grid = std::vector<std::vector<int>>;

// A number no grid has carried before: an owner of a grid takes a new one whenever it changes
// the grid (or makes it anew), so that a path search handed the same number knows the grid is
// the one it searched last without reading it.
std::uint64_t NextGridChange();

Grid MakeGrid(int rows, int cols);
void ReadRunList(const std::vector<int>& list, Grid& grid);
std::vector<int> WriteRunList(const Grid& grid);
int CountWalkable(const Grid& grid);

// The saved game's form of a list: every counter followed by ",", then "-1".
std::string RunListLine(const std::vector<int>& list);
// A saved line back into a list: ascending whole counters from 1, closed by "-1". Nothing for
// any other line (a tampered piece, counters out of order, no closing -1), so that the load
// can be refused.
std::optional<std::vector<int>> ParseRunListLine(const std::string& line);

// The grid's size over walk-range bounds (left, top, right, bottom): round((extent + 1) / cell),
// halves upward.
int GridCells(double low, double high, double cell);

}  // namespace world

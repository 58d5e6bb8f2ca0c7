// Path search on a walk grid: an A* search from a start cell to a goal cell whose every pick is
// fixed, so that the same grid and end points always give the same route. Steps cost 10 along a
// row or column and 14 diagonally; the estimate is 10 times the row and column distance (a
// diagonal counts as two straight steps, so the search is greedier than a cheapest-route
// search). The node expanded next has the lowest cost plus estimate, ties going to the node that
// was reached first. Neighbours are visited row by row from the upper left; the cells beside a
// diagonal step are not tested. The route runs from the goal back to the start.
//
// FindPath keeps its open nodes in a heap ordered by (cost plus estimate, order reached), which
// gives exactly the picks of FindPathByListScan, the plain scan of an ordered open list kept for
// the tests and the benchmark that compare the two.
#pragma once

#include <optional>
#include <vector>

#include "world/walk_grid.h"

namespace world {

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell& o) const { return row == o.row && col == o.col; }
};

using CellPath = std::vector<Cell>;

// The search's buffers, kept from one search to the next so that a search allocates nothing
// once they have grown to the grid's size: each cell's record is valid only when stamped with
// the current search's number, so nothing is cleared between searches. The walking state of the
// game session holds one.
struct PathWork {
    struct Node {
        unsigned stamp = 0;
        unsigned char state = 0;  // open or closed in the stamped search
        int cost = 0;
        int heuristic = 0;
        int parent = -1;
        int reached = 0;
    };
    std::vector<Node> nodes;
    std::vector<unsigned long long> heap;  // (F, order reached, cell) packed, smallest first
    unsigned stamp = 0;
};

// Nothing when the goal cell is blocked or off the grid, or when no route reaches it. The start
// cell is not tested (a route leaves a blocked start on its first step). With ignoreTerrain the
// grid's empty cells are the walkable ones and the goal is not tested.
std::optional<CellPath> FindPath(const Grid& grid, int startRow, int startCol, int goalRow,
                                 int goalCol, bool ignoreTerrain = false);
std::optional<CellPath> FindPath(PathWork& work, const Grid& grid, int startRow, int startCol,
                                 int goalRow, int goalCol, bool ignoreTerrain = false);
std::optional<CellPath> FindPathByListScan(const Grid& grid, int startRow, int startCol,
                                           int goalRow, int goalCol, bool ignoreTerrain = false);

}  // namespace world

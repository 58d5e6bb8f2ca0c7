// Path search on a walk grid: an A* search from a start cell to a goal cell whose every pick is
// fixed, so that the same grid and end points always give the same route. Steps cost 10 along a
// row or column and 14 diagonally; the estimate is 10 times the row and column distance (a
// diagonal counts as two straight steps, so the search is greedier than a cheapest-route
// search). The node expanded next has the lowest cost plus estimate, ties going to the node that
// was reached first. Neighbours are visited row by row from the upper left; the cells beside a
// diagonal step are not tested. The route runs from the goal back to the start.
//
// FindPath keeps its open nodes by (cost plus estimate, order reached), which gives exactly the
// picks of the plain scan of an ordered open list that the tests and the benchmark hold it to.
// A goal outside the start's connected region of the grid is answered from the regions, without
// a search.
#pragma once

#include <cstdint>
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
// once they have grown to the grid's size (but the route it hands out): a cell's record is
// valid only while its mark carries the current search's stamp, so nothing is cleared between
// searches. They also keep the grid last searched, compared cell for cell with the next one (a
// grid changes between searches when bases are blocked and freed) unless the next comes with the
// same change number: its walkable cells in a frame
// of blocked ones (so that neighbours need no bounds tests) and its connected regions, which
// tell an unreachable goal at once (worked out again, in a few microseconds, after the grid
// changed). The walking state of the game session holds one.
struct PathWork {
    struct Node {
        int cost = 0;
        int heuristic = 0;
        int parent = -1;
        int grandparent = -1;  // the parent's parent, so that the route is read two cells a step
    };
    std::vector<Node> nodes;      // by framed cell
    std::vector<int> reached;     // by framed cell: the order its node was first reached in
    std::vector<Cell> cellAt;     // by framed cell: its row and column on the grid
    std::vector<unsigned> marks;  // by framed cell: open or closed in the stamped search, blocked
    unsigned stamp = 0;
    bool marksStale = true;  // the marks are made anew for a grid taken anew
    // The open nodes: for each F / 2 a heap of (order reached, framed cell) packed, smallest
    // first; the heaps the last search left filled are emptied by the next one.
    std::vector<std::vector<unsigned long long>> buckets;
    std::vector<unsigned long long> filled;  // a bit for each F / 2 with open nodes

    std::vector<int> cells;  // the grid last searched, row after row
    int rows = -1, cols = -1, walkable = -1;
    std::uint64_t change = 0;  // the change number of the grid held, 0 when it came with none
    std::vector<unsigned char> open;  // by framed cell: walkable
    std::vector<int> region;          // by framed cell: its region from 1, 0 when blocked
    bool regionsKnown = false;
    std::vector<int> stack, runs, rowFirst;  // the regions' runs of walkable cells
    std::vector<Cell> route;                 // the route found, before it is handed out
};

// Nothing when the goal cell is blocked or off the grid, or when no route reaches it. The start
// cell is not tested (a route leaves a blocked start on its first step). With ignoreTerrain the
// grid's empty cells are the walkable ones and the goal is not tested.
std::optional<CellPath> FindPath(const Grid& grid, int startRow, int startCol, int goalRow,
                                 int goalCol, bool ignoreTerrain = false);
std::optional<CellPath> FindPath(PathWork& work, const Grid& grid, int startRow, int startCol,
                                 int goalRow, int goalCol, bool ignoreTerrain = false);

// The grid's change number (NextGridChange), from an owner that takes a new one at every change:
// the search after one with the same number skips comparing the grid with the one it holds.
struct GridChange {
    std::uint64_t number = 0;
};
std::optional<CellPath> FindPath(PathWork& work, const Grid& grid, GridChange change, int startRow,
                                 int startCol, int goalRow, int goalCol,
                                 bool ignoreTerrain = false);

}  // namespace world

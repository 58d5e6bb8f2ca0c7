// Path search: the fixed picks on small grids drawn as text, and the heap search held to the plain
// list scan on many random grids.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "world/path_search.h"

namespace {

using world::Cell;
using world::CellPath;
using world::Grid;

// '.' walkable, '#' blocked.
Grid Draw(const std::vector<std::string>& rows) {
    Grid g = world::MakeGrid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) g[r][c] = rows[r][c] == '.' ? 1 : 0;
    return g;
}

TEST(PathSearch, EdgeCases) {
    const Grid open = Draw({".....", ".....", ".....", "....."});
    // Start equal to the goal: that single cell.
    EXPECT_EQ(world::FindPath(open, 1, 1, 1, 1), (CellPath{{1, 1}}));
    // A blocked goal, a goal off the grid: none.
    const Grid walled = Draw({"..#..", "..#..", "..#..", "..#.."});
    EXPECT_FALSE(world::FindPath(walled, 0, 0, 0, 2));
    EXPECT_FALSE(world::FindPath(walled, 0, 0, 4, 0));
    EXPECT_FALSE(world::FindPath(walled, 0, 0, 0, 9));
    // A walkable goal cut off from the start.
    EXPECT_FALSE(world::FindPath(walled, 0, 0, 0, 4));
    EXPECT_FALSE(world::FindPathByListScan(walled, 0, 0, 0, 4));
    // A diagonal gap between two blocked cells is passed through.
    const Grid gap = Draw({".#", "#."});
    EXPECT_EQ(world::FindPath(gap, 0, 0, 1, 1), (CellPath{{1, 1}, {0, 0}}));
    // A blocked start inside the grid: the route leaves it on the first step.
    const Grid blockedStart = Draw({"#..", "..."});
    EXPECT_EQ(world::FindPath(blockedStart, 0, 0, 0, 2), (CellPath{{0, 2}, {0, 1}, {0, 0}}));
    // No grid at all.
    EXPECT_FALSE(world::FindPath(Grid{}, 0, 0, 0, 0));
    // Ignoring the terrain the empty cells are the walkable ones and the goal is not tested.
    const Grid empty = world::MakeGrid(3, 3);
    EXPECT_EQ(world::FindPath(empty, 0, 0, 0, 2, true), (CellPath{{0, 2}, {0, 1}, {0, 0}}));
}

TEST(PathSearch, EqualTiesGoToTheNodeReachedFirst) {
    // From (1,1) to (1,3) around a wall at (1,2): over the top and under the bottom cost the same
    // and have the same F; the upper route's cells are reached first and win.
    const Grid g = Draw({".....", "..#..", "....."});
    EXPECT_EQ(world::FindPath(g, 1, 1, 1, 3), (CellPath{{1, 3}, {0, 2}, {1, 1}}));
    EXPECT_EQ(world::FindPathByListScan(g, 1, 1, 1, 3), (CellPath{{1, 3}, {0, 2}, {1, 1}}));
    // The estimate counts a diagonal as two straight steps, so the route is the greedy one.
    const Grid wide = Draw({"........", "........", "........"});
    const CellPath diag = *world::FindPath(wide, 0, 0, 2, 7);
    EXPECT_EQ(diag.front(), (Cell{2, 7}));
    EXPECT_EQ(diag.back(), (Cell{0, 0}));
    for (std::size_t i = 1; i < diag.size(); ++i) {
        EXPECT_LE(std::abs(diag[i].row - diag[i - 1].row), 1);
        EXPECT_LE(std::abs(diag[i].col - diag[i - 1].col), 1);
    }
}

// Random grids of several densities and sizes, random end points (blocked starts included):
// both searches give the same route or none. One set of buffers serves every search, on grids
// larger and smaller than the one before, and its stamps wrap around on the way.
TEST(PathSearch, HeapGivesTheListScansPicksOnRandomGrids) {
    std::mt19937 random(20240611);
    int routes = 0, compared = 0;
    world::PathWork work;
    for (int round = 0; round < 1500; ++round) {
        if (round == 700) work.stamp = ~0u - 3;
        const int rows = 3 + static_cast<int>(random() % 28);
        const int cols = 3 + static_cast<int>(random() % 40);
        const double density = 0.05 + (random() % 50) / 100.0;
        Grid g = world::MakeGrid(rows, cols);
        std::uniform_real_distribution<double> u(0, 1);
        for (auto& row : g)
            for (int& cell : row) cell = u(random) < density ? 0 : 1;
        const int sr = static_cast<int>(random() % rows), sc = static_cast<int>(random() % cols);
        const int gr = static_cast<int>(random() % rows), gc = static_cast<int>(random() % cols);
        const auto fast = world::FindPath(work, g, sr, sc, gr, gc);
        const auto plain = world::FindPathByListScan(g, sr, sc, gr, gc);
        ASSERT_EQ(world::FindPath(g, sr, sc, gr, gc), fast) << "round " << round;
        ASSERT_EQ(fast.has_value(), plain.has_value()) << "round " << round;
        ++compared;
        if (fast) {
            ++routes;
            ASSERT_EQ(*fast, *plain) << "round " << round;
        }
    }
    EXPECT_GT(routes, 500);  // the comparison covers many real routes, not only refusals
    EXPECT_EQ(compared, 1500);
}

}  // namespace

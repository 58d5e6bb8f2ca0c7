// Path search: the fixed picks on small grids drawn as text, and the search held to the plain
// list scan on many random grids, on grids that change between searches, and on every room's
// grid (bare, and with the item bases blocked as the game stores it).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "path_list_scan.h"
#include "rooms/room_table.h"
#include "runtime/art_library.h"
#include "world/path_search.h"
#include "world/stored_terrain.h"
#include "world/walk_raster.h"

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
    EXPECT_FALSE(oracle::FindPathByListScan(walled, 0, 0, 0, 4));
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
    EXPECT_EQ(oracle::FindPathByListScan(g, 1, 1, 1, 3), (CellPath{{1, 3}, {0, 2}, {1, 1}}));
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
        const auto plain = oracle::FindPathByListScan(g, sr, sc, gr, gc);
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

// The same buffers on one grid that changes between searches (a base blocked or freed, a wall
// opened): every answer is the new grid's, never one kept from the grid before.
TEST(PathSearch, AGridThatChangesBetweenSearchesIsSearchedAsItNowIs) {
    std::mt19937 random(7);
    world::PathWork work;
    Grid g = Draw({"....#....", "....#....", "....#....", "....#....", "....#...."});
    EXPECT_FALSE(world::FindPath(work, g, 2, 0, 2, 8));  // the wall cuts the grid in two
    g[2][4] = 1;                                         // a gap in the wall
    EXPECT_EQ(world::FindPath(work, g, 2, 0, 2, 8), oracle::FindPathByListScan(g, 2, 0, 2, 8));
    EXPECT_TRUE(world::FindPath(work, g, 2, 0, 2, 8));
    g[2][4] = 0;
    EXPECT_FALSE(world::FindPath(work, g, 2, 0, 2, 8));
    for (int round = 0; round < 400; ++round) {
        const int r = static_cast<int>(random() % 5), c = static_cast<int>(random() % 9);
        g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ^= 1;
        const int sr = static_cast<int>(random() % 5), sc = static_cast<int>(random() % 9);
        const int gr = static_cast<int>(random() % 5), gc = static_cast<int>(random() % 9);
        ASSERT_EQ(world::FindPath(work, g, sr, sc, gr, gc),
                  oracle::FindPathByListScan(g, sr, sc, gr, gc))
            << "round " << round;
    }
}

// A route may leave a blocked start; the buffers kept for the next search must still hold the
// cell blocked, not walk through it.
TEST(PathSearch, ABlockedStartStaysBlockedForTheNextSearch) {
    world::PathWork work;
    const Grid g = Draw({"...", ".#.", "..."});
    ASSERT_TRUE(world::FindPath(work, g, 1, 1, 0, 1));  // from the blocked middle
    const auto around = world::FindPath(work, g, 1, 0, 1, 2);
    EXPECT_EQ(around, oracle::FindPathByListScan(g, 1, 0, 1, 2));
    ASSERT_TRUE(around);
    for (const world::Cell& c : *around) EXPECT_FALSE(c.row == 1 && c.col == 1);
}

// Grids that come with their change numbers: two grids of one shape searched in turn, each
// changed now and then under a new number, searched under an unchanged one in between, and now
// and then with no number at all: every answer is the grid's as it is.
TEST(PathSearch, ChangeNumbersTellTheGridAsItIs) {
    std::mt19937 random(11);
    world::PathWork work;
    Grid grids[2] = {Draw({"....#....", "....#....", ".........", "....#....", "....#...."}),
                     Draw({".........", ".#######.", ".#.....#.", ".#.###.#.", "........."})};
    std::uint64_t numbers[2] = {world::NextGridChange(), world::NextGridChange()};
    for (int round = 0; round < 600; ++round) {
        const int which = static_cast<int>(random() % 2);
        Grid& g = grids[which];
        if (random() % 3 == 0) {
            const int r = static_cast<int>(random() % 5), c = static_cast<int>(random() % 9);
            g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ^= 1;
            numbers[which] = world::NextGridChange();
        }
        const int sr = static_cast<int>(random() % 5), sc = static_cast<int>(random() % 9);
        const int gr = static_cast<int>(random() % 5), gc = static_cast<int>(random() % 9);
        const auto found =
            random() % 5 == 0
                ? world::FindPath(work, g, sr, sc, gr, gc)
                : world::FindPath(work, g, world::GridChange{numbers[which]}, sr, sc, gr, gc);
        ASSERT_EQ(found, oracle::FindPathByListScan(g, sr, sc, gr, gc)) << "round " << round;
    }
}

// Every room: routes between walkable cells spread over the grid, a blocked start among them,
// and a goal walled in on its own: the same routes as the list scan, or none with it.
TEST(PathSearch, EveryRoomsGridGivesTheListScansRoutes) {
    rt::Library library;
    std::string error;
    ASSERT_TRUE(library.loadDirectory(VANTOR_ASSET_DIR "/art", &error)) << error;
    std::mt19937 random(11);
    world::PathWork work;
    int grids = 0, routes = 0;
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        auto clip = library.createClip(room.clip);
        if (!clip) continue;
        for (int cell : {7, 4}) {
            auto raster = world::RasterizeWalkRange(*clip, cell, cell == 7 ? 5 : 3);
            if (!raster || world::CountWalkable(raster->grid) == 0) continue;
            std::vector<Grid> forms = {raster->grid};
            if (const world::StoredTerrain* stored = world::FindStoredTerrain(room.sceneId);
                stored && cell == 7) {
                Grid withBases = world::MakeGrid(raster->rows, raster->cols);
                world::ReadRunList(stored->walk, withBases);
                forms.push_back(withBases);
            }
            for (Grid& g : forms) {
                const int rows = static_cast<int>(g.size()), cols = static_cast<int>(g[0].size());
                std::vector<Cell> walkable;
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c)
                        if (g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 1)
                            walkable.push_back({r, c});
                if (walkable.empty()) continue;
                ++grids;
                auto pick = [&] { return walkable[random() % walkable.size()]; };
                for (int i = 0; i < 12; ++i) {
                    Cell from = pick();
                    const Cell to = pick();
                    if (i == 0) from = {0, 0};  // often blocked: left on the first step
                    const auto fast = world::FindPath(work, g, from.row, from.col, to.row, to.col);
                    ASSERT_EQ(fast,
                              oracle::FindPathByListScan(g, from.row, from.col, to.row, to.col))
                        << room.sceneId << " " << rows << "x" << cols << " from " << from.row << ","
                        << from.col << " to " << to.row << "," << to.col;
                    routes += fast ? 1 : 0;
                }
                // The last cell walled in: unreachable from anywhere else.
                Grid walled = g;
                for (int dr = -1; dr <= 0; ++dr)
                    for (int dc = -1; dc <= 0; ++dc)
                        walled[static_cast<std::size_t>(rows - 1 + dr)]
                              [static_cast<std::size_t>(cols - 1 + dc)] = 0;
                walled[static_cast<std::size_t>(rows - 1)][static_cast<std::size_t>(cols - 1)] = 1;
                const Cell from = walkable.front();
                if (from.row != rows - 1 || from.col != cols - 1) {
                    EXPECT_FALSE(
                        world::FindPath(work, walled, from.row, from.col, rows - 1, cols - 1))
                        << room.sceneId;
                }
            }
        }
    }
    EXPECT_GE(grids, 26);
    EXPECT_GT(routes, 200);
}

}  // namespace

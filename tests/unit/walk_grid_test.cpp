// Run lists into grids and back, the forgiving reading of broken lists, the saved game's line,
// and the stored lists held to the scenes' art.
#include <gtest/gtest.h>

#include "host/native/headless_host.h"
#include "host/native/terrain_compute.h"
#include "rooms/room_table.h"
#include "world/stored_terrain.h"
#include "world/terrain_export.h"
#include "world/walk_grid.h"
#include "world/walk_raster.h"

namespace {

using world::Grid;

std::vector<int> Cells(const Grid& g) {  // the walkable counters, from 1
    std::vector<int> out;
    int n = 0;
    for (const auto& row : g)
        for (int c : row) {
            ++n;
            if (c == 1) out.push_back(n);
        }
    return out;
}

TEST(RunLists, ReadIntoGridsAndWrittenBack) {
    const int rows = 10, cols = 14;  // 140 cells
    const int all = rows * cols;
    const struct {
        std::vector<int> list;
        int walkable;
        std::vector<int> written;  // what writing the grid gives back
    } cases[] = {
        {{-1}, 0, {-1}},
        {{1, -1}, all, {1, -1}},  // an odd list runs to the last cell
        {{1, all + 1, -1}, all, {1, -1}},
        // The pier: cells 1-20, 35-65, 77-82, 87-101 and 125-134.
        {{1, 21, 35, 66, 77, 83, 87, 102, 125, 135, -1},
         82,
         {1, 21, 35, 66, 77, 83, 87, 102, 125, 135, -1}},
        {{1, 21, 35, 66, 77, 102, 125, 135, -1}, 86, {1, 21, 35, 66, 77, 102, 125, 135, -1}},
        {{cols + 1, cols + 2, -1}, 1, {cols + 1, cols + 2, -1}},  // first cell of row 2
    };
    for (const auto& c : cases) {
        Grid g = world::MakeGrid(rows, cols);
        world::ReadRunList(c.list, g);
        EXPECT_EQ(world::CountWalkable(g), c.walkable) << world::RunListLine(c.list);
        EXPECT_EQ(world::WriteRunList(g), c.written) << world::RunListLine(c.list);
        Grid again = world::MakeGrid(rows, cols);
        world::ReadRunList(world::WriteRunList(g), again);
        EXPECT_EQ(again, g);
    }
}

TEST(RunLists, BrokenListsAreReadAsFarAsTheyMakeSense) {
    const struct {
        std::vector<int> list;
        std::vector<int> cells;
    } cases[] = {
        {{3, 5, 4, 9, -1}, {3, 4}},  // 4 is out of order: it and the rest are ignored
        {{3, 3, 8, -1}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // a repeat stops the flipping
        {{2, 4, 50, 60, -1}, {2, 3}},                        // beyond the last cell: no effect
        {{0, 2, -1}, {}},                                    // 0 names no cell
        {{}, {}},                                            // no list at all: blocked
        {{9, 11}, {9, 10}},                                  // no closing -1
    };
    for (const auto& c : cases) {
        Grid g = world::MakeGrid(3, 4);
        world::ReadRunList(c.list, g);
        EXPECT_EQ(Cells(g), c.cells) << world::RunListLine(c.list);
    }
}

TEST(RunLists, TheSavedGamesLine) {
    EXPECT_EQ(world::RunListLine({1, 21, 35, -1}), "1,21,35,-1");
    EXPECT_EQ(world::RunListLine({-1}), "-1");
    EXPECT_EQ(world::ParseRunListLine("1,21,35,-1"), (std::vector<int>{1, 21, 35, -1}));
    EXPECT_EQ(world::ParseRunListLine("-1"), (std::vector<int>{-1}));
    // A line that is not ascending counters closed by -1 is refused whole, so that a tampered
    // grid is never read as walkable to its end.
    for (const char* tampered : {"1,x,7,-1", "", "1,7", "7,3,-1", "3,3,-1", "0,2,-1", "1,-1,5",
                                 "1,,-1", "1, 7,-1", "-2", "1,99999999999,-1", "1,7,-1,"})
        EXPECT_FALSE(world::ParseRunListLine(tampered).has_value()) << '"' << tampered << '"';
}

TEST(RunLists, GridSizeRoundsHalvesUp) {
    EXPECT_EQ(world::GridCells(0, 700, 7), 100);  // round(701 / 7)
    EXPECT_EQ(world::GridCells(0, 2, 5), 1);      // 0.6
    EXPECT_EQ(world::GridCells(0, 1.5, 5), 1);    // exactly 0.5: up
    EXPECT_EQ(world::GridCells(0, 1, 5), 0);      // 0.4
}

// The stored data are the art's: the game's computed build, exported to a development server,
// gives every stored walk list (item bases blocked), terrain list and base cache, in order; and
// its bare terrain is what rasterising each room's mcWalkRange alone gives. Run tools/walkgrid
// when this fails.
TEST(StoredTerrain, MatchesTheComputedBuildOfTheArt) {
    std::string error;
    const auto computed = headless::ComputeTerrain(VANTOR_ASSET_DIR, &error);
    ASSERT_TRUE(computed.has_value()) << error;
    ASSERT_EQ(computed->scenes.size(), world::StoredTerrains().size()) << "run tools/walkgrid";
    for (std::size_t i = 0; i < computed->scenes.size(); ++i) {
        const world::SceneLists& c = computed->scenes[i];
        const world::StoredTerrain& stored = world::StoredTerrains()[i];
        EXPECT_EQ(c.scene, stored.scene) << "run tools/walkgrid";
        EXPECT_EQ(c.walk, stored.walk) << c.scene << ": run tools/walkgrid";
        EXPECT_EQ(c.terrain, stored.terrain) << c.scene << ": run tools/walkgrid";
    }
    ASSERT_EQ(computed->caches.size(), world::StoredBaseCaches().size()) << "run tools/walkgrid";
    for (std::size_t i = 0; i < computed->caches.size(); ++i) {
        EXPECT_EQ(computed->caches[i].item, world::StoredBaseCaches()[i].item);
        EXPECT_EQ(computed->caches[i].cells, world::StoredBaseCaches()[i].cells)
            << computed->caches[i].item << ": run tools/walkgrid";
    }

    headless::HeadlessHost host;
    headless::HeadlessOptions options;
    options.assetDir = VANTOR_ASSET_DIR;
    ASSERT_TRUE(host.init(options, &error)) << error;
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        auto clip = host.library().createClip(room.clip);
        const world::StoredTerrain* stored = world::FindStoredTerrain(room.sceneId);
        if (!clip) {
            EXPECT_EQ(stored, nullptr) << room.sceneId << " has stored lists but no art";
            continue;
        }
        ASSERT_NE(stored, nullptr) << room.sceneId << ": no stored lists; run tools/walkgrid";
        auto grid = world::RasterizeWalkRange(*clip);
        const std::vector<int> bare = grid ? world::WriteRunList(grid->grid) : std::vector<int>{-1};
        EXPECT_EQ(stored->terrain, bare) << room.sceneId;
        // Every walkable cell of the walk list is bare terrain.
        if (grid) {
            world::Grid walk = world::MakeGrid(grid->rows, grid->cols);
            world::ReadRunList(stored->walk, walk);
            for (int r = 0; r < grid->rows; ++r)
                for (int c = 0; c < grid->cols; ++c)
                    if (walk[r][c] == 1) {
                        ASSERT_EQ(grid->grid[r][c], 1) << room.sceneId;
                    }
        }
    }
}

// The pier's bucket stands on the deck: its base is the one stored cache of the pier, and the
// walk list leaves its cells out of the terrain.
TEST(StoredTerrain, ThePiersBucketBlocksItsCells) {
    const world::StoredTerrain* pier = world::FindStoredTerrain("CUARTO_MUELLE");
    ASSERT_NE(pier, nullptr);
    EXPECT_NE(pier->walk, pier->terrain);
    bool found = false;
    for (const world::StoredBaseCache& c : world::StoredBaseCaches())
        if (std::string(c.item) == "BALDE_GUSANOS_INV") found = std::string(c.cells) != "";
    EXPECT_TRUE(found);
}

TEST(ExportLines, ReadBackWhatTheExportWrites) {
    world::ExportedTerrain data;
    std::string error;
    ASSERT_TRUE(world::ReadExportLines(
        "AddTerrainMap('A',[1,21,-1],[1,-1]);\r\nAddTerrainMap('B',[-1],[-1]);\r\n;\r\n"
        "AddItemBaseCache('X','2;14;4|3;15;2');\r\n",
        data, &error))
        << error;
    ASSERT_EQ(data.scenes.size(), 2u);
    EXPECT_EQ(data.scenes[0].walk, (std::vector<int>{1, 21, -1}));
    EXPECT_EQ(data.scenes[0].terrain, (std::vector<int>{1, -1}));
    EXPECT_EQ(data.scenes[1].walk, (std::vector<int>{-1}));
    ASSERT_EQ(data.caches.size(), 1u);
    EXPECT_EQ(data.caches[0].cells, "2;14;4|3;15;2");
    for (const char* broken : {"AddTerrainMap('A',[1,x,-1],[1,-1]);", "AddTerrainMap('A',[1],[1]);",
                               "AddItemBaseCache('X');", "alert(1);"}) {
        world::ExportedTerrain none;
        EXPECT_FALSE(world::ReadExportLines(broken, none, &error)) << broken;
    }
    EXPECT_EQ(world::UrlDecode(world::UrlEncode("AddTerrainMap('Ñ',[1,-1]);\r\n")),
              "AddTerrainMap('Ñ',[1,-1]);\r\n");
}

TEST(StoredTerrain, RasterisesTheTestPiersFloor) {
    headless::HeadlessHost host;
    headless::HeadlessOptions options;
    options.assetDir = VANTOR_ASSET_DIR;
    std::string error;
    ASSERT_TRUE(host.init(options, &error)) << error;
    auto pier = host.library().createClip("mcTestPier");
    ASSERT_NE(pier, nullptr);
    auto grid = world::RasterizeWalkRange(*pier);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->cols, 103);
    EXPECT_EQ(grid->rows, 32);
    EXPECT_EQ(world::CountWalkable(grid->grid), 103 * 32);  // a rectangle covers every centre
    auto bare = host.library().createClip("mcTestBareRoom");
    EXPECT_FALSE(world::RasterizeWalkRange(*bare).has_value());
}

}  // namespace

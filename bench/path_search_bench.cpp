// Path search on the largest walk grid of the game's rooms: a long route across it and a goal
// cut off from the start (every reachable cell is expanded), with the heap search and the plain
// list scan side by side.
#include <benchmark/benchmark.h>

#include <queue>
#include <string>

#include "path_list_scan.h"
#include "rooms/room_table.h"
#include "runtime/art_library.h"
#include "world/path_search.h"
#include "world/walk_raster.h"

namespace {

struct Case {
    world::Grid grid;
    world::Cell start, goal, cutOff;
    std::string room;
};

// The cell of the start's component farthest from `from` by steps (breadth first).
world::Cell Farthest(const world::Grid& g, world::Cell from) {
    const int rows = static_cast<int>(g.size()), cols = static_cast<int>(g[0].size());
    std::vector<int> seen(static_cast<std::size_t>(rows * cols), 0);
    std::queue<world::Cell> q;
    q.push(from);
    seen[static_cast<std::size_t>(from.row * cols + from.col)] = 1;
    world::Cell last = from;
    while (!q.empty()) {
        last = q.front();
        q.pop();
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = last.row + dr, c = last.col + dc;
                if (r < 0 || c < 0 || r >= rows || c >= cols) continue;
                if (g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != 1) continue;
                if (seen[static_cast<std::size_t>(r * cols + c)]) continue;
                seen[static_cast<std::size_t>(r * cols + c)] = 1;
                q.push({r, c});
            }
    }
    return last;
}

const Case& Largest() {
    static Case c = [] {
        Case out;
        rt::Library library;
        std::string error;
        library.loadDirectory(VANTOR_ASSET_DIR "/art", &error);
        int best = -1;
        for (const rooms::RoomRow& room : rooms::RoomTable()) {
            auto clip = library.createClip(room.clip);
            if (!clip) continue;
            auto grid = world::RasterizeWalkRange(*clip);
            if (!grid || world::CountWalkable(grid->grid) <= best) continue;
            best = world::CountWalkable(grid->grid);
            out.grid = grid->grid;
            out.room = room.sceneId;
        }
        // A walkable goal walled in on its own, in the grid's last cell.
        const int rows = static_cast<int>(out.grid.size()),
                  cols = static_cast<int>(out.grid[0].size());
        out.cutOff = {rows - 1, cols - 1};
        for (int dr = -1; dr <= 0; ++dr)
            for (int dc = -1; dc <= 0; ++dc)
                out.grid[static_cast<std::size_t>(rows - 1 + dr)]
                        [static_cast<std::size_t>(cols - 1 + dc)] = 0;
        out.grid[static_cast<std::size_t>(rows - 1)][static_cast<std::size_t>(cols - 1)] = 1;
        world::Cell first{0, 0};
        for (int r = 0; r < static_cast<int>(out.grid.size()); ++r)
            for (int col = 0; col < static_cast<int>(out.grid[0].size()); ++col)
                if (out.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] == 1 &&
                    first.row == 0 && first.col == 0)
                    first = {r, col};
        out.start = Farthest(out.grid, first);
        out.goal = Farthest(out.grid, out.start);
        return out;
    }();
    return c;
}

// Numbered: the grid comes with its change number, as the game's walk grids do, so the search
// does not compare it with the one it holds.
template <bool Heap, bool Reachable, bool Numbered = false>
void BM_PathSearch(benchmark::State& state) {
    const Case& c = Largest();
    if (c.grid.empty()) {
        state.SkipWithError("no walk grid in the art");
        return;
    }
    const world::Cell goal = Reachable ? c.goal : c.cutOff;
    std::size_t cells = 0;
    world::PathWork work;  // as the game keeps it: grown once, reused by every search
    const world::GridChange number{world::NextGridChange()};
    for (auto _ : state) {
        auto path =
            !Heap ? oracle::FindPathByListScan(c.grid, c.start.row, c.start.col, goal.row, goal.col)
            : Numbered
                ? world::FindPath(work, c.grid, number, c.start.row, c.start.col, goal.row,
                                  goal.col)
                : world::FindPath(work, c.grid, c.start.row, c.start.col, goal.row, goal.col);
        cells = path ? path->size() : 0;
        benchmark::DoNotOptimize(path);
    }
    state.SetLabel(c.room + " " + std::to_string(c.grid.size()) + "x" +
                   std::to_string(c.grid[0].size()) + ", route of " + std::to_string(cells) +
                   " cells");
}
// A goal cut off, on a grid that changed since the search before (a cell far from both ends
// blocked and freed in turn, as bases are around a walk): the grid is taken anew and its regions
// worked out again before the answer.
void BM_PathSearchUnreachableChangedGrid(benchmark::State& state) {
    Case c = Largest();
    world::PathWork work;
    int& cell = c.grid[0][0];
    for (auto _ : state) {
        cell ^= 1;
        auto path =
            world::FindPath(work, c.grid, c.start.row, c.start.col, c.cutOff.row, c.cutOff.col);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathSearchUnreachableChangedGrid)
    ->Name("PathSearch/heap/unreachable_after_a_change")
    ->Unit(benchmark::kMicrosecond);

// The heap search with buffers made anew for each search (the cost of the first search).
void BM_PathSearchFreshBuffers(benchmark::State& state) {
    const Case& c = Largest();
    for (auto _ : state) {
        auto path = world::FindPath(c.grid, c.start.row, c.start.col, c.goal.row, c.goal.col);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathSearchFreshBuffers)
    ->Name("PathSearch/heap_fresh_buffers/long_route")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearch<true, true>)
    ->Name("PathSearch/heap/long_route")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearch<true, true, true>)
    ->Name("PathSearch/heap_numbered/long_route")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearch<true, false, true>)
    ->Name("PathSearch/heap_numbered/unreachable")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearch<false, true>)
    ->Name("PathSearch/list_scan/long_route")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearch<true, false>)
    ->Name("PathSearch/heap/unreachable")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearch<false, false>)
    ->Name("PathSearch/list_scan/unreachable")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

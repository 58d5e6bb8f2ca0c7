#include "world/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace world {

namespace {

constexpr int kNeighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                   {0, 1},   {1, -1}, {1, 0},  {1, 1}};

struct Search {
    const Grid& grid;
    int rows = 0;
    int cols = 0;
    int walkable = 1;

    bool Walkable(int r, int c) const {
        return r >= 0 && r < rows && c >= 0 && c < cols &&
               grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == walkable;
    }
};

// The checks before any search; false gives no route.
bool CanSearch(const Grid& grid, int goalRow, int goalCol, bool ignoreTerrain, Search& s) {
    s.rows = static_cast<int>(grid.size());
    s.cols = s.rows ? static_cast<int>(grid[0].size()) : 0;
    s.walkable = ignoreTerrain ? 0 : 1;
    if (!ignoreTerrain && (s.rows == 0 || !s.Walkable(goalRow, goalCol))) return false;
    return true;
}

CellPath Route(const std::vector<int>& parent, int goal, int start, int cols) {
    CellPath out;
    for (int at = goal; at != start && at >= 0; at = parent[static_cast<std::size_t>(at)])
        out.push_back({at / cols, at % cols});
    out.push_back({start / cols, start % cols});
    return out;
}

}  // namespace

std::optional<CellPath> FindPath(const Grid& grid, int startRow, int startCol, int goalRow,
                                 int goalCol, bool ignoreTerrain) {
    PathWork work;
    return FindPath(work, grid, startRow, startCol, goalRow, goalCol, ignoreTerrain);
}

std::optional<CellPath> FindPath(PathWork& work, const Grid& grid, int startRow, int startCol,
                                 int goalRow, int goalCol, bool ignoreTerrain) {
    Search s{grid};
    if (!CanSearch(grid, goalRow, goalCol, ignoreTerrain, s)) return std::nullopt;
    if (s.rows == 0 || startRow < 0 || startRow >= s.rows || startCol < 0 || startCol >= s.cols)
        return std::nullopt;
    if (goalRow < 0 || goalRow >= s.rows || goalCol < 0 || goalCol >= s.cols) return std::nullopt;

    const int rows = s.rows, cols = s.cols;
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // Keys pack (F, order reached, cell) into one number, so that the smallest key is the pick:
    // the smallest F, then the earliest reached. Cells and orders stay below 2^22 and F below
    // 2^20 on every grid up to 70000 cells (the game's largest has under 5000); a larger one is
    // searched by the list scan.
    constexpr int kCellBits = 22, kOrderBits = 22;
    if (n > 70000)
        return FindPathByListScan(grid, startRow, startCol, goalRow, goalCol, ignoreTerrain);
    if (work.nodes.size() < n) work.nodes.resize(n);
    if (++work.stamp == 0) {  // the stamps wrapped: start them again
        for (PathWork::Node& node : work.nodes) node.stamp = 0;
        work.stamp = 1;
    }
    const unsigned stamp = work.stamp;
    PathWork::Node* nodes = work.nodes.data();
    std::vector<unsigned long long>& heap = work.heap;
    heap.clear();
    auto key = [](int f, int order, int cell) {
        return (static_cast<unsigned long long>(f) << (kCellBits + kOrderBits)) |
               (static_cast<unsigned long long>(order) << kCellBits) |
               static_cast<unsigned long long>(cell);
    };
    auto push = [&](unsigned long long k) {
        heap.push_back(k);
        std::push_heap(heap.begin(), heap.end(), std::greater<unsigned long long>());
    };
    enum : unsigned char { kOpen = 1, kClosed = 2 };
    // The grid's rows, and which value is walkable in them.
    const int walkable = s.walkable;
    auto walk = [&](int r, int c) {
        return grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == walkable;
    };

    const int start = startRow * cols + startCol;
    const int goal = goalRow * cols + goalCol;
    int order = 0;
    nodes[start] = {stamp, kOpen, 0, 0, -1, order};
    push(key(0, order++, start));
    constexpr unsigned long long kCellMask = (1ull << kCellBits) - 1;

    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<unsigned long long>());
        const unsigned long long k = heap.back();
        heap.pop_back();
        const int cell = static_cast<int>(k & kCellMask);
        PathWork::Node& at = nodes[cell];
        const int f = static_cast<int>(k >> (kCellBits + kOrderBits));
        if (at.state != kOpen || f != at.cost + at.heuristic) continue;  // stale
        at.state = kClosed;
        if (cell == goal) break;
        const int r = cell / cols, c = cell % cols;
        const int r0 = r > 0 ? -1 : 0, r1 = r + 1 < rows ? 1 : 0;
        const int c0 = c > 0 ? -1 : 0, c1 = c + 1 < cols ? 1 : 0;
        for (int dr = r0; dr <= r1; ++dr)
            for (int dc = c0; dc <= c1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int nr = r + dr, nc = c + dc;
                if (!walk(nr, nc)) continue;
                const int next = nr * cols + nc;
                PathWork::Node& nb = nodes[next];
                const bool known = nb.stamp == stamp;
                if (known && nb.state == kClosed) continue;
                const int step = at.cost + (dr == 0 || dc == 0 ? 10 : 14);
                if (known) {
                    if (step < nb.cost) {
                        nb.cost = step;
                        nb.parent = cell;
                        push(key(step + nb.heuristic, nb.reached, next));
                    }
                } else {
                    const int h = 10 * (std::abs(nr - goalRow) + std::abs(nc - goalCol));
                    nb = {stamp, kOpen, step, h, cell, order};
                    push(key(step + h, order++, next));
                }
            }
    }
    if (nodes[goal].stamp != stamp || nodes[goal].state != kClosed) return std::nullopt;
    CellPath out;
    for (int at = goal; at != start && at >= 0; at = nodes[at].parent)
        out.push_back({at / cols, at % cols});
    out.push_back({start / cols, start % cols});
    return out;
}

// The open list as a plain ordered list, scanned from its last entry to its first for every
// pick: the lowest F wins, equal F goes to the entry nearer the front.
std::optional<CellPath> FindPathByListScan(const Grid& grid, int startRow, int startCol,
                                           int goalRow, int goalCol, bool ignoreTerrain) {
    Search s{grid};
    if (!CanSearch(grid, goalRow, goalCol, ignoreTerrain, s)) return std::nullopt;
    if (s.rows == 0 || startRow < 0 || startRow >= s.rows || startCol < 0 || startCol >= s.cols)
        return std::nullopt;
    if (goalRow < 0 || goalRow >= s.rows || goalCol < 0 || goalCol >= s.cols) return std::nullopt;

    struct Node {
        bool known = false;
        bool open = false;
        bool closed = false;
        int parent = -1;
        int movementCost = 0;
        int heuristic = 0;
        bool hasHeuristic = false;
    };
    std::vector<Node> nodes(static_cast<std::size_t>(s.rows * s.cols));
    std::vector<int> openList;
    auto node = [&](int cell) -> Node& { return nodes[static_cast<std::size_t>(cell)]; };

    const int start = startRow * s.cols + startCol;
    const int goal = goalRow * s.cols + goalCol;
    node(start) = {true, true, false, -1, 0, 0, false};
    openList.push_back(start);

    while (!openList.empty() && !node(goal).closed) {
        int best = 999999;
        std::size_t kept = 0;
        for (std::size_t i = openList.size(); i-- > 0;) {
            const Node& o = node(openList[i]);
            if (!o.hasHeuristic) continue;  // the start node's F is no number
            const int f = o.heuristic + o.movementCost;
            if (f <= best) {
                best = f;
                kept = i;
            }
        }
        const int picked = openList[kept];
        openList.erase(openList.begin() + static_cast<std::ptrdiff_t>(kept));
        node(picked).open = false;
        node(picked).closed = true;
        const int r = picked / s.cols, c = picked % s.cols;
        for (const auto& d : kNeighbours) {
            const int nr = r + d[0], nc = c + d[1];
            if (!s.Walkable(nr, nc)) continue;
            const int next = nr * s.cols + nc;
            Node& nb = node(next);
            if (nb.closed) continue;
            const int step = node(picked).movementCost + (nr == r || nc == c ? 10 : 14);
            if (nb.known) {
                if (nb.open && step < nb.movementCost) {
                    nb.parent = picked;
                    nb.movementCost = step;
                }
            } else {
                nb = {true,   true, false,
                      picked, step, 10 * (std::abs(nr - goalRow) + std::abs(nc - goalCol)),
                      true};
                openList.push_back(next);
            }
        }
    }
    if (!node(goal).closed) return std::nullopt;
    std::vector<int> parent(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) parent[i] = nodes[i].parent;
    return Route(parent, goal, start, s.cols);
}

}  // namespace world

#include "world/path_search.h"

#include <cstdlib>
#include <queue>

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
    Search s{grid};
    if (!CanSearch(grid, goalRow, goalCol, ignoreTerrain, s)) return std::nullopt;
    if (s.rows == 0 || startRow < 0 || startRow >= s.rows || startCol < 0 || startCol >= s.cols)
        return std::nullopt;
    if (goalRow < 0 || goalRow >= s.rows || goalCol < 0 || goalCol >= s.cols) return std::nullopt;

    const std::size_t n = static_cast<std::size_t>(s.rows) * static_cast<std::size_t>(s.cols);
    enum : unsigned char { kNone, kOpen, kClosed };
    std::vector<unsigned char> state(n, kNone);
    std::vector<int> cost(n, 0), heuristic(n, 0), parent(n, -1), reached(n, 0);

    // (F, order reached, cell): the smallest F first, then the earliest reached. An entry whose
    // F no longer matches its node's is stale (the node's cost fell since) and is skipped.
    struct Entry {
        int f;
        int order;
        int cell;
        bool operator>(const Entry& o) const { return f != o.f ? f > o.f : order > o.order; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;

    const int start = startRow * s.cols + startCol;
    const int goal = goalRow * s.cols + goalCol;
    int order = 0;
    state[static_cast<std::size_t>(start)] = kOpen;
    reached[static_cast<std::size_t>(start)] = order;
    open.push({0, order++, start});

    while (!open.empty() && state[static_cast<std::size_t>(goal)] != kClosed) {
        const Entry e = open.top();
        open.pop();
        const std::size_t at = static_cast<std::size_t>(e.cell);
        if (state[at] != kOpen || e.f != cost[at] + heuristic[at]) continue;
        state[at] = kClosed;
        const int r = e.cell / s.cols, c = e.cell % s.cols;
        for (const auto& d : kNeighbours) {
            const int nr = r + d[0], nc = c + d[1];
            if (!s.Walkable(nr, nc)) continue;
            const std::size_t next = static_cast<std::size_t>(nr * s.cols + nc);
            if (state[next] == kClosed) continue;
            const int step = cost[at] + (d[0] == 0 || d[1] == 0 ? 10 : 14);
            if (state[next] == kOpen) {
                if (step < cost[next]) {
                    cost[next] = step;
                    parent[next] = e.cell;
                    open.push({step + heuristic[next], reached[next], static_cast<int>(next)});
                }
            } else {
                state[next] = kOpen;
                heuristic[next] = 10 * (std::abs(nr - goalRow) + std::abs(nc - goalCol));
                cost[next] = step;
                parent[next] = e.cell;
                reached[next] = order++;
                open.push({step + heuristic[next], reached[next], static_cast<int>(next)});
            }
        }
    }
    if (state[static_cast<std::size_t>(goal)] != kClosed) return std::nullopt;
    return Route(parent, goal, start, s.cols);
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

/*
 * Finds a walking route over a grid by a best-first search and returns its cells from the goal
 * back to the start. FindPathByListScan has CanSearch fill a Search with the grid's size and the
 * cell value to walk on, checks both ends, then moves cells from the open list to closed until the
 * goal is closed or the list runs dry. Route then follows the parent links.
 */
#include "path_list_scan.h"

#include <cstdlib>
#include <vector>

namespace oracle {

using world::CellPath;
using world::Grid;

namespace {

// This order is the order in which new cells enter the open list, and so it settles which of two
// equal picks comes first.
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

bool CanSearch(const Grid& grid, int goalRow, int goalCol, bool ignoreTerrain, Search& s) {
    s.rows = static_cast<int>(grid.size());
    s.cols = s.rows ? static_cast<int>(grid[0].size()) : 0;
    s.walkable = ignoreTerrain ? 0 : 1;
    // With ignoreTerrain the walkable value is 0 and the goal is not tested, so an empty grid or a
    // goal out of range passes here and the caller has to check both.
    if (!ignoreTerrain && (s.rows == 0 || !s.Walkable(goalRow, goalCol))) return false;
    return true;
}

CellPath Route(const std::vector<int>& parent, int goal, int start, int cols) {
    CellPath out;
    for (int at = goal; at != start && at >= 0; at = parent[static_cast<std::size_t>(at)])
        out.push_back({at / cols, at % cols});
    // The loop stops short of the start, so a search whose goal is its start gives a path of one
    // cell.
    out.push_back({start / cols, start % cols});
    return out;
}

}  // namespace

// The open list as a plain ordered list, scanned from its last entry to its first for every
// pick: the lowest F wins, equal F goes to the entry nearer the front.
std::optional<world::CellPath> FindPathByListScan(const Grid& grid, int startRow, int startCol,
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
        // Stays 0 when no entry qualifies, which is how the lone start node is picked in the first
        // round.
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
            // From (2,2) the step to (2,3) adds 10 and the step to (3,3) adds 14.
            const int step = node(picked).movementCost + (nr == r || nc == c ? 10 : 14);
            if (nb.known) {
                // A cheaper way in changes the parent but not the entry's place in the list; an
                // equal cost keeps the first parent.
                if (nb.open && step < nb.movementCost) {
                    nb.parent = picked;
                    nb.movementCost = step;
                }
            } else {
                // The estimate counts rows plus columns: a goal one diagonal step away is rated 20
                // though the step costs 14, so the route found need not be the cheapest.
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

}  // namespace oracle

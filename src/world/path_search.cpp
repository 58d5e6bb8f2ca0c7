#include "world/path_search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <type_traits>

namespace world {

namespace {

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

}  // namespace

std::optional<CellPath> FindPath(const Grid& grid, int startRow, int startCol, int goalRow,
                                 int goalCol, bool ignoreTerrain) {
    PathWork work;
    return FindPath(work, grid, startRow, startCol, goalRow, goalCol, ignoreTerrain);
}

namespace {

// Whether the buffers hold this grid, cell for cell.
bool HoldsGrid(const PathWork& work, const Grid& grid, int rows, int cols) {
    bool same = true;
    for (int r = 0; same && r < rows; ++r) {
        const std::vector<int>& row = grid[static_cast<std::size_t>(r)];
        same = row.size() == static_cast<std::size_t>(cols) &&
               std::memcmp(row.data(), work.cells.data() + static_cast<std::size_t>(r) * cols,
                           static_cast<std::size_t>(cols) * sizeof(int)) == 0;
    }
    return same;
}

// The grid into the buffers, unless it is the one they hold already: known by its change
// number, or else compared. Cells beyond a short row count as blocked.
void TakeGrid(PathWork& work, const Grid& grid, int rows, int cols, int walkable,
              std::uint64_t change) {
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    const bool shaped = work.rows == rows && work.cols == cols && work.walkable == walkable &&
                        work.cells.size() == n;
    if (shaped && change != 0 && change == work.change) {
#ifndef NDEBUG
        // Debug builds hold every owner to its numbers: a grid changed without a new one would
        // be searched as it was.
        if (!HoldsGrid(work, grid, rows, cols)) {
            std::fprintf(stderr, "path search: a walk grid changed under change number %llu\n",
                         static_cast<unsigned long long>(change));
            std::abort();
        }
#endif
        return;
    }
    work.change = change;
    if (shaped && HoldsGrid(work, grid, rows, cols)) return;
    const int w = cols + 2;
    if (work.rows != rows || work.cols != cols) {
        work.cellAt.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows + 2));
        Cell* at = work.cellAt.data();
        for (int r = -1; r <= rows; ++r)
            for (int c = -1; c <= cols; ++c) *at++ = {r, c};
    }
    work.rows = rows;
    work.cols = cols;
    work.walkable = walkable;
    work.cells.assign(n, walkable == 0 ? 1 : 0);
    work.open.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows + 2), 0);
    for (int r = 0; r < rows; ++r) {
        const std::vector<int>& row = grid[static_cast<std::size_t>(r)];
        const int len = std::min(cols, static_cast<int>(row.size()));
        int* copy = work.cells.data() + static_cast<std::size_t>(r) * cols;
        unsigned char* open = work.open.data() + static_cast<std::size_t>(r + 1) * w + 1;
        // Copied whole, then read apart: two loops the compiler makes vector ones.
        std::memcpy(copy, row.data(), static_cast<std::size_t>(len) * sizeof(int));
        for (int c = 0; c < len; ++c) open[c] = copy[c] == walkable ? 1 : 0;
    }
    work.regionsKnown = false;
    work.marksStale = true;
}

constexpr int kSteps = 8;
constexpr unsigned kBlockedMark = ~0u;

// The framed grid's neighbour offsets in the order they are visited: rows outside, columns
// inside, from the upper left.
void Offsets(int w, int out[kSteps]) {
    const int o[kSteps] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    for (int i = 0; i < kSteps; ++i) out[i] = o[i];
}

// The connected regions of the walkable cells (a diagonal step connects, as in the search):
// each row's runs of walkable cells, joined with the runs of the row above that touch them
// (overlapping, or meeting at a corner), then every cell marked with its run's region.
void FindRegions(PathWork& work) {
    if (work.regionsKnown) return;
    const int w = work.cols + 2;
    const unsigned char* open = work.open.data();
    work.region.assign(work.open.size(), 0);
    std::vector<int>& runs = work.runs;  // start and end column of each run, in pairs
    std::vector<int>& parent = work.stack;
    runs.clear();
    parent.clear();
    auto root = [&](int x) {
        while (parent[static_cast<std::size_t>(x)] != x) {
            parent[static_cast<std::size_t>(x)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
            x = parent[static_cast<std::size_t>(x)];
        }
        return x;
    };
    std::vector<int>& rowFirst = work.rowFirst;  // each row's first run
    rowFirst.assign(static_cast<std::size_t>(work.rows) + 2, 0);
    int above = 0, aboveEnd = 0;  // the runs of the row above
    for (int r = 1; r <= work.rows; ++r) {
        const unsigned char* row = open + static_cast<std::size_t>(r) * w;
        const int first = static_cast<int>(parent.size());
        rowFirst[static_cast<std::size_t>(r)] = first;
        int j = above;
        for (int c = 1; c <= work.cols; ++c) {
            if (!row[c]) continue;
            const int from = c;
            while (row[c + 1]) ++c;
            const int id = static_cast<int>(parent.size());
            parent.push_back(id);
            runs.push_back(from);
            runs.push_back(c);
            while (j < aboveEnd && runs[static_cast<std::size_t>(2 * j + 1)] < from - 1) ++j;
            for (int k = j; k < aboveEnd && runs[static_cast<std::size_t>(2 * k)] <= c + 1; ++k) {
                const int a = root(id), b = root(k);
                if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
        above = first;
        aboveEnd = static_cast<int>(parent.size());
    }
    int* region = work.region.data();
    for (int r = 1; r <= work.rows; ++r) {
        const int end = r < work.rows ? rowFirst[static_cast<std::size_t>(r) + 1]
                                      : static_cast<int>(parent.size());
        for (int id = rowFirst[static_cast<std::size_t>(r)]; id < end; ++id) {
            const int label = root(id) + 1;
            int* cells = region + static_cast<std::size_t>(r) * w;
            for (int c = runs[static_cast<std::size_t>(2 * id)];
                 c <= runs[static_cast<std::size_t>(2 * id + 1)]; ++c)
                cells[c] = label;
        }
    }
    work.regionsKnown = true;
}

// False when the regions show that no route leads from the start to the goal. A blocked start
// is left on the first step, to any walkable neighbour.
bool RegionsJoin(const PathWork& work, int start, int goal, int w) {
    const int target = work.region[static_cast<std::size_t>(goal)];
    if (target == 0) return false;
    if (work.open[static_cast<std::size_t>(start)])
        return work.region[static_cast<std::size_t>(start)] == target;
    int step[kSteps];
    Offsets(w, step);
    for (int i = 0; i < kSteps; ++i)
        if (work.region[static_cast<std::size_t>(start + step[i])] == target) return true;
    return false;
}

// The open nodes of a search, in the buffers of PathWork, by F (all even: steps of 10 and 14,
// estimates in tens): for each F / 2 a heap of keys (order reached, framed cell), smallest first,
// and a bit for each F / 2 with open nodes, so that the lowest is found a word at a time.
class OpenNodes {
public:
    // The heaps of the search before are emptied (those its bits show).
    explicit OpenNodes(PathWork& work) : buckets_(work.buckets), filled_(work.filled) {
        for (std::size_t word = 0; word < filled_.size(); ++word) {
            for (unsigned long long bits = filled_[word]; bits; bits &= bits - 1)
                buckets_[word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))].clear();
            filled_[word] = 0;
        }
    }

    bool Empty() const { return queued_ == 0; }

    // A node reached for the first time: its order is above every order held, so its key goes
    // last in its heap without moving any other.
    void PushNew(int f, int order, int cell) { Heap(f).push_back(Key(order, cell)); }

    // A node reached again at a lower cost, under the order it was first reached in.
    void PushAgain(int f, int order, int cell) {
        std::vector<unsigned long long>& heap = Heap(f);
        const unsigned long long k = Key(order, cell);
        std::size_t i = heap.size();
        heap.push_back(k);
        unsigned long long* h = heap.data();
        while (i > 0) {
            const std::size_t up = (i - 1) / 2;
            if (h[up] <= k) break;
            h[i] = h[up];
            i = up;
        }
        h[i] = k;
    }

    // The pick: the lowest F, the earliest reached; its F comes back in f.
    int Pop(int& f) {
        std::size_t word = lowest_ >> 6;
        unsigned long long bits = filled_[word] & (~0ull << (lowest_ & 63));
        while (!bits) bits = filled_[++word];
        lowest_ = (word << 6) + static_cast<std::size_t>(__builtin_ctzll(bits));
        f = static_cast<int>(lowest_ << 1);
        --queued_;
        std::vector<unsigned long long>& heap = buckets_[lowest_];
        unsigned long long* h = heap.data();
        const unsigned long long top = h[0];
        const unsigned long long last = h[heap.size() - 1];
        heap.pop_back();
        const std::size_t size = heap.size();
        if (size == 0) filled_[lowest_ >> 6] &= ~(1ull << (lowest_ & 63));
        std::size_t i = 0;
        for (std::size_t child = 1; child < size; child = 2 * i + 1) {
            if (child + 1 < size && h[child + 1] < h[child]) ++child;
            if (last <= h[child]) break;
            h[i] = h[child];
            i = child;
        }
        if (size != 0) h[i] = last;
        return static_cast<int>(top & kCellMask);
    }

private:
    // Keys pack (order reached, cell) into one number, 32 bits each.
    static constexpr int kCellBits = 32;
    static constexpr unsigned long long kCellMask = (1ull << kCellBits) - 1;

    static unsigned long long Key(int order, int cell) {
        return (static_cast<unsigned long long>(order) << kCellBits) |
               static_cast<unsigned long long>(cell);
    }

    // The heap of F, counted in and marked filled.
    std::vector<unsigned long long>& Heap(int f) {
        const std::size_t b = static_cast<std::size_t>(f) >> 1;
        if (b >= buckets_.size()) Grow(buckets_, filled_, b);
        filled_[b >> 6] |= 1ull << (b & 63);
        if (b < lowest_) lowest_ = b;
        ++queued_;
        return buckets_[b];
    }

    // Room for the heap of b and some beyond (the bits one word longer than the heaps, which
    // the search for the lowest never reads past).
    [[gnu::noinline]] static void Grow(std::vector<std::vector<unsigned long long>>& buckets,
                                       std::vector<unsigned long long>& filled, std::size_t b) {
        buckets.resize(b + 64);
        filled.resize((b + 64) / 64 + 1, 0);
    }

    std::vector<std::vector<unsigned long long>>& buckets_;
    std::vector<unsigned long long>& filled_;
    std::size_t lowest_ = ~std::size_t{0};
    std::size_t queued_ = 0;
};

}  // namespace

std::optional<CellPath> FindPath(PathWork& work, const Grid& grid, int startRow, int startCol,
                                 int goalRow, int goalCol, bool ignoreTerrain) {
    return FindPath(work, grid, GridChange{}, startRow, startCol, goalRow, goalCol, ignoreTerrain);
}

std::optional<CellPath> FindPath(PathWork& work, const Grid& grid, GridChange change, int startRow,
                                 int startCol, int goalRow, int goalCol, bool ignoreTerrain) {
    Search s{grid};
    if (!CanSearch(grid, goalRow, goalCol, ignoreTerrain, s)) return std::nullopt;
    if (s.rows == 0 || startRow < 0 || startRow >= s.rows || startCol < 0 || startCol >= s.cols)
        return std::nullopt;
    if (goalRow < 0 || goalRow >= s.rows || goalCol < 0 || goalCol >= s.cols) return std::nullopt;
    if (startRow == goalRow && startCol == goalCol) return CellPath{{goalRow, goalCol}};

    const int rows = s.rows, cols = s.cols, w = cols + 2;
    const std::size_t n = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(w);
    TakeGrid(work, grid, rows, cols, s.walkable, change.number);
    const int start = (startRow + 1) * w + startCol + 1;
    const int goal = (goalRow + 1) * w + goalCol + 1;
    // The goal is reached only by a step onto it: it must be walkable (with IgnoreTerrain it is
    // not tested beforehand, and a blocked one is never reached).
    if (!work.open[static_cast<std::size_t>(goal)]) return std::nullopt;
    FindRegions(work);
    if (!RegionsJoin(work, start, goal, w)) return std::nullopt;

    if (work.nodes.size() < n) {
        work.nodes.resize(n);
        work.reached.resize(n);
    }
    // A cell is open in this search when marked with its stamp, closed when marked with the
    // stamp + 1; blocked cells (the frame too) carry the highest mark, so that one test leaves
    // out both; any other mark is from a search before.
    if (work.marksStale || work.stamp >= kBlockedMark - 3) {
        work.marks.resize(n);
        for (std::size_t i = 0; i < n; ++i) work.marks[i] = work.open[i] ? 0u : kBlockedMark;
        work.marksStale = false;
        work.stamp = 0;
    }
    work.stamp += 2;
    const unsigned opened = work.stamp, closed = work.stamp + 1;
    unsigned* marks = work.marks.data();
    PathWork::Node* nodes = work.nodes.data();
    int* reached = work.reached.data();
    OpenNodes open(work);
    int step[kSteps];
    Offsets(w, step);
    constexpr int kCost[kSteps] = {14, 10, 14, 10, 10, 14, 10, 14};
    constexpr int kRow[kSteps] = {-1, -1, -1, 0, 0, 1, 1, 1};
    constexpr int kCol[kSteps] = {-1, 0, 1, -1, 1, -1, 0, 1};

    int order = 0;
    marks[start] = opened;
    nodes[start] = {0, 0, -1, -1};
    reached[start] = order;
    const Cell* cellAt = work.cellAt.data();
    open.PushNew(0, order++, start);

    while (!open.Empty()) {
        int f = 0;
        const int cell = open.Pop(f);
        const PathWork::Node at = nodes[cell];
        // An entry left behind when its node was reached again at a lower cost (each entry of a
        // node has its own F, and only the one of its lowest cost matches).
        if (f != at.cost + at.heuristic) continue;
        marks[cell] = closed;
        if (cell == goal) break;
        const int r = cellAt[cell].row, c = cellAt[cell].col;
        // The eight neighbours written out one by one, each with its own constants (and its
        // own branches, which follow the grid's shape better than one branch for all eight).
        auto visit = [&](auto direction) {
            constexpr int i = decltype(direction)::value;
            const int next = cell + step[i];
            const unsigned mark = marks[next];
            if (mark >= closed) return;  // closed or blocked
            const int cost = at.cost + kCost[i];
            PathWork::Node& nb = nodes[next];
            if (mark != opened) {
                const int nr = r + kRow[i], nc = c + kCol[i];
                const int h = 10 * (std::abs(nr - goalRow) + std::abs(nc - goalCol));
                marks[next] = opened;
                nb = {cost, h, cell, at.parent};
                reached[next] = order;
                open.PushNew(cost + h, order++, next);
            } else if (cost < nb.cost) {
                nb.cost = cost;
                nb.parent = cell;
                nb.grandparent = at.parent;
                open.PushAgain(cost + nb.heuristic, reached[next], next);
            }
        };
        visit(std::integral_constant<int, 0>{});
        visit(std::integral_constant<int, 1>{});
        visit(std::integral_constant<int, 2>{});
        visit(std::integral_constant<int, 3>{});
        visit(std::integral_constant<int, 4>{});
        visit(std::integral_constant<int, 5>{});
        visit(std::integral_constant<int, 6>{});
        visit(std::integral_constant<int, 7>{});
    }
    // A blocked start takes the search's marks like any cell it opens: it is given back its
    // blocked mark, or later searches on these buffers would walk through it.
    if (!work.open[static_cast<std::size_t>(start)]) marks[start] = kBlockedMark;
    if (marks[goal] != closed) return std::nullopt;
    // A route visits each cell once at most: the buffer of one entry a cell always holds it.
    std::vector<Cell>& route = work.route;
    if (route.size() < n) route.resize(n);
    // Two cells a step, a node's parent and its parent's, so that the walk back from the goal
    // waits on half as many loads.
    std::size_t length = 0;
    route[length++] = cellAt[goal];
    for (int at = goal;; at = nodes[at].grandparent) {
        const PathWork::Node& node = nodes[at];
        if (node.parent == start) break;
        route[length++] = cellAt[node.parent];
        if (node.grandparent == start) break;
        route[length++] = cellAt[node.grandparent];
    }
    route[length++] = {startRow, startCol};
    return CellPath(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace world

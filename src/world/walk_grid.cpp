/*
 * Creates walk grids and converts them to and from run lists, in memory and as text. Reading and
 * writing count the cells row by row from 1 and flip between blocked and walkable at each listed
 * counter. ReadRunList tolerates disorder, whereas ParseRunListLine refuses the whole line.
 */
#include "world/walk_grid.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace world {

// Numbers start at 1, so 0 is never handed out; the atomic keeps them unique across threads.
std::uint64_t NextGridChange() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Grid MakeGrid(int rows, int cols) {
    // A negative size would turn into a huge one in the cast below.
    if (rows < 0) rows = 0;
    if (cols < 0) cols = 0;
    return Grid(static_cast<std::size_t>(rows),
                std::vector<int>(static_cast<std::size_t>(cols), 0));
}

void ReadRunList(const std::vector<int>& list, Grid& grid) {
    bool walkable = false;
    std::size_t next = 0;
    int previous = 0;
    bool flipping = true;
    int counter = 0;
    for (auto& row : grid) {
        for (int& cell : row) {
            ++counter;
            if (flipping && next < list.size()) {
                const int entry = list[next];
                // The closing -1 passes this test but equals no counter, so it stops further
                // flips. After a bad entry the current state lasts to the end: [3,2,-1] leaves
                // cell 3 and all later ones walkable.
                if (entry != -1 && entry <= previous) {
                    flipping = false;  // out of order: this entry and the rest are ignored
                } else if (entry == counter) {
                    walkable = !walkable;
                    previous = entry;
                    ++next;
                }
            }
            if (walkable) cell = 1;
        }
    }
}

// A row 0 1 1 0 gives [2,4,-1]. A run that reaches the last cell gets no end counter: 0 0 1 1
// gives [3,-1].
std::vector<int> WriteRunList(const Grid& grid) {
    std::vector<int> out;
    bool walkable = false;
    int counter = 0;
    for (const auto& row : grid)
        for (int cell : row) {
            ++counter;
            if ((cell == 1) != walkable) {
                out.push_back(counter);
                walkable = !walkable;
            }
        }
    out.push_back(-1);
    return out;
}

int CountWalkable(const Grid& grid) {
    int n = 0;
    for (const auto& row : grid)
        for (int cell : row) n += cell == 1;
    return n;
}

std::string RunListLine(const std::vector<int>& list) {
    std::string out;
    for (int v : list)
        if (v != -1) out += std::to_string(v) + ",";
    return out + "-1";
}

std::optional<std::vector<int>> ParseRunListLine(const std::string& line) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        const std::string piece =
            line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const long v = std::strtol(piece.c_str(), &end, 10);
        // strtol would also accept leading spaces and a plus sign, so the first character is
        // checked separately.
        const bool digits =
            !piece.empty() && (piece[0] == '-' || (piece[0] >= '0' && piece[0] <= '9'));
        if (!digits || !end || *end != '\0' || v < -1 || v == 0 || v >= 100000000)
            return std::nullopt;
        const bool last = comma == std::string::npos;
        if ((v == -1) != last) return std::nullopt;  // -1 closes the line, and only there
        if (!last && !out.empty() && v <= out.back()) return std::nullopt;
        out.push_back(static_cast<int>(v));
        if (last) return out;
        start = comma + 1;
    }
}

int GridCells(double low, double high, double cell) {
    if (cell <= 0) return 0;
    // Both bounds count, hence the + 1: 0 to 9 in cells of 4 is 10 / 4 = 2.5, which gives 3.
    return static_cast<int>(std::floor((high - low + 1) / cell + 0.5));
}

}  // namespace world

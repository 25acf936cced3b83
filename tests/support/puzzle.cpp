// puzzle.cpp: the tests' reading of an arrangement, the inversion rule and an IDA* solver.
#include "puzzle.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

std::vector<int> homesByPlace(const TileBoard& board) {
    const BoardRecord& r = board.record();
    const int count = r.n * r.n;
    std::vector<int> homes(static_cast<size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        const tk::Control& c = board.cases()[k];
        const int row = static_cast<int>(std::lround(c.top() / r.V));
        const int col = static_cast<int>(std::lround(c.left() / r.H));
        int home;
        if (r.home == HomeRule::Custom)
            home = k;
        else
            home = k == 0 ? count - 1 : k - 1;
        homes.at(static_cast<size_t>(row * r.n + col)) = home;
    }
    return homes;
}

bool solvableByInversions(const std::vector<int>& homes, int n) {
    const int count = n * n;
    const int hole = count - 1;
    int inversions = 0;
    int holeRow = 0;
    for (int i = 0; i < count; ++i) {
        if (homes[static_cast<size_t>(i)] == hole) {
            holeRow = i / n;
            continue;
        }
        for (int j = i + 1; j < count; ++j)
            if (homes[static_cast<size_t>(j)] != hole &&
                homes[static_cast<size_t>(j)] < homes[static_cast<size_t>(i)])
                ++inversions;
    }
    if (n % 2 == 1)
        return inversions % 2 == 0;
    return (inversions + (n - 1 - holeRow)) % 2 == 0;
}

namespace {

struct Search {
    std::vector<int> board;
    std::vector<int> path;

    int distance() const {
        int d = 0;
        for (int p = 0; p < 9; ++p) {
            const int h = board[static_cast<size_t>(p)];
            if (h != 8)
                d += std::abs(p / 3 - h / 3) + std::abs(p % 3 - h % 3);
        }
        return d;
    }

    // Depth-first within the bound; returns the least f beyond it, or -1 when solved.
    int dig(int hole, int g, int bound, int cameFrom) {
        const int h = distance();
        if (g + h > bound)
            return g + h;
        if (h == 0)
            return -1;
        int least = 1 << 30;
        const int steps[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        for (const auto& s : steps) {
            const int row = hole / 3 + s[0];
            const int col = hole % 3 + s[1];
            if (row < 0 || row > 2 || col < 0 || col > 2)
                continue;
            const int tile = row * 3 + col;
            if (tile == cameFrom)
                continue;
            std::swap(board[static_cast<size_t>(hole)], board[static_cast<size_t>(tile)]);
            path.push_back(tile);
            const int t = dig(tile, g + 1, bound, hole);
            if (t == -1)
                return -1;
            path.pop_back();
            std::swap(board[static_cast<size_t>(hole)], board[static_cast<size_t>(tile)]);
            if (t < least)
                least = t;
        }
        return least;
    }
};

} // namespace

std::optional<std::vector<int>> solve3x3(const std::vector<int>& homes) {
    if (homes.size() != 9)
        throw std::logic_error("solve3x3 takes a 3 x 3 board");
    if (!solvableByInversions(homes, 3))
        return std::nullopt;
    Search s{homes, {}};
    int hole = 0;
    while (homes[static_cast<size_t>(hole)] != 8)
        ++hole;
    for (int bound = s.distance(); bound <= 31;) {
        const int t = s.dig(hole, 0, bound, -1);
        if (t == -1)
            return s.path;
        bound = t;
    }
    return std::nullopt;
}

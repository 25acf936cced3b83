// reduction_solver.cpp: the row-by-row solver, one small search per group of tiles.
#include "reduction_solver.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <stdexcept>
#include <unordered_map>

namespace {

class Reduction {
  public:
    Reduction(std::vector<int> homes, int n)
        : board_(std::move(homes)), n_(n), locked_(board_.size(), false) {
        hole_ =
            static_cast<int>(std::find(board_.begin(), board_.end(), n * n - 1) - board_.begin());
    }

    // Brings the tiles whose homes are `targets` home, moving only unlocked places, then locks
    // those places.
    bool place(const std::vector<int>& targets) {
        const size_t g = targets.size();
        State start{hole_, {}};
        for (size_t i = 0; i < g; ++i)
            start.tiles[i] = where(targets[i]);
        std::unordered_map<std::uint64_t, std::uint64_t> parent; // state -> previous state
        std::queue<State> todo;
        parent[key(start, g)] = key(start, g);
        todo.push(start);
        while (!todo.empty()) {
            const State s = todo.front();
            todo.pop();
            if (home(s, targets)) {
                replay(key(start, g), key(s, g), parent, g);
                for (int t : targets)
                    locked_[static_cast<size_t>(t)] = true;
                return true;
            }
            for (int q : neighbours(s.hole)) {
                State next = s;
                next.hole = q;
                for (size_t i = 0; i < g; ++i)
                    if (next.tiles[i] == q)
                        next.tiles[i] = s.hole;
                if (parent.emplace(key(next, g), key(s, g)).second)
                    todo.push(next);
            }
        }
        return false;
    }

    bool solved() const {
        for (size_t p = 0; p < board_.size(); ++p)
            if (board_[p] != static_cast<int>(p))
                return false;
        return true;
    }

    std::vector<int> clicks;

  private:
    struct State {
        int hole;
        int tiles[3];
    };

    int where(int home) const {
        return static_cast<int>(std::find(board_.begin(), board_.end(), home) - board_.begin());
    }
    std::uint64_t key(const State& s, size_t g) const {
        std::uint64_t k = static_cast<std::uint64_t>(s.hole);
        for (size_t i = 0; i < g; ++i)
            k = k * 64 + static_cast<std::uint64_t>(s.tiles[i]);
        return k;
    }
    State unkey(std::uint64_t k, size_t g) const {
        State s{};
        for (size_t i = g; i-- > 0;) {
            s.tiles[i] = static_cast<int>(k % 64);
            k /= 64;
        }
        s.hole = static_cast<int>(k);
        return s;
    }
    static bool home(const State& s, const std::vector<int>& targets) {
        for (size_t i = 0; i < targets.size(); ++i)
            if (s.tiles[i] != targets[i])
                return false;
        return true;
    }
    std::vector<int> neighbours(int p) const {
        std::vector<int> out;
        const int row = p / n_, col = p % n_;
        const int steps[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        for (const auto& d : steps) {
            const int r = row + d[0], c = col + d[1];
            if (r >= 0 && r < n_ && c >= 0 && c < n_ && !locked_[static_cast<size_t>(r * n_ + c)])
                out.push_back(r * n_ + c);
        }
        return out;
    }
    // Walks the search back from the goal, then plays its moves on the board.
    void replay(std::uint64_t from, std::uint64_t to,
                const std::unordered_map<std::uint64_t, std::uint64_t>& parent, size_t g) {
        std::vector<int> path;
        for (std::uint64_t k = to; k != from; k = parent.at(k))
            path.push_back(unkey(k, g).hole);
        std::reverse(path.begin(), path.end());
        for (int q : path) {
            std::swap(board_[static_cast<size_t>(hole_)], board_[static_cast<size_t>(q)]);
            hole_ = q;
            clicks.push_back(q);
        }
    }

    std::vector<int> board_;
    int n_;
    std::vector<bool> locked_;
    int hole_ = 0;
};

} // namespace

std::optional<std::vector<int>> solveByRows(const std::vector<int>& homes, int n) {
    if (n < 2 || n > 7 || homes.size() != static_cast<size_t>(n * n))
        throw std::logic_error("solveByRows takes a board of side 2 to 7");
    Reduction r(homes, n);
    auto at = [n](int row, int col) { return row * n + col; };
    std::vector<std::vector<int>> groups;
    for (int row = 0; row < n - 2; ++row) {
        for (int col = 0; col < n - 2; ++col)
            groups.push_back({at(row, col)});
        groups.push_back({at(row, n - 2), at(row, n - 1)});
    }
    for (int col = 0; col < n - 2; ++col)
        groups.push_back({at(n - 2, col), at(n - 1, col)});
    groups.push_back({at(n - 2, n - 2), at(n - 2, n - 1), at(n - 1, n - 2)});
    for (const auto& group : groups)
        if (!r.place(group))
            return std::nullopt;
    if (!r.solved())
        return std::nullopt;
    return r.clicks;
}

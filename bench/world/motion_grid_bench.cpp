// mp_grid_path on a 256x256 grid with 30% of its cells blocked, corner to corner, against a
// plain breadth-first search over a std::vector<uint8_t> grid that floods to the goal and walks
// its parent links back, each case against the plain search doing the same work: /0 moves along
// the four sides only, /1 also along the diagonals under the grid search's corner rule (a
// diagonal only when both cells beside it are free and not yet reached, so no blocked corner is
// cut). Target: the grid search no slower than 2x the plain one in each case.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/world/motion/motion_grid.h"
#include "engine/world/motion/motion_grid_search.h"
#include "engine/world/paths/path.h"

namespace {

using namespace vornak;

constexpr int kSize = 256;
constexpr int kCell = 16;

/// Row-major blocked flags (1 blocked), the same cells as the motion grid gets.
std::vector<std::uint8_t> MakeBlocked() {
    std::vector<std::uint8_t> blocked(kSize * kSize);
    std::mt19937 random(42);
    std::bernoulli_distribution block(0.3);
    for (auto& cell : blocked)
        cell = block(random) ? 1 : 0;
    blocked.front() = 0;
    blocked.back() = 0;
    return blocked;
}

void BM_MpGridPath(benchmark::State& state) {
    const std::vector<std::uint8_t> blocked = MakeBlocked();
    CGrid* grid = MpGrid_Get(MpGrid_Create(0, 0, kSize, kSize, kCell, kCell));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            grid->Cell(x, y) = blocked[y * kSize + x] ? kGridCellBlocked : kGridCellFree;
    GamePath path;
    const int far = kSize * kCell - kCell / 2;
    for (auto _ : state) {
        const bool found = MpGrid_FindPath(*grid, path, kCell / 2, kCell / 2, far, far, state.range(0) != 0);
        benchmark::DoNotOptimize(found);
        if (!found) state.SkipWithError("no path");
    }
    state.counters["points"] = path.GetPointCount();
    Grid_FreeAll();
}
BENCHMARK(BM_MpGridPath)->Arg(0)->Arg(1);

template <bool kDiagonal> void BM_PlainBreadthFirst(benchmark::State& state) {
    const std::vector<std::uint8_t> blocked = MakeBlocked();
    std::vector<std::int32_t> parent(kSize * kSize);
    std::vector<std::int32_t> queue(kSize * kSize);
    std::vector<std::int32_t> path;
    const int goal = kSize * kSize - 1;
    for (auto _ : state) {
        std::fill(parent.begin(), parent.end(), -1);
        std::size_t head = 0, tail = 0;
        parent[0] = 0;
        queue[tail++] = 0;
        bool found = false;
        while (head < tail) {
            const int c = queue[head++];
            if (c == goal) {
                found = true;
                break;
            }
            const int x = c % kSize, y = c / kSize;
            auto open = [&](bool inside, int next) { return inside && !blocked[next] && parent[next] < 0; };
            auto reach = [&](bool free, int next) {
                if (!free) return;
                parent[next] = c;
                queue[tail++] = next;
            };
            if constexpr (!kDiagonal) {
                reach(open(x > 0, c - 1), c - 1);
                reach(open(x < kSize - 1, c + 1), c + 1);
                reach(open(y > 0, c - kSize), c - kSize);
                reach(open(y < kSize - 1, c + kSize), c + kSize);
                continue;
            }
            // As the grid search does, every cell is looked at before any is reached, and a
            // diagonal needs both cells beside it free and not yet reached.
            const bool left = open(x > 0, c - 1), right = open(x < kSize - 1, c + 1);
            const bool up = open(y > 0, c - kSize), down = open(y < kSize - 1, c + kSize);
            const bool leftDown = left && down && open(true, c + kSize - 1);
            const bool leftUp = left && up && open(true, c - kSize - 1);
            const bool rightDown = right && down && open(true, c + kSize + 1);
            const bool rightUp = right && up && open(true, c - kSize + 1);
            reach(left, c - 1);
            reach(right, c + 1);
            reach(up, c - kSize);
            reach(down, c + kSize);
            reach(leftDown, c + kSize - 1);
            reach(leftUp, c - kSize - 1);
            reach(rightDown, c + kSize + 1);
            reach(rightUp, c - kSize + 1);
        }
        path.clear();
        for (int c = goal; found && c != 0; c = parent[c])
            path.push_back(c);
        benchmark::DoNotOptimize(path.data());
        if (!found) state.SkipWithError("no path");
    }
    state.counters["points"] = static_cast<double>(path.size() + 1);
}
// Named as the grid search's cases: /0 four-way, /1 eight-way.
BENCHMARK(BM_PlainBreadthFirst<false>)->Name("BM_PlainBreadthFirst/0");
BENCHMARK(BM_PlainBreadthFirst<true>)->Name("BM_PlainBreadthFirst/1");

} // namespace

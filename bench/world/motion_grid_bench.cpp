// mp_grid_path on a 256x256 grid with 30% of its cells blocked, corner to corner, against a
// plain breadth-first search over a std::vector<uint8_t> grid that floods to the goal and
// walks its parent links back. Target: the grid search no slower than 2x the plain one.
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

void BM_PlainBreadthFirst(benchmark::State& state) {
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
            auto reach = [&](bool inside, int next) {
                if (inside && !blocked[next] && parent[next] < 0) {
                    parent[next] = c;
                    queue[tail++] = next;
                }
            };
            reach(x > 0, c - 1);
            reach(x < kSize - 1, c + 1);
            reach(y > 0, c - kSize);
            reach(y < kSize - 1, c + kSize);
        }
        path.clear();
        for (int c = goal; found && c != 0; c = parent[c])
            path.push_back(c);
        benchmark::DoNotOptimize(path.data());
        if (!found) state.SkipWithError("no path");
    }
    state.counters["points"] = static_cast<double>(path.size() + 1);
}
BENCHMARK(BM_PlainBreadthFirst);

} // namespace

#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/world/motion/motion_grid.h"

namespace vornak::test {

/// Step distances from (sx, sy) over the grid's free cells by an independent breadth-first
/// search (row-major, its own queue); -1 for cells it cannot reach. `diagonal` adds corner steps
/// whose two adjoining cells are free.
inline std::vector<int> OracleDistances(const CGrid& grid, int sx, int sy, bool diagonal) {
    const int w = grid.columns;
    const int h = grid.rows;
    std::vector<int> distance(static_cast<std::size_t>(w * h), -1);
    auto free = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && grid.GetCell(x, y) == 0; };
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    distance[static_cast<std::size_t>(sy * w + sx)] = 0;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                if (!free(x + dx, y + dy)) continue;
                if (dx != 0 && dy != 0 && (!free(x + dx, y) || !free(x, y + dy))) continue;
                int& d = distance[static_cast<std::size_t>((y + dy) * w + x + dx)];
                if (d >= 0) continue;
                d = distance[static_cast<std::size_t>(y * w + x)] + 1;
                queue.emplace_back(x + dx, y + dy);
            }
        }
    }
    return distance;
}

/// Blocks each cell with probability `blocked`.
inline void FillRandom(CGrid& grid, double blocked, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution block(blocked);
    for (int x = 0; x < grid.columns; ++x) {
        for (int y = 0; y < grid.rows; ++y)
            grid.Cell(x, y) = block(random) ? kGridCellBlocked : kGridCellFree;
    }
}

} // namespace vornak::test

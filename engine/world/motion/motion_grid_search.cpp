#include "engine/world/motion/motion_grid_search.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/world/motion/motion_constants.h"
#include "engine/world/motion/motion_grid.h"
#include "engine/world/paths/path.h"

namespace vornak {
namespace {

constexpr std::size_t kQueueStartCapacity = 4096;

/// Room for a number per cell, shared by every grid's searches: it doubles (a power of two)
/// until it has room for the grid's cell count. The queue holds cell numbers in the order they
/// were reached (every cell enters at most once per search, so it never wraps); the waves hold
/// each cell's wave number, kGridCellFree while unreached or kGridCellBlocked.
struct SearchCells {
    std::unique_ptr<std::int32_t[]> cells;
    std::size_t capacity = 0;

    std::int32_t* Reserve(std::size_t needed) {
        std::size_t grown = capacity == 0 ? kQueueStartCapacity : capacity;
        while (grown < needed)
            grown *= 2;
        if (grown != capacity) {
            cells = std::make_unique_for_overwrite<std::int32_t[]>(grown);
            capacity = grown;
        }
        return cells.get();
    }
};

SearchCells& Queue() {
    static SearchCells queue;
    return queue;
}

SearchCells& Waves() {
    static SearchCells waves;
    return waves;
}

/// The grid's cells as waves, none reached yet.
std::int32_t* UnreachedWaves(const CGrid& grid) {
    std::int32_t* waves = Waves().Reserve(static_cast<std::size_t>(grid.cellCount));
    std::copy(grid.cells.begin(), grid.cells.end(), waves);
    return waves;
}

/// A cell's wave number, kGridCellBlocked outside the grid.
std::int32_t WaveAt(const CGrid& grid, const std::int32_t* waves, std::int32_t x, std::int32_t y) {
    return grid.ContainsCell(x, y) ? waves[static_cast<std::size_t>(x * grid.rows + y)] : kGridCellBlocked;
}

/// Floods `cells`, the grid's waves, from `start` until `goal` is popped; answers whether it
/// was. Visited cells hold their wave number (1 at the start).
bool Flood(const CGrid& grid, std::int32_t* cells, std::int32_t start, std::int32_t goal, bool diagonal) {
    const std::int32_t rows = grid.rows;
    const std::int32_t lastColumn = grid.columns - 1;
    const std::int32_t lastRow = rows - 1;
    std::int32_t* queue = Queue().Reserve(static_cast<std::size_t>(grid.cellCount));
    std::size_t head = 0;
    std::size_t tail = 0;
    cells[start] = 1;
    queue[tail++] = start;
    while (head < tail) {
        const std::int32_t c = queue[head++];
        if (c == goal) return true;
        const std::int32_t x = c / rows;
        const std::int32_t y = c - x * rows;
        const std::int32_t w = cells[c] + 1;
        // Everything is looked at before anything is written.
        const bool left = x > 0 && cells[c - rows] == 0;
        const bool right = x < lastColumn && cells[c + rows] == 0;
        const bool up = y > 0 && cells[c - 1] == 0;
        const bool down = y < lastRow && cells[c + 1] == 0;
        bool leftDown = false, leftUp = false, rightDown = false, rightUp = false;
        if (diagonal) {
            leftDown = left && down && cells[c - rows + 1] == 0;
            leftUp = left && up && cells[c - rows - 1] == 0;
            rightDown = right && down && cells[c + rows + 1] == 0;
            rightUp = right && up && cells[c + rows - 1] == 0;
        }
        auto reach = [&](bool free, std::int32_t cell) {
            if (!free) return;
            cells[cell] = w;
            queue[tail++] = cell;
        };
        reach(left, c - rows);
        reach(right, c + rows);
        reach(up, c - 1);
        reach(down, c + 1);
        reach(leftDown, c - rows + 1);
        reach(leftUp, c - rows - 1);
        reach(rightDown, c + rows + 1);
        reach(rightUp, c + rows - 1);
    }
    return false;
}

/// The neighbour of (x, y) one wave nearer the start, preferring the four sides, then (with
/// `diagonal`) the corners.
/// Differs from the script: only corners whose two adjoining cells are not blocked, so the path
/// never cuts a blocked corner.
bool StepBack(const CGrid& grid, const std::int32_t* waves, std::int32_t* x, std::int32_t* y, bool diagonal) {
    const std::int32_t wanted = WaveAt(grid, waves, *x, *y) - 1;
    auto take = [&](std::int32_t dx, std::int32_t dy) {
        if (WaveAt(grid, waves, *x + dx, *y + dy) != wanted) return false;
        if (dx != 0 && dy != 0 &&
            (WaveAt(grid, waves, *x + dx, *y) == kGridCellBlocked ||
             WaveAt(grid, waves, *x, *y + dy) == kGridCellBlocked)) {
            return false;
        }
        *x += dx;
        *y += dy;
        return true;
    };
    if (take(-1, 0) || take(1, 0) || take(0, -1) || take(0, 1)) return true;
    return diagonal && (take(-1, 1) || take(1, 1) || take(-1, -1) || take(1, -1));
}

std::vector<PathPoint> TracePath(const CGrid& grid, const std::int32_t* waves, std::int32_t goal,
                                 std::int32_t xs, std::int32_t ys, std::int32_t xg, std::int32_t yg,
                                 bool diagonal) {
    std::vector<PathPoint> points;
    points.reserve(static_cast<std::size_t>(waves[static_cast<std::size_t>(goal)]) + 1);
    points.push_back(PathPoint{static_cast<float>(xg), static_cast<float>(yg), kPlannedPointSpeed});
    std::int32_t x = goal / grid.rows;
    std::int32_t y = goal - x * grid.rows;
    while (WaveAt(grid, waves, x, y) > 1 && StepBack(grid, waves, &x, &y, diagonal)) {
        if (WaveAt(grid, waves, x, y) == 1) break;
        const std::int64_t cx = std::int64_t{x} * grid.cellWidth + grid.left + grid.cellWidth / 2;
        const std::int64_t cy = std::int64_t{y} * grid.cellHeight + grid.top + grid.cellHeight / 2;
        points.push_back(PathPoint{static_cast<float>(cx), static_cast<float>(cy), kPlannedPointSpeed});
    }
    points.push_back(PathPoint{static_cast<float>(xs), static_cast<float>(ys), kPlannedPointSpeed});
    std::reverse(points.begin(), points.end());
    return points;
}

std::int32_t CellOf(const CGrid& grid, std::int32_t x, std::int32_t y) {
    const std::int32_t column = static_cast<std::int32_t>((std::int64_t{x} - grid.left) / grid.cellWidth);
    const std::int32_t row = static_cast<std::int32_t>((std::int64_t{y} - grid.top) / grid.cellHeight);
    return column * grid.rows + row;
}

} // namespace

bool MpGrid_FindPath(CGrid& grid, GamePath& path, std::int32_t xs, std::int32_t ys, std::int32_t xg,
                     std::int32_t yg, bool diagonal) {
    if (!grid.ContainsPoint(xs, ys) || !grid.ContainsPoint(xg, yg)) return false;
    const std::int32_t start = CellOf(grid, xs, ys);
    const std::int32_t goal = CellOf(grid, xg, yg);
    if (grid.cells[static_cast<std::size_t>(start)] != kGridCellFree ||
        grid.cells[static_cast<std::size_t>(goal)] != kGridCellFree) {
        return false;
    }
    std::int32_t* waves = UnreachedWaves(grid);
    const bool found = Flood(grid, waves, start, goal, diagonal);
    if (found) path.SetPoints(TracePath(grid, waves, goal, xs, ys, xg, yg, diagonal), 0, false);
    return found;
}

void MpGrid_FreeSearchQueue() {
    for (SearchCells* shared : {&Queue(), &Waves()}) {
        shared->cells.reset();
        shared->capacity = 0;
    }
}

} // namespace vornak

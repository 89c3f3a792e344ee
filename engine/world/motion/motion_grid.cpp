/*
 * Keeps the table of motion grids and marks their cells free or blocked from rectangles and
 * instances. Creation answers a slot number, and later calls turn that number back into a grid
 * through MpGrid_Get. Room coordinates become columns and rows first, then the range is trimmed to
 * the grid, and only then are cells written, because Cell itself checks nothing. Instances are
 * added either as their whole bounding box or cell by cell with a collision test.
 */
#include "engine/world/motion/motion_grid.h"

#include <algorithm>
#include <memory>

#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/target_walk.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {
namespace {

// Built on the first call. An id is an index into this vector and a null entry is a destroyed
// grid, so entries must not be erased or reordered while ids are in use.
std::vector<std::unique_ptr<CGrid>>& GridTable() {
    static std::vector<std::unique_ptr<CGrid>> table;
    return table;
}

/// Whether cells are blocked without a pixel test: an imprecise query over a mask sprite, or
/// over a sprite (or none) whose collision kind is not the rotated rectangle.
bool BlocksWholeBox(const CInstance* instance, bool precise) {
    if (precise) return false;
    if (instance->GetMaskIndex() >= 0) return true;
    SpriteShape shape;
    // The failed lookup is tested first, so shape is read only after Sprite_Get has succeeded.
    return !Sprites().Sprite_Get(instance->GetSpriteIndex(), &shape) ||
           shape.collisionKind != kCollisionKindRotatedRectangle;
}

} // namespace

// The 32-bit product in cellCount cannot overflow under the kGridMaxCells limit. It must stay
// equal to the size of cells, since a search sizes its buffers by cellCount and copies cells into
// them.
CGrid::CGrid(std::int32_t left, std::int32_t top, std::int32_t columns, std::int32_t rows,
             std::int32_t cellWidth, std::int32_t cellHeight)
    : left(left), top(top), cellWidth(cellWidth), cellHeight(cellHeight), columns(columns), rows(rows),
      cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), kGridCellFree),
      cellCount(columns * rows) {}

std::int32_t CGrid::GetCell(std::int32_t x, std::int32_t y) const {
    // With 4 rows, cell (2, 3) is element 2 * 4 + 3 = 11. The range check matters even for small
    // errors: (2, 4) would give 12, which is cell (3, 0).
    return ContainsCell(x, y) ? cells[static_cast<std::size_t>(x * rows + y)] : kGridCellBlocked;
}

bool CGrid::AnyBlocked(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    // Tested before the range, so an empty rectangle is not blocked even when it lies outside the
    // grid.
    if (x2 < x1 || y2 < y1) return false;
    // With both corners inside, every cell between them is inside too, and the loops can read
    // without further checks.
    if (!ContainsCell(x1, y1) || !ContainsCell(x2, y2)) return true;
    // Column-major cells: each column's rows lie side by side.
    for (std::int32_t x = x1; x <= x2; ++x) {
        const GridCell* column = cells.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(rows);
        for (std::int32_t y = y1; y <= y2; ++y) {
            if (column[y] == kGridCellBlocked) return true;
        }
    }
    return false;
}

bool CGrid::ContainsPoint(double x, double y) const {
    // The far edges are excluded and computed in double. With left 0 and 10 columns of width 32, x
    // = 319.5 is inside and x = 320 is not.
    return x >= left && x < left + static_cast<double>(columns) * cellWidth && y >= top &&
           y < top + static_cast<double>(rows) * cellHeight;
}

// Widened: a room coordinate minus the grid's corner may leave the 32-bit range. The division
// truncates toward zero; results are held to -1 .. count, which the range clamp then trims.
std::int32_t CGrid::ColumnOf(std::int32_t x) const {
    // With left 0 and 10 columns of width 32, x = 70 gives column 2, while x = 1000 gives 31, held
    // to 10, one past the last column.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>((std::int64_t{x} - left) / cellWidth, -1, columns));
}

std::int32_t CGrid::RowOf(std::int32_t y) const {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>((std::int64_t{y} - top) / cellHeight, -1, rows));
}

void CGrid::ClearAll() {
    std::fill(cells.begin(), cells.end(), kGridCellFree);
}

void CGrid::SetRange(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn,
                     std::int32_t lastRow, std::int32_t value) {
    // A range wholly beyond the grid ends up with its first index above its last: columns 10 to 10
    // of a 10-column grid become 10 to 9, and the loops write nothing.
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, columns - 1);
    lastRow = std::min(lastRow, rows - 1);
    for (std::int32_t x = firstColumn; x <= lastColumn; ++x) {
        for (std::int32_t y = firstRow; y <= lastRow; ++y)
            Cell(x, y) = static_cast<GridCell>(value);
    }
}

void CGrid::SetRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         std::int32_t value) {
    SetRange(ColumnOf(std::min(x1, x2)), RowOf(std::min(y1, y2)), ColumnOf(std::max(x1, x2)),
             RowOf(std::max(y1, y2)), value);
}

void CGrid::AddInstance(CInstance* instance, bool precise) {
    // The box has to be computed before it is read for the cell range below.
    Rooms().CInstance_ComputeBoundingBox(instance);
    const BoundingBox& box = instance->GetBoundingBox();
    // Trimmed here as well as in SetRange, because the cell-by-cell loop below writes through the
    // unchecked Cell.
    const std::int32_t firstColumn = std::max(ColumnOf(box.left), 0);
    const std::int32_t lastColumn = std::min(ColumnOf(box.right), columns - 1);
    const std::int32_t firstRow = std::max(RowOf(box.top), 0);
    const std::int32_t lastRow = std::min(RowOf(box.bottom), rows - 1);
    if (BlocksWholeBox(instance, precise)) {
        SetRange(firstColumn, firstRow, lastColumn, lastRow, kGridCellBlocked);
        return;
    }
    for (std::int32_t x = firstColumn; x <= lastColumn; ++x) {
        for (std::int32_t y = firstRow; y <= lastRow; ++y) {
            GridCell& cell = Cell(x, y);
            // A blocked cell cannot change any further, so the collision test is spared.
            if (cell == kGridCellBlocked) continue;
            const float cellLeft = static_cast<float>(left + x * cellWidth);
            const float cellTop = static_cast<float>(top + y * cellHeight);
            // The tested corners are the cell's first and last positions: a cell of width 32
            // starting at 64 is tested from 64 to 95, leaving 96 to its neighbour.
            if (CInstance_CollisionRectangle(instance, cellLeft, cellTop,
                                             cellLeft + static_cast<float>(cellWidth - 1),
                                             cellTop + static_cast<float>(cellHeight - 1), true)) {
                cell = kGridCellBlocked;
            }
        }
    }
}

void CGrid::AddInstances(CInstance* self, CInstance* other, std::int32_t target, bool precise) {
    Target_ForEachActive(self, other, target, [&](CInstance* instance) { AddInstance(instance, precise); });
    // A precise pass reads the masks of a level's pieces, which are large and mostly not read
    // again; releasing them only after the pass keeps a mask shared by many instances in memory
    // until every one has been added.
    if (!precise) return;
    Target_ForEachActive(self, other, target, [](CInstance* instance) {
        Sprites().SpriteMask_Release(instance->GetMaskSpriteIndex());
    });
}

std::int32_t MpGrid_Create(std::int32_t left, std::int32_t top, std::int32_t columns, std::int32_t rows,
                           std::int32_t cellWidth, std::int32_t cellHeight) {
    // Cell sizes must be positive because ColumnOf and RowOf divide by them. The count is widened
    // before multiplying: 70000 by 70000 would leave the 32-bit range and could slip under the
    // limit.
    if (columns <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0 ||
        std::int64_t{columns} * rows > kGridMaxCells) {
        return -1;
    }
    auto grid = std::make_unique<CGrid>(left, top, columns, rows, cellWidth, cellHeight);
    auto& table = GridTable();
    // Ids are reused: after grid 1 of 0, 1 and 2 is destroyed, the next grid gets id 1, so an old
    // copy of that id then names the new grid.
    const auto empty = std::find(table.begin(), table.end(), nullptr);
    if (empty != table.end()) {
        *empty = std::move(grid);
        return static_cast<std::int32_t>(empty - table.begin());
    }
    table.push_back(std::move(grid));
    return static_cast<std::int32_t>(table.size() - 1);
}

bool MpGrid_Destroy(std::int32_t id) {
    if (MpGrid_Get(id) == nullptr) return false;
    // The slot is emptied, not erased, so that the ids of later grids keep their meaning.
    GridTable()[static_cast<std::size_t>(id)].reset();
    return true;
}

CGrid* MpGrid_Get(std::int32_t id) {
    auto& table = GridTable();
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) return nullptr;
    // The table keeps ownership. The pointer survives growth of the table, which moves only the
    // owning pointers, but not the destruction of its grid.
    return table[static_cast<std::size_t>(id)].get();
}

void Grid_FreeAll() {
    auto& table = GridTable();
    // Every id and grid pointer handed out before is void after this, and numbering starts again
    // at 0.
    table.clear();
    table.shrink_to_fit();
}

std::int32_t Grid_CountAll() {
    const auto& table = GridTable();
    return static_cast<std::int32_t>(
        std::count_if(table.begin(), table.end(), [](const auto& g) { return g != nullptr; }));
}

} // namespace vornak

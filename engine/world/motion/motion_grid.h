#pragma once

#include <cstdint>
#include <vector>

/// Motion grids: rectangles of cells over the room, each free or blocked, searched for paths
/// by breadth-first flooding. Grids do not belong to a room and live until destroyed or until
/// shutdown. Main thread only.
namespace vornak {

class CInstance;

constexpr std::int32_t kGridCellFree = 0;
constexpr std::int32_t kGridCellBlocked = -1;
/// A cell: kGridCellFree or kGridCellBlocked, a byte each (a search counts its waves apart).
using GridCell = std::int8_t;
/// The largest number of cells one grid may hold (16 MB of cells).
constexpr std::int64_t kGridMaxCells = std::int64_t{1} << 24;

class CGrid {
  public:
    /// All cells free. The sizes must be positive and the cell count at most kGridMaxCells
    /// (MpGrid_Create checks).
    CGrid(std::int32_t left, std::int32_t top, std::int32_t columns, std::int32_t rows,
          std::int32_t cellWidth, std::int32_t cellHeight);
    virtual ~CGrid() = default;

    bool ContainsCell(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < columns && y >= 0 && y < rows;
    }
    /// Column-major: cell (x, y) is element x * rows + y.
    GridCell& Cell(std::int32_t x, std::int32_t y) { return cells[static_cast<std::size_t>(x * rows + y)]; }
    /// The cell value, -1 outside the grid.
    std::int32_t GetCell(std::int32_t x, std::int32_t y) const;
    /// Whether any cell of columns x1..x2 and rows y1..y2 (both inclusive) is blocked, a cell
    /// outside the grid counting as blocked as GetCell answers it; false for an empty rectangle.
    bool AnyBlocked(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    /// Whether the room point lies in the grid's area.
    bool ContainsPoint(double x, double y) const;

    void ClearAll();
    /// Sets every cell touched by the room rectangle (corners in either order) to `value`.
    void SetRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t value);
    /// Blocks the cells of the target's active instances (self and other resolve -1 and -2).
    void AddInstances(CInstance* self, CInstance* other, std::int32_t target, bool precise);

    std::int32_t left;
    std::int32_t top;
    std::int32_t cellWidth;
    std::int32_t cellHeight;
    std::int32_t columns;
    std::int32_t rows;
    std::vector<GridCell> cells;
    std::int32_t cellCount;

  private:
    /// The column (row) of a room coordinate, truncated toward zero, held to -1 .. columns (rows).
    std::int32_t ColumnOf(std::int32_t x) const;
    std::int32_t RowOf(std::int32_t y) const;
    void SetRange(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn,
                  std::int32_t lastRow, std::int32_t value);
    void AddInstance(CInstance* instance, bool precise);
};

/// A new grid in the first empty slot (or a new slot); its id, or -1 when a size is not
/// positive or the grid would hold more than kGridMaxCells cells.
std::int32_t MpGrid_Create(std::int32_t left, std::int32_t top, std::int32_t columns, std::int32_t rows,
                           std::int32_t cellWidth, std::int32_t cellHeight);
/// Frees the grid and empties its slot; false when the id names no grid.
bool MpGrid_Destroy(std::int32_t id);
/// The grid, or null when the id names none.
CGrid* MpGrid_Get(std::int32_t id);

/// Frees every grid and the table (shutdown).
void Grid_FreeAll();
/// The number of existing grids.
std::int32_t Grid_CountAll();

} // namespace vornak

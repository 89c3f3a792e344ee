#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ds/ds_slot_array.h"

namespace vornak {

/// Cell operation codes shared by single cells, regions, discs and grid regions; any other
/// code leaves the cell unchanged.
enum DsGridOp : int {
    DS_GRID_OP_SET = 1,
    DS_GRID_OP_ADD = 2,
    DS_GRID_OP_MULTIPLY = 3,
};

/// Set: a copy of value. Add: two strings join, exactly one string sets, else the numbers add.
/// Multiply: a string on either side changes nothing, else the numbers multiply.
void CDS_Grid_ApplyOp(int op, RValue* cell, const RValue* value);

/// The grid check mode (on at start): also switches on the mixed strings-and-numbers warning
/// of the minimum and maximum statistics.
extern bool g_dsGridCheckMode;

/// How the region sum reads a cell as a real; the grid built-ins pass their argument accessor.
using DsRealReader = double (*)(const RValue* cell);

/// The grid container: width x height cells, cell (x, y) at x + y * width. Regions take their
/// corners in any order and clip to the grid; discs are the cells whose centre distance is at
/// most r. Walks run column by column (x outer, y inner). Game thread only.
class CDS_Grid {
  public:
    CDS_Grid(std::int32_t width, std::int32_t height);
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    /// Releases every cell, then makes width x height cells of the number 0 (no storage when
    /// either is 0; a negative size counts as 0).
    void Reallocate(std::int32_t width, std::int32_t height);
    void Free() { Reallocate(0, 0); }
    /// Keeps the cells of the common area; new cells are 0, cells cut off are released.
    void Resize(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    /// The cell's slot; x and y must lie inside the grid.
    RValue* Cell(std::int32_t x, std::int32_t y) const { return &m_cells[x + y * m_width]; }
    void SetCell(std::int32_t x, std::int32_t y, const RValue* value) { DsSlot_Store(Cell(x, y), value); }
    /// The operation on one cell; outside the grid a console line names grid `gridIndex`.
    void ApplyAt(std::int32_t gridIndex, int op, std::int32_t x, std::int32_t y, const RValue* value);

    void Fill(const RValue* value);
    void ApplyRegion(int op, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     const RValue* value);
    void ApplyDisk(int op, double xm, double ym, double r, const RValue* value);
    /// The operation on this grid's cells with the source region placed with its first corner
    /// at (xpos, ypos); the source may be this grid (every source cell is read before written).
    void ApplyGridRegion(int op, const CDS_Grid* source, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2, std::int32_t xpos, std::int32_t ypos);

    /// Statistics into `result` (a slot the caller owns). Sums and means over no cell give 0;
    /// the maximum and minimum leave `result` as it was when there is no cell.
    void GetSum(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                DsRealReader read) const;
    void GetMax(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    void GetMin(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    void GetMean(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    void GetDiskSum(RValue* result, double xm, double ym, double r) const;
    void GetDiskMax(RValue* result, double xm, double ym, double r) const;
    void GetDiskMin(RValue* result, double xm, double ym, double r) const;
    void GetDiskMean(RValue* result, double xm, double ym, double r) const;

    /// Searches for the first cell equal to `value`: 1 or 0; its column or -1; its row or -1.
    void ValueExists(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     const RValue* value) const;
    void ValueX(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                const RValue* value) const;
    void ValueY(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                const RValue* value) const;
    void ValueDiskExists(RValue* result, double xm, double ym, double r, const RValue* value) const;
    void ValueDiskX(RValue* result, double xm, double ym, double r, const RValue* value) const;
    void ValueDiskY(RValue* result, double xm, double ym, double r, const RValue* value) const;

    /// Reorders whole rows by the cells of `column` (+1 ascending, -1 descending); rows with
    /// equal cells may change order. A column outside the grid changes nothing.
    void Sort(std::int32_t column, int direction);
    /// width * height * 8 swaps of two cells drawn from the engine's random generator.
    void Shuffle();
    void CopyFrom(const CDS_Grid* source);

    std::unique_ptr<char[]> WriteText() const;
    /// As CDS_List::ReadText.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of every cell.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    std::int32_t CellCount() const { return m_width * m_height; }

    DsSlotArray m_cells;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
};

} // namespace vornak

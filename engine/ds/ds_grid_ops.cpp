/*
 * Writes to grid cells by set, add or multiply. Every path ends in CDS_Grid_ApplyOp, which works
 * on one cell and picks its behaviour from the kinds of the two values; the methods around it only
 * decide which cells it sees. Regions and discs use the shared walk, while copying from another
 * grid has its own loop, because source and target may overlap.
 */
#include <cstring>
#include <string>

#include "engine/core/report/console.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_grid_area.h"

// Cell operations over single cells, regions, discs and the regions of another grid.
namespace vornak {

namespace {

// A string here is a value whose whole kind word is KIND_STRING.
bool IsPlainString(const RValue* value) {
    return value->kind == KIND_STRING;
}

double CellReal(const RValue* value) {
    return value->kind == KIND_NUMBER ? value->real : RValue_GetReal(value);
}

// The number arrives by value, already computed, so freeing the cell first is harmless even when
// the cell was one of the operands.
void SetNumber(RValue* cell, double number) {
    RValue_Free(cell);
    *cell = RValue_MakeReal(number);
}

} // namespace

// Adding joins two strings, sums two non-strings, and on a mix replaces the cell: 3 plus "x"
// leaves "x". Multiplying leaves the cell alone as soon as either side is a string. An unknown
// operation code changes nothing.
void CDS_Grid_ApplyOp(int op, RValue* cell, const RValue* value) {
    switch (op) {
    case DS_GRID_OP_SET:
        DsSlot_Store(cell, value);
        break;
    case DS_GRID_OP_ADD:
        if (IsPlainString(cell) && IsPlainString(value)) {
            // Joined in full: no length limit cuts the text.
            std::string joined = RValue_GetStringOrEmpty(cell);
            joined += RValue_GetStringOrEmpty(value);
            RValue_SetString(cell, joined.c_str());
        } else if (IsPlainString(cell) || IsPlainString(value)) {
            DsSlot_Store(cell, value);
        } else {
            SetNumber(cell, CellReal(cell) + CellReal(value));
        }
        break;
    case DS_GRID_OP_MULTIPLY:
        if (!IsPlainString(cell) && !IsPlainString(value)) {
            SetNumber(cell, CellReal(cell) * CellReal(value));
        }
        break;
    default:
        break;
    }
}

// Prints its bounds error in both check modes; `gridIndex` serves only that message.
void CDS_Grid::ApplyAt(std::int32_t gridIndex, int op, std::int32_t x, std::int32_t y, const RValue* value) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) {
        DebugConsole().Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", gridIndex,
                              x, y, m_width, m_height);
        return;
    }
    CDS_Grid_ApplyOp(op, Cell(x, y), value);
}

void CDS_Grid::ApplyRegion(int op, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           const RValue* value) {
    DsGrid_Walk(*this, DsGrid_Region(*this, x1, y1, x2, y2), [&](std::int32_t, std::int32_t, RValue* cell) {
        CDS_Grid_ApplyOp(op, cell, value);
        return true;
    });
}

// A disc at (2,2) with radius 1 touches five cells: the centre and its four direct neighbours. The
// corner (1,1) lies at squared distance 2 and is left out.
void CDS_Grid::ApplyDisk(int op, double xm, double ym, double r, const RValue* value) {
    DsGrid_Walk(*this, DsGrid_Disk(*this, xm, ym, r), [&](std::int32_t, std::int32_t, RValue* cell) {
        CDS_Grid_ApplyOp(op, cell, value);
        return true;
    });
}

void CDS_Grid::ApplyGridRegion(int op, const CDS_Grid* source, std::int32_t x1, std::int32_t y1,
                               std::int32_t x2, std::int32_t y2, std::int32_t xpos, std::int32_t ypos) {
    if (source == nullptr) {
        return;
    }
    // 64-bit arithmetic: game code may pass any 32-bit corner or position.
    std::int64_t xFirst = std::max(0, std::min(x1, x2));
    std::int64_t xLast = std::min(source->m_width - 1, std::max(x1, x2));
    std::int64_t yFirst = std::max(0, std::min(y1, y2));
    std::int64_t yLast = std::min(source->m_height - 1, std::max(y1, y2));
    std::int64_t xAt = xpos;
    std::int64_t yAt = ypos;
    // A negative position cuts cells off the source's near side. With xFirst 0 and xpos -1, source
    // column 1 lands in target column 0. Negating the lowest 32-bit position would overflow
    // without the wider type.
    if (xAt < 0) {
        xFirst -= xAt;
        xAt = 0;
    }
    if (yAt < 0) {
        yFirst -= yAt;
        yAt = 0;
    }
    // Cuts the far side to what fits. In a target 5 wide, columns 0 to 3 placed at 3 would reach
    // 6, so xLast becomes 0 + 5 - 3 - 1 = 1. A position beyond the edge makes the column count
    // zero or negative, and the loop does not run.
    if (xAt + (xLast - xFirst) > m_width - 1) {
        xLast = xFirst + m_width - xAt - 1;
    }
    if (yAt + (yLast - yFirst) > m_height - 1) {
        yLast = yFirst + m_height - yAt - 1;
    }
    // Walking away from the target keeps an overlapping placement in one grid from reading a
    // cell it has already written.
    const bool xBackward = xFirst < xAt;
    // The y direction matters when source and target share a column. Moving rows 0 to 2 down by
    // one goes 2 to 3, 1 to 2, 0 to 1; going forward would spread row 0 over them all.
    const bool yBackward = yFirst < yAt;
    const std::int64_t columns = xLast - xFirst + 1;
    const std::int64_t rows = yLast - yFirst + 1;
    for (std::int64_t i = 0; i < columns; ++i) {
        const std::int64_t x = xBackward ? xLast - i : xFirst + i;
        const std::int64_t tx = xAt + x - xFirst;
        for (std::int64_t j = 0; j < rows; ++j) {
            const std::int64_t y = yBackward ? yLast - j : yFirst + j;
            const std::int64_t ty = yAt + y - yFirst;
            const bool targetInside = tx >= 0 && tx < m_width && ty >= 0 && ty < m_height;
            const bool sourceInside = x >= 0 && x < source->m_width && y >= 0 && y < source->m_height;
            if (targetInside && sourceInside) {
                CDS_Grid_ApplyOp(op, Cell(static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty)),
                                 source->Cell(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
            }
        }
    }
}

} // namespace vornak

#include "engine/ds/ds_grid.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/builtins/random.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/ds/ds_text.h"

namespace vornak {

namespace {

// A cell count that fits the slot array, or the end of the process as for any allocation the
// memory cannot hold.
std::int32_t CheckedCellCount(std::int64_t width, std::int64_t height) {
    const std::int64_t cells = width * height;
    if (cells > INT32_MAX) {
        OutOfMemoryHandler(static_cast<std::size_t>(cells) * sizeof(RValue));
    }
    return static_cast<std::int32_t>(cells);
}

} // namespace

CDS_Grid::CDS_Grid(std::int32_t width, std::int32_t height) {
    Reallocate(width, height);
}

void CDS_Grid::Reallocate(std::int32_t width, std::int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_cells.Free();
    m_cells.Resize(CheckedCellCount(width, height));
    m_width = width;
    m_height = height;
}

void CDS_Grid::Resize(std::int32_t width, std::int32_t height) {
    DsSlotArray old;
    old.Swap(m_cells);
    const std::int32_t oldWidth = m_width;
    const std::int32_t oldHeight = m_height;
    Reallocate(width, height);
    for (std::int32_t y = 0; y < std::min(m_height, oldHeight); ++y) {
        for (std::int32_t x = 0; x < std::min(m_width, oldWidth); ++x) {
            SetCell(x, y, &old[x + y * oldWidth]);
        }
    }
}

void CDS_Grid::Fill(const RValue* value) {
    for (std::int32_t x = 0; x < m_width; ++x) {
        for (std::int32_t y = 0; y < m_height; ++y) {
            SetCell(x, y, value);
        }
    }
}

void CDS_Grid::Sort(std::int32_t column, int direction) {
    if (column < 0 || column >= m_width) {
        return;
    }
    std::vector<std::int32_t> order(static_cast<std::size_t>(m_height));
    std::iota(order.begin(), order.end(), 0);
    // Differs from the script: a stable merge sort; it stays within bounds even though
    // comparisons under a precision are not a strict order.
    const int sign = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return Ds_Compare(Cell(column, a), Cell(column, b)) * sign < 0;
    });
    // Whole rows move as raw records: no reference changes hands.
    std::vector<RValue> before(m_cells.Items(), m_cells.Items() + CellCount());
    for (std::int32_t row = 0; row < m_height; ++row) {
        const std::int32_t from = order[static_cast<std::size_t>(row)];
        if (from != row) {
            std::memcpy(static_cast<void*>(Cell(0, row)), &before[static_cast<std::size_t>(from) * m_width],
                        sizeof(RValue) * static_cast<std::size_t>(m_width));
        }
    }
}

void CDS_Grid::Shuffle() {
    const std::int64_t swaps = static_cast<std::int64_t>(CellCount()) * 8;
    for (std::int64_t s = 0; s < swaps; ++s) {
        const auto x1 = static_cast<std::int32_t>(Random_Int(m_width));
        const auto x2 = static_cast<std::int32_t>(Random_Int(m_width));
        const auto y1 = static_cast<std::int32_t>(Random_Int(m_height));
        const auto y2 = static_cast<std::int32_t>(Random_Int(m_height));
        if (x1 != x2 || y1 != y2) {
            std::swap(*Cell(x1, y1), *Cell(x2, y2));
        }
    }
}

void CDS_Grid::CopyFrom(const CDS_Grid* source) {
    // Differs from the script: copying a grid onto itself does nothing (there the steps wiped it).
    if (source == this || source == nullptr) {
        return;
    }
    Reallocate(source->m_width, source->m_height);
    for (std::int32_t i = 0; i < CellCount(); ++i) {
        DsSlot_Store(&m_cells[i], &source->m_cells[i]);
    }
}

std::unique_ptr<char[]> CDS_Grid::WriteText() const {
    CStream stream;
    stream.WriteInt32(kDsGridHeader.current);
    stream.WriteInt32(m_width);
    stream.WriteInt32(m_height);
    // As in ReadText: a grid with no cells has no column to walk, however wide it is.
    for (std::int32_t x = 0; CellCount() > 0 && x < m_width; ++x) {
        for (std::int32_t y = 0; y < m_height; ++y) {
            WriteValue(stream, Cell(x, y));
        }
    }
    return Ds_FinishRecord(stream);
}

bool CDS_Grid::ReadText(const char* text, bool legacy, std::string* error) {
    DsRecordReader reader(text);
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool ok = reader.ReadHeader(kDsGridHeader, legacy, "grid") &&
              reader.ReadCount(&width, 0, "the grid width") &&
              reader.ReadCount(&height, 0, "the grid height");
    // Checked before the cells are made: each cell takes at least its kind's four bytes. Both
    // sides are below 2^31, so their product fits 64 bits; times four it might not.
    const std::int64_t cells = static_cast<std::int64_t>(width) * height;
    if (ok && cells > static_cast<std::int64_t>(reader.BytesLeft()) / 4) {
        ok = reader.Fail("a grid of " + std::to_string(width) + " x " + std::to_string(height) +
                         " cells is more than the text holds");
    }
    CDS_Grid read(0, 0);
    if (ok) {
        read.Reallocate(width, height);
        // A grid with no cells reads nothing; walking the columns of a 2^31 x 0 grid takes seconds.
        for (std::int32_t x = 0; ok && cells > 0 && x < width; ++x) {
            for (std::int32_t y = 0; ok && y < height; ++y) {
                ok = reader.ReadValue(read.Cell(x, y));
            }
        }
    }
    if (ok) {
        m_cells.Swap(read.m_cells);
        std::swap(m_width, read.m_width);
        std::swap(m_height, read.m_height);
    }
    return Ds_FinishRead(ok, reader, "grid", error);
}

void CDS_Grid::VisitObjects(DsObjectVisitor visit, void* context) const {
    Ds_VisitRange(m_cells.Items(), CellCount(), visit, context);
}

} // namespace vornak

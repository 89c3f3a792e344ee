/*
 * Computes sums, means, extremes and value searches over part of a grid without changing its
 * cells. Each public method turns its corners or its centre and radius into an area and hands it
 * to a template that runs the shared walk, so regions and discs follow the same rules. The
 * exception is the region sum, which walks by itself with a reader supplied by the caller. Results
 * go into a caller's slot, whose old content is released first.
 */
#include "engine/core/report/console.h"
#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_grid_area.h"

// Statistics and searches over grid regions and discs.
namespace vornak {

// Besides choosing the reporting cell lookups, this flag turns on the check for mixed strings and
// numbers in Extreme.
bool g_dsGridCheckMode = true;

namespace {

void SetResult(RValue* result, double number) {
    RValue_Free(result);
    *result = RValue_MakeReal(number);
}

bool IsPlainNumber(const RValue* cell) {
    return cell->kind == KIND_NUMBER;
}

// Adds to `*sum` and `*count` without resetting them, so callers pass both in as zero. Cells of
// any other kind count in neither: 2, "x" and 4 give sum 6 and count 2, hence a mean of 3.
template <typename Area>
void SumPlainNumbers(const CDS_Grid& grid, const Area& area, double* sum, std::int32_t* count) {
    DsGrid_Walk(grid, area, [&](std::int32_t, std::int32_t, const RValue* cell) {
        if (IsPlainNumber(cell)) {
            *sum += cell->real;
            ++*count;
        }
        return true;
    });
}

template <typename Area> void Mean(const CDS_Grid& grid, const Area& area, RValue* result) {
    double sum = 0.0;
    std::int32_t count = 0;
    SumPlainNumbers(grid, area, &sum, &count);
    // Without a single number in the area the mean is 0, which avoids dividing zero by zero.
    SetResult(result, count > 0 ? sum / count : 0.0);
}

// `better` is the sign of RValue_Compare(best, cell) that makes the cell the new best.
template <typename Area>
void Extreme(const CDS_Grid& grid, const Area& area, int better, const char* builtinName, RValue* result) {
    const RValue* best = nullptr;
    bool mixed = false;
    DsGrid_Walk(grid, area, [&](std::int32_t, std::int32_t, const RValue* cell) {
        if (best == nullptr) {
            best = cell;
            return true;
        }
        // Comparing with the best alone is enough to notice a mix: until the first cell of the
        // other sort appears, the best is of the same sort as all cells seen. The flag defers the
        // message, so a call warns once at most.
        if (g_dsGridCheckMode && (RValue_Kind(best) == KIND_STRING) != (RValue_Kind(cell) == KIND_STRING)) {
            mixed = true;
        }
        const int order = Ds_Compare(best, cell);
        // Only a strictly better cell takes over, so among equals the first in walk order stays.
        // For the maximum, best 3 against cell 5 gives a negative order and 5 wins.
        if (better < 0 ? order < 0 : order > 0) {
            best = cell;
        }
        return true;
    });
    if (mixed) {
        DebugConsole().Output("Warning:: %s called on grid with mix of strings and numerical values\n",
                              builtinName);
    }
    if (best != nullptr) {
        DsSlot_Store(result, best);
    }
}

enum class Found { Exists, Column, Row };

template <typename Area>
void Search(const CDS_Grid& grid, const Area& area, const RValue* value, Found what, RValue* result) {
    // A failed search answers 0 for existence and -1 for a coordinate, which no cell can have.
    double answer = what == Found::Exists ? 0.0 : -1.0;
    DsGrid_Walk(grid, area, [&](std::int32_t x, std::int32_t y, const RValue* cell) {
        if (!Ds_Equal(cell, value)) {
            return true;
        }
        answer = what == Found::Exists ? 1.0 : what == Found::Column ? x : y;
        // Stops at the first match, column by column: with matches at (2,0) and (1,5) the answer
        // is x 1 or y 5. Separate x and y searches with the same arguments therefore describe the
        // same cell, as long as the grid is unchanged between them.
        return false;
    });
    SetResult(result, answer);
}

constexpr int kMaxWhenBelow = -1; // the maximum: a best that compares below the cell loses
// The minimum: best 5 against cell 3 compares above, so 3 takes its place.
constexpr int kMinWhenAbove = 1;

} // namespace

// Every cell goes through `read`, strings included, so the reader decides what a non-number is
// worth. An area without cells sums to 0.
void CDS_Grid::GetSum(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      DsRealReader read) const {
    double sum = 0.0;
    DsGrid_Walk(*this, DsGrid_Region(*this, x1, y1, x2, y2),
                [&](std::int32_t, std::int32_t, const RValue* cell) {
                    sum += read(cell);
                    return true;
                });
    SetResult(result, sum);
}

void CDS_Grid::GetDiskSum(RValue* result, double xm, double ym, double r) const {
    double sum = 0.0;
    // The helper needs a counter, but a sum has no use for it.
    std::int32_t count = 0;
    SumPlainNumbers(*this, DsGrid_Disk(*this, xm, ym, r), &sum, &count);
    SetResult(result, sum);
}

void CDS_Grid::GetMean(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2) const {
    Mean(*this, DsGrid_Region(*this, x1, y1, x2, y2), result);
}

void CDS_Grid::GetDiskMean(RValue* result, double xm, double ym, double r) const {
    Mean(*this, DsGrid_Disk(*this, xm, ym, r), result);
}

void CDS_Grid::GetMax(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2) const {
    // The name passed along appears in the mixed-values warning, so it has to match the built-in
    // that game code called.
    Extreme(*this, DsGrid_Region(*this, x1, y1, x2, y2), kMaxWhenBelow, "ds_grid_get_max", result);
}

void CDS_Grid::GetMin(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2) const {
    Extreme(*this, DsGrid_Region(*this, x1, y1, x2, y2), kMinWhenAbove, "ds_grid_get_min", result);
}

void CDS_Grid::GetDiskMax(RValue* result, double xm, double ym, double r) const {
    Extreme(*this, DsGrid_Disk(*this, xm, ym, r), kMaxWhenBelow, "ds_grid_get_disk_max", result);
}

void CDS_Grid::GetDiskMin(RValue* result, double xm, double ym, double r) const {
    Extreme(*this, DsGrid_Disk(*this, xm, ym, r), kMinWhenAbove, "ds_grid_get_disk_min", result);
}

void CDS_Grid::ValueExists(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           const RValue* value) const {
    Search(*this, DsGrid_Region(*this, x1, y1, x2, y2), value, Found::Exists, result);
}

void CDS_Grid::ValueX(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      const RValue* value) const {
    Search(*this, DsGrid_Region(*this, x1, y1, x2, y2), value, Found::Column, result);
}

void CDS_Grid::ValueY(RValue* result, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      const RValue* value) const {
    Search(*this, DsGrid_Region(*this, x1, y1, x2, y2), value, Found::Row, result);
}

void CDS_Grid::ValueDiskExists(RValue* result, double xm, double ym, double r, const RValue* value) const {
    Search(*this, DsGrid_Disk(*this, xm, ym, r), value, Found::Exists, result);
}

void CDS_Grid::ValueDiskX(RValue* result, double xm, double ym, double r, const RValue* value) const {
    Search(*this, DsGrid_Disk(*this, xm, ym, r), value, Found::Column, result);
}

void CDS_Grid::ValueDiskY(RValue* result, double xm, double ym, double r, const RValue* value) const {
    Search(*this, DsGrid_Disk(*this, xm, ym, r), value, Found::Row, result);
}

} // namespace vornak

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ds/ds_grid.h"

/// The cell walks of grid regions and discs: column by column (x outer, y inner), clipped to
/// the grid. A visitor answers false to stop the walk.
namespace vornak {

struct DsGridBox {
    std::int32_t xFirst;
    std::int32_t xLast;
    std::int32_t yFirst;
    std::int32_t yLast;
};

/// The region between two corners given in any order, clipped to a width x height grid.
inline DsGridBox DsGrid_RegionBox(std::int32_t width, std::int32_t height, std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2) {
    return {std::max(0, std::min(x1, x2)), std::min(width - 1, std::max(x1, x2)),
            std::max(0, std::min(y1, y2)), std::min(height - 1, std::max(y1, y2))};
}

/// Every cell of the region.
struct DsGridRegion {
    DsGridBox box;

    DsGridBox Box() const { return box; }
    bool Contains(std::int32_t, std::int32_t) const { return true; }
};

/// The cells of the box around a disc whose centre lies within r (border included).
struct DsGridDisk {
    double xm;
    double ym;
    double r;
    std::int32_t width;
    std::int32_t height;

    DsGridBox Box() const {
        // Clipped as doubles, so huge or not-a-number bounds never reach an integer conversion;
        // an empty grid gives an empty box.
        const double xLo = std::max(0.0, std::floor(xm - r));
        const double xHi = std::min(static_cast<double>(width - 1), std::ceil(xm + r));
        const double yLo = std::max(0.0, std::floor(ym - r));
        const double yHi = std::min(static_cast<double>(height - 1), std::ceil(ym + r));
        if (!(xLo <= xHi) || !(yLo <= yHi)) {
            return {0, -1, 0, -1};
        }
        return {static_cast<std::int32_t>(xLo), static_cast<std::int32_t>(xHi),
                static_cast<std::int32_t>(yLo), static_cast<std::int32_t>(yHi)};
    }
    bool Contains(std::int32_t x, std::int32_t y) const {
        const double dx = x - xm;
        const double dy = y - ym;
        return dx * dx + dy * dy <= r * r;
    }
};

inline DsGridRegion DsGrid_Region(const CDS_Grid& grid, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
    return {DsGrid_RegionBox(grid.Width(), grid.Height(), x1, y1, x2, y2)};
}

inline DsGridDisk DsGrid_Disk(const CDS_Grid& grid, double xm, double ym, double r) {
    return {xm, ym, r, grid.Width(), grid.Height()};
}

/// Calls `visit(x, y, cell)` for the area's cells in walk order until it answers false.
template <typename Area, typename Visit>
void DsGrid_Walk(const CDS_Grid& grid, const Area& area, Visit&& visit) {
    const DsGridBox box = area.Box();
    for (std::int32_t x = box.xFirst; x <= box.xLast; ++x) {
        for (std::int32_t y = box.yFirst; y <= box.yLast; ++y) {
            if (area.Contains(x, y) && !visit(x, y, grid.Cell(x, y))) {
                return;
            }
        }
    }
}

} // namespace vornak

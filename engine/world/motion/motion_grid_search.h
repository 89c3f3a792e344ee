#pragma once

#include <cstdint>

namespace vornak {

class CGrid;
class GamePath;

/// mp_grid_path's breadth-first search from the start point's cell to the goal point's cell,
/// in steps to the four neighbours and, with `diagonal`, to diagonal neighbours whose two
/// adjoining cells are free. On success `path` becomes the straight open path start, cell
/// centres, goal (speed 100 each) and the answer is true; otherwise the path is unchanged.
/// The grid's cells are only read. Allocates nothing once the shared queue and waves have grown
/// to the grid's cell count.
bool MpGrid_FindPath(CGrid& grid, GamePath& path, std::int32_t xs, std::int32_t ys, std::int32_t xg,
                     std::int32_t yg, bool diagonal);

/// Frees the shared search queue and waves (shutdown).
void MpGrid_FreeSearchQueue();

} // namespace vornak

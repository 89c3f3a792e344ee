#pragma once

#include <cstdint>

namespace vornak {

class CGrid;
class GamePath;

/// mp_grid_path's breadth-first search from the start point's cell to the goal point's cell,
/// in steps to the four neighbours and, with `diagonal`, to diagonal neighbours whose two
/// adjoining cells are free. On success `path` becomes the straight open path start, cell
/// centres, goal (speed 100 each) and the answer is true; otherwise the path is unchanged.
/// Either way the grid's cells are as before. Allocates nothing once the shared queue has
/// grown to the grid's cell count.
bool MpGrid_FindPath(CGrid& grid, GamePath& path, std::int32_t xs, std::int32_t ys, std::int32_t xg,
                     std::int32_t yg, bool diagonal);

/// Frees the shared search queue (shutdown).
void MpGrid_FreeSearchQueue();

} // namespace vornak

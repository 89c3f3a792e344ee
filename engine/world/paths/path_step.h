#pragma once

namespace vornak {

class CInstance;

/// CInstance_PathStep: moves the instance one step along its path (speed scaled by the
/// path's speed factor, the path scale and the length), applies the end action at either end
/// and sets the position, leaving hspeed and vspeed 0 with the direction along the path.
/// Answers whether an end was reached this step. An instance without a path, on a path of no
/// length or with a path scale of 0 or less does not move.
bool CInstance_PathStep(CInstance* instance);

} // namespace vornak

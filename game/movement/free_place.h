#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// Whether the box of sprite `mask`, its instance at (x, y), meets no blocked cell of the walls'
/// grid, nor of the low obstacles' and the props' when asked for: the grids' half of the free-place
/// test, the half that no move of the mover's own ever changes.
bool FreePlace_CellsFree(GameCode& code, const Value& mask, const Value& x, const Value& y, bool checkBlue,
                         bool checkAsset);

} // namespace vornak::game

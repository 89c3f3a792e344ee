#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// Draws the requests that the draw handler's queue holds when it starts, smallest key first,
/// into the current render target with room position (cx, cy) at its pixel (0, 0). Runs as the
/// draw handler; a request queued meanwhile waits for the next drain.
void DrawQueue_Drain(GameCode& code, const Value& cx, const Value& cy);

} // namespace vornak::game

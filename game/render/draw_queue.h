#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// Draws the requests that the draw handler's queue holds when it starts, smallest key first,
/// into the current render target with room position (cx, cy) at its pixel (0, 0). Runs as the
/// draw handler; a request queued meanwhile waits for the next drain.
void DrawQueue_Drain(GameCode& code, const Value& cx, const Value& cy);

/// The queue key of what stands at (x, y), as the scripts compute it: y + x / 204.8, so a higher
/// row draws first and, within a row, what stands further left.
[[gnu::always_inline]] inline Value DrawQueue_Key(const Value& y, const Value& x) {
    return y + x / 204.8;
}

/// Queues what scr_draw(key, 0, sprite, frame, x, y, xscale, yscale, angle, colour, alpha) queues,
/// without a script call's copies of its eleven arguments: the path of the draws queued every
/// step by hundreds of particles and stains.
void DrawQueue_AddSprite(const GameCode& code, const Value& key, const Value& sprite, const Value& frame,
                         const Value& x, const Value& y, const Value& xscale, const Value& yscale,
                         const Value& angle, const Value& colour, const Value& alpha);

/// Queues self at `key` drawn as it stands: its sprite and frame at its place, with its scales,
/// angle, blend and alpha.
void DrawQueue_AddSelf(const GameCode& code, const Value& key);

} // namespace vornak::game

#pragma once

#include "game/facade/game_code.h"

// The small effect objects play their sprite once by hand: the engine's own frame advance is off
// (`image_speed` 0) and each step adds a share of a frame scaled by `delta`.
namespace vornak::game {

/// Whether the instance's frame is short of its sprite's last one.
[[gnu::always_inline]] inline bool HandAnimation_BeforeLastFrame(const GameCode& code) {
    return code.Self(var::image_index) < code.Self(var::image_number) - 1;
}

/// Moves the instance's frame on by `framesPerStep` x `delta`.
[[gnu::always_inline]] inline void HandAnimation_Advance(const GameCode& code, double framesPerStep) {
    code.Self(var::image_index) += Value(framesPerStep) * code.Global(var::delta);
}

} // namespace vornak::game

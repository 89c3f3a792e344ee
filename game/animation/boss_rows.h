#pragma once

#include <vector>

#include "game/animation/animation_rows.h"
#include "game_content.h"

// What the bosses' rows of enemy_animations share: sounds at the boss, loops and poses that mark
// a point of the sprite.
namespace vornak::game {

/// Rows 0 to 34 (Lorn, Tristana, Cornelius) and 35 to 75 (Putrus, Vulgus Calia, Bibe, Odius),
/// each in its build order.
std::vector<AnimationRow> FirstBossRows();
std::vector<AnimationRow> LaterBossRows();

/// A callback of `script` with these arguments.
inline RowCallback At(int32_t frame, int32_t script, std::vector<RowArgument> arguments = {}) {
    return {frame, script, std::move(arguments)};
}
/// A sound (or a list to pick from) at the boss, with the pitch and gain when given.
inline RowCallback Sound(int32_t frame, std::vector<RowArgument> arguments) {
    return {frame, script::scr_audio_sfx_play_current_position, std::move(arguments)};
}
inline RowCallback Loop(int32_t frame, int32_t back, double times) {
    return {frame, script::scr_animation_loop, {back, times}};
}
inline RowCallback LoopReset(int32_t frame) {
    return {frame, script::scr_animation_loop_reset, {}};
}
/// A point of the sprite that boss scripts throw or spawn from; `image` is the weapon image.
inline RowPose Point(int32_t frame, double x, double y, double image = 0) {
    return Pose(frame, x, y, 0).Image(image);
}
inline constexpr double kUntilStopped = 900000;

} // namespace vornak::game

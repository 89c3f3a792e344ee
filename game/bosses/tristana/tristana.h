#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"

// What Tristana's encounter, her state machine and her attacks share: her states, the entries of
// the enemy animation table she plays.
namespace vornak::game {

/// Her states; 5 is never used.
inline constexpr int32_t kTristanaLull = 0;
inline constexpr int32_t kTristanaWoken = 1;
inline constexpr int32_t kTristanaJumpAtPlayer = 2;
inline constexpr int32_t kTristanaDecide = 3;
inline constexpr int32_t kTristanaRest = 4;
inline constexpr int32_t kTristanaAfterRest = 6;
inline constexpr int32_t kTristanaDefeated = 7;
inline constexpr int32_t kTristanaDying = 8;

/// Her entries of enemy_animations.
inline constexpr int32_t kTristanaAnimLull = 11;
inline constexpr int32_t kTristanaAnimWake = 12;
inline constexpr int32_t kTristanaAnimWalk = 13;
inline constexpr int32_t kTristanaAnimPlacenta = 14;
inline constexpr int32_t kTristanaAnimQuick = 15;
inline constexpr int32_t kTristanaAnimJump = 16;
inline constexpr int32_t kTristanaAnimRest = 17;
inline constexpr int32_t kTristanaAnimScream = 18;
inline constexpr int32_t kTristanaAnimStagger = 19;
inline constexpr int32_t kTristanaAnimDefeated = 20;
inline constexpr int32_t kTristanaAnimDefeatedAgain = 21;
inline constexpr int32_t kTristanaAnimDying = 22;

} // namespace vornak::game

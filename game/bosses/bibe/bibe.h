#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"

// What Bibe's encounter and his state machine share: his states and the entries of the enemy
// animation table he plays. He never fights himself: each state is one of his performances.
namespace vornak::game {

inline constexpr int32_t kBibeIntro = 0;
inline constexpr int32_t kBibeSecondShow = 1;
inline constexpr int32_t kBibeFirstShow = 2;
inline constexpr int32_t kBibeDying = 3;

inline constexpr int32_t kBibeAnimIntro = 53;
inline constexpr int32_t kBibeAnimFirstShow = 54;
inline constexpr int32_t kBibeAnimSecondShow = 55;
inline constexpr int32_t kBibeAnimDeath = 56;

} // namespace vornak::game

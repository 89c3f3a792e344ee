#pragma once

#include <cstdint>

// The keys of the two animation records. Both are maps keyed by small whole numbers, so that a
// keyframe's keys are the codes of the instance variables that performing it sets.
namespace vornak::game {

/// Keys of an animation map.
namespace animation_key {
inline constexpr int32_t kSprite = 0;
inline constexpr int32_t kKeyframes = 1;
inline constexpr int32_t kSpeed = 2;
inline constexpr int32_t kEndCallbacks = 4;
} // namespace animation_key

/// Keys of a keyframe map (code 6 is not assigned).
namespace keyframe_property {
inline constexpr int32_t kAnimationSpeed = 0;
inline constexpr int32_t kCallbacks = 1;
inline constexpr int32_t kRollAllowed = 2;
inline constexpr int32_t kHeavyAttackAllowed = 3;
inline constexpr int32_t kHeavyAttackAdvantage = 4;
inline constexpr int32_t kMoveSpeed = 5;
inline constexpr int32_t kWeaponAnimation = 7;
inline constexpr int32_t kBlockState = 8;
inline constexpr int32_t kDamageResistance = 9;
} // namespace keyframe_property

} // namespace vornak::game

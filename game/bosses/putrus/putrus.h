#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"
#include "game_content.h"

// What Putrus's encounter, his state machine and his attacks share: his states, the entries of
// the enemy animation table he plays, and the points his attacks come from.
namespace vornak::game {

/// His states: the intro, the four phases of the fight, and dead until his death animation ends.
inline constexpr int32_t kPutrusIntro = 0;
inline constexpr int32_t kPutrusPhase1 = 1;
inline constexpr int32_t kPutrusPhase2 = 2;
inline constexpr int32_t kPutrusPhase3 = 3;
inline constexpr int32_t kPutrusPhase4 = 4;
inline constexpr int32_t kPutrusDead = 8;

/// His entries of enemy_animations.
inline constexpr int32_t kPutrusAnimIdle = 35;
inline constexpr int32_t kPutrusAnimWalkLeft = 36;
inline constexpr int32_t kPutrusAnimWalkRight = 37;
inline constexpr int32_t kPutrusAnimLeap = 38;
inline constexpr int32_t kPutrusAnimDoubleSplash = 39;
inline constexpr int32_t kPutrusAnimTongue = 40;
inline constexpr int32_t kPutrusAnimTripleTongue = 41;
inline constexpr int32_t kPutrusAnimDeath = 42;
inline constexpr int32_t kPutrusAnimCannon = 43;
inline constexpr int32_t kPutrusAnimMortar = 44;
inline constexpr int32_t kPutrusAnimParried = 45;
inline constexpr int32_t kPutrusAnimRest = 46;

/// His sprite of dying, which his corpse keeps.
inline constexpr int32_t kPutrusDeathSprite = spr::spr_1566;

/// The player's position, or self's own when the player is gone: a frame callback may run in a
/// step in which the player was destroyed earlier.
struct PutrusPoint {
    Value x, y;
};
PutrusPoint Putrus_PlayerOrSelf(const GameCode& code);

/// The mouth point of the current weapon pose: its offset from the origin, scaled (and so
/// mirrored) by self's image scales.
PutrusPoint Putrus_Mouth(const GameCode& code);

} // namespace vornak::game

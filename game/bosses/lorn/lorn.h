#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"

// What Lorn's encounter, his state machine and his attacks share: his behaviours, the entries of
// the enemy animation table he plays, and how he turns to the player.
namespace vornak::game {

/// His behaviours, held in current_behaviour as integers.
inline constexpr int32_t kLornIntro = 0;
inline constexpr int32_t kLornHunting = 1;
inline constexpr int32_t kLornEngaging = 2;
inline constexpr int32_t kLornDead = 3;

/// The pauses he makes at each intro way point.
inline constexpr double kLornIntroPauses = 2;

/// His entries of enemy_animations.
inline constexpr int32_t kLornAnimPause = 0;
inline constexpr int32_t kLornAnimWalk = 1;
inline constexpr int32_t kLornAnimSniff = 2;
inline constexpr int32_t kLornAnimStagger = 3;
inline constexpr int32_t kLornAnimBackStep = 4;
inline constexpr int32_t kLornAnimDeath = 5;
inline constexpr int32_t kLornAnimAlert = 6;
inline constexpr int32_t kLornAnimDoubleLunge = 7;
inline constexpr int32_t kLornAnimRearSwipe = 8;
inline constexpr int32_t kLornAnimHeavyStrike = 9;
inline constexpr int32_t kLornAnimLungeStrike = 10;

/// Whether self plays the entry now.
bool Lorn_Plays(const GameCode& code, int32_t entry);

/// Self's distance to the player; the caller makes sure there is one.
Value Lorn_PlayerDistance(const GameCode& code);

/// Sets image_xscale from direction: 1 (his sprites face left) from 90 to 270 degrees, else -1.
void Lorn_FaceDirection(GameCode& code);

/// Turns self towards the player: direction at the player, then the facing from it.
void Lorn_FacePlayer(GameCode& code);

} // namespace vornak::game

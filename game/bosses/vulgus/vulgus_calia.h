#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"

// What Vulgus Calia's encounter, her state machine, her waves and the metal grids share: her
// states, the entries of the enemy animation table she plays, and the shape of a wave entry.
namespace vornak::game {

/// Her states.
inline constexpr int32_t kCaliaIntro = 0;
inline constexpr int32_t kCaliaClosed = 1;
inline constexpr int32_t kCaliaOpen = 2;
inline constexpr int32_t kCaliaDead = 3;

/// Her entries of enemy_animations.
inline constexpr int32_t kCaliaAnimOpenIdle = 47;
inline constexpr int32_t kCaliaAnimClosing = 48;
inline constexpr int32_t kCaliaAnimClosedIdle = 49;
inline constexpr int32_t kCaliaAnimOpening = 50;
inline constexpr int32_t kCaliaAnimFlinch = 51;
inline constexpr int32_t kCaliaAnimDeath = 52;

/// The elements of a wave entry: the summoning point's offsets from her, the minion's object,
/// whether it comes as a shadow and its level.
inline constexpr int32_t kEntryDx = 0, kEntryDy = 1, kEntryObject = 2, kEntryShadow = 3, kEntryLevel = 4;

/// Open cycles after each opening, counted down by her state machine.
inline constexpr double kCaliaOpenCycles = 9;

/// Her sixteen waves, each an array of a -1 header and its entries, into self's waves.
void VulgusCalia_CreateWaves(GameCode& code);

/// One step of her camera: the wanted point between the player and her by camera_lerp_x and
/// camera_lerp_y, eased towards, and the camera taken from the players.
void VulgusCalia_Camera(GameCode& code);

} // namespace vornak::game

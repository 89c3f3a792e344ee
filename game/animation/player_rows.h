#pragma once

#include <vector>

#include "game/animation/animation_rows.h"
#include "game_content.h"

// The two halves of player_animations, each in its build order.
namespace vornak::game {

/// Rows 0 to 13: the parry and the attacks of the swords, spears and two-handed weapons.
std::vector<AnimationRow> PlayerWeaponRows();
/// Rows 14 to 41: the move sets of the five fist weapons.
std::vector<AnimationRow> PlayerFistRows();

/// The full-image hit mask both halves switch on for an attack's active frames.
inline RowCallback FullImageMask(int32_t frame) {
    return {frame, script::scr_enemy_mask_fullimage, {30}};
}

} // namespace vornak::game

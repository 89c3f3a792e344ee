#pragma once

#include <vector>

#include "game/animation/animation_rows.h"

// The two halves of player_animations, each in its build order.
namespace vornak::game {

/// Rows 0 to 13: the parry and the attacks of the swords, spears and two-handed weapons.
std::vector<AnimationRow> PlayerWeaponRows();
/// Rows 14 to 41: the move sets of the five fist weapons.
std::vector<AnimationRow> PlayerFistRows();

} // namespace vornak::game

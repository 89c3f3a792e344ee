#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// An enemy's image_xscale when it faces left: enemy sprites are drawn facing left.
inline constexpr double kEnemyFacingLeft = 1;
inline constexpr double kEnemyFacingRight = -1;

/// What an enemy gives back when it goes, whether killed or removed with its room: its pooled
/// path, its own patrol path, its shadow entry and its place among the deactivation handler's
/// active enemies (its id goes on the handler's dead list). Safe to run twice: the second run
/// finds nothing left but the dead list entry, which the handler only tests for membership.
void Enemy_Release(GameCode& code);

/// An array of six numbers, `first` and five zeros: a value per damage type (physical first),
/// or an empty attack box.
Value Enemy_SixValues(double first);

/// The full width of the enemy's health bar for its full_hp: 24 px, growing to 128 at 500 hp.
Value Enemy_HealthWidth(GameCode& code);

/// False for an enemy whose code never gave it health (the path-finding test enemy).
/// Differs from the script: such an enemy is neither tuned for health nor rewarded for, instead
/// of stopping the game on an unset read.
bool Enemy_HasHealth(GameCode& code);

} // namespace vornak::game

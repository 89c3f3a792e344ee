#pragma once

#include "game/facade/game_code.h"

// What the Gardens guards' projectiles share.
namespace vornak::game {

/// Whether the box of the given half-extents about the projectile's ground point meets the
/// player's hit box (touching edges count); false with no player.
bool GuardProjectile_TouchesPlayer(GameCode& code, double halfWidth, double halfHeight);

} // namespace vornak::game

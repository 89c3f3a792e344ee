#pragma once

#include "game/facade/game_code.h"

// What the Gardens guards' projectiles share.
namespace vornak::game {

/// Whether the box of the given half-extents about the projectile's ground point meets the
/// player's hit box (touching edges count); false with no player.
bool GuardProjectile_TouchesPlayer(GameCode& code, double halfWidth, double halfHeight);

/// Whether the rectangle of the given edges, offsets from the projectile's position, meets the
/// player's hit box as scr_rectangle_in_rectangle tests it (edges taken as given, not sorted);
/// false with no player.
bool GuardProjectile_EdgesTouchPlayer(GameCode& code, double left, double top, double right, double bottom);

} // namespace vornak::game

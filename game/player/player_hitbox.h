#pragma once

#include "game/facade/game_code.h"

// The box enemy attacks and projectiles test the player against.
namespace vornak::game {

/// Sets `hitbox` from the sprite shown now, as wide as its collision box, centred on x, from y up
/// to 90 % of its origin's height, and `hitbox_sprite` to that sprite.
void PlayerHitbox_Compute(const GameCode& code);

} // namespace vornak::game

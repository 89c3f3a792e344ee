#pragma once

#include "game/facade/game_code.h"

namespace vornak::game {

/// Plays `sound` at the enemy's position with a pitch drawn between 0.9 and 1.1.
void Enemy_Sound(GameCode& code, const Value& sound, double gain);

} // namespace vornak::game

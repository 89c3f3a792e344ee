#pragma once

#include "game/facade/game_code.h"

// Feedback that the player's combat scripts give the one who plays.
namespace vornak::game {

/// Rumbles the player's pad (the first of the gamepad handler's players); nothing while no
/// gamepad handler exists.
void PlayerCombat_Vibrate(const GameCode& code, const Value& strength, double duration, double fade);

} // namespace vornak::game

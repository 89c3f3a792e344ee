#pragma once

#include "game/facade/game_code.h"

// What the armoured Gardens guards share in their set-up.
namespace vornak::game {

/// The guard's resistances to the damage kinds (1, 3 and 5) and its resting shadow, on which its
/// states' shadow places build.
void GuardArmour_Create(GameCode& code);

} // namespace vornak::game

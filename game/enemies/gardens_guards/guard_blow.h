#pragma once

#include "game/facade/game_code.h"

// A melee blow of the Gardens guards: a box `reach` pixels out along one of two directions, by
// the way the guard faces.
namespace vornak::game {

struct GuardBlow {
    double damage;
    double hurtValue; ///< the player's hurt routine's second value (1: a hit that can be blocked)
    double dirFacingLeft;
    double dirFacingRight;
    double reach;
    double width;
    double height;
};

/// Makes the blow in the way the guard faces, kept in `attack_dir`; the hurt routine's result
/// (1 landed or blocked, -1 parried, 0 missed).
Value GuardBlow_Land(GameCode& code, const GuardBlow& blow);

} // namespace vornak::game

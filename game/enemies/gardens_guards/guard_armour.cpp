/*
 * Sets three resistance entries, the third with the opposite sign, and then a resting shadow at
 * zero offsets.
 */
#include "game/enemies/gardens_guards/guard_armour.h"

#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

void GuardArmour_Create(GameCode& code) {
    code.Line(9);
    code.Self(var::resistance, 1) = 1;
    code.Self(var::resistance, 5) = 1;
    code.Self(var::resistance, 3) = -1;
    EnemyTemplate_CreateShadow(code, 0, 0);
}

} // namespace vornak::game

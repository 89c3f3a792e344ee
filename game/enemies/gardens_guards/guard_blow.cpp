/*
 * Turns a blow's data into one scr_enemy_attack call, mirrored by facing.
 */
#include "game/enemies/gardens_guards/guard_blow.h"

#include "game/enemies/framework/enemy_parent.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

Value GuardBlow_Land(GameCode& code, const GuardBlow& blow) {
    const bool left = code.Self(var::image_xscale) == kEnemyFacingLeft;
    // Any `image_xscale` other than exactly kEnemyFacingLeft takes the right-hand direction.
    code.Self(var::attack_dir) = left ? blow.dirFacingLeft : blow.dirFacingRight;
    return code.Script(scr_enemy_attack, blow.damage, blow.hurtValue, code.Self(var::attack_dir), blow.reach,
                       blow.width, blow.height);
}

} // namespace vornak::game

/*
 * Keeps an enemy's melee numbers on its instance and supplies the reach test, hit timing and
 * mirrored strike a swing is built from, with the attack flag allowing one hit per arming.
 */
#include "game/enemies/framework/enemy_strikes.h"

#include "game/registry/game_functions.h"

namespace vornak::game {

void EnemyFrame_CreateAttackBox(GameCode& code, const EnemyAttackBox& box) {
    code.Line(8);
    code.Self(var::attack_width) = box.width;
    code.Self(var::attack_height) = box.height;
    code.Self(var::attack_width_hitbox) = box.hitboxWidth;
    code.Self(var::attack_height_hitbox) = box.hitboxHeight;
    // Derived from the reach just stored: a width of 40 with a share of 0.5 gives a goal of 20.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * box.goalWidthShare;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * box.goalHeightShare;
    code.Self(var::attack_damage) = box.damage;
    code.Self(var::attack_image) = box.frame;
}

bool EnemyFrame_StrikeDue(GameCode& code, double frame) {
    // A frame lasts several steps (4.2 and 4.7 both floor to 4), so the flag is cleared on the
    // first match.
    if (!code.Self(var::attack) || code.Call(builtin::floor, code.Self(var::image_index)) != frame)
        return false;
    code.Self(var::attack) = 0;
    return true;
}

Value EnemyFrame_Strike(GameCode& code, const EnemyStrike& strike) {
    code.Line(13);
    const bool facingLeft{code.Self(var::image_xscale) == 1};
    // Mirrors across the vertical: 180 becomes 0, and 200 becomes -20, keeping its downward tilt.
    code.Self(var::attack_dir) = facingLeft ? strike.leftDirection : 180 - strike.leftDirection;
    return code.Script(scr_enemy_attack, strike.damage, 1, code.Self(var::attack_dir), strike.distance,
                       strike.width, strike.height);
}

bool EnemyFrame_InReach(GameCode& code, const Value& px, const Value& py, const Value& across,
                        const Value& upDown) {
    // Each axis is tested alone, limits included, so the area is a rectangle.
    return code.Call(builtin::abs, px - code.Self(var::x)) <= across &&
           code.Call(builtin::abs, py - code.Self(var::y)) <= upDown;
}

} // namespace vornak::game

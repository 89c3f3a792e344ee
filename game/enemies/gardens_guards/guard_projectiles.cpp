/*
 * Turns a projectile's extents into room coordinates and tests them against the player's hit box;
 * the half-extent form only mirrors its sizes into edge offsets for the edge form.
 */
#include "game/enemies/gardens_guards/guard_projectiles.h"

#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

bool GuardProjectile_TouchesPlayer(GameCode& code, double halfWidth, double halfHeight) {
    return GuardProjectile_EdgesTouchPlayer(code, -halfWidth, -halfHeight, halfWidth, halfHeight);
}

bool GuardProjectile_EdgesTouchPlayer(GameCode& code, double left, double top, double right, double bottom) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return false;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // The four hitbox entries are offsets from the player's position, in the order left, top,
    // right, bottom.
    const bool touches{code.Script(
        scr_rectangle_in_rectangle, x + left, y + top, x + right, y + bottom,
        px + code.On(obj::obj_player, var::hitbox, 0), py + code.On(obj::obj_player, var::hitbox, 1),
        px + code.On(obj::obj_player, var::hitbox, 2), py + code.On(obj::obj_player, var::hitbox, 3))};
    return touches;
}

} // namespace vornak::game

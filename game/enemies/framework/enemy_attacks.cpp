#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Enemy melee blows: one test of a box in front of the enemy against the player's hitbox, handed
// to the player's damage intake on an overlap. No hit lists: an attack that lands once calls one
// of these on one frame.
namespace vornak::game {
namespace {

constexpr double kMaskShowSteps = 30;
constexpr double kParried = -1;
constexpr double kBlockable = 1;

Value AttackMask(const Value& left, const Value& top, const Value& right, const Value& bottom,
                 const Value& direction) {
    Value mask;
    mask.set(0, kMaskShowSteps);
    mask.set(1, left);
    mask.set(2, top);
    mask.set(3, right);
    mask.set(4, bottom);
    mask.set(5, direction);
    return mask;
}

/// Breakable props whose masks touch the rectangle of half sizes (width, height) around the
/// point take the damage in their next step; a second blow before then replaces the first.
void HitBreakables(const GameCode& code, const Value& bx, const Value& by, const Value& width,
                   const Value& height, const Value& damage) {
    const Value list = code.Call(builtin::ds_list_create);
    code.Call(builtin::collision_rectangle_list, bx + width, by + height, bx - width, by - height,
              obj::obj_breakable_asset, 0, 1, list, 0);
    const Value count = code.Call(builtin::ds_list_size, list);
    for (Value i = 0; i < count; i += 1) {
        const int32_t prop = code.Call(builtin::ds_list_find_value, list, i).int32();
        code.On(prop, var::damaged) = 1;
        code.On(prop, var::damage_received) = damage;
    }
    code.Call(builtin::ds_list_destroy, list);
}

} // namespace

// scr_enemy_attack_with_offset(damage, blockable, direction, distance, width, height, ox, oy): the
// player's damage intake result when the box touches the player's hitbox, else 0. The offset
// turns with the enemy's facing, the distance with the direction.
RValue& scr_enemy_attack_with_offset(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_enemy_attack_with_offset", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0), blockable = code.Argument(1), direction = code.Argument(2);
    const Value distance = code.Argument(3), width = code.Argument(4), height = code.Argument(5);
    const Value ox = code.Argument(6), oy = code.Argument(7);
    const Value hw = width * 0.5, hh = height * 0.5;
    code.Line(2);
    const Value cx = code.Self(var::x) + code.Call(builtin::lengthdir_x, distance, direction) +
                     ox * code.Self(var::image_xscale);
    const Value cy = code.Self(var::y) + code.Call(builtin::lengthdir_y, distance, direction) +
                     oy * code.Self(var::image_yscale);
    code.Line(3);
    if (code.Global(var::show_mask))
        code.Self(var::attack_mask) = AttackMask(cx - hw, cy - hh, cx + hw, cy + hh, direction);
    code.Line(4);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return code.Return(result, 0);
    const Value hitbox = code.On(obj::obj_player, var::hitbox);
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    code.Line(5);
    const Value hits =
        code.Script(scr_rectangle_in_rectangle, cx - hw, cy - hh, cx + hw, cy + hh, px + Element(hitbox, 0),
                    py + Element(hitbox, 1), px + Element(hitbox, 2), py + Element(hitbox, 3));
    if (!hits) return code.Return(result, 0);
    code.Line(6);
    return code.Return(result, code.Script(scr_player_hurt, damage, blockable));
}

// scr_enemy_attack(damage, blockable, direction, distance, width, height, [hit_breakables])
RValue& scr_enemy_attack(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_attack", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0), blockable = code.Argument(1), direction = code.Argument(2);
    const Value distance = code.Argument(3), width = code.Argument(4), height = code.Argument(5);
    if (argc > 6 && code.Argument(6)) {
        code.Line(2);
        const Value bx = code.Self(var::x) + code.Call(builtin::lengthdir_x, distance, direction);
        const Value by = code.Self(var::y) + code.Call(builtin::lengthdir_y, distance, direction);
        HitBreakables(code, bx, by, width, height, damage);
    }
    code.Line(4);
    return code.Return(result, code.Script(scr_enemy_attack_with_offset, damage, blockable, direction,
                                           distance, width, height, 0, 0));
}

// scr_enemy_attack_simple(damage, blockable, distance, width, height): along direction
RValue& scr_enemy_attack_simple(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_enemy_attack_simple", self, other, argc, args);
    code.Line(1);
    return code.Return(result, code.Script(scr_enemy_attack, code.Argument(0), code.Argument(1),
                                           code.Self(var::direction), code.Argument(2), code.Argument(3),
                                           code.Argument(4)));
}

// scr_enemy_attack_parryable(damage, distance, width, height): a blockable blow; a parried one
// staggers the enemy
RValue& scr_enemy_attack_parryable(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_enemy_attack_parryable", self, other, argc, args);
    code.Line(1);
    const Value outcome = code.Script(scr_enemy_attack_simple, code.Argument(0), kBlockable, code.Argument(1),
                                      code.Argument(2), code.Argument(3));
    code.Line(2);
    if (outcome == kParried) code.Script(scr_animation_start, code.Self(var::animation_stagger));
    return result;
}

} // namespace vornak::game

#include "game/bosses/odius/odius.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Odius's blows, leaps and heals: frame scripts of his animations, run with him as self. Each
// returns 0.
namespace vornak::game {
namespace {

constexpr double kParried = -1;
constexpr double kFacingLeft = 180, kFacingRight = 0;
/// A leap of this speed goes as far as the player is: a fortieth of the distance, within bounds.
constexpr double kLeapToPlayer = -1;
constexpr double kLeapDistanceShare = 40, kShortestLeap = 8, kLongestLeap = 30;
/// Heals above this share show the large heal effect.
constexpr double kVisibleHeal = 0.2;
constexpr int32_t kHealEffect = spr::spr_1618;

/// The optional argument `i`, `fallback` when it is not passed.
Value Optional(const GameCode& code, int32_t i, const Value& fallback) {
    return code.ArgumentCount() > i ? code.Argument(i) : fallback;
}

} // namespace

void Odius_EffectOnSelf(GameCode& code, int32_t sprite) {
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), sprite, 0, 1000,
                code.Self(var::animation_speed) * 2, 1, code.Self(var::image_xscale),
                code.Self(var::image_yscale));
}

// scr_boss_odius_attack_melee(damage, forward_offset, y_offset, width, height, blockable
// [, keep_direction = 0 [, slide = 0]]): a box forward_offset in front of him, whichever way he
// faces; a parry staggers him at once and the rest of the blow's animation never comes
RValue& scr_boss_odius_attack_melee(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_boss_odius_attack_melee", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0), forward = code.Argument(1), up = code.Argument(2);
    const Value width = code.Argument(3), height = code.Argument(4), blockable = code.Argument(5);
    const Value hit = code.Script(scr_enemy_attack_with_offset, damage, blockable, code.Self(var::direction),
                                  0, width, height, 0 - forward, up);
    code.Line(2);
    if (!Optional(code, 6, Value(0)))
        code.Self(var::direction) = code.Self(var::image_xscale) > 0 ? kFacingLeft : kFacingRight;
    code.Line(3);
    if (hit == kParried) {
        code.Script(scr_animation_stop);
        Boss_Animate(code, kOdiusAnimStagger);
    }
    code.Line(4);
    if (Optional(code, 7, Value(0))) code.Self(var::frict) = kOdiusGlideFriction;
    return code.Return(result, 0);
}

// scr_boss_odius_leap(speed [, friction = 0.93]): a glide along his direction; speed -1 leaps
// as far as the player is
RValue& scr_boss_odius_leap(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_odius_leap", self, other, argc, args);
    code.Line(1);
    const Value speed = code.Argument(0);
    code.Self(var::spd) = speed;
    code.Self(var::frict) = Optional(code, 1, Value(kOdiusGlideFriction));
    code.Line(2);
    if (speed == kLeapToPlayer) {
        const Value distance =
            code.Script(scr_distance_to_object, code.Self(var::x), code.Self(var::y), obj::obj_player, 0);
        code.Self(var::spd) =
            code.Call(builtin::clamp, distance / kLeapDistanceShare, kShortestLeap, kLongestLeap);
    }
    code.Line(3);
    code.Self(var::flying) = 1;
    return code.Return(result, 0);
}

// scr_boss_odius_heal(amount): a share of his full health to be restored by his step
RValue& scr_boss_odius_heal(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_odius_heal", self, other, argc, args);
    code.Line(1);
    const Value amount = code.Argument(0);
    if (amount > kVisibleHeal) Odius_EffectOnSelf(code, kHealEffect);
    code.Line(2);
    code.Self(var::regen) += code.Self(var::full_hp) * amount;
    return code.Return(result, 0);
}

} // namespace vornak::game

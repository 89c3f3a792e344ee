#include "game/bosses/cornelius/cornelius.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Cornelius's attacks: frame scripts of his animations, run on him as their frames are reached.
// Each returns 0.
namespace vornak::game {
namespace {

constexpr double kMeleeReach = 20, kMeleeWidth = 50, kMeleeHeight = 60, kMeleeOffsetX = -30;
constexpr double kBurstDrops = 7, kBurstSpeedLow = 1, kBurstSpeedHigh = 9;
constexpr double kBurstPuddleScale = 0.5, kBurstPuddleDuration = 150;
constexpr int kBloodDrops = 10;
constexpr double kBloodRaise = 15, kBloodSpread = 60;
constexpr int32_t kAcidDropSprite = spr::spr_1561;
constexpr double kVomitSpread = 45, kVomitDuration = 120;
/// Past half of his health lost each vomit brings up a maggot.
constexpr double kMaggotsFromLost = 0.5;

/// The combo's hit number; the first when none is passed.
int32_t Hit(const GameCode& code) {
    return code.ArgumentCount() > 0 ? code.Argument(0).int32() : 0;
}

int32_t CreateAt(const GameCode& code, const Value& x, const Value& y, int32_t object) {
    return code.Call(builtin::instance_create_layer, x, y, "Instances", object).int32();
}

} // namespace

// scr_boss_cornelius_aim(): he turns at once to his target
RValue& scr_boss_cornelius_aim(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_aim", self, other, argc, args);
    code.Line(1);
    code.Self(var::direction) = code.Self(var::direction_to_target);
    return code.Return(result, 0);
}

// scr_boss_cornelius_attack_melee([hit]): a blow of the combo ahead of him, and acid blood from
// his hand whether it lands or not
RValue& scr_boss_cornelius_attack_melee(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                        RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_attack_melee", self, other, argc, args);
    const int32_t hit = Hit(code);
    code.Line(1);
    code.Script(scr_enemy_attack_with_offset, code.Self(var::combo_damage, hit),
                code.Self(var::combo_blockable, hit), code.Self(var::direction), kMeleeReach, kMeleeWidth,
                kMeleeHeight, kMeleeOffsetX, 0);
    code.Line(2);
    const CorneliusHand hand = Cornelius_Hand(code, kTargetSelf);
    code.Script(scr_acid_blood_burst_create, hand.x, hand.y, kBurstDrops, kBurstSpeedLow, kBurstSpeedHigh,
                kBurstPuddleScale, kBurstPuddleDuration);
    return code.Return(result, 0);
}

// scr_boss_cornelius_leap([hit]): the lunge after a blow; his step glides and slows it
RValue& scr_boss_cornelius_leap(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_leap", self, other, argc, args);
    code.Line(1);
    code.Self(var::spd) = code.Self(var::leap_speed, Hit(code));
    code.Self(var::flying) = 1;
    return code.Return(result, 0);
}

// scr_boss_cornelius_throw_blood(): ten drops of acid blood flung ahead from his raised hand
RValue& scr_boss_cornelius_throw_blood(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_throw_blood", self, other, argc, args);
    for (int i = 0; i < kBloodDrops; ++i) {
        code.Line(1);
        const CorneliusHand hand = Cornelius_Hand(code, kTargetSelf);
        code.Line(2);
        const Value direction =
            code.Self(var::direction) + code.Call(builtin::random_range, -kBloodSpread, kBloodSpread);
        const Value speed = code.Call(builtin::random_range, 4, 8);
        const Value upward = code.Call(builtin::random_range, 3, 5);
        const int32_t drop =
            code.Script(scr_blood_drop_create, hand.x, hand.y - kBloodRaise, direction, speed, upward)
                .int32();
        code.Line(3);
        code.On(drop, var::z) = kBloodRaise;
        code.On(drop, var::sprite_index) = kAcidDropSprite;
        code.On(drop, var::puddle_object) = obj::obj_acid_blood_puddle;
    }
    return code.Return(result, 0);
}

// scr_boss_cornelius_vomit(): a puddle of acid before him, a maggot once he is badly hurt; the
// vomit animation's loop is cut to max_vomit_times
RValue& scr_boss_cornelius_vomit(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_vomit", self, other, argc, args);
    code.Line(1);
    const Value distance = code.Call(builtin::random_range, 30, 50);
    const Value direction =
        code.Self(var::direction) + code.Call(builtin::random_range, -kVomitSpread, kVomitSpread);
    code.Line(2);
    const int32_t puddle = CreateAt(
        code, code.Self(var::x) + code.Call(builtin::lengthdir_x, distance, direction),
        code.Self(var::y) + code.Call(builtin::lengthdir_y, distance, direction), obj::obj_acid_blood_puddle);
    code.On(puddle, var::duration) = kVomitDuration;
    code.Line(3);
    if (code.Self(var::damage_taken_ratio) > kMaggotsFromLost) {
        const CorneliusHand hand = Cornelius_Hand(code, kTargetSelf);
        const int32_t maggot = CreateAt(code, hand.x, hand.y, obj::obj_enemy_maggot);
        code.On(maggot, var::image_xscale) = code.Self(var::image_xscale);
        code.On(maggot, var::direction) = code.Self(var::direction);
    }
    code.Line(4);
    code.Self(var::animation_loop_times) =
        code.Call(builtin::min, code.Self(var::animation_loop_times), code.Self(var::max_vomit_times));
    return code.Return(result, 0);
}

// scr_boss_cornelius_throw_hook(): a hook from his hand along his direction
RValue& scr_boss_cornelius_throw_hook(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                      RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_throw_hook", self, other, argc, args);
    code.Line(1);
    const CorneliusHand hand = Cornelius_Hand(code, kTargetSelf);
    const int32_t hook = CreateAt(code, hand.x, hand.y, obj::obj_boss_cornelius_hook);
    code.On(hook, var::direction) = code.Self(var::direction);
    return code.Return(result, 0);
}

// scr_boss_cornelius_hold_breath([value]): his breathing held back or let go; toggled without a
// value
RValue& scr_boss_cornelius_hold_breath(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_hold_breath", self, other, argc, args);
    code.Line(1);
    if (code.ArgumentCount() > 0)
        code.Self(var::hold_breath) = code.Argument(0);
    else
        code.Self(var::hold_breath) = code.Self(var::hold_breath) ? 0 : 1;
    return code.Return(result, 0);
}

} // namespace vornak::game

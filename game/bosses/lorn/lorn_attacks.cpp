#include "game/bosses/lorn/lorn.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Lorn's attacks and senses: frame scripts of his animations. Each returns 0.
namespace vornak::game {
namespace {

constexpr double kParried = -1;
constexpr double kLeftward = 180, kRightward = 0;

} // namespace

// scr_boss_lorn_melee(damage, reach, drop, width, height, blockable, keep_direction): one box
// against the player, reach ahead of his facing and drop below him; a parry staggers him
RValue& scr_boss_lorn_melee(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_lorn_melee", self, other, argc, args);
    code.Line(1);
    const Value outcome = code.Script(scr_enemy_attack_with_offset, code.Argument(0), code.Argument(5),
                                      code.Self(var::direction), 0, code.Argument(3), code.Argument(4),
                                      -code.Argument(1), code.Argument(2));
    code.Line(2);
    if (code.Argument(6) == 0)
        code.Self(var::direction) = code.Self(var::image_xscale) > 0 ? kLeftward : kRightward;
    code.Line(3);
    if (outcome == kParried) {
        code.Self(var::flying_speed) = 0;
        code.Script(scr_animation_stop);
        Boss_Animate(code, kLornAnimStagger);
        code.Self(var::player_located) = 0;
    }
    return code.Return(result, 0);
}

// scr_boss_lorn_smell_player(): a player within his smell is found, and the sniff gives way to
// the alert
RValue& scr_boss_lorn_smell_player(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_boss_lorn_smell_player", self, other, argc, args);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_player) ||
        !(Lorn_PlayerDistance(code) < code.Self(var::smell_range)))
        return code.Return(result, 0);
    code.Line(2);
    code.Self(var::player_located) = 1;
    code.Script(scr_animation_stop);
    Boss_Animate(code, kLornAnimAlert);
    return code.Return(result, 0);
}

// scr_boss_lorn_leap(speed): his lunge along direction; the step glides him while it is not 0
RValue& scr_boss_lorn_leap(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_lorn_leap", self, other, argc, args);
    code.Line(1);
    code.Self(var::flying_speed) = code.Argument(0);
    return code.Return(result, 0);
}

} // namespace vornak::game

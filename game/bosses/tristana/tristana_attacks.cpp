#include "game/bosses/tristana/tristana.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Tristana's attacks: frame scripts of her animations, but for the jump's start and the aim,
// which her state machine also calls. Each returns 0.
namespace vornak::game {
namespace {

constexpr double kLeapSpeedShare = 0.0275;
constexpr double kBlockable = 1;
constexpr double kQuakeBox = 50;
constexpr double kQuickAhead = 20, kQuickBox = 40;
constexpr double kPlacentaBox = 50;
constexpr double kLeadCap = 45;
/// The reach never falls below her arm's length: a player standing on her is struck beside her,
/// not by a box centred on her.
constexpr double kShortestReach = 30;
constexpr double kParried = -1;
constexpr int32_t kImpactSound = snd::snd_44;
constexpr double kRingStep = 30;
/// The share of health lost scales the spike patterns: one more per fifth lost.
constexpr double kLostSteps = 5;

Value HealthLostSteps(const GameCode& code) {
    const Value lost = 1 - Value(code.Self(var::hp)) / code.Self(var::full_hp);
    return code.Call(builtin::floor, lost * kLostSteps);
}

/// The player's pad; the first without a gamepad handler.
Value PlayerPad(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler)) return Value(0);
    return code.On(obj::obj_gamepad_handler, var::gp_players, 0);
}

int32_t SpikeSpawner(const GameCode& code) {
    return code
        .Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Instances",
              obj::obj_spike_spawner)
        .int32();
}

// The glide ends where she stands; all around her is struck and the ground shakes.
void Quake(GameCode& code) {
    code.Self(var::speed) = 0;
    code.Self(var::flying) = 0;
    code.Script(scr_enemy_attack, code.Self(var::attack_damage_quick), kBlockable, code.Self(var::direction),
                0, kQuakeBox, kQuakeBox);
    code.Script(scr_audio_sfx_play_current_position, kImpactSound,
                code.Call(builtin::random_range, 0.95, 1.05), 1);
    code.Script(scr_gamepad_set_vibration, PlayerPad(code), 1, 20, 0.75);
    code.Script(scr_player_set_screenshake, 120, 0);
}

/// A ring of drops thrown out from (bx, by), about one per 15 degrees.
void DropRing(const GameCode& code, const Value& bx, const Value& by) {
    for (Value a = 0; a < 360; a += code.Call(builtin::random, kRingStep)) {
        const Value s = code.Call(builtin::random_range, 5, 15);
        code.Script(scr_blood_drop_create, bx + code.Call(builtin::lengthdir_x, s, a),
                    by + code.Call(builtin::lengthdir_y, s, a), a, code.Call(builtin::random, 2),
                    code.Call(builtin::random_range, 1, 3));
    }
}

} // namespace

// scr_boss_tristana_start_jump(x, y): the crouch of her jump, aimed at the point; the leap comes
// at its fifth frame
RValue& scr_boss_tristana_start_jump(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_start_jump", self, other, argc, args);
    code.Line(1);
    Boss_Animate(code, kTristanaAnimJump);
    code.Line(2);
    code.Self(var::walk_speed) = 0;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Line(3);
    code.Self(var::leap_direction) =
        code.Call(builtin::point_direction, x, y, code.Argument(0), code.Argument(1));
    code.Line(4);
    code.Self(var::leap_speed) =
        code.Call(builtin::point_distance, x, y, code.Argument(0), code.Argument(1)) * kLeapSpeedShare;
    return code.Return(result, 0);
}

// scr_boss_tristana_leap(): the glide starts; her step slows it
RValue& scr_boss_tristana_leap(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_leap", self, other, argc, args);
    code.Line(1);
    code.Self(var::direction) = code.Self(var::leap_direction);
    code.Self(var::spd) = code.Self(var::leap_speed);
    code.Self(var::flying) = 1;
    return code.Return(result, 0);
}

// scr_boss_tristana_attack_spikes(): the landing: rings of spikes, a spiral after a spiral rest
RValue& scr_boss_tristana_attack_spikes(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                        RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_attack_spikes", self, other, argc, args);
    code.Line(1);
    const int32_t spawner = SpikeSpawner(code);
    code.Line(2);
    if (code.Self(var::attack_spirals)) {
        code.On(spawner, var::spike_increase) = 0;
        code.On(spawner, var::radius_increase) = 18;
        code.On(spawner, var::waves) = 14;
        code.On(spawner, var::radius) = 15;
        code.On(spawner, var::spikes) = 3 + HealthLostSteps(code);
        code.On(spawner, var::wave_delay) = 12;
        code.On(spawner, var::offset_anlge_increase) = 10;
        code.On(spawner, var::spike_duration) = 30;
    }
    code.Line(3);
    Quake(code);
    return code.Return(result, 0);
}

// scr_boss_tristana_attack_scream_spikes(): her scream: rings of spikes that stand, more the more
// she is hurt
RValue& scr_boss_tristana_attack_scream_spikes(CInstance* self, CInstance* other, RValue& result,
                                               int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_attack_scream_spikes", self, other, argc, args);
    code.Line(1);
    const int32_t spawner = SpikeSpawner(code);
    code.Line(2);
    code.On(spawner, var::spike_increase) = 3;
    code.On(spawner, var::radius_increase) = 20;
    code.On(spawner, var::waves) = 3 + HealthLostSteps(code);
    code.On(spawner, var::radius) = 20;
    code.On(spawner, var::spikes) = 5;
    code.On(spawner, var::wave_delay) = 15;
    code.On(spawner, var::offset_anlge_increase) = 0;
    code.On(spawner, var::spike_duration) = 90;
    code.Line(3);
    Quake(code);
    return code.Return(result, 0);
}

// scr_boss_tristana_attack_quick(): a blow just ahead of her
RValue& scr_boss_tristana_attack_quick(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_attack_quick", self, other, argc, args);
    code.Line(1);
    code.Script(scr_enemy_attack, code.Self(var::attack_damage_quick), kBlockable, code.Self(var::direction),
                kQuickAhead, kQuickBox, kQuickBox);
    return code.Return(result, 0);
}

// scr_boss_tristana_aim(): her direction and reach to where the player is going
RValue& scr_boss_tristana_aim(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_aim", self, other, argc, args);
    code.Line(1);
    const Value lead =
        code.Call(builtin::min,
                  code.On(obj::obj_player, var::move_speed) * code.On(obj::obj_player, var::acceleration) *
                      code.Self(var::attack_placenta_lead),
                  kLeadCap);
    code.Line(2);
    const Value heading = code.On(obj::obj_player, var::current_direction);
    const Value ax = code.On(obj::obj_player, var::x) + code.Call(builtin::lengthdir_x, lead, heading);
    const Value ay = code.On(obj::obj_player, var::y) + code.Call(builtin::lengthdir_y, lead, heading);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Line(3);
    code.Self(var::direction) = code.Call(builtin::point_direction, x, y, ax, ay);
    code.Line(4);
    code.Self(var::attack_range) =
        code.Call(builtin::max, code.Call(builtin::point_distance, x, y, ax, ay), kShortestReach);
    return code.Return(result, 0);
}

// scr_boss_tristana_attack_placenta(): the placenta strikes at her reach; a parry staggers her
RValue& scr_boss_tristana_attack_placenta(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                          RValue** args) {
    GameCode code("wzl_Script_scr_boss_tristana_attack_placenta", self, other, argc, args);
    const Value range = code.Self(var::attack_range), direction = code.Self(var::direction);
    code.Line(1);
    const Value hit = code.Script(scr_enemy_attack, code.Self(var::attack_damage_placenta), kBlockable,
                                  direction, range, kPlacentaBox, kPlacentaBox);
    code.Line(2);
    if (hit == kParried) {
        code.Script(scr_animation_stop);
        Boss_Animate(code, kTristanaAnimStagger);
        code.Self(var::weapon_animation, 0) = 0;
    }
    code.Line(3);
    const Value bx = code.Self(var::x) + code.Call(builtin::lengthdir_x, range, direction);
    const Value by = code.Self(var::y) + code.Call(builtin::lengthdir_y, range, direction);
    code.Line(4);
    code.Script(scr_blood_create, bx, by, 5, 0, 3, 360, 0);
    code.Line(5);
    code.Script(scr_audio_sfx_play, kImpactSound, bx, by, code.Call(builtin::random_range, 0.8, 0.9), 1);
    code.Line(6);
    code.Script(scr_gamepad_set_vibration, PlayerPad(code), 1, 1, 0.75);
    code.Line(7);
    code.Script(scr_player_set_screenshake, 8, 20);
    code.Line(8);
    DropRing(code, bx, by);
    return code.Return(result, 0);
}

} // namespace vornak::game

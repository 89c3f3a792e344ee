/*
 * Turns one frame of an attack into hits and their effects. scr_player_deal_damage calls
 * scr_player_check_melee, which leaves its finds in the player's hit_list and hit_asset_list
 * instead of returning them. Both lists then go to scr_player_damage_enemy, and the two results
 * steer the rest: their sum sets the first vibration and the noise, while the enemy result alone
 * decides whether zoom, sound, camera tilt and freeze follow.
 */
#include <cstdint>

#include "game/facade/game_code.h"
#include "game/player/player_combat_feedback.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The hit of a melee swing: a fan of line tests in front of the player fills its two hit lists,
// the listed targets are damaged once each, and the swing's consequences fall on the player.
namespace vornak::game {
namespace {

constexpr double kBladeRayStart = 16;
constexpr double kBladeHeight = 16;
constexpr double kPropLineHeight = 8;
constexpr double kMaskRestoreSteps = 2;
constexpr double kRiposteMultiplier = 5;
constexpr double kRiposteBlock = 999;
constexpr double kHitNoise = 0.5;
constexpr double kMissNoise = 0.25;
constexpr double kDefaultFreeze = 6;
constexpr double kHeavyAttack = 5;
constexpr double kLightAttack = 4;

/// Shows ray i of the swing on the developer overlay, when one is open.
void ShowRay(GameCode& code, int32_t i, const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    // Inside With, Self is the debugger, so the ray's ends have to come in as arguments. Ray i
    // takes row i of the grid, with its coordinates in columns 0 to 3.
    code.With(obj::obj_debugger, [&] {
        code.Self(var::debug_attack) = i;
        code.Self(var::debug_attack_time) = code.Global(var::delta) * 30;
        const Value grid = code.Self(var::debug_attack_grid);
        code.Call(builtin::ds_grid_set, grid, 0, i, x1);
        code.Call(builtin::ds_grid_set, grid, 1, i, y1);
        code.Call(builtin::ds_grid_set, grid, 2, i, x2);
        code.Call(builtin::ds_grid_set, grid, 3, i, y2);
    });
}

} // namespace

// scr_player_check_melee(span, length, lines): ray i leaves at current_direction - span / 2 +
// i * span / lines, so the fan leans toward the lower angles; an enemy crossed by several rays is
// listed once per ray.
RValue& scr_player_check_melee(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_player_check_melee", self, other, argc, args);
    code.Line(1);
    const Value span = code.Argument(0), length = code.Argument(1), lines = code.Argument(2);
    const Value hits = code.Self(var::hit_list), propHits = code.Self(var::hit_asset_list);
    // collision_line_list appends to its list, so without clearing both, the targets of the
    // previous swing would be damaged again.
    code.Call(builtin::ds_list_clear, hits);
    code.Call(builtin::ds_list_clear, propHits);
    code.Line(2);
    code.With(obj::obj_enemy_mask_handler, [&] { code.Self(var::alarm, 0) = kMaskRestoreSteps; });
    code.Line(3);
    const Value step = span / lines;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value facing = code.Self(var::current_direction);
    for (int32_t i = 0; Value(i) < lines; ++i) {
        code.Line(4);
        const Value d = facing + (-span * 0.5 + step * i);
        const Value x1 = x + code.Call(builtin::lengthdir_x, kBladeRayStart, d);
        const Value y1 = y - kBladeHeight + code.Call(builtin::lengthdir_y, kBladeRayStart, d);
        const Value x2 = x + code.Call(builtin::lengthdir_x, length, d);
        const Value y2 = y - kBladeHeight + code.Call(builtin::lengthdir_y, length, d);
        ShowRay(code, i, x1, y1, x2, y2);
        code.Line(5);
        code.Call(builtin::collision_line_list, x1, y1, x2, y2, obj::obj_enemy_hit_parent, 0, 1, hits, 0);
        code.Line(6);
        // Breakables are tested from the player's own x, not from 16 px out, so one standing right
        // against him is still met. The far end is the blade ray's.
        code.Call(builtin::collision_line_list, x, y - kPropLineHeight, x2, y2, obj::obj_breakable_asset, 0,
                  1, propHits, 0);
    }
    return result;
}

// scr_player_deal_damage(reach, span, lines, hit_sound, multiplier, [block = 1], [freeze = 6]), a
// frame callback of the player's attack animations.
RValue& scr_player_deal_damage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_player_deal_damage", self, other, argc, args);
    code.Line(1);
    const Value reach = code.Argument(0) * code.Self(var::weapon_range);
    const Value span = code.Argument(1), lines = code.Argument(2), hitSound = code.Argument(3);
    Value multiplier = code.Argument(4);
    Value block = argc > 5 ? code.Argument(5) : Value(1);
    const Value freeze = argc > 6 ? code.Argument(6) : Value(kDefaultFreeze);
    code.Line(2);
    // The check takes span before length, and it must run before the damage calls, which read the
    // lists it fills.
    code.Script(scr_player_check_melee, span, reach, lines);
    const bool riposte{code.Self(var::parry_attack)};
    // A riposte turns a multiplier of 1.5 into 7.5 and replaces the caller's block value
    // altogether.
    if (riposte) {
        multiplier = multiplier * kRiposteMultiplier;
        block = kRiposteBlock;
    }
    code.Line(3);
    const Value damage = code.Self(var::melee_damage), direction = code.Self(var::current_direction);
    const Value enemies =
        code.Script(scr_player_damage_enemy, damage, multiplier, code.Self(var::hit_list), direction, block);
    const Value props = code.Script(scr_player_damage_enemy, damage, multiplier,
                                    code.Self(var::hit_asset_list), direction, block);
    code.Line(4);
    const Value struck = enemies + props;
    // A sum of 1 gives 0.95 and 3 gives 2.85; from 4 on the cap of 3 holds.
    if (struck > 0) PlayerCombat_Vibrate(code, code.Call(builtin::min, struck * 0.95, 3), 2, 0.85);
    code.Script(scr_enemy_alarm_sound, code.Self(var::grid_pos_x), code.Self(var::grid_pos_y),
                struck > 0 ? kHitNoise : kMissNoise);
    code.Line(5);
    const Value act = code.Self(var::current_act);
    // Charged before the test for enemies, so a miss costs stamina too. The value may drop below
    // 0, which the swing code treats as exhaustion and answers with a longer pause.
    if (act == kHeavyAttack) code.Self(var::player_stamina) -= code.Self(var::stamina_drain_heavy);
    if (act == kLightAttack) code.Self(var::player_stamina) -= code.Self(var::stamina_drain);
    code.Line(6);
    // A swing that struck only breakables has made its noise and cost its stamina, but ends here
    // without the enemy-hit effects.
    if (enemies == 0) return result;
    code.Self(var::current_zoom) -= 0.02;
    if (riposte) {
        code.Self(var::current_zoom) -= 0.1;
        PlayerCombat_Vibrate(code, 10, 1, 0.5);
    }
    // Replaces whatever is left of the pause instead of adding to it, so repeated hits do not pile
    // up.
    code.Self(var::stamina_cooldown) = code.Self(var::stamina_cooldown_time) * 3;
    code.Script(scr_audio_sfx_play, hitSound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), 0.8);
    code.Self(var::camera_angle) = code.Self(var::image_xscale) * 12;
    // With the default freeze of 6 and an enemy result of 2 this gives 8.
    code.Global(var::freeze_frames) = freeze + enemies;
    return result;
}

} // namespace vornak::game

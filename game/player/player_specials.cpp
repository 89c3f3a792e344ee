#include "game/facade/game_code.h"
#include "game/player/player_combat_feedback.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's two special attacks, frame callbacks of its attack animations: rings of rising
// spikes ahead of it and a lightning strike; both shake the camera.
namespace vornak::game {
namespace {

constexpr double kSpikesAhead = 40;
constexpr int32_t kSpikeSound = snd::snd_44;
constexpr double kSpikeShake = 120;
constexpr double kLightningAhead = 60;
constexpr double kLightningHalfSquare = 30;
constexpr int32_t kLightningSound = snd::snd_477;
constexpr double kLightningBlock = 100;
constexpr double kLightningShake = 180;

/// Fills the ring spawner of the bosses with the player's pattern: five waves of rings growing by
/// 18 px, turned by 10 degrees per wave, with more spikes the more health the player has lost.
void SetUpSpikeRings(const GameCode& code, int32_t spawner) {
    const Value lost = 1 - code.Self(var::player_hp) / code.Self(var::player_hp_max);
    code.On(spawner, var::spike_object) = obj::obj_player_spike;
    code.On(spawner, var::spike_increase) = 0;
    code.On(spawner, var::radius_increase) = 18;
    code.On(spawner, var::waves) = 5;
    code.On(spawner, var::radius) = 15;
    code.On(spawner, var::spikes) = 2 + code.Call(builtin::floor, lost * 6);
    code.On(spawner, var::wave_delay) = 9;
    code.On(spawner, var::offset_anlge_increase) = 10;
    code.On(spawner, var::spike_duration) = 30;
}

} // namespace

// scr_player_set_screenshake(horizontal, vertical): the last request wins, even a weaker one.
RValue& scr_player_set_screenshake(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_player_set_screenshake", self, other, argc, args);
    code.Line(1);
    const Value horizontal = code.Argument(0), vertical = code.Argument(1);
    code.With(obj::obj_player, [&] {
        code.Self(var::horizontal_screenshake) = horizontal;
        code.Self(var::vertical_screenshake) = vertical;
    });
    return result;
}

// scr_player_spawn_tristana_spikes(): the spike rings centred 40 px ahead of the player.
RValue& scr_player_spawn_tristana_spikes(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                         RValue** args) {
    GameCode code("wzl_Script_scr_player_spawn_tristana_spikes", self, other, argc, args);
    code.Line(1);
    const Value sx = code.Self(var::x) + code.Self(var::image_xscale) * kSpikesAhead;
    code.Line(2);
    const Value spawner =
        code.Call(builtin::instance_create_layer, sx, code.Self(var::y), "Instances", obj::obj_spike_spawner);
    SetUpSpikeRings(code, spawner.int32());
    code.Line(3);
    PlayerCombat_Vibrate(code, 1, 10, 0.75);
    code.Script(scr_player_set_screenshake, kSpikeShake, kSpikeShake);
    code.Script(scr_audio_sfx_play_current_position, kSpikeSound,
                code.Call(builtin::random_range, 0.95, 1.05), 1);
    return result;
}

// scr_player_spawn_lightning(): strikes every enemy touching the 60 px square 60 px ahead.
RValue& scr_player_spawn_lightning(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_player_spawn_lightning", self, other, argc, args);
    code.Line(1);
    const Value direction = code.Self(var::current_direction);
    const Value lx = code.Self(var::x) + code.Call(builtin::lengthdir_x, kLightningAhead, direction);
    const Value ly = code.Self(var::y) + code.Call(builtin::lengthdir_y, kLightningAhead, direction);
    code.Line(2);
    Value damage = code.Call(builtin::array_create, 6, 0);
    damage.set(0, Value(10));
    damage.set(3, Value(40));
    code.Line(3);
    code.Script(scr_effect_create, lx, ly, spr::spr_1660, 0, 100, 1, 1);
    code.Script(scr_audio_sfx_play_centered, kLightningSound, 1.4, 1);
    code.Line(4);
    const Value struck = code.Call(builtin::ds_list_create);
    code.Call(builtin::collision_rectangle_list, lx - kLightningHalfSquare, ly - kLightningHalfSquare,
              lx + kLightningHalfSquare, ly + kLightningHalfSquare, obj::obj_enemy_hit_parent, 0, 1, struck,
              0);
    code.Script(scr_player_damage_enemy, damage, 1, struck, 0, kLightningBlock);
    code.Call(builtin::ds_list_destroy, struck);
    code.Line(5);
    PlayerCombat_Vibrate(code, 1, 10, 0.75);
    code.Script(scr_player_set_screenshake, kLightningShake, kLightningShake);
    return result;
}

} // namespace vornak::game

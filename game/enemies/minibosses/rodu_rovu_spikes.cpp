#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/framework/spike_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// One spike of the Rodu Rovu's spike lines: at its frame 4 it raises the next spike of the line
// 32 pixels on, aimed at the player, so that the line grows across the floor towards them. It
// hurts the player once, can itself be broken, and sinks away when its animation has run through.
namespace vornak::game {
namespace {

constexpr double kSpikeDamage = 25;
constexpr double kSpikeSpeed = 0.65;
constexpr double kSuccessorFrame = 4;
constexpr double kSuccessorStep = 32;

// A step that jumps over frame 4 (delta above about 1.54) raises no successor: the line ends.
void RaiseSuccessor(GameCode& code) {
    code.Line(3);
    if (!(code.Self(var::spikes_left) > 0)) return;
    if (code.Call(builtin::floor, code.Self(var::image_index)) != kSuccessorFrame) return;
    const Value x = code.Self(var::x), y = code.Self(var::y), dir = code.Self(var::direction);
    const int32_t next =
        code.Call(builtin::instance_create_layer, x + code.Call(builtin::lengthdir_x, kSuccessorStep, dir),
                  y + code.Call(builtin::lengthdir_y, kSuccessorStep, dir), "important_instances",
                  obj::obj_enemy_yagamoer_spikes)
            .int32();
    // Without a player the line runs on the way it was going.
    Value px, py;
    code.On(next, var::direction) =
        EnemyTemplate_PlayerAt(code, px, py) ? code.Call(builtin::point_direction, x, y, px, py) : dir;
    code.Self(var::spikes_left) -= 1;
    code.On(next, var::spikes_left) = code.Self(var::spikes_left);
    code.Self(var::spikes_left) = 0;
    code.Script(scr_audio_sfx_play, snd::snd_165, x, y, 1, 1);
}

} // namespace

void obj_enemy_yagamoer_spikes_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_spikes_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_yagamoer_spikes_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_spikes_Create_0", self, other);
    Spike_SetUpChained(code);
    code.Self(var::can_be_damaged) = 1;
    code.Self(var::can_hurt) = 1;
    code.Self(var::animation_speed) = kSpikeSpeed;
    code.Self(var::duration) = 0;
}

void obj_enemy_yagamoer_spikes_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_spikes_Step_0", self, other);
    Spike_ShadowDrawAndHurt(code);
    RaiseSuccessor(code);
    Spike_RiseHoldAndSink(code, kSpikeDamage);
}

void obj_enemy_yagamoer_spikes_Draw_0(CInstance* self, CInstance* other) {
    Spike_DrawAtCamera("wzl_Object_obj_enemy_yagamoer_spikes_Draw_0", self, other);
}

} // namespace vornak::game

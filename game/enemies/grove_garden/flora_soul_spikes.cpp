#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/enemies/grove_garden/grove_spikes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A flora soul's thorn: it rises, and in its first standing frame raises the next thorn of its
// line 38 pixels further on while the line lasts, so each thorn of a volley starts a line running
// outward. Nothing is tested where the next one rises: a line runs on through walls and off the
// level, and each thorn ends by itself. A thorn broken before it stood ends its line.
namespace vornak::game {
namespace {

constexpr double kFloraSpikeDamage = 10;
constexpr double kFloraSpikeSpacing = 38;
constexpr double kFloraSpikeFirstFrame = 4;

void FloraSpikeRaiseTheNext(GameCode& code) {
    const Value dir = code.Self(var::direction);
    const Value x = code.Self(var::x) + code.Call(builtin::lengthdir_x, kFloraSpikeSpacing, dir);
    const Value y = code.Self(var::y) + code.Call(builtin::lengthdir_y, kFloraSpikeSpacing, dir);
    const int32_t next =
        code.Call(builtin::instance_create_layer, x, y, "Enemy_instances", obj::obj_enemy_florasoul_spikes)
            .int32();
    code.On(next, var::direction) = dir;
    code.Self(var::spikes_left) -= 1;
    code.On(next, var::spikes_left) = code.Self(var::spikes_left);
}

void FloraSpikeHit(GameCode& code) {
    code.Line(2);
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    if (code.Self(var::hp) <= 0) {
        code.Self(var::can_be_damaged) = 0;
        code.Script(scr_change_sprite, spr::spr_1254);
    }
}

// Only the first standing frame holds frame 0 exactly, so the next thorn rises once.
void FloraSpikeStanding(GameCode& code) {
    if (code.Self(var::image_index) == 0 && code.Self(var::spikes_left) > 0) FloraSpikeRaiseTheNext(code);
    const bool ended = GroveSpike_Advance(code, 0.65);
    if (GroveSpike_HurtsOnContact(code, kFloraSpikeDamage) || ended)
        code.Script(scr_change_sprite, spr::spr_1254);
}

} // namespace

void obj_enemy_florasoul_spikes_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_florasoul_spikes_PreCreate_0", self, other);
}

void obj_enemy_florasoul_spikes_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_florasoul_spikes_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::hp) = 1;
    code.Self(var::spikes_left) = 0;
    code.Self(var::image_index) = kFloraSpikeFirstFrame;
}

void obj_enemy_florasoul_spikes_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_florasoul_spikes_Step_0", self, other);
    GroveSpike_ShadowAndDraw(code);
    FloraSpikeHit(code);
    code.Line(3);
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == spr::spr_1252) {
        if (GroveSpike_Advance(code, 0.45)) code.Script(scr_change_sprite, spr::spr_1253);
    } else if (sprite == spr::spr_1253) {
        FloraSpikeStanding(code);
    } else if (sprite == spr::spr_1254) {
        GroveSpike_Sink(code, 0.25);
    }
}

void obj_enemy_florasoul_spikes_Draw_0(CInstance* self, CInstance* other) {
    GroveSpike_Draw("wzl_Object_obj_enemy_florasoul_spikes_Draw_0", self, other);
}

} // namespace vornak::game

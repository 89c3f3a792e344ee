/*
 * Runs one thorn of the hollow's fan, using the current sprite as its state: 1252 rises, 1253
 * stands and 1254 sinks. Each step draws the thorn, handles a hit and then advances the phase, so
 * a thorn broken by a hit starts sinking in that same step.
 */
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/enemies/grove_garden/grove_spikes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The wandering hollow's thorn: it rises, stands for 180 frames hurting the player once on
// contact, and sinks. Only a raised thorn breaks; a rising or sinking one just flashes.
namespace vornak::game {
namespace {

constexpr double kHollowSpikeLife = 180;
constexpr double kHollowSpikeDamage = 15;

/// A fan of thorns changing phase in one step sounds once.
void HollowSpikeSoundOnce(GameCode& code, const Value& sound) {
    // Asking about the sound asset covers every voice playing it, so the first thorn to change
    // phase silences the rest.
    if (code.Call(builtin::audio_is_playing, sound)) return;
    Enemy_Sound(code, sound, 0.9);
}

void HollowSpikeSink(GameCode& code) {
    code.Script(scr_change_sprite, spr::spr_1254);
    HollowSpikeSoundOnce(code, snd::snd_165);
}

void HollowSpikeHit(GameCode& code) {
    code.Line(2);
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    // Undoes the damage just taken unless the thorn is fully raised, so the test below cannot
    // break it.
    if (code.Self(var::sprite_index) != spr::spr_1253) code.Self(var::hp) = 1;
    if (code.Self(var::hp) <= 0) {
        code.Self(var::can_be_damaged) = 0;
        HollowSpikeSink(code);
    }
}

void HollowSpikeRaised(GameCode& code) {
    code.Self(var::image_index) += 0.25 * code.Global(var::delta);
    // Counted only while raised, so the time spent rising does not shorten the 180.
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (GroveSpike_HurtsOnContact(code, kHollowSpikeDamage)) HollowSpikeSink(code);
    // Contact and timeout may fall in the same step; sinking twice just sets the same sprite
    // again.
    if (code.Self(var::idle_timer) <= 0) HollowSpikeSink(code);
}

} // namespace

void obj_enemy_wanderinghollow_spikes_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_wanderinghollow_spikes_PreCreate_0", self, other);
}

void obj_enemy_wanderinghollow_spikes_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_wanderinghollow_spikes_Create_0", self, other);
    code.Line(1);
    // The parent's create event runs first so that the life and health set below are the ones that
    // stay.
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::idle_timer) = kHollowSpikeLife;
    code.Self(var::hp) = 1;
    GroveGarden_PlantResistances(code);
}

void obj_enemy_wanderinghollow_spikes_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_wanderinghollow_spikes_Step_0", self, other);
    GroveSpike_ShadowAndDraw(code);
    HollowSpikeHit(code);
    code.Line(3);
    // Read after the hit is handled, since that may have changed the sprite.
    const Value sprite = code.Self(var::sprite_index);
    if (sprite == spr::spr_1252) {
        if (GroveSpike_Advance(code, 0.2)) {
            code.Script(scr_change_sprite, spr::spr_1253);
            HollowSpikeSoundOnce(code, snd::snd_164);
        }
    } else if (sprite == spr::spr_1253) {
        HollowSpikeRaised(code);
    } else if (sprite == spr::spr_1254) {
        GroveSpike_Sink(code, 0.35);
    }
}

void obj_enemy_wanderinghollow_spikes_Draw_0(CInstance* self, CInstance* other) {
    GroveSpike_Draw("wzl_Object_obj_enemy_wanderinghollow_spikes_Draw_0", self, other);
}

} // namespace vornak::game

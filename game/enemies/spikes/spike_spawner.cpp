#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The ring spawner that bosses and the player's spike special share: it raises rings of spikes
// around the point it was made at, one wave at a time, each wider, denser and turned further
// than the last, and removes itself after the last wave. Its creators overwrite the pattern
// right after creating it.
namespace vornak::game {
namespace {

/// Differs from the script: a wave's spike count at or below this raises nothing; it would make
/// the angle step infinite or negative, and the ring's loop would never end.
constexpr double kFewestSpikes = -1;

void PlayWaveSound(GameCode& code) {
    const Value sounds = code.Self(var::sounds);
    if (code.Call(builtin::is_array, sounds) && code.Call(builtin::array_length_1d, sounds) > 0)
        code.Self(var::sound) = code.Script(scr_array_get_random_element, sounds);
    code.Script(scr_audio_sfx_play_centered, code.Self(var::sound),
                code.Call(builtin::random_range, 0.9, 1.1), 0.5);
}

/// Says once per spawner that a wave of its pattern has no spacing, rather than hanging the game.
void WarnOfNoSpacing(GameCode& code) {
    if (code.Self(var::spikes_warned)) return;
    code.Self(var::spikes_warned) = 1;
    code.Script(scr_debug_message,
                "[Warning] spike spawner: spikes " + code.Call(builtin::string, code.Self(var::spikes)));
}

void RaiseRing(GameCode& code) {
    const Value spread = code.Self(var::spread);
    const Value step = spread / (code.Self(var::spikes) + 1);
    const Value first = code.Self(var::direction) - spread * 0.5 + code.Self(var::offset_angle);
    const Value randomSpread = code.Self(var::random_spread), randomRadius = code.Self(var::random_radius);
    for (Value i = 0; i < spread; i = i + step) {
        const Value angle = first + i + code.Call(builtin::random_range, -randomSpread, randomSpread);
        const Value r =
            code.Self(var::radius) + code.Call(builtin::random_range, -randomRadius, randomRadius);
        const Value spike = code.Call(builtin::instance_create_layer,
                                      code.Self(var::x) + code.Call(builtin::lengthdir_x, r, angle),
                                      code.Self(var::y) + code.Call(builtin::lengthdir_y, r, angle),
                                      "Instances", code.Self(var::spike_object));
        code.On(spike.int32(), var::duration) = code.Self(var::spike_duration);
    }
}

void RaiseWave(GameCode& code) {
    code.Line(3);
    PlayWaveSound(code);
    code.Line(4);
    if (code.Self(var::spikes) <= kFewestSpikes)
        WarnOfNoSpacing(code);
    else
        RaiseRing(code);
    code.Line(5);
    code.Self(var::offset_angle) += code.Self(var::offset_anlge_increase);
    code.Self(var::spikes) += code.Self(var::spike_increase);
    code.Self(var::radius) += code.Self(var::radius_increase);
    code.Self(var::waves) -= 1;
    code.Line(6);
    code.Self(var::timer) = code.Self(var::wave_delay);
}

} // namespace

void obj_spike_spawner_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_spike_spawner_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The default pattern is Tristana's landing: seven expanding rings of her ground spikes.
void obj_spike_spawner_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_spike_spawner_Create_0", self, other);
    code.Line(1);
    code.Self(var::waves) = 7;
    code.Self(var::radius) = 40;
    code.Self(var::radius_increase) = 40;
    code.Self(var::spikes) = 14;
    code.Self(var::spike_increase) = 4;
    code.Self(var::wave_delay) = 28;
    code.Self(var::offset_angle) = 0;
    code.Self(var::offset_anlge_increase) = 10;
    code.Self(var::timer) = 5;
    code.Self(var::spike_object) = obj::obj_boss_tristana_spikes;
    code.Self(var::sound) = snd::snd_165;
    code.Self(var::sounds) = -1;
    code.Self(var::spike_duration) = 0;
    code.Self(var::direction) = 0;
    code.Self(var::spread) = 360;
    code.Self(var::random_radius) = 0;
    code.Self(var::random_spread) = 0;
    code.Line(2);
    code.Self(var::spikes_warned) = 0;
}

void obj_spike_spawner_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_spike_spawner_Step_0", self, other);
    code.Line(1);
    code.Self(var::timer) -= code.Global(var::delta_multiplier);
    code.Line(2);
    if (code.Self(var::timer) <= 0) RaiseWave(code);
    code.Line(7);
    if (code.Self(var::waves) <= 0) code.Call(builtin::instance_destroy);
}

} // namespace vornak::game

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level's ambience: one looping sound named after the level, its gain chasing the player's
// ambience volume (doubled while the loading screen shows), stopped with the level's room.
namespace vornak::game {
namespace {

constexpr double kChaseRate = 0.25;
constexpr double kHundredths = 100;

} // namespace

// event_inherited()
void obj_ambiance_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ambiance_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// "snd_ambiance_" + the level plays looping and silent; a level without one has no handler.
void obj_ambiance_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ambiance_handler_Create_0", self, other);
    code.Line(1);
    const Value level = code.On(obj::obj_game_handler, var::current_level);
    code.Self(var::ambiance_layer) =
        code.Call(builtin::asset_get_index, "snd_ambiance_" + code.Call(builtin::string, level));
    code.Line(2);
    code.Self(var::current_gain) = 0;
    code.Self(var::target_gain) = code.Global(var::gain_ambiance);
    code.Self(var::target_ambiance) = 1;
    code.Line(3);
    // Without audio the answer is no number at all, which counts as no sound.
    if (Boot_FlagIsTrue(code.Call(builtin::audio_exists, code.Self(var::ambiance_layer)))) {
        code.Self(var::ambiance_sound) =
            code.Call(builtin::audio_play_sound, code.Self(var::ambiance_layer), 1, 1);
        code.Call(builtin::audio_sound_gain, code.Self(var::ambiance_sound), code.Self(var::current_gain), 0);
    } else {
        code.Call(builtin::instance_destroy);
    }
}

// The voice gets last step's gain; the gain moves a quarter of the way to the target, to the
// nearest hundredth.
void obj_ambiance_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ambiance_handler_Step_0", self, other);
    code.Line(1);
    const Value volume = code.Global(var::gain_ambiance);
    const bool loading = Boot_FlagIsTrue(code.Global(var::in_loading_screen));
    code.Self(var::target_gain) = loading ? volume * 2 : volume;
    code.Line(2);
    const Value target = code.Self(var::target_gain) * code.Self(var::target_ambiance);
    const Value current = code.Self(var::current_gain);
    if (current == target) return;
    code.Call(builtin::audio_sound_gain, code.Self(var::ambiance_sound), current, 0);
    const Value amount = kChaseRate * code.Global(var::delta);
    const Value chased = code.Call(builtin::lerp, current, target, amount);
    code.Self(var::current_gain) = code.Call(builtin::round, chased * kHundredths) * 0.01;
}

// At the end of the level room: the ambience stops and the handler goes.
void obj_ambiance_handler_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ambiance_handler_Other_5", self, other);
    code.Line(1);
    if (code.Self(var::room) != room::rm_level) return;
    code.Call(builtin::audio_stop_sound, code.Self(var::ambiance_sound));
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game

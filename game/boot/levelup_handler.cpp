#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's experience and level. Experience that others add is turned into levels here,
// one level a step, so a large gain shows as a run of level-ups rather than one jump.
namespace vornak::game {
namespace {

constexpr double kFirstThreshold = 1000;
constexpr double kThresholdStep = 500;
constexpr int32_t kLevelUpSound = snd::snd_504;
constexpr int32_t kLevelUpJingle = snd::snd_505;
constexpr double kShineTarget = 3;

} // namespace

// player_xp = 0; player_level = 0; player_level_points = 0; player_next_level = 1000
void obj_levelup_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_levelup_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::player_xp) = 0;
    code.Self(var::player_level) = 0;
    code.Self(var::player_level_points) = 0;
    code.Self(var::player_next_level) = kFirstThreshold;
}

// event_inherited()
void obj_levelup_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_levelup_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// if (!global.in_loading_screen && player_xp >= player_next_level) { the excess carries over,
// one level and one level point more, the next threshold 500 higher, the sound (unless the
// jingle plays) and the HUD's shine }
void obj_levelup_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_levelup_handler_Step_0", self, other);
    code.Line(1);
    // The level loader sets the flag; before the first level load it is not there yet.
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) return;
    code.Line(2);
    if (!(code.Self(var::player_xp) >= code.Self(var::player_next_level))) return;
    code.Line(3);
    code.Self(var::player_xp) -= code.Self(var::player_next_level);
    code.Self(var::player_level) += 1;
    code.Self(var::player_level_points) += 1;
    code.Self(var::player_next_level) += kThresholdStep;
    code.Line(4);
    if (!code.Call(builtin::audio_is_playing, kLevelUpJingle))
        code.Script(scr_audio_sfx_play_centered, kLevelUpSound, 1, 1);
    code.Line(5);
    code.With(obj::obj_UI, [&] { code.Self(var::level_shine_target) = kShineTarget; });
}

} // namespace vornak::game

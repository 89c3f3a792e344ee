#include "game/facade/game_code.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A lore text: a page of the world's lore lying in a level, taken with the loot action once per
// profile. Taking it adds its entry to the bestiary; a text whose entry is known leaves at once.
namespace vornak::game {
namespace {

constexpr double kLoreAnimationSpeed = 0.25;
constexpr int32_t kLoreTakeSound = snd::snd_479;

} // namespace

void obj_lore_text_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_lore_text_PreCreate_0", self, other);
}

void obj_lore_text_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_lore_text_Create_0", self, other);
    code.Line(1);
    code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number));
    code.Self(var::image_speed) = 0;
    code.Line(2);
    code.Self(var::preset_id) = "";
    code.Self(var::setup) = 0;
    code.Line(3);
    code.Self(var::alarm, 0) = 1;
}

// One step after creation, when the placement has given the text its bestiary key.
void obj_lore_text_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_lore_text_Alarm_0", self, other);
    code.Line(1);
    if (code.Script(scr_data_read, "bestiary", code.Self(var::preset_id), 0, 2) != 0) {
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(2);
    code.Self(var::setup) = 1;
}

// Drawn wherever the camera is; without a player there is no one to take it.
void obj_lore_text_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_lore_text_Step_0", self, other);
    if (!code.Self(var::setup)) return;
    code.Line(1);
    code.Self(var::image_index) += kLoreAnimationSpeed * code.Global(var::delta);
    code.Line(2);
    WorldObject_QueueReadable(code);
    code.Line(3);
    if (!WorldObject_PlayerExists(code) ||
        !code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player))
        return;
    code.On(obj::obj_player, var::can_loot) = 1;
    if (!WorldObject_PlayerLootsNow(code)) return;
    code.Script(scr_audio_sfx_play_current_position, kLoreTakeSound);
    code.Script(scr_bestiary_unlock, code.Self(var::preset_id));
    WorldObject_FadeOut(code);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game

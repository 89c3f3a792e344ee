#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The undead madman's tentacle: it plays its animation once where the madman raised it and hurts
// a player touching its mask once while it strikes, through the block and into the mind. Its
// parent, the projectile parent, gives it the damage factor and the still animation it needs.
namespace vornak::game {
namespace {

constexpr double kStrikeFirstFrame = 4;
constexpr double kStrikeLastFrame = 13;
constexpr double kTentacleFrameSpeed = 0.25;
constexpr double kTentacleDamage = 10;
constexpr double kTentacleSanity = 10;

} // namespace

void obj_enemy_undead_madmen_tentacle_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_undead_madmen_tentacle_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The ring's tentacles start on different frames, so they do not strike in step.
void obj_enemy_undead_madmen_tentacle_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_undead_madmen_tentacle_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_shadow_create);
    code.Line(3);
    code.Self(var::attack) = 1;
    code.Line(4);
    code.Self(var::image_xscale) = code.Call(builtin::choose, -1, 1);
    code.Line(5);
    code.Self(var::image_index) = code.Call(builtin::choose, 0, 1, 2);
}

// The hit is consumed by the touch even when the player dodges it. The hit reads the frame
// before this step's advance, the end the frame after it.
void obj_enemy_undead_madmen_tentacle_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_undead_madmen_tentacle_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    code.Line(3);
    const Value frame = code.Self(var::image_index);
    if (frame >= kStrikeFirstFrame && frame <= kStrikeLastFrame && code.Self(var::attack) &&
        code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) {
        code.Script(scr_player_hurt, kTentacleDamage, 0);
        code.Script(scr_player_hurt_sanity, kTentacleSanity);
        code.Self(var::attack) = 0;
    }
    code.Line(4);
    code.Self(var::image_index) += kTentacleFrameSpeed * code.Global(var::delta);
    code.Line(5);
    if (code.Self(var::image_index) >= code.Self(var::image_number) - 1) {
        code.Call(builtin::instance_destroy);
        code.Script(scr_shadow_destroy);
    }
}

} // namespace vornak::game

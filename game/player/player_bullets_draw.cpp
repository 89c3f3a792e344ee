#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The bullet as the draw queue draws it onto the camera-aligned surfaces: a tracer shrinking
// toward the end point, or an arrow with its shadow and a short trail.
namespace vornak::game {
namespace {

constexpr double kShadowGrey = 4210752;
constexpr double kShadowDrop = 16;
constexpr double kTrail = 32;

} // namespace

void obj_bullet_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_bullet_Draw_0", self, other);
    code.Line(1);
    const Value camera = code.Call(builtin::view_get_camera, 0);
    const Value xx = code.Self(var::x) - code.Call(builtin::camera_get_view_x, camera) - 1;
    const Value yy = code.Self(var::y) - code.Call(builtin::camera_get_view_y, camera) - 1;
    code.Line(2);
    const Value shown = code.Self(var::bullet_length) * code.Self(var::bullet_fadeout_length);
    const Value direction = code.Self(var::bullet_direction);
    const Value tailX = xx - code.Call(builtin::lengthdir_x, shown, direction);
    const Value tailY = yy - code.Call(builtin::lengthdir_y, shown, direction);
    code.Line(3);
    if (!code.Self(var::arrow)) {
        code.Call(builtin::draw_line_color, tailX, tailY, xx, yy, kYellow, kSilver);
        return;
    }
    code.Line(4);
    code.Call(builtin::draw_sprite_ext, spr::spr_1215, 0, tailX, tailY, 1, 1, direction, kWhite, 1);
    code.Call(builtin::draw_sprite_ext, spr::spr_1215, 0, tailX, tailY + kShadowDrop, 1, 1, direction,
              kShadowGrey, 1);
    const Value trail = code.Call(builtin::min, kTrail, shown);
    code.Call(builtin::draw_line_color, tailX, tailY,
              tailX + code.Call(builtin::lengthdir_x, trail, direction - 180),
              tailY + code.Call(builtin::lengthdir_y, trail, direction - 180), kYellow, kSilver);
}

} // namespace vornak::game

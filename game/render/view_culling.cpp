/*
 * Tests whether the calling instance's sprite box overlaps view 0, finds the centre of a camera's
 * view, and draws an instance at a fixed place on the view. The box is built from the sprite's
 * size, origin and scale, and `image_angle` plays no part in it. The two centre scripts share
 * ViewCentre and differ only in the pair of camera getters they pass for their axis.
 */
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The on-screen test against view 0 and the small view utilities.
namespace vornak::game {
namespace {

/// A camera's centre along one axis: its corner plus half its size.
Value ViewCentre(const GameCode& code, const NameIdRecord& corner, const NameIdRecord& size) {
    // Without an argument the camera of view 0 is used. A corner at 100 and a size of 320 give a
    // centre of 260.
    const Value camera = code.ArgumentCount() > 0 ? code.Argument(0) : code.Self(var::view_camera, 0).Get();
    return code.Call(corner, camera) + code.Call(size, camera) * 0.5;
}

} // namespace

// scr_inview([left, top, right, bottom]): 1 when the sprite frame, widened by the margins, touches
// view 0; it stops at the first side that fails: left, top, right, bottom.
RValue& scr_inview(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_inview", self, other, argc, args);
    code.Line(1);
    Value left = 0, top = 0, right = 0, bottom = 0;
    // The margins come as a set: a single argument is enough for all four to be read.
    if (code.ArgumentCount() > 0) {
        left = code.Argument(0);
        top = code.Argument(1);
        right = code.Argument(2);
        bottom = code.Argument(3);
    }
    code.Line(2);
    const Value sprite = code.Self(var::sprite_index);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value w = code.Call(builtin::sprite_get_width, sprite);
    Value xo = code.Call(builtin::sprite_get_xoffset, sprite);
    const Value xscale = code.Self(var::image_xscale);
    // Mirroring swaps the distances from the origin to the two sides. With a width of 32 and an
    // origin at 10, the mirrored sprite reaches 22 to the left and 10 to the right, before
    // scaling.
    if (xscale < 0) xo = w - xo;
    const Value sx = code.Call(builtin::abs, xscale);
    code.Line(3);
    const Value camera = code.Call(builtin::view_get_camera, 0);
    const Value vx = code.Call(builtin::camera_get_view_x, camera);
    code.Line(4);
    // With x 100, width 32, origin 10, scale 2 and no margin, the right edge is 100 + 22 * 2 =
    // 144. The comparison is strict, so a view starting exactly at 144 still counts as touched.
    if (x + right + (w - xo) * sx < vx) return code.Return(result, 0);
    code.Line(5);
    // Vertical measurements are fetched only once the left side has passed.
    const Value h = code.Call(builtin::sprite_get_height, sprite);
    const Value yo = code.Call(builtin::sprite_get_yoffset, sprite);
    const Value sy = code.Call(builtin::abs, code.Self(var::image_yscale));
    const Value vy = code.Call(builtin::camera_get_view_y, camera);
    if (y + bottom + (h - yo) * sy < vy) return code.Return(result, 0);
    code.Line(6);
    // The left margin is subtracted, so a positive value moves this edge outwards and keeps the
    // instance in view for longer.
    if (x - left - xo * sx > vx + code.Call(builtin::camera_get_view_width, camera))
        return code.Return(result, 0);
    code.Line(7);
    const bool below = y - top - yo * sy > vy + code.Call(builtin::camera_get_view_height, camera);
    return code.Return(result, below ? 0 : 1);
}

// scr_view_center_x([camera])
RValue& scr_view_center_x(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_view_center_x", self, other, argc, args);
    code.Line(1);
    return code.Return(result, ViewCentre(code, builtin::camera_get_view_x, builtin::camera_get_view_width));
}

// scr_view_center_y([camera])
RValue& scr_view_center_y(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_view_center_y", self, other, argc, args);
    code.Line(1);
    return code.Return(result, ViewCentre(code, builtin::camera_get_view_y, builtin::camera_get_view_height));
}

// scr_draw_self_gui(): the instance's x and y are offsets from view 0's corner
RValue& scr_draw_self_gui(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_draw_self_gui", self, other, argc, args);
    code.Line(1);
    const Value camera = code.Self(var::view_camera, 0);
    // Adding the view's corner turns the offsets into room coordinates: a corner at (500, 300) and
    // an instance at (20, 10) draw at (520, 310). The instance's own x and y stay unchanged, so it
    // follows the camera.
    code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
              code.Call(builtin::camera_get_view_x, camera) + code.Self(var::x),
              code.Call(builtin::camera_get_view_y, camera) + code.Self(var::y), code.Self(var::image_xscale),
              code.Self(var::image_yscale), code.Self(var::image_angle), code.Self(var::image_blend),
              code.Self(var::image_alpha));
    return result;
}

} // namespace vornak::game

#include <array>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/scene_view.h"
#include "game_content.h"

// The blood handler keeps stains and settled prop pieces painted into two surfaces that cover
// the part of the room around the camera, so they cost no instance once painted. The area
// follows the camera in jumps of a quarter of its size, shifting what is painted so that every
// stain keeps its room position. A mask of where the level has no ground erases blood painted
// over holes. The surfaces are made once, with the handler, and keep what is painted for the whole
// game, across levels; a frame with nothing to move and nothing to paint draws nothing.
namespace vornak::game {
namespace {

constexpr double kSurfaceSize = 1029;
/// The area moves once the camera is this share of its size from where it last moved.
constexpr double kMoveShare = 0.25;
/// Blood over a hole is erased where the mask is this opaque.
constexpr double kEraseAlphaRef = 253;
/// A stain is painted once it has grown to this share of its size.
constexpr double kPaintedShare = 0.9;
constexpr double kAqua = 16776960;

constexpr std::array<const char*, 4> kSurfaceNames{"blood_surface", "asset_surface", "surface_holder",
                                                   "inv_ground"};

bool SurfacesMade(const GameCode& code) {
    for (const int32_t slot :
         {var::blood_surface, var::asset_surface, var::surface_holder, var::inv_ground}) {
        if (!code.Call(builtin::surface_exists, code.Self(slot))) return false;
    }
    return true;
}

/// Where the area's corner is wanted (centred on the camera) and where the room lets it be, on
/// one axis.
struct AxisMove {
    Value wanted;
    Value held;
    bool move;
};

AxisMove TestAxis(const GameCode& code, const Value& camera, const Value& half, const Value& size,
                  const Value& roomSize, const Value& lastWanted, const Value& corner) {
    AxisMove axis{camera - half, Value(), false};
    axis.held = code.Call(builtin::clamp, axis.wanted, 0, roomSize - size);
    axis.move = code.Call(builtin::abs, lastWanted - axis.wanted) >= size * kMoveShare && axis.held != corner;
    return axis;
}

/// The no-ground mask of the area: opaque where no ground piece is drawn.
void RedrawMask(GameCode& code) {
    code.Call(builtin::surface_set_target, code.Self(var::inv_ground));
    code.Call(builtin::draw_clear_alpha, kFuchsia, 1);
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    code.Script(scr_draw_ground, -Value(code.Self(var::surface_x)), -Value(code.Self(var::surface_y)), 0, 1,
                1);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Call(builtin::surface_reset_target);
}

/// Moves what `surface` holds by (dx, dy) through the scratch surface; `surface` stays the target.
void ShiftInto(const GameCode& code, const Value& surface, const Value& dx, const Value& dy) {
    const Value holder = code.Self(var::surface_holder);
    code.Call(builtin::surface_set_target, holder);
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Call(builtin::draw_surface, surface, dx, dy);
    code.Call(builtin::surface_reset_target);
    code.Call(builtin::surface_set_target, surface);
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Call(builtin::draw_surface, holder, 0, 0);
}

/// Moves the area after the camera, or refreshes it when forced; leaves blood_surface the
/// target. False when there is nothing to do.
bool MoveArea(GameCode& code) {
    code.Line(1);
    const Value width = code.Self(var::blood_surf_width), height = code.Self(var::blood_surf_height);
    const AxisMove ax =
        TestAxis(code, code.Global(var::camera_unlimited_x), code.Self(var::blood_surf_width_half), width,
                 code.Self(var::room_width), code.Self(var::update_x), code.Self(var::surface_x));
    const AxisMove ay =
        TestAxis(code, code.Global(var::camera_unlimited_y), code.Self(var::blood_surf_height_half), height,
                 code.Self(var::room_height), code.Self(var::update_y), code.Self(var::surface_y));
    code.Line(2);
    if (!ax.move && !ay.move && !Boot_FlagIsTrue(code.Self(var::force_update))) return false;
    code.Line(3);
    code.Self(var::force_update) = Value::Bool(false);
    Value dx = 0, dy = 0;
    if (ax.move) {
        dx = code.Self(var::surface_x) - ax.held;
        code.Self(var::update_x) = ax.wanted;
        code.Self(var::surface_x) = ax.held;
    }
    if (ay.move) {
        dy = code.Self(var::surface_y) - ay.held;
        code.Self(var::update_y) = ay.wanted;
        code.Self(var::surface_y) = ay.held;
    }
    RedrawMask(code);
    ShiftInto(code, code.Self(var::asset_surface), dx, dy);
    code.Call(builtin::surface_reset_target);
    ShiftInto(code, code.Self(var::blood_surface), dx, dy);
    return true;
}

/// Paints the grown stains and the settled prop pieces, and erases blood where the level has no
/// ground or an eraser sprite.
void Bake(GameCode& code) {
    code.Line(5);
    code.Self(var::update_drawables) = Value::Bool(false);
    const Value ox = code.Self(var::surface_x), oy = code.Self(var::surface_y);
    const Value mask = code.Self(var::inv_ground);
    code.With(obj::obj_blood_puddle, [&] {
        if (code.Self(var::image_xscale) < code.Self(var::full_size) * kPaintedShare) return;
        code.Self(var::x) -= ox;
        code.Self(var::y) -= oy;
        code.Call(builtin::draw_self);
        code.Call(builtin::instance_destroy);
    });
    code.Call(builtin::gpu_set_blendmode, scene::kBmSubtract);
    code.Call(builtin::gpu_set_alphatestref, kEraseAlphaRef);
    code.Call(builtin::draw_surface, mask, 0, 0);
    code.Call(builtin::gpu_set_alphatestref, 0);
    code.Script(scr_draw_blood_eraser, -ox, -oy, 0, 1, 1);
    code.Call(builtin::gpu_set_blendmode, scene::kBmNormal);
    code.Call(builtin::surface_reset_target);
    code.Line(6);
    code.Call(builtin::surface_set_target, code.Self(var::asset_surface));
    code.With(obj::obj_breakable_asset_piece, [&] {
        if (code.Self(var::active)) return;
        code.Self(var::x) -= ox;
        code.Self(var::y) -= oy;
        code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
                  code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale),
                  code.Self(var::image_yscale), code.Self(var::image_angle), kWhite, 1);
        code.Call(builtin::instance_destroy);
    });
}

void DrawOutline(const GameCode& code, const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
    code.Call(builtin::draw_rectangle, x1, y1, x2, y2, Value::Bool(true));
}

/// The area's centre, the camera point and the area's border, in room coordinates.
void DrawDebug(const GameCode& code) {
    const Value sx = code.Self(var::surface_x), sy = code.Self(var::surface_y);
    const Value mx = sx + code.Self(var::blood_surf_width_half),
                my = sy + code.Self(var::blood_surf_height_half);
    const Value cx = code.Global(var::camera_unlimited_x), cy = code.Global(var::camera_unlimited_y);
    code.Call(builtin::draw_set_colour, kAqua);
    DrawOutline(code, mx - 1, my - 1, mx + 1, my + 1);
    code.Call(builtin::draw_set_colour, kLime);
    DrawOutline(code, cx - 1, cy - 1, cx + 1, cy + 1);
    DrawOutline(code, sx + 1, sy + 1, sx + code.Self(var::blood_surf_width) - 1,
                sy + code.Self(var::blood_surf_height) - 1);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_line, mx, my, cx, cy);
}

} // namespace

void obj_blood_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_blood_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::blood_surf_width) = kSurfaceSize;
    code.Self(var::blood_surf_height) = kSurfaceSize;
    code.Self(var::blood_surf_width_half) = kSurfaceSize * 0.5;
    code.Self(var::blood_surf_height_half) = kSurfaceSize * 0.5;
    code.Line(2);
    for (const int32_t slot :
         {var::blood_surface, var::asset_surface, var::surface_holder, var::inv_ground}) {
        code.Self(slot) = 0;
    }
    for (const char* name : kSurfaceNames) {
        code.Script(scr_surface_create, code.Self(var::blood_surf_width), code.Self(var::blood_surf_height),
                    name);
    }
    code.Line(3);
    for (const int32_t slot : {var::surface_x, var::surface_y, var::update_x, var::update_y}) {
        code.Self(slot) = 0;
    }
    code.Global(var::camera_unlimited_x) = 0;
    code.Global(var::camera_unlimited_y) = 0;
    code.Self(var::blood_debug) = Value::Bool(false);
    code.Self(var::force_update) = Value::Bool(false);
    code.Self(var::update_drawables) = Value::Bool(false);
}

void obj_blood_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_handler_Step_0", self, other);
    code.Line(1);
    if (!code.Call(builtin::surface_exists, code.Self(var::inv_ground)))
        code.Self(var::force_update) = Value::Bool(true);
}

void obj_blood_handler_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_handler_Other_4", self, other);
    code.Line(1);
    code.Self(var::visible) = Value::Bool(code.Self(var::room) == room::rm_level);
}

void obj_blood_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blood_handler_Draw_0", self, other);
    if (!SurfacesMade(code)) return;
    const bool targeted = MoveArea(code);
    code.Line(4);
    if (Boot_FlagIsTrue(code.Self(var::update_drawables))) {
        if (!targeted) code.Call(builtin::surface_set_target, code.Self(var::blood_surface));
        Bake(code);
        code.Call(builtin::surface_reset_target);
    } else if (targeted) {
        code.Call(builtin::surface_reset_target);
    }
    code.Line(7);
    if (Boot_FlagIsTrue(code.Self(var::blood_debug))) DrawDebug(code);
}

} // namespace vornak::game

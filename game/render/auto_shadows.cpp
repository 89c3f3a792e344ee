#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/shadow_cache.h"
#include "game_content.h"

// Automatic shadows of placed scenery: each instance renders its own sheared silhouette every
// frame, and the handler collects them on one room-sized surface that it lays down in black
// under the scenery. The room-sized surface is never cleared, so moving scenery smears.
namespace vornak::game {
namespace {

/// The largest side a surface can have; a larger room gets no automatic shadows.
constexpr double kLargestSurfaceSide = 8192;

bool RoomFitsOnASurface(const GameCode& code) {
    return code.Self(var::room_width) <= kLargestSurfaceSide &&
           code.Self(var::room_height) <= kLargestSurfaceSide;
}

bool SurfaceExists(const GameCode& code, const Value& surface) {
    return static_cast<bool>(code.Call(builtin::surface_exists, surface));
}

/// Frees the surface the variable `slot` of the running instance names, when it still exists.
void FreeOwnSurface(const GameCode& code, int32_t slot) {
    const Value surface = code.Self(slot);
    if (SurfaceExists(code, surface)) code.Call(builtin::surface_free, surface);
}

/// Gives the visited scenery instance a shadow surface again when it has been lost.
void KeepOwnShadow(const GameCode& code) {
    if (SurfaceExists(code, code.Self(var::my_shadow))) return;
    code.Self(var::my_shadow) = code.Script(scr_auto_shadow_create, code.Self(var::sprite_index));
}

/// The draw handler lays the ground over the whole view, unblended: the scenery and its shadows
/// are drawn after it, over the composed world.
void DrawAfterTheComposition(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_draw_handler)) return;
    code.Self(var::depth) = code.On(obj::obj_draw_handler, var::depth) - 1;
}

} // namespace

// scr_auto_shadow_create(sprite): the shadow surface for the sprite, uncleared
RValue& scr_auto_shadow_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_auto_shadow_create", self, other, argc, args);
    code.Line(1);
    return code.Return(result, ShadowCache_ImageSurface(code, code.Argument(0)));
}

// scr_auto_shadow_add(surface, sprite): the caller's current frame and facing, sheared
RValue& scr_auto_shadow_add(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_auto_shadow_add", self, other, argc, args);
    code.Line(1);
    ShadowCache_RenderSilhouette(code, code.Argument(0), code.Argument(1), code.Self(var::image_index),
                                 code.Self(var::image_xscale));
    return result;
}

// event_inherited()
void obj_auto_shadows_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadows_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_auto_shadows_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadows_Create_0", self, other);
    code.Line(1);
    code.Self(var::my_shadow) = code.Script(scr_auto_shadow_create, code.Self(var::sprite_index));
}

// Differs from the script: the shadow surface goes with its instance (destroyed, or left behind
// by its room). A level makes its scenery anew at every visit, and a surface kept by each one
// would leave the live surfaces growing in video memory visit by visit, without bound.
void obj_auto_shadows_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadows_CleanUp_0", self, other);
    code.Line(1);
    FreeOwnSurface(code, var::my_shadow);
}

// event_inherited()
void obj_auto_shadow_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadow_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// A room too large for one surface would have no room-sized surface to collect on: the handler
// says so once and then draws the scenery without shadows.
void obj_auto_shadow_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadow_handler_Create_0", self, other);
    code.Line(1);
    DrawAfterTheComposition(code);
    if (!RoomFitsOnASurface(code)) {
        code.Self(var::whole_shadow) = -1;
        code.Call(builtin::show_debug_message, "Automatic shadows off: the room (" +
                                                   code.Call(builtin::string, code.Self(var::room_width)) +
                                                   "x" +
                                                   code.Call(builtin::string, code.Self(var::room_height)) +
                                                   ") is larger than a surface can be");
        return;
    }
    code.Self(var::whole_shadow) =
        code.Call(builtin::surface_create, code.Self(var::room_width), code.Self(var::room_height));
}

// Differs from the script: the room-sized surface goes with its handler, made anew with every
// level; each one left behind would keep 32 MB of video memory (for a room of 4096 x 2048) until
// it ran out and no surface could be made any more.
void obj_auto_shadow_handler_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadow_handler_CleanUp_0", self, other);
    code.Line(1);
    FreeOwnSurface(code, var::whole_shadow);
}

// Draw: every scenery silhouette rendered afresh, collected where its sprite stands, laid down
// in black, and the scenery drawn over it.
void obj_auto_shadow_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_auto_shadow_handler_Draw_0", self, other);
    code.Line(1);
    if (RoomFitsOnASurface(code)) {
        if (!SurfaceExists(code, code.Self(var::whole_shadow))) {
            code.Self(var::whole_shadow) =
                code.Call(builtin::surface_create, code.Self(var::room_width), code.Self(var::room_height));
        }
        code.Line(2);
        code.With(obj::obj_auto_shadows, [&] {
            KeepOwnShadow(code);
            code.Script(scr_auto_shadow_add, code.Self(var::my_shadow), code.Self(var::sprite_index));
        });
        code.Line(3);
        code.Call(builtin::surface_set_target, code.Self(var::whole_shadow));
        code.With(obj::obj_auto_shadows, [&] {
            KeepOwnShadow(code);
            const Value sprite = code.Self(var::sprite_index);
            code.Call(builtin::draw_surface, code.Self(var::my_shadow),
                      code.Self(var::x) - code.Call(builtin::sprite_get_xoffset, sprite),
                      code.Self(var::y) - code.Call(builtin::sprite_get_yoffset, sprite));
        });
        code.Call(builtin::surface_reset_target);
        code.Line(4);
        code.Call(builtin::draw_surface_ext, code.Self(var::whole_shadow), 0, 0, 1, 1, 0, kBlack, 1);
    }
    code.Line(5);
    code.With(obj::obj_auto_shadows, [&] { code.Call(builtin::draw_self); });
}

} // namespace vornak::game

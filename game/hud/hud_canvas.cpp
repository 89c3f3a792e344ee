#include "game/hud/hud_canvas.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game::hud {
namespace {

constexpr Canvas kCanvases[] = {kPanelCanvas, kBarsCanvas};

/// A surface side: the screen's, but never more than the layout's, which holds all there is to see.
Value Side(GameCode& code, double layoutSide, const Value& screenSide) {
    return code.Call(builtin::min, layoutSide, screenSide);
}

bool AtLayoutSize(GameCode& code, const Canvas& canvas, const Value& surface) {
    return code.Call(builtin::surface_get_width, surface) == canvas.width &&
           code.Call(builtin::surface_get_height, surface) == canvas.height;
}

} // namespace

void Canvas_Create(GameCode& code) {
    const Value width = code.Global(var::target_resolution_width);
    const Value height = code.Global(var::target_resolution_height);
    for (const Canvas& canvas : kCanvases) {
        code.Self(canvas.surface) = code.Script(scr_surface_create, Side(code, canvas.width, width),
                                                Side(code, canvas.height, height), canvas.name);
        // A display goes with its level and gives nothing back, so the layout cameras are the
        // run's: the first display makes them and every later one takes them.
        if (!code.Call(builtin::is_real, code.Global(canvas.camera)))
            code.Global(canvas.camera) =
                code.Call(builtin::camera_create_view, 0, 0, canvas.width, canvas.height);
    }
}

void Canvas_FitAll(GameCode& code, const Value& width, const Value& height) {
    code.With(obj::obj_UI, [&] {
        for (const Canvas& canvas : kCanvases) {
            code.Script(scr_surface_resize, canvas.name, Side(code, canvas.width, width),
                        Side(code, canvas.height, height));
        }
    });
}

// A surface of the layout's own size takes the target's view as it is, exactly as before
// surfaces followed the screen.
bool Canvas_SetTarget(GameCode& code, const Canvas& canvas) {
    const Value surface = code.Self(canvas.surface);
    if (!code.Call(builtin::surface_exists, surface)) return false;
    code.Call(builtin::surface_set_target, surface);
    if (!AtLayoutSize(code, canvas, surface)) code.Call(builtin::camera_apply, code.Global(canvas.camera));
    return true;
}

Value Canvas_XScale(GameCode& code, const Canvas& canvas, const Value& layoutScale) {
    return layoutScale * (canvas.width / code.Call(builtin::surface_get_width, code.Self(canvas.surface)));
}

Value Canvas_YScale(GameCode& code, const Canvas& canvas, const Value& layoutScale) {
    return layoutScale * (canvas.height / code.Call(builtin::surface_get_height, code.Self(canvas.surface)));
}

Value Canvas_Height(GameCode& code, const Canvas& canvas) {
    const Value surface = code.Self(canvas.surface);
    return code.Call(builtin::surface_exists, surface) ? Value(canvas.height)
                                                       : code.Call(builtin::surface_get_height, surface);
}

} // namespace vornak::game::hud

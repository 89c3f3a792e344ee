#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/render/camera_record.h"

// A view drawn as a picture in the picture, and a camera's record rewritten after creation.
namespace vornak::game {

// scr_camera_draw(view, x, y, width, height): renders `view` into its own surface and draws that
// surface at (x, y); the surface's id, or 0 when nothing was drawn.
RValue& scr_camera_draw(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace camera_record;
    GameCode code("wzl_Script_scr_camera_draw", self, other, argc, args);
    code.Line(1);
    const Value view = code.Argument(0), x = code.Argument(1), y = code.Argument(2);
    const Value width = code.Argument(3), height = code.Argument(4);
    Value drawn = 0;
    code.Line(2);
    if (code.Self(var::view_current) == view || !CameraObjectExists(code)) return code.Return(result, drawn);
    code.Line(3);
    VariableRef surface = Cell(code, view, kSurface);
    if (!code.Call(builtin::surface_exists, surface)) {
        code.Call(builtin::show_debug_message, "Surface created");
        surface = code.Call(builtin::surface_create, width, height);
    }
    code.Line(4);
    code.Call(builtin::view_set_surface_id, view, surface);
    code.Call(builtin::draw_surface, surface, x, y);
    drawn = surface;
    return code.Return(result, drawn);
}

// scr_camera_edit(view, width, height, angle, zoom, speed, min_x, min_y, max_x, max_y): takes
// effect at the view's next update; a pending request is dropped.
RValue& scr_camera_edit(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace camera_record;
    GameCode code("wzl_Script_scr_camera_edit", self, other, argc, args);
    code.Line(1);
    const Value view = code.Argument(0);
    constexpr int32_t kEditedColumns[] = {kBaseWidth, kBaseHeight, kAngle, kZoom, kSpeed,
                                          kMinX,      kMinY,       kMaxX,  kMaxY};
    Value values[std::size(kEditedColumns)];
    for (size_t i = 0; i < std::size(kEditedColumns); ++i) {
        values[i] = code.Argument(static_cast<int32_t>(i) + 1);
    }
    code.Line(2);
    code.With(obj::obj_camera, [&] {
        code.Self(var::cam_mem, view.int32() * kRowStride + kPending) = 0;
        for (size_t i = 0; i < std::size(kEditedColumns); ++i) {
            code.Self(var::cam_mem, view.int32() * kRowStride + kEditedColumns[i]) = values[i];
        }
    });
    return result;
}

} // namespace vornak::game

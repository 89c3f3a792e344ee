/*
 * Keeps one record per view in the camera object and turns each request into a single smoothing
 * step. scr_camera_create makes the engine camera and fills the record; scr_camera_set writes a
 * request and marks it pending, or steps at once when instant. The end step hands pending requests
 * to scr_camera_update, which clears the mark, so a caller has to ask again for the movement to go
 * on. Between steps the zoom is carried in the record, the position in the engine camera itself.
 */
#include <array>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/render/camera_record.h"

// The game camera: callers request a target point; the camera object's end step moves each
// view toward its request, smoothing zoom and position by the follow speed, inside its limits.
namespace vornak::game {
namespace {

/// A fresh record: columns 0 to 13.
constexpr std::array<double, 14> kNewRecord{0, 0, 0, 480, 320, 0, 1, 1, 1, -1, 0, 0, -1, -1};

/// clamp with the lower bound first and the upper bound last, so the upper bound wins when the
/// view is larger than the allowed span.
Value LimitedCorner(const Value& corner, const Value& lower, const Value& upper) {
    // With limits 0 to 500 and a view 600 wide, the upper bound for the corner is -100: a corner
    // of 50 passes the lower test, then becomes -100, so the right edge sits on its limit and the
    // excess shows on the left.
    Value limited = corner < lower ? lower : corner;
    return limited > upper ? upper : limited;
}

} // namespace

// event_inherited()
void obj_camera_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_camera_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_camera_Create_0(CInstance* self, CInstance* other) {
    using namespace camera_record;
    GameCode code("wzl_Object_obj_camera_Create_0", self, other);
    code.Line(1);
    code.Global(var::camera_unlimited_x) = 0;
    code.Global(var::camera_unlimited_y) = 0;
    code.Line(2);
    for (int32_t view = 0; view < kViews; ++view) {
        for (int32_t column = 0; column < static_cast<int32_t>(kNewRecord.size()); ++column) {
            // The records lie in one flat array: column c of view v is at v * kRowStride + c.
            code.Self(var::cam_mem, view * kRowStride + column) = kNewRecord[column];
        }
    }
}

// scr_camera_create(view, x, y, width, height, angle, zoom, speed, min_x, min_y, max_x, max_y)
RValue& scr_camera_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace camera_record;
    GameCode code("wzl_Script_scr_camera_create", self, other, argc, args);
    code.Line(1);
    const Value view = code.Argument(0), x = code.Argument(1), y = code.Argument(2);
    const Value width = code.Argument(3), height = code.Argument(4), angle = code.Argument(5);
    const Value zoom = code.Argument(6), speed = code.Argument(7), minX = code.Argument(8);
    const Value minY = code.Argument(9), maxX = code.Argument(10), maxY = code.Argument(11);
    code.Line(2);
    // Object -1 leaves the engine following nothing, so later movement comes from
    // scr_camera_update.
    code.Self(var::view_camera, view.int32()) = code.Call(builtin::camera_create_view, x, y, width * zoom,
                                                          height * zoom, angle, -1, 0, 0, maxX, maxY);
    code.Line(3);
    code.Self(var::view_enabled) = Value::Bool(true);
    code.Call(builtin::view_set_visible, view, Value::Bool(true));
    code.Call(builtin::room_set_view_enabled, code.Self(var::room), Value::Bool(true));
    code.Line(4);
    // The object has to exist before the record is written: creating it runs its Create event at
    // once, which resets the rows of all views and would wipe values stored earlier.
    if (!CameraObjectExists(code)) {
        code.Call(builtin::instance_create_layer, x - width / 2, y - height / 2, "Important_instances",
                  obj::obj_camera);
    }
    code.Line(5);
    const std::array<std::pair<int32_t, Value>, 12> row{{{kPending, 0},
                                                         {kTargetX, x},
                                                         {kTargetY, y},
                                                         {kBaseWidth, width},
                                                         {kBaseHeight, height},
                                                         {kAngle, angle},
                                                         {kZoom, zoom},
                                                         {kSpeed, speed},
                                                         {kMinX, minX},
                                                         {kMinY, minY},
                                                         {kMaxX, maxX},
                                                         {kMaxY, maxY}}};
    for (const auto& [column, value] : row) {
        Cell(code, view, column) = value;
    }
    return result;
}

// scr_camera_set(view, x, y [, angle [, zoom [, speed [, instant]]]]). Without a camera object
// there is no record to request into, and nothing happens.
RValue& scr_camera_set(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace camera_record;
    GameCode code("wzl_Script_scr_camera_set", self, other, argc, args);
    code.Line(1);
    const Value view = code.Argument(0), x = code.Argument(1), y = code.Argument(2);
    if (!CameraObjectExists(code)) return result;
    code.Line(2);
    const int32_t count = code.ArgumentCount();
    // Omitted values come from the record. For zoom that is the current smoothed zoom, not the
    // last one requested: leaving it out at 1.25 on the way from 1 to 2 makes 1.25 the new target.
    const Value angle = count > 3 ? code.Argument(3) : Cell(code, view, kAngle).Get();
    const Value zoom = count > 4 ? code.Argument(4) : Cell(code, view, kZoom).Get();
    const Value speed = count > 5 ? code.Argument(5) : Cell(code, view, kSpeed).Get();
    const bool instant = count > 6 && code.Argument(6);
    code.Line(3);
    code.Global(var::camera_unlimited_x) = x;
    code.Global(var::camera_unlimited_y) = y;
    code.Line(4);
    code.Call(builtin::audio_listener_position, x, y, 0);
    code.Line(5);
    // Bypasses the pause check but still makes just one step: speed 1 reaches the target, 0.25
    // covers a quarter of the way. The update clears kPending, so a request already waiting for
    // this view is dropped.
    if (instant) {
        code.Script(scr_camera_update, view, x, y, zoom, angle, speed);
        return result;
    }
    code.Line(6);
    Cell(code, view, kTargetX) = x;
    Cell(code, view, kTargetY) = y;
    Cell(code, view, kAngle) = angle;
    Cell(code, view, kTargetZoom) = zoom;
    Cell(code, view, kSpeed) = speed;
    // One request is held per view; a second call before the end step overwrites the first.
    Cell(code, view, kPending) = 1;
    return result;
}

// scr_camera_update(view, target_x, target_y, zoom, angle, speed): one smoothing step; nothing
// without a camera object.
RValue& scr_camera_update(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace camera_record;
    GameCode code("wzl_Script_scr_camera_update", self, other, argc, args);
    code.Line(1);
    const Value view = code.Argument(0), targetX = code.Argument(1), targetY = code.Argument(2);
    const Value zoom = code.Argument(3), angle = code.Argument(4), speed = code.Argument(5);
    if (!CameraObjectExists(code)) return result;
    const Value camera = code.Call(builtin::view_get_camera, view);
    code.Line(2);
    const Value z0 = Cell(code, view, kZoom);
    // Covers the fraction `speed` of the remaining distance: from 1 toward 2 at 0.25 gives 1.25,
    // and the same request again gives 1.4375.
    const Value z1 = z0 + (zoom - z0) * speed;
    code.Line(3);
    const Value vx = code.Call(builtin::camera_get_view_x, camera);
    const Value vy = code.Call(builtin::camera_get_view_y, camera);
    const Value vw = code.Call(builtin::camera_get_view_width, camera);
    const Value vh = code.Call(builtin::camera_get_view_height, camera);
    // Shifts the corner by half the current width times the zoom change. From zoom 1 to 1.25 at
    // width 480 it moves 60 left, which keeps the centre of the new 600-wide view in place.
    const Value ax = vx - (vw * 0.5) * z1 + (vw * 0.5) * z0;
    const Value ay = vy - (vh * 0.5) * z1 + (vh * 0.5) * z0;
    code.Line(4);
    // The corner that centres the target at the new zoom: target 1000, base width 480 and zoom
    // 1.25 give 1000 - 300 = 700.
    const Value gx = targetX - (Cell(code, view, kBaseWidth) * 0.5) * z1;
    const Value gy = targetY - (Cell(code, view, kBaseHeight) * 0.5) * z1;
    code.Line(5);
    const Value w1 = Cell(code, view, kBaseWidth) * z1;
    const Value h1 = Cell(code, view, kBaseHeight) * z1;
    code.Line(6);
    // The maximum bounds the far edge, so the new size is taken off to bound the corner. With ax
    // 640, gx 700 and speed 0.25 the corner would be 655, but maximum 1200 and width 600 hold it
    // at 600.
    const Value x1 =
        LimitedCorner(ax + (gx - ax) * speed, Cell(code, view, kMinX), Cell(code, view, kMaxX) - w1);
    const Value y1 =
        LimitedCorner(ay + (gy - ay) * speed, Cell(code, view, kMinY), Cell(code, view, kMaxY) - h1);
    code.Line(7);
    code.Call(builtin::camera_set_view_pos, camera, x1, y1);
    code.Call(builtin::camera_set_view_size, camera, w1, h1);
    code.Call(builtin::camera_set_view_angle, camera, angle);
    code.Line(8);
    Cell(code, view, kPending) = 0;
    // The next step starts from this zoom; without the store each step would begin again at the
    // same z0.
    Cell(code, view, kZoom) = z1;
    return result;
}

// End step: the pending requests, targets rounded to whole pixels; they wait while paused.
void obj_camera_Step_2(CInstance* self, CInstance* other) {
    using namespace camera_record;
    GameCode code("wzl_Object_obj_camera_Step_2", self, other);
    code.Line(1);
    if (code.Global(var::pause)) return;
    code.Line(2);
    for (int32_t view = 0; view < kViews; ++view) {
        if (Cell(code, view, kPending) == 0) continue;
        code.Script(scr_camera_update, view, code.Call(builtin::round, Cell(code, view, kTargetX)),
                    code.Call(builtin::round, Cell(code, view, kTargetY)), Cell(code, view, kTargetZoom),
                    Cell(code, view, kAngle), Cell(code, view, kSpeed));
    }
}

// Room end: every camera assigned to the room's views goes.
void obj_camera_Other_5(CInstance* self, CInstance* other) {
    using namespace camera_record;
    GameCode code("wzl_Object_obj_camera_Other_5", self, other);
    code.Line(1);
    for (int32_t view = 0; view < kViews; ++view) {
        const Value camera = code.Call(builtin::view_get_camera, view);
        // view_get_camera gives -1 for a view with no camera, which leaves nothing to destroy.
        if (camera != -1) code.Call(builtin::camera_destroy, camera);
    }
}

} // namespace vornak::game

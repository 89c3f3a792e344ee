#pragma once

#include <cstdint>

#include "game/facade/game_code.h"
#include "game_content.h"

/// The camera records: row n of the camera object's `cam_mem` belongs to view slot n.
namespace vornak::game::camera_record {

enum Column : int32_t {
    kPending = 0,
    kTargetX = 1,
    kTargetY = 2,
    kBaseWidth = 3,
    kBaseHeight = 4,
    kAngle = 5,
    kZoom = 6,
    kTargetZoom = 7,
    kSpeed = 8,
    kSurface = 9,
    kMinX = 10,
    kMinY = 11,
    kMaxX = 12,
    kMaxY = 13,
};
constexpr int32_t kViews = 8;
constexpr int32_t kRowStride = 32000; ///< a two-dimensional array's combined index: row × stride + column

/// Column `column` of view `view`'s record, in the (first) camera object.
inline VariableRef Cell(const GameCode& code, const Value& view, int32_t column) {
    return code.On(obj::obj_camera, var::cam_mem, view.int32() * kRowStride + column);
}

inline bool CameraObjectExists(const GameCode& code) {
    return static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_camera));
}

} // namespace vornak::game::camera_record

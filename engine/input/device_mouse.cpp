/*
 * Reads a mouse device's window position and, while the view source has a room, converts it to
 * room coordinates. Both getters share one helper that computes the whole point, and each keeps
 * one coordinate.
 */
#include "engine/input/device_mouse.h"

#include "engine/app/window/view_source.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/input/input.h"

namespace vornak {
namespace {

WindowPoint DeviceMouse(int32_t device) {
    if (device < 0 || device >= kMouseDeviceCount) return {0, 0};
    WindowPoint point{IO_GetDeviceWindowX(device), IO_GetDeviceWindowY(device)};
    if (Window_ViewSource().hasRoom()) Window_ToRoomCoords(point.x, point.y, point.x, point.y);
    return point;
}

} // namespace

int32_t Window_GetDeviceMouseX(int32_t device) {
    return DeviceMouse(device).x;
}

int32_t Window_GetDeviceMouseY(int32_t device) {
    return DeviceMouse(device).y;
}

} // namespace vornak

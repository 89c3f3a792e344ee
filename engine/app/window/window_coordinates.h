#pragma once

#include <cstdint>

#include "platform/window/window.h"

/// Conversions of window positions (client pixels) to application-surface, view-port and room
/// positions, for the mouse built-ins and the input event passes.
namespace vornak {

struct AppSurfaceRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// The part of the window the application surface covers (letter- or pillar-boxed when it keeps
/// its aspect ratio), else the whole back buffer.
AppSurfaceRect Window_GetAppSurfaceRect();

/// Converts through view port `index`. Leaves the outputs unchanged when the record is out of
/// range, inactive or has an empty port.
void Window_ToViewRoomCoords(int32_t index, int32_t wx, int32_t wy, int32_t& rx, int32_t& ry);
/// Converts through the first screen view (highest index first) that contains the point; scales
/// directly to the room without screen views.
void Window_ToRoomCoords(int32_t wx, int32_t wy, int32_t& rx, int32_t& ry);
/// The index of the screen view that contains the point, or -1.
int32_t Window_ViewUnderPoint(int32_t wx, int32_t wy);
/// The window position (client pixels) where a room position is shown: through the first
/// screen view (lowest index) whose port shows the point, else the first screen view; scaled
/// straight from the room without screen views. The inverse of Window_ToRoomCoords.
WindowPoint Window_RoomToWindowCoords(double rx, double ry);

} // namespace vornak

#pragma once

#include <cstdint>

/// The drawing area: the size the current room asks to be shown at, the extent of its visible
/// view ports or, with views off, the room itself. At each room start (and when a saved game puts
/// its room back) the area is fitted to the room and the window adjusted to it: a window that
/// neither game code nor the player has sized takes the area's size. Main thread only.
namespace vornak {

class CRoom;

struct DrawingArea {
    int32_t width = 0, height = 0; ///< 0 x 0 before the first room
};

/// Room_FitScreenToViews: with views on, the right and bottom edges furthest out of the visible
/// views' ports, each at least 8; with views off or none visible, the room's size. Then
/// GR_AdjustWindow. Nothing without a room.
void Room_FitScreenToViews(const CRoom* room);
DrawingArea GR_DrawingArea();

/// The display layer's window-size adjustment to the drawing area; installed by the window side
/// (null: none, as without a window).
using WindowAdjustment = void (*)(int32_t width, int32_t height);
void GR_SetWindowAdjustment(WindowAdjustment adjust);
/// GR_AdjustWindow: hands the drawing area to the window-size adjustment.
void GR_AdjustWindow();

/// Start-up and tests: no area.
void DrawingArea_Reset();

} // namespace vornak

#pragma once

#include <cstdint>

/// The draw pass of a frame. Main thread only.
namespace vornak {

class CRoom;

/// Draws the frame of `room` (null: no room) into the back buffer, which the frame loop then
/// presents. The back buffer is cleared to black when the room clears the display (always
/// without a room) and the pre-draw walk draws on it in window pixels. The room is then drawn
/// onto the application surface (app_surface.h; the size of the back buffer when it is first
/// made): with views enabled the surface is first cleared to `windowColour` when the room asks
/// for it, then each visible view draws its region of the room into its port (or from the
/// top-left corner of its own surface when it names one that exists), with the current view
/// number set, filled first with the room's colour when the room shows it; views off or none
/// visible, the whole room over the whole surface, cleared first to the room's colour when the
/// room shows it. Each view runs the draw-begin, draw and draw-end walks (draw_pass_walk.h).
/// The surface is then drawn into the back buffer keeping its aspect ratio, the post-draw walk
/// draws in window pixels, and the draw-GUI-begin, draw-GUI and draw-GUI-end walks draw over it
/// in GUI pixels, the surface's size over the area it covers. While the frame is drawn, the
/// render-target stack puts the frame's target, viewport and view back when game code pops its
/// last surface target. Nothing without a graphics device.
void Draw_Frame(CRoom* room, uint32_t windowColour);

} // namespace vornak

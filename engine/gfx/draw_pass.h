#pragma once

/// The draw pass of a frame. Main thread only.
namespace vornak {

class CRoom;

/// Draws the frame of `room` (null: no room) into the back buffer, which the frame loop then
/// presents. The room is drawn onto the application surface (app_surface.h; the size of the
/// back buffer when it is first made), cleared first to the room's colour when the room shows it: through each
/// visible view of a room with views enabled (the view's region of the room into its port, with
/// the current view number set), else the whole room over the whole surface; each view runs
/// the draw-begin, draw and draw-end walks (draw_pass_walk.h). The surface is then drawn into
/// the back buffer keeping its aspect ratio, and the draw-GUI-begin, draw-GUI and draw-GUI-end
/// walks draw over it in GUI pixels, the surface's size over the area it covers. While the
/// frame is drawn, the render-target stack puts the frame's target, viewport and view back
/// when game code pops its last surface target. Nothing without a graphics device.
void Draw_Frame(CRoom* room);

} // namespace vornak

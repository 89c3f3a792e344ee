#pragma once

#include <cstdint>

/// The application surface: the surface (surface.h) the room's views draw into, drawn into the
/// back buffer after them, scaled to fill it with its aspect ratio kept. Main thread only.
namespace vornak {

/// A rectangle of the back buffer, corners (x0, y0) inclusive and (x1, y1) exclusive.
struct SurfaceArea {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Where a surface of surfaceWidth x surfaceHeight lies in an area of areaWidth x areaHeight
/// when scaled to fill it with its aspect ratio kept: centred, letter- or pillar-boxed. An empty
/// surface size fills the whole area.
SurfaceArea AppSurface_Place(int32_t surfaceWidth, int32_t surfaceHeight, double areaWidth,
                             double areaHeight);

/// Applies a size that surface_resize asked for, makes the surface at width x height when it
/// does not exist or has lost its texture (the surfaces were freed, surface_free), then makes
/// it the render target with the viewport over it. False, with the back buffer still the target,
/// when there is no device or the device refuses the surface.
bool AppSurface_Begin(int32_t width, int32_t height);
/// The back buffer becomes the target again (viewport over all of it), the surface left undrawn.
/// Answers the area AppSurface_Place gives it over the back buffer.
SurfaceArea AppSurface_End();
/// The back buffer becomes the target again (viewport over all of it); the surface is drawn into it at
/// AppSurface_Place over the back buffer, without blending. Answers the area it covers.
SurfaceArea AppSurface_EndAndDraw();
/// The surface's size; 0 x 0 before it exists.
int32_t AppSurface_Width();
int32_t AppSurface_Height();

} // namespace vornak

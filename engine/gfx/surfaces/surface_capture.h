#pragma once

namespace vornak {

/// Lets the built-ins that copy surfaces (buffer_get_surface, buffer_set_surface and
/// gif_add_surface) reach the graphics subsystem's surfaces. Start-up, once the device exists.
void SurfaceCapture_Install();

} // namespace vornak

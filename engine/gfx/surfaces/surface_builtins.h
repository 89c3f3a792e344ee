#pragma once

namespace vornak {

/// Registers the surface built-ins (surface_create .. surface_get_depth_disable) and the
/// surface drawing built-ins (draw_surface and its variants).
void Builtins_RegisterSurfaces();

} // namespace vornak

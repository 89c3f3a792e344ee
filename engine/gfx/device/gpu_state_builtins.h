#pragma once

namespace vornak {

/// Registers the GPU state built-ins (gpu_set_* and gpu_get_*, the state stack, draw_set_lighting):
/// each sets or reads the render-state tracker.
void Builtins_RegisterGpuState();

} // namespace vornak

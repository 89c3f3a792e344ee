#pragma once

namespace vornak {

/// Registers the display built-ins (display_*), screen capture (screen_save, screen_save_part),
/// pixel reads (draw_getpixel, draw_getpixel_ext) and draw_enable_drawevent.
void Builtins_RegisterDisplay();

} // namespace vornak

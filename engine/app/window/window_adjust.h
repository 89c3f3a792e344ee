#pragma once

#include <cstdint>

namespace vornak {

/// The display layer's window-size adjustment (engine/gfx/draw/drawing_area.h): a window that
/// is windowed and keeps the size it was made with (no size asked for by game code, no resize by
/// the player) takes a client size of `width` x `height`, shrunk to the screen as at creation,
/// applied by the display reset as window_set_size is. Main thread only.
void Window_AdjustToDrawingArea(int32_t width, int32_t height);

} // namespace vornak

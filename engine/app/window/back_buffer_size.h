#pragma once

/// The back buffer follows the main window: it is made at the window's client size and made again
/// whenever the window changes size (a drag, window_set_size, fullscreen, display_reset).
namespace vornak {

/// The largest back buffer the display takes: the desktop's size, or the window's client size on
/// an axis where the window is larger (a window drawn offscreen is bounded by no desktop).
void Display_SetMaximumFromWindow();

/// Sizes the back buffer to the window's client area (within the display maximum) and resets the
/// display: surfaces are made again and the device's states sent again. Says "Resizing window..."
/// (or "Resizing fullscreen window...") and then the back buffer's new size ("Back buffer: %d x %d")
/// on the debug console. False, after reporting, when there is no device or it cannot take the size.
bool Display_ResetToWindow();

} // namespace vornak

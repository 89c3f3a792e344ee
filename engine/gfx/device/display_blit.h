#pragma once

#include <cstdint>

/// Two steps of the end-of-frame display routine: the window is shown once the first frame
/// exists, and a texture can be copied over the whole back buffer with neutral transforms and
/// render states. Main thread only.
namespace vornak {

/// The window-creation flag that asks for a borderless window.
constexpr uint32_t kWindowFlagBorderless = 0x4000;

/// Shows, updates and pumps the game window once; supplied by the window side.
using ShowWindowStep = void (*)();

/// Unless the window was already shown, runs `show_step` 10 times (once for a borderless window)
/// and returns true.
bool Display_ShowWindowOnce(uint32_t window_flags, ShowWindowStep show_step);
/// Marks the window as not shown (program start, and shutdown after the window is destroyed).
void Display_MarkWindowHidden();
/// The window the present path shows after its first frame: its creation flags and its show
/// step (null: no window to show).
void Display_SetWindow(uint32_t window_flags, ShowWindowStep show_step);
/// Display_ShowWindowOnce for the window set; false without one.
bool Display_ShowSetWindowOnce();

/// Draws texture `texture` over the whole back buffer, then restores the transforms, the device
/// states, and the viewport and scissor to (0, 0, area_width, area_height).
void Display_BlitScreenTexture(int32_t texture, int32_t area_width, int32_t area_height);

} // namespace vornak

#pragma once

#include <array>
#include <cstdint>

#include "engine/gfx/surfaces/app_surface.h"

/// The GUI layer: the space the draw-GUI events draw in and that the GUI mouse positions, the
/// virtual keys and the gestures' GUI positions are given in. By default it has the application
/// surface's size and covers the window area the surface is drawn in; game code may give it a
/// size of its own (display_set_gui_size) or maximise it over the whole window at a scale
/// (display_set_gui_maximise). Main thread only.
namespace vornak {

/// An offset that game code did not give.
constexpr double kGuiOffsetUnset = 2147483648.0;

struct GuiLayer {
    int32_t width = -1, height = -1; ///< -1: the application surface's
    bool maximise = false;
    double scaleX = 1, scaleY = 1;
    double offsetX = kGuiOffsetUnset, offsetY = kGuiOffsetUnset;
    /// Maps a window point (x, y) to (m[0] x + m[4] y + m[12], m[1] x + m[5] y + m[13]).
    std::array<float, 16> windowToGui{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

/// What the last drawn frame gave the GUI: the back buffer's size, the area of it the game's
/// picture covers and the application surface's size.
struct GuiFrame {
    int32_t backWidth = 0, backHeight = 0;
    SurfaceArea picture;
    int32_t surfaceWidth = 0, surfaceHeight = 0;
};

/// Where the GUI is drawn: the back-buffer rectangle and the GUI size shown in it.
struct GuiPlacement {
    SurfaceArea target;
    double width = 0, height = 0;
};

GuiLayer& GR_GuiLayer();

/// The GUI size game code reads: the layer's own, or the application surface's.
int32_t Gui_Width();
int32_t Gui_Height();
/// display_set_gui_size: a size of its own (-1 follows the surface again), not maximised.
void Gui_SetSize(int32_t width, int32_t height);
/// display_set_gui_maximise: over the whole window at the scales; unset offsets keep the GUI's
/// origin on the picture's top-left corner.
void Gui_SetMaximised(double scaleX, double scaleY, double offsetX, double offsetY);

/// Recomputes the window-to-GUI mapping for the last frame; nothing before the first frame.
void Draw_SetGUISize();
/// The draw pass, once per frame before the GUI walks: records the frame and recomputes the
/// mapping; answers where the GUI walks draw.
GuiPlacement Gui_BeginFrame(const GuiFrame& frame);

/// A window point mapped into the GUI.
void Display_TransformPoint(float x, float y, float* guiX, float* guiY);

/// Start-up and tests: the default layer and no frame.
void Gui_Reset();

} // namespace vornak

/*
 * Places the GUI on the back buffer and derives the mapping from window points to GUI points. The
 * layer holds what game code asked for and the frame holds what the last draw pass reported; Place
 * combines them and ComputeMapping stores the result in the layer. Either side may change first: a
 * new frame or a new layer setting recomputes the mapping from the stored other half.
 */
#include "engine/gfx/draw/gui_layer.h"

#include "engine/gfx/surfaces/app_surface.h"

namespace vornak {
namespace {

GuiLayer g_layer;
GuiFrame g_frame;
bool g_displaySetUp = false;

// Any negative size follows the surface, while 0 counts as a size of its own.
int32_t FollowSurface(int32_t own, int32_t surface) {
    return own >= 0 ? own : surface;
}

GuiPlacement Place(const GuiLayer& layer, const GuiFrame& frame) {
    GuiPlacement placement;
    if (!layer.maximise) {
        placement.target = frame.picture;
        placement.width = FollowSurface(layer.width, frame.surfaceWidth);
        placement.height = FollowSurface(layer.height, frame.surfaceHeight);
        return placement;
    }
    // Maximised: the GUI spans the whole back buffer at the scale, its origin where the game
    // placed it (by default the picture's corner, so GUI positions stay on the picture).
    const double originX = layer.offsetX != kGuiOffsetUnset ? layer.offsetX : frame.picture.x0;
    const double originY = layer.offsetY != kGuiOffsetUnset ? layer.offsetY : frame.picture.y0;
    // A scale of 0 is taken as 1, which keeps the divisions below from dividing by zero.
    const double scaleX = layer.scaleX != 0 ? layer.scaleX : 1;
    const double scaleY = layer.scaleY != 0 ? layer.scaleY : 1;
    // The cast drops the fraction, so an origin of 10.7 starts at 10. The rectangle keeps the back
    // buffer's full size wherever it starts.
    placement.target = {static_cast<int32_t>(originX), static_cast<int32_t>(originY),
                        static_cast<int32_t>(originX) + frame.backWidth,
                        static_cast<int32_t>(originY) + frame.backHeight};
    // At scale 2 a back buffer 1280 wide shows a GUI 640 wide.
    placement.width = frame.backWidth / scaleX;
    placement.height = frame.backHeight / scaleY;
    return placement;
}

// A GUI 320 wide in a target from x 100 to 740 gives sx 0.5 and an x shift of -50, so window x 420
// maps to 420 * 0.5 - 50 = 160. An empty target gets scale 1 instead of a division by zero.
void ComputeMapping(const GuiPlacement& placement) {
    const double targetWidth = placement.target.x1 - placement.target.x0;
    const double targetHeight = placement.target.y1 - placement.target.y0;
    const double sx = targetWidth > 0 ? placement.width / targetWidth : 1;
    const double sy = targetHeight > 0 ? placement.height / targetHeight : 1;
    std::array<float, 16>& m = g_layer.windowToGui;
    m = {static_cast<float>(sx),
         0,
         0,
         0,
         0,
         static_cast<float>(sy),
         0,
         0,
         0,
         0,
         1,
         0,
         static_cast<float>(-placement.target.x0 * sx),
         static_cast<float>(-placement.target.y0 * sy),
         0,
         1};
}

} // namespace

GuiLayer& GR_GuiLayer() {
    return g_layer;
}

int32_t Gui_Width() {
    return FollowSurface(g_layer.width, AppSurface_Width());
}

int32_t Gui_Height() {
    return FollowSurface(g_layer.height, AppSurface_Height());
}

void Gui_SetSize(int32_t width, int32_t height) {
    g_layer.width = width;
    g_layer.height = height;
    g_layer.maximise = false;
    g_layer.offsetX = g_layer.offsetY = kGuiOffsetUnset;
    g_layer.scaleX = g_layer.scaleY = 1;
    Draw_SetGUISize();
}

void Gui_SetMaximised(double scaleX, double scaleY, double offsetX, double offsetY) {
    g_layer.maximise = true;
    // Drops a size set earlier, so Gui_Width and Gui_Height follow the surface again.
    g_layer.width = g_layer.height = -1;
    g_layer.scaleX = scaleX;
    g_layer.scaleY = scaleY;
    g_layer.offsetX = offsetX;
    g_layer.offsetY = offsetY;
    Draw_SetGUISize();
}

void Draw_SetGUISize() {
    // Before the first frame the setting just waits in the layer, and Gui_BeginFrame applies it.
    if (g_displaySetUp) ComputeMapping(Place(g_layer, g_frame));
}

GuiPlacement Gui_BeginFrame(const GuiFrame& frame) {
    g_frame = frame;
    g_displaySetUp = true;
    const GuiPlacement placement = Place(g_layer, g_frame);
    ComputeMapping(placement);
    return placement;
}

void Display_TransformPoint(float x, float y, float* guiX, float* guiY) {
    const std::array<float, 16>& m = g_layer.windowToGui;
    *guiX = m[0] * x + m[4] * y + m[12];
    *guiY = m[1] * x + m[5] * y + m[13];
}

void Gui_Reset() {
    // A fresh layer also puts the mapping back to identity.
    g_layer = GuiLayer{};
    g_frame = GuiFrame{};
    g_displaySetUp = false;
}

} // namespace vornak

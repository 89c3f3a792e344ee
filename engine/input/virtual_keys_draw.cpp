/*
 * Draws the shown virtual keys over the finished frame as plain white rectangles. One scale and
 * offset are worked out per call from the window, the GUI layer and the application surface, and
 * every shown key goes through them into the vertex batch. The batch is flushed before the target
 * and projection change and again after the last key.
 */
#include "engine/input/virtual_keys_draw.h"

#include <algorithm>

#include "engine/app/window/window_coordinates.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/draw/frame_change.h"
#include "engine/gfx/draw/gui_layer.h"
#include "engine/input/input.h"

namespace vornak {

namespace {

constexpr float kKeyDepth = 0.5f;
constexpr uint32_t kKeyColour = 0xFFFFFFFF;

bool Shown(const VirtualKey& key) {
    return (key.flags & kVirtualKeyShown) != 0;
}

/// GUI coordinates onto the covered part of the back buffer.
struct GuiToWindow {
    float scaleX = 1, scaleY = 1, x0 = 0, y0 = 0;
    float X(int32_t x) const { return static_cast<float>(x) * scaleX + x0; }
    float Y(int32_t y) const { return static_cast<float>(y) * scaleY + y0; }
};

// The margin x0 is taken off both sides. With a back buffer 1920 wide, x0 = 240 and a GUI width of
// 720, scaleX is (1920 - 480) / 720 = 2, so GUI x 720 lands at 720 * 2 + 240 = 1680, which is 240
// short of the right edge. A GUI size of 0 or less falls back to the back buffer's, which also
// keeps the divisor from being an unset size.
GuiToWindow Mapping(int32_t backWidth, int32_t backHeight) {
    const GuiLayer& gui = GR_GuiLayer();
    const float guiWidth = static_cast<float>(gui.width > 0 ? gui.width : backWidth);
    const float guiHeight = static_cast<float>(gui.height > 0 ? gui.height : backHeight);
    const AppSurfaceRect area = Window_GetAppSurfaceRect();
    GuiToWindow mapping;
    mapping.x0 = static_cast<float>(area.x0);
    mapping.y0 = static_cast<float>(area.y0);
    mapping.scaleX = (static_cast<float>(backWidth) - 2 * mapping.x0) / guiWidth;
    mapping.scaleY = (static_cast<float>(backHeight) - 2 * mapping.y0) / guiHeight;
    return mapping;
}

void DrawKey(const VirtualKey& key, const GuiToWindow& map) {
    gpu::ColourVertex* v = VertexBatch_AllocColour(gpu::PrimitiveKind::TriangleList, GR_WhiteTexture(), 6);
    // Without room in the batch this key is left out and the others are still tried.
    if (v == nullptr) return;
    const float left = map.X(key.x1), right = map.X(key.x2), top = map.Y(key.y1), bottom = map.Y(key.y2);
    // Two triangles that share the diagonal from top right to bottom left.
    v[0] = {left, top, kKeyDepth, kKeyColour};
    v[1] = {right, top, kKeyDepth, kKeyColour};
    v[2] = {left, bottom, kKeyDepth, kKeyColour};
    v[3] = {right, top, kKeyDepth, kKeyColour};
    v[4] = {right, bottom, kKeyDepth, kKeyColour};
    v[5] = {left, bottom, kKeyDepth, kKeyColour};
}

} // namespace

void IO_DrawVirtualKeys() {
    const auto& keys = IO_State().virtualKeys;
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr || std::none_of(keys.begin(), keys.end(), Shown)) return;
    // Vertices collected earlier belong to the previous target and projection, so they go out
    // before either changes.
    VertexBatch_Flush();
    const int32_t width = device->BackBufferWidth(), height = device->BackBufferHeight();
    (void)device->SetRenderTarget({});
    GR_SetViewport(0, 0, width, height);
    GR_SetViewProjection(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    const GuiToWindow map = Mapping(width, height);
    for (const VirtualKey& key : keys)
        if (Shown(key)) DrawKey(key, map);
    VertexBatch_Flush();
    FrameChange_DrawnOver();
}

} // namespace vornak

/*
 * Shows the game window once and copies a texture over the whole back buffer. The window part
 * keeps a flag and the registered show step, so repeated calls do nothing until the window is
 * marked hidden again. The copy saves transforms and device states, draws one quad with neutral
 * ones, and puts them back.
 */
#include "engine/gfx/device/display_blit.h"

#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"

namespace vornak {

namespace {

bool g_windowNotShown = true;

struct ShownWindow {
    uint32_t flags = 0;
    ShowWindowStep show_step = nullptr;
};
ShownWindow g_window;

void SetViewportAndScissor(gpu::GpuDevice& device, int32_t width, int32_t height) {
    (void)device.SetViewport({0, 0, width, height});
    (void)device.SetScissor({0, 0, width, height});
}

} // namespace

bool Display_ShowWindowOnce(uint32_t window_flags, ShowWindowStep show_step) {
    if (!g_windowNotShown) return false;
    const int repeats = (window_flags & kWindowFlagBorderless) != 0 ? 1 : 10;
    for (int i = 0; i < repeats; ++i)
        show_step();
    g_windowNotShown = false;
    return true;
}

void Display_MarkWindowHidden() {
    g_windowNotShown = true;
}

void Display_SetWindow(uint32_t window_flags, ShowWindowStep show_step) {
    g_window = {window_flags, show_step};
}

bool Display_ShowSetWindowOnce() {
    // Without a show step the window is not marked as shown, so one registered later can still
    // run.
    return g_window.show_step != nullptr && Display_ShowWindowOnce(g_window.flags, g_window.show_step);
}

void Display_BlitScreenTexture(int32_t texture, int32_t area_width, int32_t area_height) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    // Vertices already queued belong to the old transforms and states, so they must be drawn
    // before either changes.
    VertexBatch_Flush();
    // Requested states reach the block now, so none lands on top of the neutral states below.
    RenderState_FlushDirty();

    // These are copies by value, needed because the identity matrices replace the current ones
    // before the draw.
    const Matrix4 world = GR_GetMatrix(MatrixKind::World);
    const Matrix4 view = GR_GetMatrix(MatrixKind::View);
    const Matrix4 projection = GR_GetMatrix(MatrixKind::Projection);
    const Matrix4 identity = Matrix4::Identity();
    GR_SetMatrices(&identity, &identity, &identity);
    Views_MarkChanged();

    // Taken after the requested states were flushed, so the saved block includes them.
    const DeviceStateBlock saved = DeviceState_Save();
    DeviceState_Set(kRsBlendEnable, 0);
    DeviceState_Set(kRsColourWriteMask, 15);
    DeviceState_Set(kRsAlphaTest, 0);
    DeviceState_Set(kRsCullMode, 0);
    DeviceState_Set(kRsDepthTest, 0);
    SetViewportAndScissor(*device, device->BackBufferWidth(), device->BackBufferHeight());

    // Clip space: (-1, -1) is the bottom-left corner, where the texture's last row goes.
    if (gpu::SpriteVertex* v = VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleStrip, texture, 4)) {
        // The strip runs bottom-left, top-left, bottom-right, top-right. Texture row 0 is at the
        // top, hence v = 1 at y = -1.
        v[0] = {0, 1, 0xFFFFFFFF, -1, -1, 0};
        v[1] = {0, 0, 0xFFFFFFFF, -1, 1, 0};
        v[2] = {1, 1, 0xFFFFFFFF, 1, -1, 0};
        v[3] = {1, 0, 0xFFFFFFFF, 1, 1, 0};
    }
    // The quad must be drawn here, while the identity matrices and neutral states are still in
    // force.
    VertexBatch_Flush();

    GR_SetMatrices(&world, &view, &projection);
    Views_MarkChanged();
    DeviceState_Restore(saved);
    DeviceState_Set(kRsBlendEnable, 1);
    SetViewportAndScissor(*device, area_width, area_height);
}

} // namespace vornak

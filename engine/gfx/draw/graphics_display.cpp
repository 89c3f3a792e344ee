/*
 * Brings the graphics device up, keeps its states in step with the engine's settings and takes it
 * down again. Start-up creates the device first, because the state, clear and texture calls after
 * it work on that device, and registers the shutdown for process exit. Clears, presents and state
 * changes each draw the open vertex batch first, so that queued vertices come out under the
 * conditions they were queued for. A small shared state remembers the interpolation choice, the
 * last accepted swap interval and the last present time.
 */
#include "engine/gfx/draw/graphics_display.h"

#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/display_blit.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/screen_read.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/text/font_table.h"

#include <algorithm>
#include <cstdlib>

namespace vornak {

namespace {

struct DisplayState {
    bool interpolate = false;
    int64_t last_present_time = 0;
    int32_t swap_interval = -1; ///< as the device last took it; -1 before the first
};

DisplayState g_display;
bool g_shutdownAtExit = false;

void ClearTarget(gpu::GpuDevice& device, gpu::PackedColour colour) {
    // Vertices still queued belong to the picture before the clear; drawn later they would land on
    // the cleared target.
    VertexBatch_Flush();
    device.Clear({colour, 1.0f, 0, gpu::kClearAll});
}

} // namespace

PlatformStatus GR_InitDisplay(const DisplayConfig& config) {
    gpu::DeviceConfig device_config = config.device;
    int32_t width = 0, height = 0;
    GR_ResetViewState();
    GR_SetScreenSize(device_config.width, device_config.height);
    // The size is read back after being set, because the screen size may be capped below the
    // request, and the device must be made with the capped one.
    GR_GetScreenSize(&width, &height);
    device_config.width = width;
    device_config.height = height;
    PlatformResult<std::unique_ptr<gpu::GpuDevice>> made = gpu::GpuDevice_Make(device_config);
    if (!made) return PlatformStatus::Failure("Graphics device creation failed: " + made.Message());
    GR_SetDevice(std::move(made).Value());
    // An exit() that skips the runner's shutdown (a fatal error, a test) still frees the tables
    // in this order, before the static destructors run in an order no table can rely on.
    if (!g_shutdownAtExit) {
        // Set before registering and never cleared, so starting the display again does not add a
        // second exit handler.
        g_shutdownAtExit = true;
        std::atexit(GR_Shutdown);
    }
    gpu::GpuDevice& device = *GR_Device();
    g_display.interpolate = config.interpolate;
    // A new device has taken no interval yet; -1 makes the first request of 0 or more reach it
    // instead of matching a value from the previous device.
    g_display.swap_interval = -1;
    // This and the interpolation above must be stored before GR_ReapplySettings, which reads both.
    GR_SetDepthBufferOn(config.depth_buffer);

    const Matrix4 identity = Matrix4::Identity();
    GR_SetMatrices(&identity, nullptr, nullptr);
    RenderState_Reset();
    GR_ReapplySettings();
    ClearTarget(device, 0);

    GR_SetViewport(0, 0, device.BackBufferWidth(), device.BackBufferHeight());
    GR_SetViewProjection(0, 0, static_cast<float>(device.BackBufferWidth()),
                         static_cast<float>(device.BackBufferHeight()), 0);
    GR_MakeWhiteTexture();
    return PlatformStatus::Success();
}

void GR_Shutdown() {
    // Fonts rendered from files own textures: they go while the texture table and device hold them.
    Font_Init();
    VertexBatch_Flush();
    GR_FreeWhiteTexture();
    Surface_FreeAll();
    RenderTarget_Reset();
    Texture_FreeAll();
    // The device goes last, since the steps above release things made on it.
    GR_SetDevice(nullptr);
}

bool GR_ResetAfterDisplayChange() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return false;
    // Surfaces are dropped even when the resize below then fails; in that case the target is not
    // cleared and no states are sent either.
    Surface_FreeAll();
    int32_t width = 0, height = 0;
    GR_GetScreenSize(&width, &height);
    // Only the resize depends on a changed size; the clear and the states follow in either case.
    if (width != device->BackBufferWidth() || height != device->BackBufferHeight()) {
        PlatformStatus status = device->ResizeBackBuffer(width, height);
        if (!status) {
            ReleaseConsole().Output("%s\n", status.Message().c_str());
            return false;
        }
    }
    ClearTarget(*device, 0);
    if (GR_Version2Mode())
        RenderState_Flush();
    else
        GR_ReapplySettings();
    return true;
}

void GR_ReapplySettings() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    // The open batch was reserved under the old states; it is drawn before any of them change.
    VertexBatch_Flush();
    DeviceState_Reset();
    RenderState_SetState(kRsBlendEnable, 1);
    // Needs both the depth buffer and the depth test flag; with either off the test is sent as 0.
    RenderState_SetState(kRsDepthTest, GR_DepthBufferOn() && GR_DepthTestFlag() ? 1 : 0);
    GR_ReapplyLegacyFog();
    (void)device->SetShader({});
    // The shader was just unset on the device directly, so the remembered selection has to go too,
    // or it would no longer match the device.
    Shader_ForgetSelection();
    GR_SetInterpolation(g_display.interpolate);
    GR_SetTextureRepeat(GR_GetTextureRepeat());
    // Comes last so that it covers the states set above.
    RenderState_Flush();
}

bool GR_SetSwapInterval(int32_t blanks) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return false;
    // Repeating the current interval costs no device call. A refused one is not stored, so asking
    // for it again tries the device again.
    if (blanks == g_display.swap_interval) return true;
    if (!device->SetSwapInterval(blanks)) return false;
    g_display.swap_interval = blanks;
    return true;
}

bool GR_StartFrame() {
    return GR_Device() != nullptr;
}

bool GR_Present(bool measure) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return false;
    VertexBatch_Flush();
    // The clock starts after the flush, so drawing the open batch is not counted in the present's
    // time.
    const int64_t start = measure ? Timing_Time() : 0;
    PlatformStatus status = device->Present();
    // Runs whether or not the present succeeded; the status is only reported and returned at the
    // end.
    Texture_EndFrame();
    g_display.last_present_time = measure ? Timing_Time() - start : 0;
    (void)Display_ShowSetWindowOnce();
    if (!status) ReleaseConsole().Output("%s\n", status.Message().c_str());
    return status.Ok();
}

int64_t GR_LastPresentTime() {
    return g_display.last_present_time;
}

uint32_t GR_ReadScreenPixel(int32_t x, int32_t y) {
    uint8_t pixel[4];
    if (!GR_ReadBackBuffer(x, y, 1, 1, pixel)) return 0;
    // Each byte is widened before its shift, so a fourth byte of 128 or more cannot overflow a
    // signed int. Bytes 0x11, 0x22, 0x33, 0x44 give 0x44332211.
    return uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16 | uint32_t{pixel[3]} << 24;
}

} // namespace vornak

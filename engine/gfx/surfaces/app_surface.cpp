/*
 * Routes a frame's drawing into the application surface and then brings it to the back buffer.
 * AppSurface_Begin applies any waiting size, makes the surface when it has no texture and sets it
 * as render target. AppSurface_End switches back and answers where the image fits, while
 * AppSurface_EndAndDraw calls it and then draws the image there, so a frame needs just one of the
 * two.
 */
#include "engine/gfx/surfaces/app_surface.h"

#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/gfx/surfaces/surface.h"

#include <algorithm>

namespace vornak {

namespace {

/// The application surface's texture, or null while it has none.
const TextureRecord* SurfaceTexture() {
    const TextureRecord* record = Texture_Get(Surface_GetTexture(Surface_ApplicationId()));
    // A record that is not a render target counts as none, which makes AppSurface_Begin create the
    // surface again.
    return record != nullptr && record->render_target ? record : nullptr;
}

} // namespace

// Fits the surface into the area at its own aspect ratio, centred. In an 800 x 600 area, a 400 x
// 200 surface gets y 100 to 500 at full width, and a 200 x 200 one gets x 100 to 700 at full
// height.
SurfaceArea AppSurface_Place(int32_t surfaceWidth, int32_t surfaceHeight, double areaWidth,
                             double areaHeight) {
    SurfaceArea area{0, 0, static_cast<int32_t>(areaWidth), static_cast<int32_t>(areaHeight)};
    // Without a surface size there is no ratio to divide by, so the whole area is answered.
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return area;
    const double ratio = static_cast<double>(surfaceWidth) / surfaceHeight;
    if (areaHeight > areaWidth / ratio) {
        const double drawn = static_cast<double>(surfaceHeight) / surfaceWidth * areaWidth;
        area.y0 = static_cast<int32_t>((areaHeight - drawn) / 2);
        // Measured from the truncated y0, so rounding the start does not change the drawn height.
        area.y1 = static_cast<int32_t>(area.y0 + drawn);
    } else {
        area.x0 = static_cast<int32_t>((areaWidth - areaHeight * ratio) / 2);
        area.x1 = static_cast<int32_t>(area.x0 + areaHeight * ratio);
    }
    return area;
}

bool AppSurface_Begin(int32_t width, int32_t height) {
    gpu::GpuDevice* device = GR_Device();
    // Returning before the pending size is taken leaves that request waiting for a later call.
    if (device == nullptr || width <= 0 || height <= 0) return false;
    const int32_t id = Surface_ApplicationId();
    int32_t pendingWidth = 0, pendingHeight = 0;
    const bool pending = Surface_TakeApplicationPendingSize(&pendingWidth, &pendingHeight);
    if (pending && Surface_Exists(id)) (void)Surface_Resize(id, pendingWidth, pendingHeight);
    int32_t keptWidth = 0, keptHeight = 0;
    // Taken first in the condition, so the size is consumed even if no surface exists. Coming
    // after the pending resize, it wins when both are present.
    if (AppSurface_TakeRestoreSize(&keptWidth, &keptHeight) && Surface_Exists(id) &&
        (keptWidth != AppSurface_Width() || keptHeight != AppSurface_Height())) {
        (void)Surface_Resize(id, keptWidth, keptHeight);
    }
    if (SurfaceTexture() == nullptr) {
        // A surface made again keeps the size it had; a first one takes the size asked for before
        // it had pixels (the game's window size at start-up), else the back buffer's.
        int32_t madeWidth = width, madeHeight = height;
        if (pending) {
            madeWidth = pendingWidth, madeHeight = pendingHeight;
        } else {
            int32_t rememberedWidth = 0, rememberedHeight = 0;
            AppSurface_RememberedSize(&rememberedWidth, &rememberedHeight);
            if (rememberedWidth > 0 && rememberedHeight > 0)
                madeWidth = rememberedWidth, madeHeight = rememberedHeight;
        }
        // Passing an existing id makes the surface again under that id; -1 asks for a new one.
        const int32_t made = Surface_Create(madeWidth, madeHeight, Surface_Exists(id) ? id : -1);
        if (made < 0) return false;
        Surface_SetApplicationId(made);
    }
    // Looked up afresh, since resizing or creating may have changed the texture.
    const TextureRecord* texture = SurfaceTexture();
    if (texture == nullptr) return false;
    // Vertices queued so far belong to the previous target and must be drawn before it changes.
    VertexBatch_Flush();
    if (!device->SetRenderTarget(texture->handle)) return false;
    // Remembered only once the target is set, so a later re-creation starts from a size that
    // worked.
    AppSurface_RememberSize(AppSurface_Width(), AppSurface_Height());
    GR_SetViewport(0, 0, AppSurface_Width(), AppSurface_Height());
    return true;
}

SurfaceArea AppSurface_End() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return {};
    // Sends the last queued vertices to the surface before the empty handle selects the back
    // buffer.
    VertexBatch_Flush();
    (void)device->SetRenderTarget({});
    const int32_t width = device->BackBufferWidth(), height = device->BackBufferHeight();
    GR_SetViewport(0, 0, width, height);
    return AppSurface_Place(AppSurface_Width(), AppSurface_Height(), width, height);
}

SurfaceArea AppSurface_EndAndDraw() {
    const SurfaceArea area = AppSurface_End();
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return area;
    const int32_t width = device->BackBufferWidth(), height = device->BackBufferHeight();
    const int32_t texture = Surface_GetTexture(Surface_ApplicationId());
    if (SurfaceTexture() == nullptr) return area;

    // One unit per back buffer pixel, so the area's corners serve directly as vertex positions.
    GR_SetViewProjection(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    // Pending state is flushed before the save, so the overrides below are the last changes made.
    RenderState_FlushDirty();
    const DeviceStateBlock saved = DeviceState_Save();
    // With blending and both tests off, the surface's pixels replace what is there, whatever their
    // alpha or depth.
    DeviceState_Set(kRsBlendEnable, 0);
    DeviceState_Set(kRsAlphaTest, 0);
    DeviceState_Set(kRsDepthTest, 0);
    const auto x0 = static_cast<float>(area.x0), y0 = static_cast<float>(area.y0);
    const auto x1 = static_cast<float>(area.x1), y1 = static_cast<float>(area.y1);
    if (gpu::SpriteVertex* v = VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleStrip, texture, 4)) {
        v[0] = {0, 0, 0xFFFFFFFF, x0, y0, 0};
        v[1] = {1, 0, 0xFFFFFFFF, x1, y0, 0};
        v[2] = {0, 1, 0xFFFFFFFF, x0, y1, 0};
        v[3] = {1, 1, 0xFFFFFFFF, x1, y1, 0};
    }
    // Must precede the restore, or the quad would be drawn with the saved state.
    VertexBatch_Flush();
    DeviceState_Restore(saved);
    return area;
}

int32_t AppSurface_Width() {
    // A negative answer becomes 0, which AppSurface_Place takes as no surface.
    return std::max(Surface_GetWidth(Surface_ApplicationId()), 0);
}

int32_t AppSurface_Height() {
    return std::max(Surface_GetHeight(Surface_ApplicationId()), 0);
}

} // namespace vornak

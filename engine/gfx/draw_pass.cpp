#include "engine/gfx/draw_pass.h"

#include "engine/gfx/app_surface.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_manager.h"
#include "engine/gfx/draw_pass_walk.h"
#include "engine/gfx/draw_shapes.h"
#include "engine/gfx/graphics_device.h"
#include "engine/gfx/render_target_stack.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/texture_table.h"
#include "engine/gfx/view_projection.h"
#include "engine/world/event_types.h"
#include "engine/world/global_builtin_variables.h"
#include "engine/world/room.h"

#include <algorithm>

namespace vornak {

namespace {

/// Where the frame draws now: the application surface or the back buffer, the viewport on it
/// and the room (or GUI) rectangle shown there with its angle. Kept so that the render-target
/// stack can put it back when game code pops its last surface target.
struct FrameTarget {
    bool onSurface = false;
    int32_t viewport[4] = {};
    float view[4] = {};
    float angle = 0;
};

FrameTarget g_target;

void ApplyFrameTarget() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    const TextureRecord* surface =
        g_target.onSurface ? Texture_Get(Surface_GetTexture(Surface_ApplicationId())) : nullptr;
    (void)device->SetRenderTarget(surface != nullptr ? surface->handle : gpu::TextureHandle{});
    GR_SetViewport(g_target.viewport[0], g_target.viewport[1], g_target.viewport[2], g_target.viewport[3]);
    GR_SetViewProjection(g_target.view[0], g_target.view[1], g_target.view[2], g_target.view[3], g_target.angle);
}

void SetFrameTarget(bool onSurface, const int32_t (&viewport)[4], float x, float y, float width, float height,
                    float angle = 0) {
    g_target.onSurface = onSurface;
    std::copy(std::begin(viewport), std::end(viewport), g_target.viewport);
    g_target.view[0] = x, g_target.view[1] = y, g_target.view[2] = width, g_target.view[3] = height;
    g_target.angle = angle;
    ApplyFrameTarget();
}

/// The draw events of one view, seen through `cameraId` when it names a camera: the camera
/// becomes active, its begin script runs and it is applied before, its end script after.
void DrawView(CRoom& room, int32_t cameraId) {
    const bool throughCamera = cameraId >= 0 && CameraManager_BeginView(cameraId) != nullptr;
    for (int32_t subtype : {EV_DRAW_BEGIN, EV_DRAW_NORMAL, EV_DRAW_END})
        DrawPass_Walk(room, subtype);
    if (throughCamera) CameraManager_EndView();
}

/// The port of a view clipped to the surface; false when nothing of it is left.
bool ClippedPort(const RoomViewSlot& view, int32_t width, int32_t height, int32_t (&port)[4]) {
    const int32_t x0 = std::max(view.xport, 0), y0 = std::max(view.yport, 0);
    const int32_t x1 = std::min(view.xport + view.wport, width);
    const int32_t y1 = std::min(view.yport + view.hport, height);
    if (x1 <= x0 || y1 <= y0) return false;
    port[0] = x0, port[1] = y0, port[2] = x1 - x0, port[3] = y1 - y0;
    return true;
}

/// Once per frame, before any view is drawn: the cameras of the visible views follow their
/// targets, each with the current-view number set to its view.
void FollowViewTargets(const CRoom& room) {
    for (int32_t index = 0; index < kRoomViewCount; ++index) {
        const RoomViewSlot& view = room.views[index];
        if (!view.visible) continue;
        if (CCamera* camera = CameraManager_GetCamera(view.camera)) {
            Legacy_State().viewCurrent = index;
            camera->FollowTarget();
        }
    }
}

void DrawViews(CRoom& room, bool onSurface, int32_t width, int32_t height) {
    bool drawn = false;
    if (room.enableViews) FollowViewTargets(room);
    for (int32_t index = 0; room.enableViews && index < kRoomViewCount; ++index) {
        const RoomViewSlot& view = room.views[index];
        int32_t port[4];
        if (!view.visible || !ClippedPort(view, width, height, port)) continue;
        SetFrameTarget(onSurface, port, view.xview, view.yview, view.wview, view.hview, view.angle);
        Legacy_State().viewCurrent = index;
        DrawView(room, view.camera);
        drawn = true;
    }
    if (drawn) return;
    // Views off or none visible: the whole room, through the default camera when there is one.
    SetFrameTarget(onSurface, {0, 0, width, height}, 0, 0, static_cast<float>(room.width),
                   static_cast<float>(room.height));
    Legacy_State().viewCurrent = 0;
    DrawView(room, CameraManager_GetDefaultId());
}

void DrawGui(CRoom* room, const SurfaceArea& area, int32_t width, int32_t height) {
    if (room == nullptr || area.x1 <= area.x0 || area.y1 <= area.y0) return;
    SetFrameTarget(false, {area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0}, 0, 0, static_cast<float>(width),
                   static_cast<float>(height));
    for (int32_t subtype : {EV_DRAW_GUI_BEGIN, EV_DRAW_GUI, EV_DRAW_GUI_END})
        DrawPass_Walk(*room, subtype);
}

} // namespace

void Draw_Frame(CRoom* room) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    RenderTarget_SetFrameSetup(ApplyFrameTarget);
    const int32_t backWidth = device->back_buffer_width(), backHeight = device->back_buffer_height();
    const bool onSurface = AppSurface_Begin(backWidth, backHeight);
    const int32_t width = onSurface ? AppSurface_Width() : backWidth;
    const int32_t height = onSurface ? AppSurface_Height() : backHeight;
    if (room == nullptr || room->showColour) Draw_Clear(0xFF000000 | (room != nullptr ? room->colour & 0xFFFFFF : 0));
    if (room != nullptr) DrawViews(*room, onSurface, width, height);
    const SurfaceArea area = onSurface ? AppSurface_EndAndDraw() : SurfaceArea{0, 0, backWidth, backHeight};
    DrawGui(room, area, width, height);
    RenderTarget_SetFrameSetup(nullptr);
}

} // namespace vornak

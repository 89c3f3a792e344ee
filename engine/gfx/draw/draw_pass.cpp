#include "engine/gfx/draw/draw_pass.h"

#include "engine/core/report/debug_overlay_flags.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/gfx/cameras/camera.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/debug_overlay.h"
#include "engine/gfx/draw/draw_pass_walk.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/frame_change.h"
#include "engine/gfx/draw/gui_layer.h"
#include "engine/gfx/surfaces/app_surface.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "engine/world/variables/global_builtin_variables.h"

#include <algorithm>

namespace vornak {

namespace {

constexpr int32_t kBackBuffer = -1;

/// Where the frame draws now: a surface (the application surface or a view's own) or the back
/// buffer, the viewport on it and the room (or GUI) rectangle shown there with its angle. Kept
/// so that the render-target stack can put it back when game code pops its last surface target.
struct FrameTarget {
    int32_t surface = kBackBuffer;
    int32_t viewport[4] = {};
    float view[4] = {};
    float angle = 0;
};

FrameTarget g_target;
/// Batches and clears the frame's events sent, for FrameChange.
uint64_t g_eventDraws = 0;

/// One walk of the room's events, what it draws counted as the events'.
void CountedWalk(CRoom& room, int32_t subtype) {
    const FrameDrawCount count;
    DrawPass_Walk(room, subtype);
    g_eventDraws += count.Sent();
}

void ApplyFrameTarget() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    const TextureRecord* surface =
        g_target.surface != kBackBuffer ? Texture_Get(Surface_GetTexture(g_target.surface)) : nullptr;
    (void)device->SetRenderTarget(surface != nullptr ? surface->handle : gpu::TextureHandle{});
    GR_SetViewport(g_target.viewport[0], g_target.viewport[1], g_target.viewport[2], g_target.viewport[3]);
    GR_SetViewProjection(g_target.view[0], g_target.view[1], g_target.view[2], g_target.view[3],
                         g_target.angle);
}

void SetFrameTarget(int32_t surface, const int32_t (&viewport)[4], float x, float y, float width,
                    float height, float angle = 0) {
    VertexBatch_Flush();
    g_target.surface = surface;
    std::copy(std::begin(viewport), std::end(viewport), g_target.viewport);
    g_target.view[0] = x, g_target.view[1] = y, g_target.view[2] = width, g_target.view[3] = height;
    g_target.angle = angle;
    ApplyFrameTarget();
}

/// The back buffer, its pixels shown one to one.
void TargetBackBuffer(int32_t width, int32_t height) {
    SetFrameTarget(kBackBuffer, {0, 0, width, height}, 0, 0, static_cast<float>(width),
                   static_cast<float>(height));
}

uint32_t Opaque(uint32_t colour) {
    return 0xFF000000 | (colour & 0xFFFFFF);
}

/// The draw events of one view, seen through `cameraId` when it names a camera: the camera
/// becomes active, its begin script runs and it is applied before, its end script after.
void DrawView(CRoom& room, int32_t cameraId) {
    const bool throughCamera = cameraId >= 0 && CameraManager_BeginView(cameraId) != nullptr;
    for (int32_t subtype : {EV_DRAW_BEGIN, EV_DRAW_NORMAL, EV_DRAW_END})
        CountedWalk(room, subtype);
    if (throughCamera) CameraManager_EndView();
}

/// The rectangle (x, y, width, height) clipped to a target of width x height; false when
/// nothing of it is left.
bool ClippedPort(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                 int32_t (&port)[4]) {
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int32_t x1 = std::min(x + w, width), y1 = std::min(y + h, height);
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

/// Where a view draws: its own surface when it names one that exists, from the surface's
/// top-left corner at the port's size; else its port on the frame's target.
bool ViewTarget(const RoomViewSlot& view, int32_t frameSurface, int32_t width, int32_t height,
                int32_t& surface, int32_t (&port)[4]) {
    if (view.surfaceId >= 0 && Surface_Exists(view.surfaceId)) {
        surface = view.surfaceId;
        return ClippedPort(0, 0, view.wport, view.hport, Surface_GetWidth(surface),
                           Surface_GetHeight(surface), port);
    }
    surface = frameSurface;
    return ClippedPort(view.xport, view.yport, view.wport, view.hport, width, height, port);
}

/// The room's colour over the region the current view shows, when the room shows it.
void FillRoomColour(const CRoom& room) {
    if (!room.showColour) return;
    const VisibleRegion& region = GR_GetVisibleRegion();
    const uint32_t colour = Opaque(room.colour);
    Draw_RectangleColour(static_cast<float>(region.left), static_cast<float>(region.top),
                         static_cast<float>(region.right), static_cast<float>(region.bottom), colour, colour,
                         colour, colour, 0);
}

void DrawViews(CRoom& room, int32_t frameSurface, int32_t width, int32_t height, uint32_t windowColour) {
    bool drawn = false;
    if (room.enableViews) {
        FollowViewTargets(room);
        if (room.clearWindowBeforeViews) Draw_Clear(Opaque(windowColour));
    }
    for (int32_t index = 0; room.enableViews && index < kRoomViewCount; ++index) {
        const RoomViewSlot& view = room.views[index];
        int32_t surface = kBackBuffer, port[4];
        if (!view.visible || !ViewTarget(view, frameSurface, width, height, surface, port)) continue;
        SetFrameTarget(surface, port, view.xview, view.yview, view.wview, view.hview, view.angle);
        Legacy_State().viewCurrent = index;
        FillRoomColour(room);
        DrawView(room, view.camera);
        drawn = true;
    }
    if (drawn) return;
    // Views off or none visible: the whole room, through the default camera when there is one.
    SetFrameTarget(frameSurface, {0, 0, width, height}, 0, 0, static_cast<float>(room.width),
                   static_cast<float>(room.height));
    Legacy_State().viewCurrent = 0;
    if (room.showColour) Draw_Clear(Opaque(room.colour));
    DrawView(room, CameraManager_GetDefaultId());
}

void DrawGui(CRoom* room, const GuiPlacement& gui) {
    const SurfaceArea& area = gui.target;
    if (room == nullptr || area.x1 <= area.x0 || area.y1 <= area.y0) return;
    SetFrameTarget(kBackBuffer, {area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0}, 0, 0,
                   static_cast<float>(gui.width), static_cast<float>(gui.height));
    for (int32_t subtype : {EV_DRAW_GUI_BEGIN, EV_DRAW_GUI, EV_DRAW_GUI_END})
        CountedWalk(*room, subtype);
}

/// The frame's surface drawn into the back buffer where the frame put it off: whatever target,
/// viewport, scissor, view and matrices the events have set stay theirs.
void DrawPutOffSurface() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    const gpu::TextureHandle target = device->RenderTarget();
    const gpu::PixelRect scissor = device->Scissor();
    int32_t viewport[4];
    GR_GetViewport(&viewport[0], &viewport[1], &viewport[2], &viewport[3]);
    const float* values = GR_GetViewValues();
    const float view[5] = {values[0], values[1], values[2], values[3], values[4]};
    const Matrix4 viewMatrix = GR_GetMatrix(MatrixKind::View);
    const Matrix4 projection = GR_GetMatrix(MatrixKind::Projection);
    (void)AppSurface_EndAndDraw();
    (void)device->SetRenderTarget(target);
    GR_SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    (void)device->SetScissor(scissor);
    GR_SetViewValues(view[0], view[1], view[2], view[3], view[4]);
    GR_SetMatrices(nullptr, &viewMatrix, &projection);
}

/// Ends the frame's surface: drawn into the back buffer now, or, when the frame may show what
/// the screen shows already, once something is drawn or read (an unchanged frame never needs
/// it: the screen has it).
SurfaceArea EndFrameSurface() {
    if (!AppSurface_AutoDraws()) return AppSurface_End();
    if (!FrameChange_LastWasPlain()) return AppSurface_EndAndDraw();
    VertexBatch_SetBeforeDraw(DrawPutOffSurface);
    return AppSurface_End();
}

} // namespace

void Draw_Frame(CRoom* room, uint32_t windowColour) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    // A surface put off by the last frame is on the screen already, or was never needed.
    VertexBatch_SetBeforeDraw(nullptr);
    RenderTarget_SetFrameSetup(ApplyFrameTarget);
    const int32_t backWidth = device->BackBufferWidth(), backHeight = device->BackBufferHeight();
    TargetBackBuffer(backWidth, backHeight);
    if (room == nullptr || room->clearDisplayBuffer) Draw_Clear(0xFF000000);
    g_eventDraws = 0;
    if (room != nullptr) CountedWalk(*room, EV_DRAW_PRE);

    const bool onSurface = AppSurface_IsEnabled() && AppSurface_Begin(backWidth, backHeight);
    const int32_t frameSurface = onSurface ? Surface_ApplicationId() : kBackBuffer;
    const int32_t width = onSurface ? AppSurface_Width() : backWidth;
    const int32_t height = onSurface ? AppSurface_Height() : backHeight;
    if (room != nullptr) {
        const ProfileScope timed(kProfileSection, kSectionDrawTheRoom);
        DrawViews(*room, frameSurface, width, height, windowColour);
    } else if (onSurface) {
        Draw_Clear(0xFF000000);
    }
    const SurfaceArea area = onSurface ? EndFrameSurface() : SurfaceArea{0, 0, backWidth, backHeight};
    TargetBackBuffer(backWidth, backHeight);
    if (room != nullptr) CountedWalk(*room, EV_DRAW_POST);
    DrawGui(room, Gui_BeginFrame({backWidth, backHeight, area, width, height}));
    if (DebugOverlayFlags() != 0) {
        TargetBackBuffer(backWidth, backHeight);
        DebugOverlay_Draw();
        ++g_eventDraws;
    }
    RenderTarget_SetFrameSetup(nullptr);
    FrameChange_EndFrame(FrameChange_Setup(room, windowColour, backWidth, backHeight, width, height, area),
                         g_eventDraws != 0);
}

} // namespace vornak

#include "engine/gfx/draw_pass.h"

#include "engine/gfx/app_surface.h"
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
/// and the room (or GUI) rectangle shown there. Kept so that the render-target stack can put it
/// back when game code pops its last surface target.
struct FrameTarget {
    bool onSurface = false;
    int32_t viewport[4] = {};
    float view[4] = {};
};

FrameTarget g_target;

void ApplyFrameTarget() {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    const TextureRecord* surface =
        g_target.onSurface ? Texture_Get(Surface_GetTexture(Surface_ApplicationId())) : nullptr;
    (void)device->SetRenderTarget(surface != nullptr ? surface->handle : gpu::TextureHandle{});
    GR_SetViewport(g_target.viewport[0], g_target.viewport[1], g_target.viewport[2], g_target.viewport[3]);
    GR_SetViewProjection(g_target.view[0], g_target.view[1], g_target.view[2], g_target.view[3], 0);
}

void SetFrameTarget(bool onSurface, const int32_t (&viewport)[4], float x, float y, float width, float height) {
    g_target.onSurface = onSurface;
    std::copy(std::begin(viewport), std::end(viewport), g_target.viewport);
    g_target.view[0] = x, g_target.view[1] = y, g_target.view[2] = width, g_target.view[3] = height;
    ApplyFrameTarget();
}

void DrawView(CRoom& room) {
    for (int32_t subtype : {EV_DRAW_BEGIN, EV_DRAW_NORMAL, EV_DRAW_END})
        DrawPass_Walk(room, subtype);
}

/// The port of a view clipped to the surface; false when nothing of it is left.
bool ClippedPort(const RoomView& view, int32_t width, int32_t height, int32_t (&port)[4]) {
    const int32_t x0 = std::max(view.portX, 0), y0 = std::max(view.portY, 0);
    const int32_t x1 = std::min(view.portX + view.portWidth, width);
    const int32_t y1 = std::min(view.portY + view.portHeight, height);
    if (x1 <= x0 || y1 <= y0) return false;
    port[0] = x0, port[1] = y0, port[2] = x1 - x0, port[3] = y1 - y0;
    return true;
}

void DrawViews(CRoom& room, bool onSurface, int32_t width, int32_t height) {
    bool drawn = false;
    for (int32_t index = 0; room.enableViews && index < kRoomSlotCount; ++index) {
        const RoomView& view = room.views[index];
        int32_t port[4];
        if (!view.visible || !ClippedPort(view, width, height, port)) continue;
        SetFrameTarget(onSurface, port, static_cast<float>(view.viewX), static_cast<float>(view.viewY),
                       static_cast<float>(view.viewWidth), static_cast<float>(view.viewHeight));
        Legacy_State().viewCurrent = index;
        DrawView(room);
        drawn = true;
    }
    if (drawn) return;
    SetFrameTarget(onSurface, {0, 0, width, height}, 0, 0, static_cast<float>(room.width),
                   static_cast<float>(room.height));
    Legacy_State().viewCurrent = 0;
    DrawView(room);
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

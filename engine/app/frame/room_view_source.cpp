/*
 * Answers the window code's questions about the running room, its cameras and the back buffer.
 * Each answer is read afresh from the current room, camera manager or graphics device, so nothing
 * here goes stale when the room changes.
 */
#include "engine/app/frame/room_view_source.h"

#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/surfaces/app_surface.h"
#include "engine/gfx/surfaces/app_surface_settings.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

#include <algorithm>

namespace vornak {

bool RoomViewSource::hasRoom() const {
    return Room_Current() != nullptr;
}

// Without a current room both sizes are 0, so callers that divide by them should ask hasRoom
// first.
int32_t RoomViewSource::roomWidth() const {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->width : 0;
}

int32_t RoomViewSource::roomHeight() const {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->height : 0;
}

bool RoomViewSource::viewDrawsToScreen(int32_t view) const {
    const CRoom* room = Room_Current();
    if (room == nullptr || view < 0 || view >= kRoomViewCount) return false;
    const RoomViewSlot& slot = room->views[static_cast<size_t>(view)];
    // A surfaceId of -1 means the view has no surface of its own; a view with any other value is
    // not counted as drawing to the screen.
    return slot.visible && slot.surfaceId == -1;
}

bool RoomViewSource::cameraMode() const {
    return Layer_Version2();
}

// Returns false for an unknown id and leaves `matrix` as it was.
bool RoomViewSource::cameraInverseViewProjection(int32_t id, std::array<float, 16>& matrix) {
    CCamera* camera = CameraManager_GetCamera(id);
    if (camera == nullptr) return false;
    // A pending rebuild has to run before the read, or the copied inverse would describe the
    // camera's earlier state.
    if (camera->rebuildPending()) camera->Rebuild();
    const Matrix4& inverse = camera->inverseViewProjection();
    std::copy(std::begin(inverse.m), std::end(inverse.m), matrix.begin());
    return true;
}

AppSurfaceInfo RoomViewSource::appSurface() const {
    AppSurfaceInfo info;
    info.available = AppSurface_IsEnabled() && Surface_Exists(Surface_ApplicationId());
    info.keepAspect = true;
    info.width = AppSurface_Width();
    info.height = AppSurface_Height();
    return info;
}

int32_t RoomViewSource::backBufferWidth() const {
    const gpu::GpuDevice* device = GR_Device();
    return device != nullptr ? device->BackBufferWidth() : WindowViewSource::backBufferWidth();
}

int32_t RoomViewSource::backBufferHeight() const {
    const gpu::GpuDevice* device = GR_Device();
    return device != nullptr ? device->BackBufferHeight() : WindowViewSource::backBufferHeight();
}

void RoomViewSource_Install() {
    // Static, so the pointer handed over stays valid and a repeated install passes the same
    // object.
    static RoomViewSource source;
    Window_SetViewSource(&source);
}

} // namespace vornak

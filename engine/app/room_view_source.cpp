/*
 * Answers the window's questions about the running room. The current room is looked up on each
 * call and never stored, so a room switch needs no notice here. Without a room the sizes are 0 and
 * no view draws to the screen.
 */
#include "engine/app/room_view_source.h"

#include "engine/gfx/camera_manager.h"
#include "engine/world/layer_manager.h"
#include "engine/world/room.h"
#include "engine/world/room_switch.h"

#include <algorithm>

namespace vornak {

bool RoomViewSource::hasRoom() const {
    return Room_Current() != nullptr;
}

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
    // A visible view with any surface id other than -1 does not count as drawing to the screen.
    return slot.visible && slot.surfaceId == -1;
}

bool RoomViewSource::cameraMode() const {
    return Layer_Version2();
}

bool RoomViewSource::cameraInverseViewProjection(int32_t id, std::array<float, 16>& matrix) {
    CCamera* camera = CameraManager_GetCamera(id);
    if (camera == nullptr) return false;
    // Pending changes are worked in first, or the copied inverse would still belong to the
    // camera's earlier setup.
    if (camera->rebuildPending()) camera->Rebuild();
    const Matrix4& inverse = camera->inverseViewProjection();
    std::copy(std::begin(inverse.m), std::end(inverse.m), matrix.begin());
    return true;
}

void RoomViewSource_Install() {
    // Static, so the pointer handed to the window stays valid after this function returns.
    static RoomViewSource source;
    Window_SetViewSource(&source);
}

} // namespace vornak

/*
 * Forwards each room-camera request to the camera manager by camera id, so the rooms hold plain
 * ids and no camera pointers. RoomCameraLink_Install must run before rooms make cameras, because
 * it empties the manager.
 */
#include "engine/app/frame/room_camera_link.h"

#include "engine/gfx/cameras/camera_manager.h"

namespace vornak {

std::int32_t RoomCameraLink::CreateFromView(const RoomView& view) {
    return CameraManager_CreateFromView(view)->id();
}

// Returns the copy's own id, or -1 when the manager hands back no copy.
std::int32_t RoomCameraLink::Clone(std::int32_t id) {
    const CCamera* copy = CameraManager_CloneCamera(id);
    return copy != nullptr ? copy->id() : -1;
}

// An id the manager does not know is ignored.
void RoomCameraLink::SetKeep(std::int32_t id, bool keep) {
    if (CCamera* camera = CameraManager_GetCamera(id)) camera->SetKeep(keep);
}

void RoomCameraLink::MakeStoredCamera(std::int32_t id) {
    if (CCamera* camera = CameraManager_GetCamera(id)) camera->SetRoomCopy(false);
}

void RoomCameraLink::FinishRoomLoading() {
    CameraManager_FinishRoomLoading();
}

void RoomCameraLink::BeginRoom() {
    CameraManager_BeginRoom();
}

void RoomCameraLink::EndRoom() {
    CameraManager_EndRoom();
}

void RoomCameraLink_Install() {
    static RoomCameraLink link;
    // The game data's rooms make their cameras from id 0, whatever an earlier pass made.
    CameraManager_FreeAll();
    Room_SetCameras(&link);
}

} // namespace vornak

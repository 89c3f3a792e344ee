#pragma once

#include "engine/world/rooms/room_cameras.h"

/// The rooms' cameras through the camera manager: a camera per stored view, room copies for live
/// rooms, the manager's room start and end. Installed at start-up before the rooms load.
namespace vornak {

class RoomCameraLink final : public RoomCameras {
  public:
    std::int32_t CreateFromView(const RoomView& view) override;
    std::int32_t Clone(std::int32_t id) override;
    void SetKeep(std::int32_t id, bool keep) override;
    void MakeStoredCamera(std::int32_t id) override;
    void FinishRoomLoading() override;
    void BeginRoom() override;
    void EndRoom() override;
};

/// Installs the one link and empties the camera manager; before the rooms load.
void RoomCameraLink_Install();

} // namespace vornak

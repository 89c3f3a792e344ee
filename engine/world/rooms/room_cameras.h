#pragma once

#include <cstdint>

/// What rooms ask of the cameras: loading makes a camera for each stored view, a live room gets
/// copies of its stored room's cameras, and room start and end let the cameras prepare and clean
/// up. Graphics installs the cameras; until then views get no camera (-1) and the rest does
/// nothing. Main thread only.
namespace vornak {

struct RoomView;

class RoomCameras {
  public:
    virtual ~RoomCameras() = default;
    /// A new camera looking through a stored view of the room data; its id.
    virtual std::int32_t CreateFromView(const RoomView& view);
    /// A room copy of camera `id` (destroyed at room end unless kept); its id, -1 when no camera
    /// has that id.
    virtual std::int32_t Clone(std::int32_t id);
    /// Whether the room copy `id` survives the room end (its room is persistent).
    virtual void SetKeep(std::int32_t id, bool keep);
    /// Camera `id` now belongs to a stored room (made by room duplication or assignment): it lives
    /// for the whole run, as the cameras made at load do.
    virtual void MakeStoredCamera(std::int32_t id);
    /// Every room is loaded: the cameras made so far belong to the stored rooms.
    virtual void FinishRoomLoading();
    virtual void BeginRoom();
    /// Destroys the room copies that are not kept.
    virtual void EndRoom();
};

/// Installs the cameras (null: the defaults); answers the previous ones.
RoomCameras* Room_SetCameras(RoomCameras* cameras);
RoomCameras& Room_Cameras();

} // namespace vornak

#pragma once

#include <cstdint>

#include "engine/world/instances/instance_array.h"

/// What event dispatch and the event passes read of the current room and the room-change state.
/// The room system installs its own; until then the defaults describe no room and no pending
/// change. The room's active instance list comes through RoomServices::Room_InstanceList.
/// Main thread only.
namespace vornak {

/// The area of a visible view as the outside-view and view-boundary events test it.
struct ViewArea {
    /// Axis-aligned bounds, inclusive.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    /// A rotated view or a camera: the four corners in order around the quadrilateral.
    bool quad = false;
    float cornerX[4] = {};
    float cornerY[4] = {};
};

class EventRoom {
  public:
    /// A room with no pending change, ever.
    EventRoom() = default;
    virtual ~EventRoom() = default;

    /// The pending room code: -1 none, otherwise a room change (or game end) is pending.
    /// A plain read, not a call: every instance an event pass visits asks it.
    std::int32_t PendingRoom() const { return *m_pendingRoom; }
    virtual bool RoomIsPersistent() const { return false; }
    virtual std::int32_t RoomWidth() const { return 0; }
    virtual std::int32_t RoomHeight() const { return 0; }
    /// Views on; then View answers the area of visible view k (0-7) or false when hidden.
    virtual bool ViewsEnabled() const { return false; }
    virtual bool View(std::int32_t k, ViewArea* area) {
        (void)k;
        (void)area;
        return false;
    }

    /// Instances activated or deactivated during the step, applied after each pass.
    virtual const InstanceArray* PendingActivations() { return nullptr; }
    virtual void ApplyActivation() {}
    /// Re-sorts (or moves to their layers) the instances whose depth changed.
    virtual void ApplyDepthChanges() {}
    /// Moves the particle systems whose depth changed to layers of their depth.
    virtual void ApplyParticleDepthChanges() {}
    /// The particle systems at room entry (effects cleared, systems back on layers) and room exit
    /// (taken off the layers, room-owned ones destroyed).
    virtual void ParticlesRoomStart() {}
    virtual void ParticlesRoomEnd() {}
    /// The drawing area fitted to the current room's views (room start, a saved game's room put
    /// back).
    virtual void FitScreenToViews() {}

  protected:
    /// A room whose pending room code is kept at `pendingRoom`, read there at each question
    /// (a handler may request a change between two instances); it outlives the room.
    explicit EventRoom(const std::int32_t* pendingRoom) : m_pendingRoom(pendingRoom) {}

  private:
    static constexpr std::int32_t kNoPendingRoom = -1;
    const std::int32_t* m_pendingRoom = &kNoPendingRoom;
};

/// The installed room; null restores the defaults. Answers the previous one.
EventRoom* Event_SetRoom(EventRoom* room);
EventRoom& Event_Room();

} // namespace vornak

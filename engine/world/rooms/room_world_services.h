#pragma once

#include "engine/world/objects/event_room.h"
#include "engine/world/rooms/room_services.h"

#include <vector>

/// The room side of the services that instances and event dispatch read: the current room's
/// instance lists, size, persistence and the pending room, and the deferred activation and
/// depth changes applied to them after each pass. Main thread only.
namespace vornak {

class RoomWorldServices : public RoomServices, public EventRoom {
  public:
    RoomWorldServices();

    CPhysicsWorld* Room_PhysicsWorld() override;
    void CInstance_RemoveFromRoomLists(CInstance* instance) override;
    InstanceList* Room_InstanceList() override;
    InstanceList* Room_DeactivatedList() override;
    void DepthChanged_AddUnique(CInstance* instance) override;
    /// Version-2 games keep depth on the layers.
    bool LayerDepthMode() const override;

    bool RoomIsPersistent() const override;
    std::int32_t RoomWidth() const override;
    std::int32_t RoomHeight() const override;
    const InstanceArray* PendingActivations() override;
    void ApplyActivation() override;
    /// Re-sorts the active list by the changed depths (version-2 games: re-files the instances on
    /// the layers).
    void ApplyDepthChanges() override;

  private:
    /// Scratch list of ApplyDepthChanges, kept to avoid an allocation per pass.
    std::vector<CInstance*> m_depthMoved;
};

} // namespace vornak

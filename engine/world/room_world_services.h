#pragma once

#include "engine/world/event_room.h"
#include "engine/world/room_services.h"

/// The room side of the services that instances and event dispatch read: the current room's
/// instance lists, size, persistence and the pending room. Main thread only.
namespace vornak {

class RoomWorldServices : public RoomServices, public EventRoom {
  public:
    void CInstance_RemoveFromRoomLists(CInstance* instance) override;
    InstanceList* Room_InstanceList() override;

    std::int32_t PendingRoom() const override;
    bool RoomIsPersistent() const override;
    std::int32_t RoomWidth() const override;
    std::int32_t RoomHeight() const override;
    const InstanceArray* PendingActivations() override;
    void ApplyActivation() override;
};

} // namespace vornak

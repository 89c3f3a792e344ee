#pragma once

#include "engine/app/event_pass_world.h"

/// The event passes joined to room switching: game start enters the first room of the order,
/// room requests switch rooms, game end leaves the room with the game-end events and freeing
/// the rooms frees every live room, and the draw pass draws the current room's frame, recording
/// where its views went. Main thread only.
namespace vornak {

class RoomPassWorld : public EventPassWorld {
  public:
    void StartFirstRoom() override;
    void GotoRoom(int32_t index) override;
    void LeaveRoomForGameEnd() override;
    void FreeRooms() override;
    int32_t* CurrentRoomSpeed() override;
    void RunPass(StepPass pass) override;
};

} // namespace vornak

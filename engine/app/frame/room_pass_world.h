#pragma once

#include "engine/app/frame/event_pass_world.h"

/// The event passes joined to the rooms: game start enters the first room of the order, room
/// requests switch rooms, game end runs the game-end code and leaves the room with the game-end
/// events, and freeing the rooms frees every live room (and forgets a queued game load). In the
/// step it applies a queued game load first, keeps the previous positions and animation, runs
/// the motion pass (paths included) and the collision pass, frees the instances marked for
/// removal, and draws the current room, recording where its views went. Main thread only.
namespace vornak {

class RoomPassWorld : public EventPassWorld {
  public:
    void StartFirstRoom() override;
    void GotoRoom(int32_t index) override;
    void LeaveRoomForGameEnd() override;
    void FreeRooms() override;
    void RunGameEndCode() override;
    int32_t* CurrentRoomSpeed() override;

    InstanceScan PrepareInstances() override;
    void RunPass(StepPass pass) override;
    bool MotionPass(bool anyPath) override;
};

} // namespace vornak

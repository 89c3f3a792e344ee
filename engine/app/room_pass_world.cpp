/*
 * Joins the frame loop's world interface to the room functions. Most methods hand the call
 * straight on, and RunPass handles the passes that act on saved games, collisions and marked
 * instances itself and leaves the others to the base class.
 */
#include "engine/app/room_pass_world.h"

#include "engine/app/frame_timer.h"
#include "engine/app/run_state.h"
#include "engine/world/collision_events.h"
#include "engine/world/room.h"
#include "engine/world/room_requests.h"
#include "engine/world/room_switch.h"
#include "engine/world/saved_game.h"
#include "engine/world/step_instances.h"

namespace vornak {

void RoomPassWorld::StartFirstRoom() { Room_StartGame(); }

void RoomPassWorld::GotoRoom(int32_t index) { Room_Switch(index); }

void RoomPassWorld::LeaveRoomForGameEnd() { Room_Leave(true); }

void RoomPassWorld::FreeRooms() {
    Game_ForgetPendingLoad();
    Room_FreeLiveRooms();
}

void RoomPassWorld::RunGameEndCode() { Game_RunEndCode(); }

int32_t* RoomPassWorld::CurrentRoomSpeed() {
    CRoom* room = Room_Current();
    // Points at the current room's own field, so a write through it changes that room's speed;
    // null while there is no current room.
    return room != nullptr ? &room->speed : nullptr;
}

InstanceScan RoomPassWorld::PrepareInstances() {
    AnimationClock clock;
    clock.version2 = Run_State().version2;
    // The frame rate is read only in version 2 mode; otherwise the clock keeps its initial value.
    if (clock.version2) clock.framesPerSecond = FrameTimer_GetFPS();
    const InstancesPrepared found = Run_PrepareInstances(clock);
    return InstanceScan{found.anyTimeline, found.anyPath};
}

void RoomPassWorld::RunPass(StepPass pass) {
    switch (pass) {
    case StepPass::GameSaveLoad: Game_ApplyPendingLoad(); break;
    case StepPass::Collision: Collision_DoEvents(); break;
    case StepPass::RemoveMarked:
        if (CRoom* room = Room_Current()) Room_RemoveMarkedInstances(*room);
        break;
    default: EventPassWorld::RunPass(pass); break;
    }
}

bool RoomPassWorld::MotionPass(bool) {
    // No room runs a physics world yet, so the instances always move themselves.
    Run_MotionPass();
    // The false result makes the step run the Collision pass, which it skips after a physics step.
    return false;
}

} // namespace vornak

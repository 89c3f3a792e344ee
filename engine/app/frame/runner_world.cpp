/*
 * Holds the one world pointer that the shell calls through, and passes pending room codes straight
 * to the room requests.
 */
#include "engine/app/frame/runner_world.h"

#include "engine/world/rooms/room_requests.h"

namespace vornak {
namespace {

RunnerWorld* g_world = nullptr;

} // namespace

RunnerWorld& Runner_World() {
    // The fallback lets callers use the reference without a null check, even before installation
    // or after a null is set.
    static RunnerWorld nothing;
    return g_world ? *g_world : nothing;
}

void Runner_SetWorld(RunnerWorld* world) {
    g_world = world;
}

// The pending room code is the room requests' pending room.
static_assert(kRoomCodeNone == kPendingRoomNone && kRoomCodeEndGame == kPendingRoomEndGame &&
              kRoomCodeRestart == kPendingRoomRestart && kRoomCodeQuit == kPendingRoomQuit);

int32_t Run_RoomCode() {
    return Room_PendingRoom();
}
void Run_SetRoomCode(int32_t code) {
    Room_SetPendingRoom(code);
}

} // namespace vornak

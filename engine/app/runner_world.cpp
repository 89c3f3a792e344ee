/*
 * Holds the process-wide world pointer and room code; the getter falls back to a
 * default-constructed static world while no world is set.
 */
#include "engine/app/runner_world.h"

namespace vornak {
namespace {

RunnerWorld* g_world = nullptr;
int32_t g_roomCode = kRoomCodeNone;

} // namespace

RunnerWorld& Runner_World() {
    static RunnerWorld nothing;
    return g_world ? *g_world : nothing;
}

void Runner_SetWorld(RunnerWorld* world) {
    g_world = world;
}

int32_t Run_RoomCode() {
    return g_roomCode;
}
void Run_SetRoomCode(int32_t code) {
    g_roomCode = code;
}

} // namespace vornak

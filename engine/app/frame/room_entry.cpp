/*
 * Enters rooms through the installed world and tears them down at game end. Both ways in finish
 * with the headless check, so a headless run ends only after the room has been entered.
 */
#include "engine/app/frame/room_entry.h"

#include "engine/app/frame/runner_world.h"
#include "engine/app/run/runner_settings.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/net/extensions/extension_packages.h"

namespace vornak {
namespace {

void ExitIfHeadless() {
    if (!Runner_Settings().headless) return;
    Process_Exit(Runner_ExitCode());
}

} // namespace

void Runner_EnterFirstRoom() {
    Runner_World().StartFirstRoom();
    ExitIfHeadless();
}

void Runner_EnterRoom(int32_t index) {
    Runner_World().GotoRoom(index);
    ExitIfHeadless();
}

void Run_EndGame() {
    // A false result stops the teardown here: the room is not left, no room is freed and the
    // sounds are not stopped.
    if (!Extension_CallFinals()) return;
    RunnerWorld& world = Runner_World();
    // Leaving comes before freeing, since it works on the current room.
    world.LeaveRoomForGameEnd();
    world.FreeRooms();
    Audio_StopAll(true);
}

} // namespace vornak

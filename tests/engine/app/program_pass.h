#pragma once

#include <string>
#include <vector>

#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/program.h"
#include "engine/app/startup/runner.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {

/// Thrown by the exit handler the in-process runs install, so a pass that ends the process
/// returns to the test.
struct ProcessEnded {
    int code;
};

inline void ThrowOnExit(int code) {
    throw ProcessEnded{code};
}

/// One pass of the program with `arguments`; the exit code when the pass ended the process,
/// else -1. The test has installed ThrowOnExit.
inline int RunProgramPass(std::vector<std::string> arguments) {
    Shell_State().commandLine = std::move(arguments);
    try {
        Program_RunPass();
    } catch (const ProcessEnded& ended) {
        return ended.code;
    }
    return -1;
}

/// Frees what an in-process pass left (its rooms, objects and the runner's state) and takes the
/// test's world and link filler out of the runner, so the next test starts from nothing.
inline void EndProgramPass(RoomPassWorld& world) {
    // The cameras' script instance belongs to the game data's first object: it goes first.
    CameraManager_FreeAll();
    world.FreeRooms();
    Room_FreeAll();
    Object_FreeAll();
    Runner_Shutdown();
    Run_FreeGameState();
    Runner_SetLinkFiller(nullptr);
    Runner_SetWorld(nullptr);
    Runner_Settings() = RunnerSettings{};
}

} // namespace vornak

/*
 * Takes the game into its first room and resets the frame clocks for the main loop. The running
 * flag makes the room entry happen once: a call made while it is set only clears the debugger
 * pause and restarts the clocks.
 */
#include "engine/app/startup/runner.h"

#include "engine/app/frame/room_entry.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/audio/audio_system.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/net/extensions/extension_packages.h"

namespace vornak {

void Run_Start() {
    ShellState& shell = Shell_State();
    if (!shell.running) {
        shell.running = true;
        if (!Extension_CallInits()) return;
        Runner_EnterFirstRoom();
        Audio_PostSystemStatus();
    }
    // Set again, whatever the extensions and the first room left in it.
    shell.running = true;
    Run_State().debuggerPaused = false;
    Run_EnterMainLoop();
}

void Run_EnterMainLoop() {
    FrameClocks& clocks = Run_Clocks();
    const int64_t now = Timing_Time();
    clocks.previousFrameTime = now;
    clocks.secondStart = now;
    clocks.fps = 0;
    clocks.fpsReal = 0.0f;
    clocks.frameCount = 0;
    clocks.framesRun = 0;
    Shell_ProcessMessages();
    ReleaseConsole().Output("**********************************.\nEntering main loop.\n"
                            "**********************************.\n");
    // Read afresh, so the time spent on messages and the banner is not counted in the first step.
    clocks.previousStepTime = Timing_Time();
}

} // namespace vornak

/*
 * Owns the run state and frame clocks; the reset here leaves the clocks alone.
 */
#include "engine/app/run_state.h"

#include "engine/app/shell.h"

namespace vornak {

RunState& Run_State() {
    static RunState state;
    return state;
}

FrameClocks& Run_Clocks() {
    static FrameClocks clocks;
    return clocks;
}

void Run_InitGameState() {
    ShellState& shell = Shell_State();
    shell.running = false;
    shell.quitReceived = false;
    RunState& state = Run_State();
    // Saved first because assigning a fresh RunState below defaults every field; gameSpeed and
    // interpolatePixels do fall back to 0 and false.
    const bool freeze = state.freezeWhenInactive;
    const bool version2 = state.version2;
    state = RunState{};
    state.freezeWhenInactive = freeze;
    state.version2 = version2;
}

} // namespace vornak

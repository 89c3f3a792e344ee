/*
 * Function-local statics hold the one run state and one clock set, built at first call.
 */
#include "engine/app/run/run_state.h"

namespace vornak {

RunState& Run_State() {
    static RunState state;
    return state;
}

FrameClocks& Run_Clocks() {
    static FrameClocks clocks;
    return clocks;
}

} // namespace vornak

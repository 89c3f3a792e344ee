#include "engine/app/window/vsync.h"

#include "engine/app/run/run_state.h"
#include "engine/core/report/console.h"
#include "engine/gfx/draw/graphics_display.h"

namespace vornak {

void Vsync_StartDisplay(FrameClocks& clocks, bool displayMade) {
    // A display that takes a swap interval paces the frames by its vertical blanks as the game's
    // setting asks; one that does not (offscreen, no display) is paced by sleeping.
    clocks.vsyncUnavailable = !(displayMade && GR_SetSwapInterval(1) && GR_SetSwapInterval(0));
    clocks.vsyncRefusalReported = false;
    clocks.reportedSwapInterval = -1;
    // Vsync is on unless the game turns it off: from the first frame on, even one that is not paced.
    if (!clocks.vsyncUnavailable) Vsync_ApplyInterval(clocks, clocks.vsyncSwitch ? 1 : 0);
}

void Vsync_ApplyInterval(FrameClocks& clocks, int32_t interval) {
    if (!clocks.vsyncUnavailable && !GR_SetSwapInterval(interval)) clocks.vsyncUnavailable = true;
    if (!clocks.vsyncUnavailable && interval != clocks.reportedSwapInterval) {
        clocks.reportedSwapInterval = interval;
        DebugConsole().Output("Swap interval %d\n", interval);
    }
    if (!clocks.vsyncUnavailable || !clocks.vsyncSwitch || clocks.vsyncRefusalReported) return;
    clocks.vsyncRefusalReported = true;
    ReleaseConsole().Output(
        "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
}

} // namespace vornak

/*
 * Keeps one shared timer state that each tick advances, by a fixed ideal span when a rate is set
 * and by the clock otherwise.
 */
#include "engine/app/frame/frame_timer.h"

#include "engine/core/timing/timing.h"

namespace vornak {

FrameTimerState& FrameTimer_State() {
    static FrameTimerState state;
    return state;
}

double FrameTimer_GetFPS() {
    const FrameTimerState& timer = FrameTimer_State();
    if (timer.rate > 0.0) return timer.rate;
    if (timer.delta > 0) return 1000000.0 / static_cast<double>(timer.delta);
    return 30.0;
}

void FrameTimer_SetFPS(double rate) {
    FrameTimerState& timer = FrameTimer_State();
    timer.total = 0;
    timer.rate = rate;
    timer.last = rate > 0.0 ? Timing_Time() : 0;
    timer.delta = 0;
    timer.paused = false;
}

// Setting the same rate again clears the total and the pause.
void FrameTimer_Reset() {
    FrameTimer_SetFPS(FrameTimer_State().rate);
}

void FrameTimer_Tick() {
    FrameTimerState& timer = FrameTimer_State();
    // At rate 60 each tick adds 16666 microseconds, whatever the clock says.
    const int64_t now =
        timer.rate > 0.0 ? timer.last + static_cast<int64_t>(1000000.0 / timer.rate) : Timing_Time();
    timer.delta = now - timer.last;
    if (!timer.paused) timer.total += timer.delta;
    // Moves on during a pause too, so the paused span is not added to the total afterwards.
    timer.last = now;
}

} // namespace vornak

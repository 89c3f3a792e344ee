#pragma once

#include <cstdint>

/// The version-2 frame timer: a fixed rate that advances in ideal steps, or the measured frame
/// time without one. Main thread only.
namespace vornak {

struct FrameTimerState {
    int64_t total = 0;
    int64_t last = 0;
    bool paused = false;
    double rate = 0.0;
    int64_t delta = 0;
};

FrameTimerState& FrameTimer_State();
/// The rate when above 0; else 1 000 000 / delta when delta is above 0; else 30.
double FrameTimer_GetFPS();
void FrameTimer_SetFPS(double rate);
void FrameTimer_Reset();
void FrameTimer_Tick();

} // namespace vornak

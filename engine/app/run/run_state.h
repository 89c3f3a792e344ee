#pragma once

#include <cstdint>

/// The run state that Run_InitGameState (frame/shell.h) resets and the frame loop and step keep. Main thread
/// only.
namespace vornak {

struct RunState {
    bool debuggerPaused = false;
    bool drawEnableDrawEvent = true;
    int32_t stepCounter = 0;
    bool freezeWhenInactive = false; ///< the options' freeze bit
    bool version2 = false;           ///< the header's major version is 2 or more
    double gameSpeed = 0;            ///< version 2: the header's game speed in frames per second
    bool interpolatePixels = false;  ///< the header's texture-interpolation flag
};

/// Clocks of the frame loop and the step (microseconds of Timing_Time).
struct FrameClocks {
    int64_t previousFrameTime = 0;
    int64_t secondStart = 0;
    int32_t frameCount = 0;
    int32_t fps = 0;      ///< frames counted in the last whole second
    float fpsReal = 0.0f; ///< the rate the last frame's work alone would allow
    int32_t targetRate = 60;
    int64_t previousStepTime = 0;
    int64_t deltaTime = 0;
    int64_t framesRun = 0; ///< frames since the pass started, for --frames
    /// The last frame showed what the screen showed already and was not presented: the next
    /// one does not wait for its time slot.
    bool lastFrameUnchanged = false;
    /// This frame did not wait for its time slot (the last one was unchanged): its step counts
    /// one frame period, as a paced step would.
    bool stepUnpaced = false;
    // Timing settings.
    bool timingWait = true;
    bool sleepOnly = false;
    bool vsyncUnavailable = false;
    bool vsyncRefusalReported = false; ///< said once per display (engine/app/window/vsync.h)
    bool vsyncSwitch = true;
    int32_t reportedSwapInterval = -1; ///< the swap interval last said (engine/app/window/vsync.h)
    float refreshRate = 60.0f;
    int32_t vsyncInterval = 1;
};

RunState& Run_State();
FrameClocks& Run_Clocks();

} // namespace vornak

#pragma once

#include <cstdint>

/// How long a frame sleeps and how many vertical blanks its present waits for.
namespace vornak {

struct FramePacingInput {
    int32_t rate = 60;      ///< frames per second of this frame (at least 1)
    bool exact = true;      ///< the rate is a fixed rate (not version-2 mode without a timer rate)
    bool noSleep = false;   ///< version-2 mode without a timer rate: never sleeps
    int64_t elapsed = 0;    ///< microseconds since the previous frame's wait
    bool sleepOnly = false; ///< the sleep timing method
    bool vsyncUnavailable = false;
    bool vsyncSwitch = true;
    float refreshRate = 60.0f;
    int32_t vsyncInterval = 1; ///< the interval so far, kept by the sleep timing method
};

struct FramePacing {
    int64_t sleepMicroseconds = 0;
    int32_t vsyncInterval = 0;
};

/// The sleep is the rest of the slot (never negative, at most one second) unless the display
/// rate is within 0.1 of a whole multiple below 5 of the frame rate: then vsync paces the frame.
FramePacing Frame_ComputePacing(const FramePacingInput& in);

} // namespace vornak

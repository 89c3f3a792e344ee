/*
 * Decides from the frame's rate and the display's refresh rate whether a sleep or the vertical
 * blank holds the frame back; it only computes, and the caller does the sleeping and sets the
 * interval.
 */
#include "engine/app/frame/frame_pacing.h"

#include <algorithm>
#include <cmath>

namespace vornak {

FramePacing Frame_ComputePacing(const FramePacingInput& in) {
    FramePacing out;
    out.vsyncInterval = in.vsyncInterval;
    if (!in.noSleep) {
        // Float arithmetic and truncations as the original timer does them.
        float slot =
            std::max(0.0f, 1000000.0f / static_cast<float>(in.rate) - static_cast<float>(in.elapsed));
        float sleep = static_cast<float>(static_cast<int64_t>(slot));
        out.sleepMicroseconds = static_cast<int64_t>(std::min(sleep, 1000000.0f));
    }
    if (in.sleepOnly || in.vsyncUnavailable) return out;
    out.vsyncInterval = in.vsyncSwitch ? 1 : 0;
    if (!in.exact) return out;
    // At 59.94 Hz and 30 frames the ratio is 1.998: the floor is 0.998 off, so the ceiling 2 is
    // taken, 0.002 off, and the frame waits two blanks without sleeping. At 60 Hz and 50 frames,
    // 1.2 is too far off and the sleep stays.
    const float ratio = in.refreshRate / static_cast<float>(in.rate);
    float blanks = std::floor(ratio);
    float off = ratio - blanks;
    if (off > 1.0f - off) {
        blanks = std::ceil(ratio);
        off = 1.0f - off;
    }
    if (off < 0.1f && static_cast<int32_t>(blanks) < 5) {
        out.sleepMicroseconds = 0;
        out.vsyncInterval = std::max(static_cast<int32_t>(blanks), in.vsyncSwitch ? 1 : 0);
    }
    return out;
}

} // namespace vornak

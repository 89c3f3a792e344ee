#include "engine/app/frame/unpaced_run.h"

#include <algorithm>

#include "engine/core/timing/unpaced_clock.h"
#include "engine/net/http/http_client.h"

namespace vornak {
namespace {

// Never destroyed: threads that outlive main (an audio device's, a worker's) may still read it.
UnpacedClock& Clock() {
    static auto* clock = new UnpacedClock();
    return *clock;
}

} // namespace

void Unpaced_Begin() {
    Timing_SetClock(&Clock());
    Http_SetTransfersAwaited(true);
}

void Unpaced_NextFrame(int32_t rate) {
    Clock().Advance(1000000 / std::max(rate, 1));
}

} // namespace vornak

/*
 * Holds two independent process-wide times in atomics, so no lock is needed. The release store and
 * acquire load let a reader of a new time also see what its writer did before.
 */
#include "engine/audio/mixer/audio_clock.h"

#include <atomic>

namespace vornak {

namespace {

std::atomic<int64_t> g_tickTime{0};
std::atomic<int64_t> g_lastMixTime{0};

} // namespace

int64_t Audio_TickTime() {
    return g_tickTime.load(std::memory_order_acquire);
}

void Audio_SetTickTime(int64_t microseconds) {
    g_tickTime.store(microseconds, std::memory_order_release);
}

int64_t ALu_LastMixTime() {
    return g_lastMixTime.load(std::memory_order_acquire);
}

void ALu_SetLastMixTime(int64_t microseconds) {
    g_lastMixTime.store(microseconds, std::memory_order_release);
}

} // namespace vornak

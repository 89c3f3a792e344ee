/*
 * Moves a test's time by atomic steps instead of waiting.
 */
#include "engine/core/timing/fake_clock.h"

namespace vornak {

void FakeClock::Sleep(int64_t microseconds) {
    m_now.fetch_add(microseconds);
    m_slept.fetch_add(microseconds);
    m_sleeps.fetch_add(1);
}

void FakeClock::SpinStep(int64_t endMicroseconds) {
    int64_t now = m_now.load();
    // A failed exchange reloads `now`, so this never turns time back.
    while (now < endMicroseconds && !m_now.compare_exchange_weak(now, endMicroseconds)) {
    }
}

} // namespace vornak

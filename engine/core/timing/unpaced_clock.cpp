#include "engine/core/timing/unpaced_clock.h"

#include <chrono>
#include <ctime>

namespace vornak {

UnpacedClock::UnpacedClock()
    : m_wallStart(static_cast<int64_t>(std::time(nullptr))), m_owner(std::this_thread::get_id()) {}

void UnpacedClock::Sleep(int64_t microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    if (std::this_thread::get_id() == m_owner) m_now.fetch_add(microseconds);
}

void UnpacedClock::SpinStep(int64_t endMicroseconds) {
    // Only the game's thread moves the clock; another one waiting on it sleeps until the steps
    // have moved it far enough.
    const int64_t rest = endMicroseconds - m_now.load();
    if (rest > 0) Sleep(rest);
}

int64_t UnpacedClock::WallSeconds() {
    return m_wallStart + m_now.load() / 1000000;
}

} // namespace vornak

#include "engine/core/threads/mutex.h"

#include <chrono>
#include <thread>

namespace vornak {

void Mutex::WaitForFree() {
    // The holder leaves with a plain store and wakes nobody, so the waiter looks again: at once
    // while the hold is short, then after short sleeps, so a long hold costs no busy core.
    constexpr int kYields = 64;
    for (int looks = 0;; ++looks) {
        std::uint32_t expected = kFree;
        if (m_state.compare_exchange_weak(expected, kLocked, std::memory_order_acquire)) return;
        if (looks < kYields)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

} // namespace vornak

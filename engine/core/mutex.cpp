#include "engine/core/mutex.h"

namespace vornak {

void Mutex::WaitForFree() {
    // Marking the word contended before sleeping makes the holder's Leave wake a sleeper; a
    // thread that gets the lock this way keeps it marked, which at worst costs one needless wake.
    while (m_state.exchange(kContended, std::memory_order_acquire) != kFree) {
        m_state.wait(kContended, std::memory_order_relaxed);
    }
}

} // namespace vornak

#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/async/async_request.h"

namespace vornak::test {

/// Walks the asynchronous queue, as the steps of a running game do, until `done` holds; false
/// when it did not within the time allowed. Between walks the thread only yields: the work it
/// waits for (transfers on loopback) runs on other threads.
inline bool PumpAsyncUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds allowed = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    for (;;) {
        Async_ProcessQueue();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
}

} // namespace vornak::test

#pragma once

#include "engine/core/timing/timing.h"

#include <atomic>
#include <cstdint>

namespace vornak {

/// A clock for tests: time moves only when the test advances it, or when a wait sleeps or
/// spins on it (a wait then moves it on instead of passing real time).
class FakeClock final : public TimingClock {
  public:
    explicit FakeClock(int64_t startMicroseconds = 0) : m_now(startMicroseconds) {}

    int64_t NowMicroseconds() override { return m_now.load(); }
    void Sleep(int64_t microseconds) override;
    void SpinStep(int64_t endMicroseconds) override;

    void Advance(int64_t microseconds) { m_now.fetch_add(microseconds); }
    void Set(int64_t microseconds) { m_now.store(microseconds); }

    /// What waits have slept on this clock so far.
    int64_t SleptMicroseconds() const { return m_slept.load(); }
    int32_t SleepCount() const { return m_sleeps.load(); }

  private:
    std::atomic<int64_t> m_now;
    std::atomic<int64_t> m_slept{0};
    std::atomic<int32_t> m_sleeps{0};
};

} // namespace vornak

#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/core/timing/timing.h"

namespace vornak {

/// The engine's clock in an unpaced run (--unpaced): it stands still while a step runs and moves
/// on by exactly the frame period the frame loop gives it before the next one, so everything
/// that reads the engine's clock (get_timer, current_time, fades, the sound's mixing, dates)
/// sees the time of the steps however fast the machine runs them. A wait or a sleep on the
/// thread that made the clock (the game's) still passes in real time and moves the clock on by
/// as much, as it would in a paced run; other threads' sleeps pass in real time only, so the
/// threads that poll on a schedule neither spin nor move the game's time.
class UnpacedClock final : public TimingClock {
  public:
    /// The calendar starts at the system's time of day.
    UnpacedClock();

    int64_t NowMicroseconds() override { return m_now.load(); }
    void Sleep(int64_t microseconds) override;
    void SpinStep(int64_t endMicroseconds) override;
    int64_t WallSeconds() override;

    /// Moves the clock on by one step's time. Game thread.
    void Advance(int64_t microseconds) { m_now.fetch_add(microseconds); }

  private:
    std::atomic<int64_t> m_now{0};
    const int64_t m_wallStart;
    const std::thread::id m_owner;
};

} // namespace vornak

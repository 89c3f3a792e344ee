#pragma once

#include <atomic>
#include <cstdint>

namespace vornak {

/// The clock's unit: the microseconds of a second.
inline constexpr int64_t kMicrosecondsPerSecond = 1000000;

/// Where the engine's clock reads time and how a wait passes it. The default reads
/// CLOCK_MONOTONIC; tests install a FakeClock. Calls may come from any thread.
class TimingClock {
  public:
    virtual ~TimingClock() = default;
    /// Monotonic time in microseconds from an arbitrary origin.
    virtual int64_t NowMicroseconds() = 0;
    /// Lets a relative span pass, in one shot.
    virtual void Sleep(int64_t microseconds) = 0;
    /// One step of the busy part of a wait that ends at `endMicroseconds` (clock time). The
    /// system clock moves on by itself, so its step does nothing and never yields.
    virtual void SpinStep(int64_t endMicroseconds) { (void)endMicroseconds; }
    /// The calendar time in seconds since 1970 (UTC), which dates and the time of day read.
    virtual int64_t WallSeconds();
};

/// The sleep margin in milliseconds (default 10): the last part of a wait that is spun rather
/// than slept. Set from "-sleepmargin", the game options and display_set_sleep_margin.
extern std::atomic<int32_t> SleepMargin;

/// Installs `clock` (null restores the system clock), takes its current time as the new
/// start-up time, and answers the previous clock. The caller keeps ownership: this returns once
/// no thread is still in a call on the previous clock (a read, a sleep, a wait), so the caller
/// may destroy that clock then. Never called from inside such a call (a wait's message pump).
TimingClock* Timing_SetClock(TimingClock* clock);

/// Takes the current time as start-up time. Called once at start-up before anything reads
/// the clock.
void Timing_Init();

/// Microseconds since start-up.
int64_t Timing_Time();

/// The clock's reading at start-up, which `randomize` seeds from.
int64_t Timing_StartStamp();

/// Seconds since 1970 (UTC) on the installed clock's calendar, for the date and time-of-day
/// built-ins.
int64_t Timing_WallSeconds();

/// Microseconds of the system's monotonic clock whatever clock is installed: how long work
/// really takes (a frame's work, fps_real) while the engine's clock follows the steps.
int64_t Timing_SystemMicroseconds();

/// Called on every step of the busy part of a wait (the shell's window-message pump).
void Timing_SetMessagePump(void (*pump)());
/// Lets the installed pump process the window's messages once (nothing without one).
void Timing_PumpMessages();

/// Sleeps the calling thread for `microseconds` through the installed clock (a fake clock moves on
/// instead), for worker threads that poll on a schedule.
void Timing_Sleep(int64_t microseconds);

/// Lets `microseconds` pass (at most 3 seconds): sleeps all but the sleep margin, then spins,
/// running the message pump, until the span is over. Non-positive spans return at once.
void Timing_Wait(int64_t microseconds);

/// The frame loop's name for Timing_Wait.
void Timing_WaitFrame(int64_t microseconds);

} // namespace vornak

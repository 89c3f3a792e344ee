#include "engine/core/timing/timing.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <mutex>

namespace vornak {
namespace {

constexpr int64_t kLongestWait = 3 * kMicrosecondsPerSecond;

class MonotonicClock final : public TimingClock {
  public:
    int64_t NowMicroseconds() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<int64_t>(now.tv_sec) * kMicrosecondsPerSecond + now.tv_nsec / 1000;
    }

    void Sleep(int64_t microseconds) override {
        // An absolute deadline lets an interrupted sleep resume without drifting.
        timespec deadline{};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        const int64_t nanoseconds = deadline.tv_nsec + (microseconds % kMicrosecondsPerSecond) * 1000;
        deadline.tv_sec +=
            static_cast<time_t>(microseconds / kMicrosecondsPerSecond + nanoseconds / 1000000000);
        deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
    }
};

// Never destroyed: threads that outlive main (an audio device's, a worker's) may still read the
// clock while static destructors run at exit.
MonotonicClock& Monotonic() {
    static auto* clock = new MonotonicClock();
    return *clock;
}

std::atomic<TimingClock*> g_clock{nullptr}; // null: the monotonic clock
std::atomic<int64_t> g_base{0};
std::atomic<void (*)()> g_messagePump{nullptr};

// The calls in progress on the installed clock, counted in the slot of the epoch they began in.
// A swap moves the epoch on and waits for the slot it left to empty: calls that begin meanwhile
// count in the other slot and read the new clock, so a busy thread never holds a swap up.
std::atomic<uint32_t> g_epoch{0};
std::array<std::atomic<int32_t>, 2> g_calls{};
std::mutex g_swap; // one swap at a time: a second would move the epoch back to a slot still in use

/// One call on the installed clock: the clock stays installed, or a swap away from it waits,
/// until the call is over.
class ClockCall {
  public:
    ClockCall() {
        for (;;) {
            const uint32_t epoch = g_epoch.load();
            m_slot = &g_calls[epoch % g_calls.size()];
            m_slot->fetch_add(1);
            if (g_epoch.load() == epoch) break;
            Leave();
        }
        TimingClock* installed = g_clock.load();
        m_clock = installed != nullptr ? installed : &Monotonic();
    }
    ~ClockCall() { Leave(); }
    ClockCall(const ClockCall&) = delete;
    ClockCall& operator=(const ClockCall&) = delete;

    TimingClock* operator->() const { return m_clock; }

  private:
    void Leave() {
        if (m_slot->fetch_sub(1) == 1) m_slot->notify_all();
    }

    std::atomic<int32_t>* m_slot = nullptr;
    TimingClock* m_clock = nullptr;
};

} // namespace

std::atomic<int32_t> SleepMargin{10};

int64_t TimingClock::WallSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

TimingClock* Timing_SetClock(TimingClock* clock) {
    const std::lock_guard<std::mutex> lock(g_swap);
    TimingClock* previous = g_clock.exchange(clock);
    std::atomic<int32_t>& left = g_calls[g_epoch.fetch_add(1) % g_calls.size()];
    for (int32_t calls = left.load(); calls != 0; calls = left.load())
        left.wait(calls);
    Timing_Init();
    return previous;
}

void Timing_Init() {
    g_base.store(ClockCall()->NowMicroseconds(), std::memory_order_release);
}

int64_t Timing_Time() {
    return ClockCall()->NowMicroseconds() - g_base.load(std::memory_order_acquire);
}

int64_t Timing_StartStamp() {
    return g_base.load(std::memory_order_acquire);
}

int64_t Timing_WallSeconds() {
    return ClockCall()->WallSeconds();
}

int64_t Timing_SystemMicroseconds() {
    return Monotonic().NowMicroseconds();
}

void Timing_SetMessagePump(void (*pump)()) {
    g_messagePump.store(pump, std::memory_order_release);
}

void Timing_Sleep(int64_t microseconds) {
    if (microseconds > 0) ClockCall()->Sleep(microseconds);
}

void Timing_PumpMessages() {
    if (void (*pump)() = g_messagePump.load(std::memory_order_acquire)) pump();
}

void Timing_Wait(int64_t microseconds) {
    if (microseconds <= 0) return;
    microseconds = std::min(microseconds, kLongestWait);
    const ClockCall clock;
    const int64_t start = Timing_Time();
    const int64_t end = start + microseconds;
    const int64_t sleepMs = std::max<int64_t>(0, (microseconds - int64_t{SleepMargin.load()} * 1000) / 1000);
    if (sleepMs != 0) clock->Sleep(sleepMs * 1000);
    for (;;) {
        if (void (*pump)() = g_messagePump.load(std::memory_order_acquire)) pump();
        const int64_t now = Timing_Time();
        if (now >= end || now < start) return;
        clock->SpinStep(end + g_base.load(std::memory_order_acquire));
    }
}

void Timing_WaitFrame(int64_t microseconds) {
    Timing_Wait(microseconds);
}

} // namespace vornak

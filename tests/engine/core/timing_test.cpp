/*
 * Checks the engine's time source and its waits, mostly on a fake clock that moves only under the
 * test's control. Installing a clock takes a start reading, and Timing_Time() counts microseconds
 * from it. A wait sleeps for most of its span, spins through the rest and calls the message pump
 * on the way. The last tests use real threads and the system clock, to check that replacing a
 * clock waits for reads in progress and that time does not run backwards.
 */
#include "engine/core/timing/timing.h"

#include "engine/core/timing/fake_clock.h"

#include <ctime>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vornak {
namespace {

// The pumps are plain functions without a context argument, so their state is global and the
// fixture resets the counter.
int g_pumpCalls = 0;
FakeClock* g_clockToRewind = nullptr;

void CountingPump() {
    ++g_pumpCalls;
}

void RewindingPump() {
    ++g_pumpCalls;
    g_clockToRewind->Advance(-1);
}

class TimingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_pumpCalls = 0;
        Timing_SetClock(&m_clock);
        Timing_SetMessagePump(&CountingPump);
    }
    // Clock, pump and margin are global. They are put back before m_clock is destroyed, so that
    // later tests do not read a dead clock.
    void TearDown() override {
        Timing_SetClock(nullptr);
        Timing_SetMessagePump(nullptr);
        SleepMargin = 10;
    }

    FakeClock m_clock{5000000};
};

TEST_F(TimingTest, TimeCountsFromTheStartUpReading) {
    EXPECT_EQ(Timing_Time(), 0);
    EXPECT_EQ(Timing_StartStamp(), 5000000);
    m_clock.Advance(1234);
    EXPECT_EQ(Timing_Time(), 1234);
}

// Spans and results are in microseconds, the margin in milliseconds.
struct WaitCase {
    int64_t span;
    int32_t margin;
    int64_t slept;
    int64_t elapsed;
};

// The sleep is the span less the margin, cut to whole milliseconds: 16667 - 10000 = 6667 gives
// 6000, and 10999 leaves 999, so no sleep at all. Long spans are capped at three seconds first:
// 3000000 - 10000 = 2990000.
TEST_F(TimingTest, WaitSleepsAllButTheMarginAndSpinsTheRest) {
    const WaitCase cases[] = {
        {0, 10, 0, 0},
        {-5, 10, 0, 0},
        {16667, 10, 6000, 16667},
        {16667, 20, 0, 16667},
        {10999, 10, 0, 10999},
        {11000, 10, 1000, 11000},
        {10000000, 10, 2990000, 3000000},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.span << " us, margin " << c.margin);
        FakeClock clock(100);
        Timing_SetClock(&clock);
        SleepMargin = c.margin;
        g_pumpCalls = 0;
        Timing_Wait(c.span);
        EXPECT_EQ(clock.SleptMicroseconds(), c.slept);
        EXPECT_EQ(clock.SleepCount(), c.slept == 0 ? 0 : 1);
        EXPECT_EQ(Timing_Time(), c.elapsed);
        if (c.span <= 0) {
            EXPECT_EQ(g_pumpCalls, 0) << "a non-positive wait handles no messages";
        } else {
            EXPECT_GE(g_pumpCalls, 1) << "every wait handles the messages at least once";
        }
    }
}

// The pump sets the clock back by one, so the time becomes -1, earlier than the start of the wait.
// The wait must give up there instead of running until the clock has caught up.
TEST_F(TimingTest, ClockRunningBackwardsEndsTheWait) {
    g_clockToRewind = &m_clock;
    Timing_SetMessagePump(&RewindingPump);
    Timing_Wait(5000);
    EXPECT_EQ(g_pumpCalls, 1);
    EXPECT_EQ(Timing_Time(), -1);
}

TEST_F(TimingTest, WaitFrameIsTheSameWait) {
    Timing_WaitFrame(16667);
    EXPECT_EQ(m_clock.SleptMicroseconds(), 6000);
    EXPECT_EQ(Timing_Time(), 16667);
}

TEST_F(TimingTest, TheSystemReadingsIgnoreTheInstalledClockAndTheCalendarIsTheSystems) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t first = Timing_SystemMicroseconds();
    // Moves the fake clock on by one hour, far more than could really pass between the two system
    // readings.
    m_clock.Advance(3600000000);
    const int64_t second = Timing_SystemMicroseconds();
    EXPECT_GE(second, first);
    EXPECT_LT(second - first, 3600000000) << "the fake clock's hour is not the system's";
    // The reading is held between two calls of std::time, so a second that ticks over in between
    // does no harm.
    const int64_t calendar = Timing_WallSeconds();
    EXPECT_GE(calendar, before) << "a clock without its own calendar keeps the system's";
    EXPECT_LE(calendar, static_cast<int64_t>(std::time(nullptr)));
}

/// A clock that, once holding, keeps each read inside it until the swap away from it begins, then
/// lingers there a while; it counts the reads in progress.
class LingeringClock final : public TimingClock {
  public:
    /// Far longer than a swap that does not wait takes to return and the test to look.
    static constexpr int kLingeringSpins = 100000;

    int64_t NowMicroseconds() override {
        // Installing a clock reads it once. Until Hold() is called reads return at once, or that
        // first read would wait for a swap that cannot begin.
        if (!m_holding.load()) return 0;
        // Counts the reader in before waking the test, which sleeps in WaitForAReader() until the
        // count is no longer 0.
        ++m_inside;
        m_inside.notify_all();
        while (!m_swapBegun.load())
            std::this_thread::yield();
        // Keeps the read going after the swap has begun, so a swap that returned early would find
        // the count still at 1.
        for (int spin = 0; spin < kLingeringSpins; ++spin)
            m_lingered.fetch_add(1, std::memory_order_relaxed);
        --m_inside;
        return 0;
    }
    void Sleep(int64_t) override {}

    void Hold() { m_holding = true; }
    void WaitForAReader() const { m_inside.wait(0); }
    void BeginSwap() { m_swapBegun = true; }
    int32_t ReadsInProgress() const { return m_inside.load(); }

  private:
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_swapBegun{false};
    std::atomic<int32_t> m_inside{0};
    std::atomic<int32_t> m_lingered{0};
};

// The replaced clock is often the caller's local (a fake one for a shutdown's wait) while an
// engine thread (the audio device's) reads the clock: the caller may destroy it on return.
TEST(TimingClockSwap, ReturnsOnlyOnceNoReadOfTheReplacedClockIsInProgress) {
    // The outcome depends on thread timing, so one round could pass by luck.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        LingeringClock clock;
        Timing_SetClock(&clock);
        clock.Hold();
        std::thread reader([] { Timing_Time(); });
        clock.WaitForAReader();
        // Has to come before the swap: the reader waits for this flag and the swap waits for the
        // reader, so the other order would hang.
        clock.BeginSwap();
        Timing_SetClock(nullptr);
        EXPECT_EQ(clock.ReadsInProgress(), 0);
        // The reader must be finished before the clock goes out of scope at the end of the round.
        reader.join();
    }
}

TEST(TimingSystemClock, NeverRunsBackwardsAndShortWaitsReturn) {
    Timing_Init();
    const int64_t first = Timing_Time();
    Timing_Wait(1);
    const int64_t second = Timing_Time();
    EXPECT_GE(first, 0);
    // Even a wait of one microsecond must let that much time pass on the real clock.
    EXPECT_GE(second, first + 1);
}

} // namespace
} // namespace vornak

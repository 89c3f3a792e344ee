/*
 * Steps a simulated clock and checks what it reports, first alone and then installed as the timing
 * clock that waits go through.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "engine/core/timing/unpaced_clock.h"

namespace vornak {
namespace {

TEST(UnpacedClockTest, ItMovesOnlyByTheStepsAndItsCalendarFollowsThem) {
    UnpacedClock clock;
    const int64_t calendar = clock.WallSeconds();
    EXPECT_LE(calendar, static_cast<int64_t>(std::time(nullptr)));
    EXPECT_EQ(clock.NowMicroseconds(), 0);
    for (int step = 0; step < 180; ++step)
        clock.Advance(16666);
    EXPECT_EQ(clock.NowMicroseconds(), 180 * 16666);
    EXPECT_EQ(clock.WallSeconds(), calendar + 2) << "2.99988 seconds of steps: two whole ones";
}

TEST(UnpacedClockTest, AWaitOnTheGamesThreadMovesItOnAndAnotherThreadsSleepDoesNot) {
    UnpacedClock clock;
    TimingClock* previous = Timing_SetClock(&clock);
    Timing_Wait(1000);
    EXPECT_EQ(clock.NowMicroseconds(), 1000) << "the wait's span, as game time";
    clock.Sleep(5);
    EXPECT_EQ(clock.NowMicroseconds(), 1005);
    // The clock tells threads apart: the same Sleep(5) that moved it above must add nothing from
    // here. Joining first keeps the read below from racing the worker.
    std::thread worker([&clock] { clock.Sleep(5); });
    worker.join();
    EXPECT_EQ(clock.NowMicroseconds(), 1005) << "a worker's poll passes in real time only";
    // The clock is a local, so the previous one must be back in place before it is destroyed.
    Timing_SetClock(previous);
}

} // namespace
} // namespace vornak

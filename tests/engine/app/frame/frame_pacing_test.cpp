/*
 * Checks how a room rate, the vsync switches and the time already spent become a sleep and a blank
 * interval, and how the frame timer advances. The pacing cases are plain calls with an input
 * struct and a returned result. The timer test works on process-wide state instead, so it swaps in
 * a fake clock and puts the clock and the rate back when done.
 */
#include <gtest/gtest.h>

#include "engine/app/frame/frame_pacing.h"
#include "engine/app/frame/frame_timer.h"
#include "engine/core/timing/fake_clock.h"

namespace vornak {
namespace {

TEST(FramePacing, RoomSpeedAgainstTheDisplayRate) {
    struct Case {
        const char* what;
        int32_t rate;
        bool vsyncSwitch;
        bool sleepOnly;
        int64_t elapsed;
        int64_t sleep;
        int32_t interval;
    };
    // A slot is 1000000 / rate, less the elapsed time: 50 gives 20000, and 5000 already spent
    // leaves 15000. In the last row 1000000 + 500000 is cut to 1000000.
    const Case cases[] = {
        {"60 on 60 Hz", 60, true, false, 0, 0, 1},
        {"60 on 60 Hz, vsync off", 60, false, false, 0, 0, 1},
        {"30 on 60 Hz", 30, true, false, 0, 0, 2},
        {"30 on 60 Hz, vsync off", 30, false, false, 0, 0, 2},
        {"50 on 60 Hz sleeps", 50, true, false, 0, 20000, 1},
        {"50 on 60 Hz sleeps, vsync off", 50, false, false, 5000, 15000, 0},
        {"10 on 60 Hz needs too many blanks", 10, true, false, 0, 100000, 1},
        {"sleep timing method", 60, true, true, 1000, 15666, 7},
        {"a late frame does not sleep", 50, true, false, 30000, 0, 1},
        {"a slot is at most one second", 1, true, true, -500000, 1000000, 7},
    };
    for (const Case& c : cases) {
        FramePacingInput in;
        in.rate = c.rate;
        in.vsyncSwitch = c.vsyncSwitch;
        in.sleepOnly = c.sleepOnly;
        in.elapsed = c.elapsed;
        // 7 matches no computed interval, so a 7 in the result means the input came through
        // unchanged, as in the sleepOnly rows.
        in.vsyncInterval = 7;
        const FramePacing out = Frame_ComputePacing(in);
        EXPECT_EQ(out.sleepMicroseconds, c.sleep) << c.what;
        EXPECT_EQ(out.vsyncInterval, c.interval) << c.what;
    }
}

TEST(FramePacing, Version2WithoutARateNeverSleeps) {
    FramePacingInput in;
    in.rate = 60;
    in.exact = false;
    in.noSleep = true;
    in.vsyncUnavailable = true;
    EXPECT_EQ(Frame_ComputePacing(in).sleepMicroseconds, 0);
}

TEST(FrameTimer, IdealStepsWithARateAndMeasuredFramesWithout) {
    FakeClock clock(5000);
    TimingClock* previous = Timing_SetClock(&clock);
    FrameTimer_SetFPS(0);
    EXPECT_EQ(FrameTimer_GetFPS(), 30.0) << "no rate and no delta yet";
    clock.Advance(20000);
    FrameTimer_Tick();
    // The second tick at the same clock time is what makes the delta 0.
    FrameTimer_Tick();
    EXPECT_EQ(FrameTimer_State().delta, 0);
    clock.Advance(25000);
    FrameTimer_Tick();
    EXPECT_DOUBLE_EQ(FrameTimer_GetFPS(), 40.0);

    FrameTimer_SetFPS(60);
    const int64_t start = FrameTimer_State().last;
    clock.Advance(1000000); // the real clock does not matter with a rate
    for (int i = 0; i < 3; ++i)
        FrameTimer_Tick();
    // 1000000 / 60 is cut to 16666, so three ticks add 49998.
    EXPECT_EQ(FrameTimer_State().last, start + 3 * 16666);
    EXPECT_EQ(FrameTimer_State().total, 3 * 16666);
    EXPECT_EQ(FrameTimer_GetFPS(), 60.0);
    FrameTimer_State().paused = true;
    FrameTimer_Tick();
    EXPECT_EQ(FrameTimer_State().total, 3 * 16666) << "paused ticks do not count";
    FrameTimer_SetFPS(0);
    Timing_SetClock(previous);
}

} // namespace
} // namespace vornak

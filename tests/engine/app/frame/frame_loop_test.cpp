#include <gtest/gtest.h>

#include "engine/app/frame/frame_loop.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/gfx/draw/frame_change.h"
#include "tests/engine/app/trace_world.h"

namespace vornak {
namespace {

using Trace = std::vector<std::string>;

class FrameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Timing_SetClock(&clock);
        Timing_SetMessagePump(nullptr);
        Run_InitGameState();
        Run_State().version2 = false;
        Run_Clocks() = FrameClocks{};
        Run_Clocks().previousFrameTime = Timing_Time();
        Run_Clocks().secondStart = Timing_Time();
        Runner_Settings() = RunnerSettings{};
        Run_SetRoomCode(kRoomCodeNone);
        Runner_SetWorld(&world);
        Shell_State().running = true;
    }
    void TearDown() override {
        Runner_SetWorld(nullptr);
        Run_SetRoomCode(kRoomCodeNone);
        Timing_SetMessagePump(nullptr);
        Timing_SetClock(nullptr);
        Shell_State().running = false;
        Runner_Settings() = RunnerSettings{};
    }

    /// Frames run (steps), read off the trace.
    int64_t Steps() const { return std::count(world.trace.begin(), world.trace.end(), "Step"); }

    FakeClock clock{1000000};
    TraceWorld world;
};

TEST_F(FrameLoopTest, SleepsTheRestOfTheRoomSpeedSlotWithoutVsync) {
    world.hasRoom = true;
    world.roomSpeed = 30;
    Run_Clocks().vsyncUnavailable = true;
    clock.Advance(10000); // the previous frame took 10 ms
    const int64_t frameStart = Timing_Time();
    EXPECT_EQ(Run_Frame(), 30);
    EXPECT_EQ(Run_Clocks().previousFrameTime - frameStart, 33333 - 10000);
    EXPECT_EQ(Run_Clocks().targetRate, 30);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(FrameLoopTest, VsyncPacesAMatchingRateAndNoRoomMeans60) {
    const int64_t frameStart = Timing_Time();
    EXPECT_EQ(Run_Frame(), 60);
    EXPECT_EQ(Run_Clocks().previousFrameTime, frameStart) << "no sleep: the present waits for the blank";
    EXPECT_EQ(Run_Clocks().vsyncInterval, 1);
}

TEST_F(FrameLoopTest, RoomSpeedZeroIsWrittenBackAsOne) {
    world.hasRoom = true;
    world.roomSpeed = 0;
    Run_Clocks().vsyncUnavailable = true;
    EXPECT_EQ(Run_Frame(), 1);
    EXPECT_EQ(world.roomSpeed, 1);
}

TEST_F(FrameLoopTest, AClockGoingBackDoesNotMakeANegativeFrame) {
    Run_Clocks().previousFrameTime = Timing_Time() + 500000;
    Run_Clocks().vsyncUnavailable = true;
    const int64_t frameStart = Timing_Time();
    Run_Frame();
    EXPECT_EQ(Run_Clocks().previousFrameTime - frameStart, 16666) << "a whole slot, not more";
}

TEST_F(FrameLoopTest, QuitDuringTheWaitEndsTheFrameWithoutAStep) {
    Run_Clocks().vsyncUnavailable = true;
    Timing_SetMessagePump([] { Shell_State().running = false; });
    EXPECT_EQ(Run_Frame(), 60);
    EXPECT_TRUE(world.trace.empty());
}

TEST_F(FrameLoopTest, RoomCodesAfterTheStep) {
    struct Case {
        int32_t code;
        bool running;
        Trace roomCalls;
    };
    const Case cases[] = {
        {kRoomCodeEndGame, false, {}},
        {kRoomCodeQuit, false, {}},
        {kRoomCodeRestart, true, {"LeaveRoomForGameEnd", "FreeRooms", "StartFirstRoom"}},
        {4, true, {"GotoRoom 4"}},
    };
    for (const Case& c : cases) {
        world.trace.clear();
        Shell_State().running = true;
        world.onPass = [&](StepPass pass) {
            if (pass == StepPass::EndStep) Run_SetRoomCode(c.code);
        };
        Run_Frame();
        EXPECT_EQ(Shell_State().running, c.running) << c.code;
        const auto after = std::find(world.trace.begin(), world.trace.end(), "EndStep") + 2; // and its "-"
        EXPECT_EQ(Trace(after, world.trace.end()), c.roomCalls) << c.code;
        if (c.running) {
            EXPECT_EQ(Run_RoomCode(), kRoomCodeNone) << c.code;
        }
        Run_SetRoomCode(kRoomCodeNone);
    }
}

TEST_F(FrameLoopTest, FrameLimitEndsTheGameAsGameEndDoes) {
    Runner_Settings().frameLimit = 3;
    Run_Clocks().vsyncUnavailable = true;
    for (int i = 0; i < 10 && Shell_State().running; ++i)
        Run_Frame();
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(std::count(world.trace.begin(), world.trace.end(), "RunGameEndCode"), 1);
    EXPECT_EQ(world.trace.back(), "RunGameEndCode");
    EXPECT_EQ(Run_RoomCode(), kRoomCodeEndGame);
}

// A frame with the draw event off shows nothing new: the next frame does not wait for its slot,
// and its step still sees one frame period pass; once drawing is back, frames are paced again.
TEST_F(FrameLoopTest, AFrameWithTheDrawEventOffIsNotWaitedForAndItsStepCountsAFramePeriod) {
    world.hasRoom = true;
    world.roomSpeed = 30;
    Run_Clocks().vsyncUnavailable = true;
    Run_State().drawEnableDrawEvent = false;
    struct Expected {
        bool drawOn; ///< the draw event during this frame
        bool waits;  ///< this frame sleeps before its step
    };
    const Expected frames[] = {{false, true}, {false, false}, {true, false}, {true, true}};
    for (const Expected& frame : frames) {
        Run_State().drawEnableDrawEvent = frame.drawOn;
        const int64_t before = Timing_Time();
        Run_Frame();
        EXPECT_EQ(Timing_Time() > before, frame.waits);
        if (!frame.waits) {
            EXPECT_EQ(Run_Clocks().deltaTime, 1000000 / 30);
        }
    }
    EXPECT_EQ(Steps(), 4);
}

// A frame whose draw pass draws nothing on the set-up of a frame that drew nothing either shows
// what the screen shows already: the frame after it does not wait, and its step still sees one
// frame period pass. A frame that draws is paced as before, so nothing but the waiting changes.
TEST_F(FrameLoopTest, AFrameThatDrawsNothingNewIsNotWaitedForAndItsStepCountsAFramePeriod) {
    world.hasRoom = true;
    world.roomSpeed = 30;
    Run_Clocks().vsyncUnavailable = true;
    FrameChange_Reset();
    bool draws = false;
    world.onPass = [&](StepPass pass) {
        if (pass != StepPass::Draw) return;
        FrameChange_EndFrame(FrameChange_Setup(nullptr, 0, 640, 360, 640, 360, SurfaceArea{0, 0, 640, 360}),
                             draws);
    };
    struct Expected {
        bool draws; ///< this frame's draw pass draws
        bool waits; ///< this frame sleeps before its step
    };
    // The first plain frame after a drawn one is still new on the screen; the second is not.
    const Expected frames[] = {{true, true},  {false, true}, {false, true}, {false, false},
                               {true, false}, {false, true}, {true, true}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        draws = frames[i].draws;
        const int64_t before = Timing_Time();
        Run_Frame();
        EXPECT_EQ(Timing_Time() > before, frames[i].waits);
        EXPECT_EQ(Run_Clocks().deltaTime, 1000000 / 30);
    }
    EXPECT_EQ(Steps(), static_cast<int64_t>(std::size(frames)));
    FrameChange_Reset();
}

TEST_F(FrameLoopTest, FramesPerSecondCountsTheLastWholeSecond) {
    Run_Clocks().vsyncUnavailable = true;
    for (int i = 0; i < 90; ++i)
        Run_Frame();
    EXPECT_EQ(Run_Clocks().fps, 60);
}

} // namespace
} // namespace vornak

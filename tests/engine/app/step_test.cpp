/*
 * Runs DoAStep against a TraceWorld and compares the recorded calls, joined into one line, with
 * the expected sequence. The fixture plugs a fake clock and the world into the engine's global
 * state. The tests then change flags in that state or in the world to see which passes appear,
 * drop out or end the step early.
 */
#include <gtest/gtest.h>

#include "engine/app/main_window.h"
#include "engine/app/run_state.h"
#include "engine/app/step.h"
#include "engine/core/fake_clock.h"
#include "tests/engine/app/trace_world.h"

namespace vornak {
namespace {

class StepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Timing_SetClock(&clock);
        Run_InitGameState();
        Run_State().version2 = false;
        Run_State().freezeWhenInactive = false;
        Window_State() = WindowState{};
        Run_SetRoomCode(kRoomCodeNone);
        Runner_SetWorld(&world);
    }
    // The engine was given pointers to two fixture members, so both are detached here before those
    // members are destroyed.
    void TearDown() override {
        Runner_SetWorld(nullptr);
        Run_SetRoomCode(kRoomCodeNone);
        Timing_SetClock(nullptr);
    }

    FakeClock clock{1000};
    TraceWorld world;
};

// Each pass, then "-" for the deferred work after it.
const std::string kFullStep =
    "GameSaveLoad PrepareInstances BeginStep - NetworkEvents - - Alarms - Keyboard - "
    "Joystick - Mouse - Step - Motion - OtherEvents - AsyncEvents - Collision - "
    "EndStep - Particles RemoveMarked Draw - Scroll -";

TEST_F(StepTest, PassesRunInOrderWithDeferredWorkAfterEach) {
    DoAStep();
    // The two dashes after NetworkEvents mark the Timelines slot: with the default scan the pass
    // is left out, but its deferred work still runs.
    EXPECT_EQ(world.Joined(), kFullStep);
    EXPECT_EQ(Run_State().stepCounter, 1);
}

TEST_F(StepTest, TimelinesPathsLayersAndPhysicsShapeTheStep) {
    world.scan = {true, true};
    world.physics = true;
    Run_State().version2 = true;
    DoAStep();
    EXPECT_EQ(world.Joined(),
              "GameSaveLoad PrepareInstances LayerAnimation BeginStep - NetworkEvents - "
              "Timelines - Alarms - Keyboard - Joystick - Mouse - Step - Motion(path) - "
              "OtherEvents - AsyncEvents - - EndStep - Particles RemoveMarked Draw - Scroll -")
        << "no collision pass after a physics step";
}

TEST_F(StepTest, RoomChangeStopsTheStepAfterThatPassesDeferredWork) {
    world.onPass = [](StepPass pass) {
        // The code changes in the middle of the pass, so the step still applies deferred work once
        // and then returns without counting itself.
        if (pass == StepPass::BeginStep) Run_SetRoomCode(3);
    };
    DoAStep();
    EXPECT_EQ(world.Joined(), "GameSaveLoad PrepareInstances BeginStep -");
    EXPECT_EQ(Run_State().stepCounter, 0);
}

TEST_F(StepTest, DrawingDisabledSkipsOnlyTheDraw) {
    Run_State().drawEnableDrawEvent = false;
    DoAStep();
    std::string expected = kFullStep;
    // The seven characters take the dash along with the name, because a skipped draw has no
    // deferred work either.
    expected.erase(expected.find(" Draw -"), 7);
    EXPECT_EQ(world.Joined(), expected);
}

TEST_F(StepTest, FreezeWhileInactiveEndsAfterInput) {
    Run_State().freezeWhenInactive = true;
    Window_State().hasFocus = false;
    DoAStep();
    EXPECT_EQ(world.Joined(), "GameSaveLoad");
    Window_State().hasFocus = true;
    world.trace.clear();
    DoAStep();
    EXPECT_EQ(world.Joined(), kFullStep);
}

TEST_F(StepTest, DeltaTimeIsTheClockBetweenSteps) {
    Run_Clocks().previousStepTime = Timing_Time();
    clock.Advance(16667);
    DoAStep();
    EXPECT_EQ(Run_Clocks().deltaTime, 16667);
    clock.Advance(5);
    DoAStep();
    // Getting 5 and not 16672 shows that the previous step moved previousStepTime forward.
    EXPECT_EQ(Run_Clocks().deltaTime, 5);
}

} // namespace
} // namespace vornak

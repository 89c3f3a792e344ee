/*
 * Runs whole steps over real objects and compares the trace of the events that ran. A test defines
 * object 0, loads it, spawns instances and then steps, in that order. One EventPassWorld serves as
 * both the runner's world and the event room, and the fixture sets up the global clock, input and
 * run state around it.
 */
#include "engine/app/frame/event_pass_world.h"

#include "engine/app/frame/shell.h"
#include "engine/input/gesture_pass.h"

#include <gtest/gtest.h>

#include "engine/app/frame/step.h"
#include "engine/app/run/run_state.h"
#include "engine/app/window/main_window.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/input/input.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

/// The step's passes over real objects: the event-pass world installed as the runner's world.
class EventPassWorldTest : public test::EventTest {
  protected:
    EventPassWorldTest() {
        Timing_SetClock(&m_clock);
        Run_InitGameState();
        Run_State().freezeWhenInactive = false;
        Window_State() = WindowState{};
        Run_SetRoomCode(kRoomCodeNone);
        IO_Init();
        Runner_SetWorld(&m_world);
        m_previousRoom = Event_SetRoom(&m_world);
    }
    ~EventPassWorldTest() override {
        Gesture_Shutdown();
        Run_State().version2 = false;
        // This body runs before the members are destroyed, so the room, the world and the clock
        // are detached while the objects they point to still exist.
        Event_SetRoom(m_previousRoom);
        Runner_SetWorld(nullptr);
        IO_Shutdown();
        Run_SetRoomCode(kRoomCodeNone);
        Timing_SetClock(nullptr);
    }

    FakeClock m_clock{1000};
    EventPassWorld m_world;
    EventRoom* m_previousRoom = nullptr;
};

TEST_F(EventPassWorldTest, AStepRunsTheEventPassesInStepOrder) {
    // The end step is listed first and the begin step third, so the traced order cannot simply be
    // the order of definition.
    Object(0, -1,
           {{EV_STEP, On(EV_STEP, EV_STEP_END)},
            {EV_STEP, On(EV_STEP, EV_STEP_NORMAL)},
            {EV_STEP, On(EV_STEP, EV_STEP_BEGIN)},
            {EV_KEYBOARD, On(EV_KEYBOARD, 0)},
            {EV_ALARM, On(EV_ALARM, 0)}});
    Load();
    // An alarm of 1 runs out in the very next step, which puts its event (2.0) into this trace.
    Spawn(0)->SetAlarm(0, 1);
    DoAStep();
    EXPECT_EQ(Trace(), "1:3.1 1:2.0 1:5.0 1:3.0 1:3.2");
}

TEST_F(EventPassWorldTest, ARoomChangeRequestedInStepEndsTheStepAfterThatPass) {
    Object(0, -1,
           {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL, [](CInstance*) { Run_SetRoomCode(2); })},
            {EV_STEP, On(EV_STEP, EV_STEP_END)},
            {EV_OTHER, On(EV_OTHER, EV_OUTSIDE)}});
    Load();
    // Placed outside the room, so its outside event would be due if the step went on; the trace
    // shows neither that event nor an end step.
    Spawn(0, -50, -50);
    Spawn(0);
    DoAStep();
    // The second instance's Step no longer runs: the change is pending.
    EXPECT_EQ(Trace(), "1:3.0");
}

TEST_F(EventPassWorldTest, GesturesAreRecognisedAtTheStartOfTheMousePass) {
    Run_State().version2 = true;
    Object(0, -1,
           {{EV_GESTURE, On(EV_GESTURE, 64)}, {EV_MOUSE, On(EV_MOUSE, 56)}, {EV_STEP, On(EV_STEP, 0)}});
    Load();
    Spawn(0);
    DoAStep(); // the first step makes both input sides equal
    IO_WindowMouseMove(5, 5);
    IO_WindowMouseDown(kMouseLeft, 5, 5);
    ClearTrace();
    DoAStep();
    // The press alone brings neither a tap nor a mouse event for this object, so only its Step is
    // traced.
    EXPECT_EQ(Trace(), "1:3.0");
    ClearTrace();
    IO_WindowMouseUp(kMouseLeft, 5, 5);
    DoAStep();
    // The release's tap (global form) comes before the left button's global release.
    EXPECT_EQ(Trace(), "1:13.64 1:6.56 1:3.0");
}

} // namespace
} // namespace vornak

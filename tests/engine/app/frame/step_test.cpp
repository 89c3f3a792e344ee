/*
 * Runs single engine steps against a world that records each pass by name, then compares the
 * recorded trace with the expected order. Around that order the tests check what ends a step
 * early, what delta time a step reports, and where render state, garbage collection and queued
 * results fit in. Clock, run state, window state and world are process-wide, so the fixture sets
 * them before each test. Tests that touch other global state put it back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/frame/shell.h"
#include "engine/app/frame/step.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/window/main_window.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/data/game_collector.h"
#include "engine/data/game_header.h"
#include "engine/ds/ds_map.h"
#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/render_state.h"
#include "engine/io/buffers/buffer_async.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"
#include "engine/net/async/async_save_load.h"
#include "tests/engine/app/trace_world.h"
#include "tests/engine/core/gc_fixture.h"

namespace vornak {
namespace {

class StepTest : public ::testing::Test {
  protected:
    // The step reads global state, so a known clock, game state, window and room code come first.
    // Version 2 and the freeze are switched off here, and tests that need them switch them on.
    void SetUp() override {
        Timing_SetClock(&clock);
        Run_InitGameState();
        Run_State().version2 = false;
        Run_State().freezeWhenInactive = false;
        Window_State() = WindowState{};
        Run_SetRoomCode(kRoomCodeNone);
        Runner_SetWorld(&world);
    }
    void TearDown() override {
        // The world is a member of the fixture, so the runner must let go of it before it is
        // destroyed; the same holds for the clock.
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
    EXPECT_EQ(world.Joined(), kFullStep);
    EXPECT_EQ(Run_State().stepCounter, 1);
}

TEST_F(StepTest, TimelinesPathsLayersAndPhysicsShapeTheStep) {
    // With these set, the trace gains LayerAnimation and Timelines, Motion becomes Motion(path)
    // and Collision disappears. The deferred work that follows the collision slot still runs,
    // which gives the double dash after AsyncEvents.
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
        // The room code changes inside the pass, yet the dash after BeginStep is still expected:
        // deferred work runs before the step checks for a room change.
        if (pass == StepPass::BeginStep) Run_SetRoomCode(3);
    };
    DoAStep();
    EXPECT_EQ(world.Joined(), "GameSaveLoad PrepareInstances BeginStep -");
    // The counter moves only for a step that runs to its end.
    EXPECT_EQ(Run_State().stepCounter, 0);
}

TEST_F(StepTest, EveryRenderStateReachesTheDeviceBlockEachStepWhetherOrNotAnythingDraws) {
    RenderState_Reset();
    RenderState_SetState(kRsCullMode, 2);
    // Writing to the device block directly leaves the tracker with a different value. The step has
    // to send all states, not just the pending one, to put this right.
    DeviceState_Set(kRsDepthFunc, 7); // lost behind the tracker's back
    ASSERT_TRUE(RenderState_HasPending());
    DoAStep();
    EXPECT_FALSE(RenderState_HasPending());
    EXPECT_EQ(DeviceState_Save().states[kRsCullMode], 2u) << "the pending state is sent";
    EXPECT_EQ(DeviceState_Save().states[kRsDepthFunc], RenderState_Get(kRsDepthFunc))
        << "and the others again";
    RenderState_Reset();
    DeviceState_Reset();
}

TEST_F(StepTest, DrawingDisabledSkipsOnlyTheDraw) {
    Run_State().drawEnableDrawEvent = false;
    DoAStep();
    std::string expected = kFullStep;
    // Removes the seven characters of " Draw -", so the deferred work after the draw goes with it.
    expected.erase(expected.find(" Draw -"), 7);
    EXPECT_EQ(world.Joined(), expected);
}

TEST_F(StepTest, FreezeWhileInactiveEndsAfterInput) {
    Run_State().freezeWhenInactive = true;
    Window_State().hasFocus = false;
    DoAStep();
    // Only the pass ahead of the instance work has run; everything from PrepareInstances on is
    // skipped.
    EXPECT_EQ(world.Joined(), "GameSaveLoad");
    Window_State().hasFocus = true;
    // The trace grows from step to step, so it is emptied before the second one is compared.
    world.trace.clear();
    DoAStep();
    EXPECT_EQ(world.Joined(), kFullStep);
}

TEST_F(StepTest, DeltaTimeIsTheClockBetweenSteps) {
    // Sets the starting point, so that the first delta is exactly the 16667 added next. The second
    // step then measures from the first one.
    Run_Clocks().previousStepTime = Timing_Time();
    clock.Advance(16667);
    DoAStep();
    EXPECT_EQ(Run_Clocks().deltaTime, 16667);
    clock.Advance(5);
    DoAStep();
    EXPECT_EQ(Run_Clocks().deltaTime, 5);
}

TEST_F(StepTest, AScriptedOrUnpacedRunPassesOneFramePeriodAStepHoweverLongTheStepTook) {
    // A rate of 50 gives a period of 1000000 / 50 = 20000, the delta expected whatever the clock
    // did.
    Run_Clocks().targetRate = 50;
    for (const bool scripted : {true, false}) {
        Runner_Settings().inputScriptFile = scripted ? "walk.txt" : "";
        Runner_Settings().unpaced = !scripted;
        Run_Clocks().previousStepTime = Timing_Time();
        // One time far below the period, one equal to it and one far above.
        for (const int64_t took : {3, 20000, 250000}) {
            clock.Advance(took);
            DoAStep();
            EXPECT_EQ(Run_Clocks().deltaTime, 20000)
                << (scripted ? "scripted" : "unpaced") << ": a step that took " << took << " us";
        }
    }
    // The last round has already emptied inputScriptFile, so unpaced and the rate are what is left
    // to restore.
    Runner_Settings().unpaced = false;
    Run_Clocks().targetRate = 60;
}

TEST_F(StepTest, GarbageIsCollectedFirstWithTheVariablesGlobalObjectAsRoot) {
    GameHeader header;
    header.bytecodeVersion = 17;
    header.infoFlags = GameHeader::kInfoGarbageCollection;
    // Switched off so that the outcome can be read as soon as the first pass runs.
    GC_SetMultithreaded(false);
    WZObjectBase* global = GameData_StartCollector(header, 2);
    ASSERT_EQ(global, Variable_GlobalObject());
    WZObjectBase* kept = test::NewPlainObject();
    // Storing the object in the global object is what makes it reachable; the next one is stored
    // nowhere.
    test::GCFixture::Store(global, 1, kept);
    // Keeps the slot number rather than a pointer, because the object is gone by the time it is
    // looked up.
    const int32_t garbageSlot = test::NewPlainObject()->tableSlot;
    const int32_t keptSlot = kept->tableSlot;
    bool collectedBeforeThePasses = false;
    // GameSaveLoad is the first pass of the trace, so an empty slot at that point proves the
    // collection came earlier.
    world.onPass = [&](StepPass pass) {
        if (pass == StepPass::GameSaveLoad)
            collectedBeforeThePasses = ObjectTable_Get(garbageSlot) == nullptr;
    };
    DoAStep();
    EXPECT_TRUE(collectedBeforeThePasses);
    EXPECT_EQ(ObjectTable_Get(keptSlot), kept) << "held by a global";
    GameData_StopCollector();
    GC_SetMultithreaded(true);
    GC_Init(false);
    WZObjectBase_FreePool();
}

// An event pairs its subtype with the trace at the moment it was raised, which shows between which
// passes it fell.
struct DispatchedEvent {
    int32_t subtype;
    std::string traceSoFar;
};

TEST_F(StepTest, QueuedResultsRaiseTheirEventsBetweenTheOtherAndAsynchronousPasses) {
    // Static because the lambdas below capture nothing. They outlive one run of the test, hence
    // the clear and the new assignment.
    static std::vector<DispatchedEvent> dispatched;
    static TraceWorld* traced = nullptr;
    dispatched.clear();
    traced = &world;
    const AsyncEventDispatcher previous = Async_SetEventDispatcher([](int32_t subtype, int32_t) {
        dispatched.push_back({subtype, traced->Joined()});
    });
    const BufferAsyncSubmitter previousSubmitter = BufferAsync_SetSubmitter(nullptr);
    AsyncSaveLoad_Install();
    const int32_t buffer = Buffer_Create(4, buffer_grow, 1);
    // The file is missing, yet the request is accepted and still yields a save/load event.
    ASSERT_GE(BufferAsync_Load(buffer, "no such save.sav", 0, -1), 0);
    const DsMapPair reply{"id", 0, nullptr};
    Async_PostEvent(DS_CreateMapFromPairs(&reply, 1), ev_async);

    world.onPass = [](StepPass pass) {
        if (pass == StepPass::AsyncEvents) {
            EXPECT_EQ(dispatched.size(), 2u) << "walked before the pass";
        }
    };
    DoAStep();
    // The expected trace ends with "OtherEvents -", so the deferred work after that pass is done
    // when the events are raised.
    const std::string beforeTheEvents = kFullStep.substr(0, kFullStep.find(" AsyncEvents"));
    ASSERT_EQ(dispatched.size(), 2u);
    // Sorting by subtype keeps the check free of the order in which the two results are raised.
    EXPECT_EQ(std::min(dispatched[0].subtype, dispatched[1].subtype), ev_async) << "the HTTP result";
    EXPECT_EQ(std::max(dispatched[0].subtype, dispatched[1].subtype), ev_save_load);
    for (const DispatchedEvent& event : dispatched)
        EXPECT_EQ(event.traceSoFar, beforeTheEvents);
    EXPECT_EQ(Async_QueueLength(), 0);

    Async_ClearQueue();
    Buffer_FreeAll();
    BufferAsync_SetSubmitter(previousSubmitter);
    Async_SetEventDispatcher(previous);
}

} // namespace
} // namespace vornak

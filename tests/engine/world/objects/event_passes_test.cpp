/*
 * Runs the step, alarm, timeline and outside/boundary passes over a small world and compares the
 * handlers that ran, and their order, with an expected text. A test declares objects with their
 * handlers, calls Load, spawns instances and then starts passes; timelines are loaded after that,
 * before an instance is set running on one. In a trace, "2:3.0" means that instance 100002 ran
 * event type 3, number 0. The profiling switch, the execution switch, the error flag and the
 * section hooks live outside the fixture, so tests that change them put them back before they end.
 */
#include "engine/world/objects/event_passes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/code/code_mode.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/data/timeline_chunk.h"
#include "engine/world/objects/event_dispatch.h"
#include "engine/world/objects/timeline.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

using test::EventTest;
using test::Listed;

class EventPassesTest : public EventTest {
  protected:
    // The timeline table is reached through free functions and outlives the fixture, so it is
    // emptied here or its entries would carry over into the next test.
    ~EventPassesTest() override { TimeLine_FreeAll(); }

    /// Timeline 0 with moments at `steps`; each moment records "m<step>@<event_type>.<event_number>".
    /// `jumpAt`: the moment at that step also moves the position to `jumpTo`.
    void Timeline(const std::vector<std::int32_t>& steps, std::int32_t jumpAt = -1, float jumpTo = 0) {
        TimelineRecord record;
        record.name = "tl";
        for (std::int32_t step : steps) {
            // The handler runs long after this loop has ended, so it takes the step and the jump
            // by value; it also holds the fixture pointer, through which it reaches m_moments.
            const ObjectEvent moment =
                On(kEventTypeMoment, step, [this, step, jumpAt, jumpTo](CInstance* self) {
                    // The jump happens inside the moment, while the pass is still working on this
                    // instance, which is the situation the jump test needs.
                    if (step == jumpAt) self->SetTimelinePosition(jumpTo);
                    const ErrorEventContext& context = Error_EventContext();
                    // An entry is written as number, "@", type, "/", object: the moment at step 10
                    // gives "10@100000/0", so the event number of a moment is its step.
                    m_moments.push_back(std::to_string(context.eventNumber) + "@" +
                                        std::to_string(context.eventType) + "/" +
                                        std::to_string(context.eventObject));
                });
            // The record ties a step to the code id that On returned; the handler itself is not
            // stored in the timeline.
            record.moments.push_back({step, moment.codeId});
        }
        m_timelineRecords = {record};
        TimeLine_LoadAll(m_timelineRecords, true);
    }

    // Sets an instance of object 0 running on timeline 0, so Timeline must have been called first.
    // The previous position is set equal to the current one, so the first pass sees no move made
    // from outside: at speed 0 it runs no moment, not even one at the starting position. The flags
    // are added with OR to keep those Spawn has set.
    CInstance* Runner(float position, float speed, bool loop) {
        CInstance* instance = Spawn(0);
        instance->SetTimelineIndex(0);
        instance->SetTimelinePosition(position);
        instance->SetTimelineSpeed(speed);
        instance->SetTimelinePrevious(position);
        instance->instanceFlags |= kInstanceTimelineRunning | (loop ? kInstanceTimelineLoop : 0);
        return instance;
    }

    /// Runs `passes` timeline passes; answers the moments run in each, "-" for none.
    std::vector<std::string> RunPasses(int passes) {
        std::vector<std::string> out;
        for (int i = 0; i < passes; ++i) {
            // Without this clearing, an entry would also repeat the moments of the passes before
            // it.
            m_moments.clear();
            Event_DoTimelines();
            std::string line;
            for (const std::string& m : m_moments)
                line += (line.empty() ? "" : " ") + m;
            out.push_back(line.empty() ? "-" : line);
        }
        return out;
    }

    // Filled by the moment handlers and emptied by RunPasses before each pass.
    std::vector<std::string> m_moments;
    // Kept as a member so that the records last beyond the call that loads them.
    std::vector<std::optional<TimelineRecord>> m_timelineRecords;
};

// Instance 3 is created while the step pass is running. The pass does not reach it, so "3:3.0" is
// absent, but the end step that follows does, giving "3:3.2".
TEST_F(EventPassesTest, AnInstanceCreatedInAStepPassGetsNoStepButItsEndStep) {
    Object(0, -1,
           {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL,
                         [this](CInstance* self) {
                             // Restricted to the first instance so that exactly one more is
                             // created.
                             if (self->id == 100001) Spawn(0);
                         })},
            {EV_STEP, On(EV_STEP, EV_STEP_END)}});
    Load();
    Spawn(0);
    Spawn(0);
    Event_DoStep(EV_STEP_NORMAL);
    Event_DoStep(EV_STEP_END);
    EXPECT_EQ(Trace(), "1:3.0 2:3.0 1:3.2 2:3.2 3:3.2");
}

TEST_F(EventPassesTest, PassesVisitObjectsAscendingAndSkipMarkedAndDeactivatedInstances) {
    CInstance* doomed = nullptr;
    // The pointer is captured by reference because it is filled in after the handler has been made
    // but before the pass runs.
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0, [&doomed](CInstance* self) {
                        // Destroying a later instance during the pass keeps it from its event.
                        if (self->id == 100002) doomed->instanceFlags |= kInstanceMarkedForDestroy;
                    })}});
    Object(1, 0, {}); // inherits the Step handler
    Load();
    Spawn(1);
    Spawn(0);
    // Instance 3 is deactivated before the pass starts, while instance 4 is marked in the middle
    // of it; both must be passed over.
    Spawn(1)->instanceFlags |= kInstanceDeactivated;
    doomed = Spawn(1);
    Spawn(0);
    Event_DoStep(EV_STEP_NORMAL);
    // Object 0 comes first with its own instances 2 and 5, then object 1 with instance 1. Creation
    // order counts only within one object, so instance 1 runs last although it is the oldest.
    EXPECT_EQ(Trace(), "2:3.0 5:3.0 1:3.0");
}

// Each note holds instance, event type and number, owner of the handler and dispatch depth.
// "1:7.10/0@2" is the user event that instance 1 raises from its step, one level below
// "1:3.0/0@1". Instance 2 is of object 1 but reports owner 0, because the handler it runs is
// inherited.
TEST_F(EventPassesTest, EachStepRunsOneLevelDownUnderItsHandlersEventAndThePassRestoresBoth) {
    std::vector<std::string> seen;
    auto note = [&seen](CInstance* self) {
        const ErrorEventContext& context = Error_EventContext();
        seen.push_back(std::to_string(self->id - 100000) + ":" + std::to_string(context.eventType) + "." +
                       std::to_string(context.eventNumber) + "/" + std::to_string(context.eventObject) + "@" +
                       std::to_string(Event_DispatchDepth()));
    };
    Object(0, -1,
           {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL,
                         [&note](CInstance* self) {
                             // Noted before the nested event, so the outer entry comes first in
                             // the list.
                             note(self);
                             if (self->id == 100001) Event_User(self, self, 0); // nests a level
                         })},
            {EV_OTHER, On(EV_OTHER, EV_USER0, note)}});
    Object(1, 0, {}); // runs its parent's handler, which keeps its owner
    Load();
    Spawn(0);
    Spawn(1);
    Spawn(0);
    ErrorEventContext& context = Error_EventContext();
    // Three different values that no handler here runs under, so a field the pass failed to
    // restore, or restored from the wrong one, shows up.
    context.eventType = 9;
    context.eventNumber = 8;
    context.eventObject = 7;
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:3.0/0@1", "1:7.10/0@2", "3:3.0/0@1", "2:3.0/0@1"}));
    EXPECT_EQ(std::vector<std::int32_t>({context.eventType, context.eventNumber, context.eventObject}),
              (std::vector<std::int32_t>{9, 8, 7}));
    EXPECT_EQ(Event_DispatchDepth(), 0);
}

// With one instance, each pass makes one run and each run starts another pass, so the run count
// equals the number of levels reached. At the limit the recursion ends with the error flag set,
// and the depth must still unwind to 0.
TEST_F(EventPassesTest, StepPassesNestedInAStepHandlerMeetTheDispatchNestingLimit) {
    int runs = 0;
    Object(0, -1, {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL, [&runs](CInstance*) {
                        ++runs;
                        Event_DoStep(EV_STEP_NORMAL);
                    })}});
    Load();
    Spawn(0);
    SoftErrorScope soft;
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(runs, kMaxDispatchDepth);
    EXPECT_TRUE(Code_ErrorFlag());
    EXPECT_EQ(Event_DispatchDepth(), 0);
    Code_ClearErrorFlag();
}

// The profiler hooks are free functions without a fixture pointer, so what they record sits at
// namespace scope. Two test suites share it, and each clears the list before its pass.
std::vector<std::pair<std::int32_t, std::int32_t>> g_passTimedSections; ///< kind and id of each opened
std::int32_t g_passOpenSections = 0;

// Returns the number of sections open before this one, which the matching close gets back: with
// none open, it returns 0 and leaves the count at 1.
std::int32_t RecordPassSectionOpen(std::int32_t kind, std::int32_t id) {
    g_passTimedSections.emplace_back(kind, id);
    return g_passOpenSections++;
}

// Sets the count to the given depth instead of taking one off, so closing an outer section also
// drops inner ones left open.
void RecordPassSectionClose(std::int32_t depth) {
    g_passOpenSections = depth;
}

// Covers three things for each run of a step handler: the error flag is cleared first, the run is
// timed if profiling is on, and nothing runs while code execution is off.
TEST_F(EventPassesTest, AStepPassRunsEachHandlerAsCodeExecutionDoes) {
    struct Case {
        const char* what;
        bool profiling, executing;
        const char* trace;
        bool timed;
    };
    const Case cases[] = {
        {"plain", false, true, "1:3.0 2:3.0", false},
        {"while profiling, each run timed under its code", true, true, "1:3.0 2:3.0", true},
        {"with code execution off, nothing runs", false, false, "", false},
    };
    std::vector<bool> flagSeen;
    // Kept in a variable because the timed sections are later compared with its code id.
    const ObjectEvent step = On(EV_STEP, EV_STEP_NORMAL, [&flagSeen](CInstance* self) {
        // Read before the second instance raises its own error, so the value shows the state in
        // which the run began.
        flagSeen.push_back(Code_ErrorFlag());
        if (self->id == 100002) Code_RuntimeError("raised by the second");
    });
    Object(0, -1, {{EV_STEP, step}});
    Load();
    Spawn(0);
    Spawn(0);
    Profiler_SetSectionEntries(RecordPassSectionOpen, RecordPassSectionClose);
    SoftErrorScope soft;
    for (const Case& c : cases) {
        ClearTrace();
        flagSeen.clear();
        g_passTimedSections.clear();
        // Set beforehand so that a false reading in the first handler proves that the run cleared
        // it. With execution off there is no run to clear it, and it is this error that the flag
        // check after the pass finds.
        Code_RuntimeError("raised before the pass");
        detail::g_profilingActive = c.profiling;
        Code_SetExecutionEnabled(c.executing);
        Event_DoStep(EV_STEP_NORMAL);
        // Both switches go back to their usual state so that each case starts alike.
        detail::g_profilingActive = false;
        Code_SetExecutionEnabled(true);

        EXPECT_EQ(Trace(), c.trace) << c.what;
        // Each run starts with the error flag cleared; the last run's error is left for the caller.
        EXPECT_EQ(flagSeen, (c.executing ? std::vector<bool>{false, false} : std::vector<bool>{})) << c.what;
        EXPECT_TRUE(Code_ErrorFlag()) << c.what;
        // Two equal entries are expected when timed, one for each instance, since both run the
        // same code.
        const std::vector<std::pair<std::int32_t, std::int32_t>> timed =
            c.timed ? std::vector<std::pair<std::int32_t, std::int32_t>>(2, {kProfileCode, step.codeId})
                    : std::vector<std::pair<std::int32_t, std::int32_t>>{};
        EXPECT_EQ(g_passTimedSections, timed) << c.what;
        // Each section that was opened has also been closed, including the one around the run that
        // raised an error.
        EXPECT_EQ(g_passOpenSections, 0) << c.what;
    }
    Profiler_SetSectionEntries(nullptr, nullptr);
    Code_ClearErrorFlag();
}

// Slot 0 starts at 3, 1 and 0 on the three instances. The 1 fires in the first pass and the 3 in
// the third, while the 0 fires nothing and ends at -1. Slot 1 sets itself to 2 whenever it fires,
// so it comes in passes one, three and five. Within a pass slot 0 is finished for its instances
// before slot 1 begins, hence "2:2.0 1:2.1".
TEST_F(EventPassesTest, AlarmsCountDownOnlyWhereHandledAndFireOnReachingZero) {
    Object(0, -1,
           {{EV_ALARM, On(EV_ALARM, 0)},
            {EV_ALARM, On(EV_ALARM, 1, [](CInstance* self) { self->SetAlarm(1, 2); })}});
    Load();
    CInstance* three = Spawn(0);
    CInstance* one = Spawn(0);
    CInstance* zero = Spawn(0);
    three->SetAlarm(0, 3);
    one->SetAlarm(0, 1);
    zero->SetAlarm(0, 0);
    three->SetAlarm(1, 1);
    three->SetAlarm(5, 1); // no handler for slot 5: never counted down
    std::vector<std::string> passes;
    for (int i = 0; i < 5; ++i) {
        ClearTrace();
        Event_DoAlarms();
        passes.push_back(Trace());
    }
    EXPECT_EQ(passes, (std::vector<std::string>{"2:2.0 1:2.1", "", "1:2.0 1:2.1", "", "1:2.1"}));
    EXPECT_EQ(zero->GetAlarm(0), -1);
    EXPECT_EQ(three->GetAlarm(5), 1);
}

// A pass runs the moments from the old position up to, but not including, the new one. The moment
// at 0 runs as the position goes from 0 to 1, and the one at 10 in the eleventh pass, going from
// 10 to 11.
TEST_F(EventPassesTest, TimelinesRunTheMomentsTheyPass) {
    Object(0, -1, {});
    Load();
    Timeline({0, 10, 20});
    Runner(0, 1, false);
    const std::vector<std::string> passes = RunPasses(12);
    EXPECT_EQ(passes[0], "0@100000/0");
    EXPECT_EQ(passes[10], "10@100000/0");
    for (int i : {1, 2, 9, 11})
        EXPECT_EQ(passes[static_cast<std::size_t>(i)], "-") << i;
}

// The position goes 15 to 18 with nothing passed, then 18 to 21 past the last moment at 20. The
// next pass starts again from 0, runs the moment there and ends at 3, so the 1 by which 20 was
// overrun is not carried over.
TEST_F(EventPassesTest, ALoopingTimelineRestartsAfterPassingItsLastMoment) {
    Object(0, -1, {});
    Load();
    Timeline({0, 10, 20});
    CInstance* instance = Runner(15, 3, true);
    EXPECT_EQ(RunPasses(3), (std::vector<std::string>{"-", "20@100000/0", "0@100000/0"}));
    EXPECT_FLOAT_EQ(instance->GetPathState()->timelinePosition, 3);
}

// With no speed, the gap between previous and current position decides. Both are 0 at first, so
// nothing runs; after the move to 15 the moments at 0 and 10 lie in the gap. The pass closes the
// gap, so the one after it runs nothing.
TEST_F(EventPassesTest, AtSpeedZeroAMovedPositionRunsTheMomentsPassedOver) {
    Object(0, -1, {});
    Load();
    Timeline({0, 10, 20});
    CInstance* instance = Runner(0, 0, false);
    EXPECT_EQ(RunPasses(1), std::vector<std::string>{"-"});
    instance->SetTimelinePosition(15);
    EXPECT_EQ(RunPasses(2), (std::vector<std::string>{"0@100000/0 10@100000/0", "-"}));
}

// The starting position counts and the one arrived at does not, as when going forward: 20 runs on
// the way to 19, and 10 in the eleventh pass on the way to 9.
TEST_F(EventPassesTest, ABackwardTimelineRunsEachMomentAsItLeavesIt) {
    Object(0, -1, {});
    Load();
    Timeline({10, 20});
    Runner(20, -1, false);
    const std::vector<std::string> passes = RunPasses(12);
    EXPECT_EQ(passes[0], "20@100000/0");
    EXPECT_EQ(passes[10], "10@100000/0");
    EXPECT_EQ(passes[11], "-");
}

// The moment at 0 moves the position to 20, and the speed is not added on top of that in the same
// pass. The second pass therefore still starts at 20, runs the moment there and ends at 21.
TEST_F(EventPassesTest, AMomentThatMovesThePositionKeepsItsMove) {
    Object(0, -1, {});
    Load();
    Timeline({0, 10, 20}, 0, 20);
    CInstance* instance = Runner(0, 1, false);
    EXPECT_EQ(RunPasses(2), (std::vector<std::string>{"0@100000/0", "20@100000/0"}));
    EXPECT_FLOAT_EQ(instance->GetPathState()->timelinePosition, 21);
}

// Moments are added out of order and must come back as 10, 20, 30. Each code number equals its
// step, so the pairing can be checked as well.
TEST_F(EventPassesTest, MomentsKeepTheirStepsAscendingAndLookUpByPosition) {
    CTimeLine timeline;
    for (std::int32_t step : {30, 10, 20})
        timeline.AddMoment(step, step);
    timeline.AddMoment(20, 99); // an existing step keeps its moment
    EXPECT_EQ(timeline.GetMomentCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(timeline.GetMoment(i), 10 * (i + 1));
        EXPECT_EQ(timeline.GetMomentCode(i).script, 10 * (i + 1));
    }
    // Both searches give an index, not a step: 10.5 lies between index 0 (step 10) and index 1
    // (step 20). Where nothing matches, the backward search gives -1 and the forward one gives the
    // moment count, which is 0 for an empty timeline.
    EXPECT_EQ(timeline.FirstAtOrAfter(10.5), 1);
    EXPECT_EQ(timeline.LastAtOrBefore(10.5), 0);
    EXPECT_EQ(timeline.LastAtOrBefore(5), -1);
    EXPECT_EQ(timeline.FirstAtOrAfter(31), 3);
    timeline.DeleteMoment(10);
    // There is no moment at 11, so this changes nothing and two moments remain.
    timeline.DeleteMoment(11);
    EXPECT_EQ(timeline.GetMomentCount(), 2);
    EXPECT_EQ(timeline.GetMomentCode(0).script, 20);
    // An index out of range answers 0 here, which is also a possible step, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(timeline.GetMoment(-1), 0);
    EXPECT_EQ(CTimeLine().FirstAtOrAfter(3), 0);
}

// Instances refer to timelines by index, so a deletion leaves a gap instead of moving later
// entries down: the count stays 3, two still exist, and the third keeps index 2 and its name. A
// second deletion of the same index reports false.
TEST_F(EventPassesTest, DeletingATimelineLeavesEveryOtherIndexInPlace) {
    TimeLine_InitTable();
    for (int i = 0; i < 3; ++i)
        TimeLine_Add();
    EXPECT_TRUE(TimeLine_Delete(1));
    EXPECT_FALSE(TimeLine_Delete(1));
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_EQ(TimeLine_CountExisting(), 2);
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    EXPECT_STREQ(TimeLine_GetName(2), "__newtimeline2");
    EXPECT_EQ(TimeLine_FindByName("__newtimeline2"), 2);
    EXPECT_EQ(TimeLine_FindByName("__newtimeline1"), -1);
}

// Both events fire at -1. At -5 the instance is still out, so just the boundary event repeats.
// Coming back to 50 fires nothing but readies the outside event, which fires again at 101.
TEST_F(EventPassesTest, OutsideRoomFiresOncePerExitAndBoundaryEveryStepOut) {
    Object(0, -1, {{EV_OTHER, On(EV_OTHER, EV_OUTSIDE)}, {EV_OTHER, On(EV_OTHER, EV_BOUNDARY)}});
    Load();
    CInstance* instance = Spawn(0, -1, 50);
    std::vector<std::string> steps;
    for (float x : {-1.0f, -5.0f, 50.0f, 101.0f}) {
        instance->SetPosition(x, 50);
        ClearTrace();
        Event_DoOther();
        steps.push_back(Trace());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"1:7.0 1:7.1", "1:7.1", "", "1:7.0 1:7.1"}));
}

// A box 10 wide placed at 35 crosses the right edge of view 0 at 40, so it touches the boundary
// (7.50) without being outside, and 7.40 is absent. View 1 lies far off, which gives 7.41. Both
// events come in both passes, unlike the outside event of the room, which fires once per exit.
TEST_F(EventPassesTest, ABoxStraddlingAViewEdgeIsOnTheBoundaryAndNotOutside) {
    m_sprites.Add(1, 10, 10);
    Object(0, -1,
           {{EV_OTHER, On(EV_OTHER, EV_OUTSIDE_VIEW0)},
            {EV_OTHER, On(EV_OTHER, EV_BOUNDARY_VIEW0)},
            {EV_OTHER, On(EV_OTHER, EV_OUTSIDE_VIEW0 + 1)}},
           1);
    Load();
    ViewArea view;
    view.right = 40;
    view.bottom = 40;
    m_room.views[0] = view;
    ViewArea far;
    far.left = far.top = 200;
    far.right = far.bottom = 240;
    m_room.views[1] = far;
    Spawn(0, 35, 10);
    Event_DoOther();
    Event_DoOther();
    EXPECT_EQ(Trace(), "1:7.41 1:7.50 1:7.41 1:7.50");
}

// ChangeObject queues the change, and the lists are updated by Event_ProcessDeferred. The trace
// looks the same for either object's handler, so it is the list checks that show the move.
TEST_F(EventPassesTest, DeferredObjectChangesMoveInstancesBetweenObjectLists) {
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0, [](CInstance* self) { self->ChangeObject(1); })}});
    Object(1, -1, {{EV_STEP, On(EV_STEP, 0)}});
    Load();
    CInstance* instance = Spawn(0);
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(Listed(Object_Get(0)->ownInstances),
              std::vector<CInstance*>{instance}); // not moved inside the pass
    Event_ProcessDeferred();
    EXPECT_TRUE(Object_Get(0)->ownInstances.Empty());
    EXPECT_EQ(Listed(Object_Get(1)->ownInstances), std::vector<CInstance*>{instance});
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(Trace(), "1:3.0 1:3.0");
}

/// A step handler on the second of four instances changes what the pass tests for the ones after
/// it: objects 0 (instances 1-3) and its child 1 (instance 4), each with its own step handler.
struct GuardChange {
    const char* what;
    // Gets the four instances in creation order and may change their flags or the room.
    std::function<void(test::EventTestRoom& room, const std::vector<CInstance*>& instances)> act;
    const char* runs; ///< "<instance>/<handler's object>" for each run, "!" where the flag was left set
    // Number of profiler sections opened in the pass. Turning profiling on gives 2, since
    // instances 3 and 4 run after the switch.
    std::size_t timed;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output instead of dumping its bytes.
void PrintTo(const GuardChange& c, std::ostream* out) {
    *out << c.what;
}

class EventPassGuardChangeTest : public EventTest, public ::testing::WithParamInterface<GuardChange> {};

TEST_P(EventPassGuardChangeTest, TheInstancesAfterTheHandlerMeetTheChange) {
    const GuardChange& c = GetParam();
    std::vector<CInstance*> instances;
    std::string runs;
    // Both objects share this handler, and the owner in the event context tells which one was run.
    // The list of instances is captured by reference and filled before the pass.
    auto step = [&](CInstance* self) {
        runs += (runs.empty() ? "" : " ") + std::to_string(self->id - 100000) + "/" +
                std::to_string(Error_EventContext().eventObject) + (Code_ErrorFlag() ? "!" : "");
        // Called after the run has been recorded, so a change can show only in the entries for
        // instances 3 and 4.
        if (self == instances[1]) c.act(m_room, instances);
    };
    Object(0, -1, {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL, step)}});
    Object(1, 0, {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL, step)}});
    Load();
    for (std::int32_t object : {0, 0, 0, 1})
        instances.push_back(Spawn(object));
    g_passTimedSections.clear();
    Profiler_SetSectionEntries(RecordPassSectionOpen, RecordPassSectionClose);
    SoftErrorScope soft;
    Event_DoStep(EV_STEP_NORMAL);
    // Some cases switch profiling on or execution off, so both are reset whatever the case was.
    detail::g_profilingActive = false;
    Code_SetExecutionEnabled(true);
    Profiler_SetSectionEntries(nullptr, nullptr);
    Code_ClearErrorFlag();

    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(g_passTimedSections.size(), c.timed);
    EXPECT_EQ(Event_DispatchDepth(), 0);
}

// A requested room change and disabled execution end the pass at once, giving "1/0 2/0". The other
// changes touch single instances or how runs are made. In the error case no "!" follows, because
// the flag is cleared before the next run.
INSTANTIATE_TEST_SUITE_P(
    EventPasses, EventPassGuardChangeTest,
    ::testing::Values(
        GuardChange{"nothing", [](test::EventTestRoom&, const std::vector<CInstance*>&) {}, "1/0 2/0 3/0 4/1",
                    0},
        GuardChange{"a room change requested",
                    [](test::EventTestRoom& room, const std::vector<CInstance*>&) { room.pendingRoom = 3; },
                    "1/0 2/0", 0},
        GuardChange{
            "code execution turned off",
            [](test::EventTestRoom&, const std::vector<CInstance*>&) { Code_SetExecutionEnabled(false); },
            "1/0 2/0", 0},
        GuardChange{
            "profiling turned on",
            [](test::EventTestRoom&, const std::vector<CInstance*>&) { detail::g_profilingActive = true; },
            "1/0 2/0 3/0 4/1", 2},
        GuardChange{"an error raised",
                    [](test::EventTestRoom&, const std::vector<CInstance*>&) { Code_RuntimeError("raised"); },
                    "1/0 2/0 3/0 4/1", 0},
        GuardChange{"the next instance destroyed",
                    [](test::EventTestRoom&, const std::vector<CInstance*>& instances) {
                        instances[2]->instanceFlags |= kInstanceMarkedForDestroy;
                    },
                    "1/0 2/0 4/1", 0},
        GuardChange{"the child's instance deactivated",
                    [](test::EventTestRoom&, const std::vector<CInstance*>& instances) {
                        instances[3]->instanceFlags |= kInstanceDeactivated;
                    },
                    "1/0 2/0 3/0", 0},
        GuardChange{"the next instance moved to the child object",
                    [](test::EventTestRoom&, const std::vector<CInstance*>& instances) {
                        // The change is still queued, so instance 3 keeps its place in the pass,
                        // but it already runs the handler of object 1: "3/1" comes before "4/1".
                        instances[2]->ChangeObject(1);
                    },
                    "1/0 2/0 3/1 4/1", 0}),
    [](const ::testing::TestParamInfo<GuardChange>& info) {
        std::string name;
        // GoogleTest allows letters, digits and underscores in these names, so spaces and
        // apostrophes are dropped: "an error raised" becomes "anerrorraised". Descriptions must
        // still differ after that. The cast is needed because isalnum is undefined for negative
        // char values.
        for (const char* p = info.param.what; *p != 0; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

} // namespace
} // namespace vornak

/*
 * Checks how events find their handlers, which instances may receive them and what happens when
 * dispatches nest too deeply. Tests declare objects with a parent and handlers, load them, spawn
 * instances and perform events; each handler that runs leaves an entry such as 1:3.0 in the trace,
 * for instance 1, type 3, subtype 0. Dispatch depth, error flag and event context are shared
 * state, so tests check that they are restored or clear them. The last test changes parents while
 * an instance exists.
 */
#include "engine/world/objects/event_dispatch.h"

#include <gtest/gtest.h>

#include "engine/core/report/runtime_error.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

using test::EventTest;

class EventDispatchTest : public EventTest {};

TEST_F(EventDispatchTest, InheritedHandlersAndEventInheritedRunUpTheTreeWithTheirOwnersAsEventObject) {
    std::vector<std::int32_t> owners;
    auto note = [&owners](CInstance* self) {
        // The owner is read before the inherited call, so the list runs from the nearest object
        // with a handler up to the root.
        owners.push_back(Error_EventContext().eventObject);
        Event_Inherited(self, self);
    };
    Object(0, -1, {{EV_CREATE, On(EV_CREATE, 0, note)}});
    Object(1, 0, {{EV_CREATE, On(EV_CREATE, 0, note)}, {EV_OTHER, On(EV_OTHER, EV_USER0 + 2)}});
    // Object 2 has no create handler of its own, so performing that event runs object 1's, which
    // then passes on to object 0's. At object 0 no parent is left and the inherited call does
    // nothing.
    Object(2, 1, {{EV_STEP, On(EV_STEP, 0, [](CInstance* self) {
                       Event_Perform(self, self, EV_CREATE, 0);
                       Event_User(self, self, 2);
                       Event_User(self, self, 3); // no handler
                   })}});
    Load();
    CInstance* instance = Spawn(2);
    // A value set by hand before the dispatch, to show that the outer event context comes back
    // when the dispatch ends.
    Error_EventContext().eventType = 9;
    EXPECT_TRUE(Event_Perform(instance, instance, EV_STEP, 0));
    // User event 2 is subtype 12 of the other events, hence 7.12. User event 3 has no handler and
    // leaves no entry.
    EXPECT_EQ(Trace(), "1:3.0 1:0.0 1:0.0 1:7.12");
    EXPECT_EQ(owners, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(Error_EventContext().eventType, 9); // restored after the dispatch
    EXPECT_EQ(Event_DispatchDepth(), 0);
    // False means that no handler ran; a null instance gets the same answer.
    EXPECT_FALSE(Event_Perform(instance, instance, EV_STEP, 1));
    EXPECT_FALSE(Event_Perform(nullptr, nullptr, EV_STEP, 0));
}

TEST_F(EventDispatchTest, TheThirtyThirdNestedDispatchIsARecursionErrorAndDoesNotRun) {
    int runs = 0;
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0, [&runs](CInstance* self) {
                        ++runs;
                        // The handler performs its own event without an end, so only the depth
                        // limit stops it.
                        Event_Perform(self, self, EV_STEP, 0);
                    })}});
    Load();
    CInstance* instance = Spawn(0);
    SoftErrorScope soft;
    // The outermost call answers false although its handler ran, because an error was raised
    // further in.
    EXPECT_FALSE(Event_Perform(instance, instance, EV_STEP, 0));
    EXPECT_EQ(runs, kMaxDispatchDepth);
    EXPECT_TRUE(Code_ErrorFlag());
    // The depth must go back to 0 when the calls unwind, or later dispatches would start partly
    // used up.
    EXPECT_EQ(Event_DispatchDepth(), 0);
    // The flag is shared and keeps events from running, so leaving it set would affect later
    // tests.
    Code_ClearErrorFlag();
}

TEST_F(EventDispatchTest, WhileARoomChangeIsPendingOnlyLifeCycleEventsOfPersistentInstancesRun) {
    Load();
    CInstance* plain = Spawn(-1);
    CInstance* kept = Spawn(-1);
    kept->instanceFlags |= kInstancePersistent;
    const struct {
        std::int32_t type;
        bool plain;
        bool kept;
    } cases[] = {{EV_CREATE, false, true}, {EV_DESTROY, false, true},    {EV_ALARM, false, true},
                 {EV_OTHER, false, true},  {EV_PRE_CREATE, false, true}, {EV_STEP, false, false},
                 {EV_DRAW, false, false},  {EV_MOUSE, false, false}};
    // Zero or above names the room to change to; -1 means that no change is pending.
    m_room.pendingRoom = 3;
    for (const auto& c : cases) {
        EXPECT_EQ(Event_MayRun(plain, c.type), c.plain) << c.type;
        EXPECT_EQ(Event_MayRun(kept, c.type), c.kept) << c.type;
    }
    // In a persistent room the instances stay with it, so plain ones get their life-cycle events
    // too. Step events still wait.
    m_room.persistent = true;
    EXPECT_TRUE(Event_MayRun(plain, EV_ALARM));
    EXPECT_FALSE(Event_MayRun(plain, EV_STEP));
    // With no room change pending, the error flag is the only thing left that can refuse the
    // clean-up event below.
    m_room.pendingRoom = -1;
    EXPECT_TRUE(Event_MayRun(plain, EV_STEP));
    SoftErrorScope soft;
    Code_RuntimeError("pending");
    EXPECT_FALSE(Event_MayRun(plain, EV_CLEANUP));
    Code_ClearErrorFlag();
    EXPECT_TRUE(Event_MayRun(plain, EV_CLEANUP));
}

TEST_F(EventDispatchTest, PerformAllStopsServingNonPersistentInstancesOnceARoomChangeIsRequested) {
    Object(0, -1,
           {{EV_OTHER, On(EV_OTHER, 4,
                          [this](CInstance* self) {
                              // The second instance asks for the room change from inside the
                              // event, while the others are still waiting for their turn.
                              if (self->id == 100002) m_room.pendingRoom = 1;
                          })},
            {EV_DRAW, On(EV_DRAW, 65)}});
    Load();
    Spawn(0);
    Spawn(0);
    Spawn(0);
    Spawn(0)->instanceFlags |= kInstancePersistent;
    Spawn(0)->instanceFlags |= kInstanceMarkedForDestroy;
    Event_PerformAll(EV_OTHER, 4);
    // Instance 3 is plain and comes after the request, so it is skipped; 4 is persistent and still
    // runs; 5 is marked for destruction and gets nothing.
    EXPECT_EQ(Trace(), "1:7.4 2:7.4 4:7.4");
    ClearTrace();
    Event_PerformAll(EV_DRAW, 65);
    // Draw is no life-cycle event, so while the change is pending even the persistent instance 4
    // is left out.
    EXPECT_EQ(Trace(), "");
}

TEST_F(EventDispatchTest, ARunTimeObjectGivenAParentRunsItsHandlersUntilThatParentIsTakenAway) {
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0)}});
    Object(1, -1, {{EV_STEP, On(EV_STEP, 1)}, {EV_DRAW, On(EV_DRAW, 0)}});
    Load();
    const std::int32_t made = Object_NewRuntime();
    const std::int32_t grandchild = Object_NewRuntime();
    // The chain is built from the bottom, before its top has any handlers, so later changes must
    // pass down through two levels.
    ASSERT_TRUE(Object_SetParent(grandchild, made));
    CInstance* instance = Spawn(grandchild);
    EXPECT_FALSE(Event_Perform(instance, instance, EV_STEP, 0)) << "no parent with the handler yet";

    ASSERT_TRUE(Object_SetParent(made, 0));
    EXPECT_TRUE(Event_Perform(instance, instance, EV_STEP, 0)) << "inherited through the run-time parent";
    // The list of objects that answer this event has to include those that only inherit the
    // handler, not just its owner.
    EXPECT_EQ(ObjectLists_Get(EV_STEP, 0), (std::vector<std::int32_t>{0, made, grandchild}));

    ASSERT_TRUE(Object_SetParent(made, 1));
    // Object 1 handles step subtype 1, not 0, so nothing replaces the handler that object 0 gave.
    EXPECT_FALSE(Event_Perform(instance, instance, EV_STEP, 0)) << "the old parent's handlers are gone";
    EXPECT_TRUE(Event_Perform(instance, instance, EV_DRAW, 0));
    EXPECT_EQ(Trace(), "1:3.0 1:8.0");

    // Object 1 is already above made and grandchild, so this link would close a loop and a search
    // for a handler up the tree would never end. An object as its own parent and an unknown index
    // are refused too, with the old parent kept.
    EXPECT_FALSE(Object_SetParent(1, grandchild)) << "a parent below the object is refused";
    EXPECT_FALSE(Object_SetParent(made, made));
    EXPECT_FALSE(Object_SetParent(made, 57));
    EXPECT_EQ(Object_Get(1)->parentIndex, -1);
    ASSERT_TRUE(Object_SetParent(made, -1));
    EXPECT_FALSE(Event_Perform(instance, instance, EV_DRAW, 0));
    // Taking the parent away must also remove the object from that parent's list of children.
    EXPECT_TRUE(Object_Get(1)->children.empty());
}

} // namespace
} // namespace vornak

/*
 * Queues activation requests with scr_link_activate and checks when the link holder delivers them
 * and who frees the target list. The call itself just adds a request to the holder's queue; a
 * later step writes the position to the targets and removes the request. A plain call hands its
 * list over to the holder, while a call with two further arguments leaves the list with its
 * caller. The holder has to exist before the call, so the fixture makes it first.
 */
#include "tests/game/interactables/interactables_test.h"

namespace vornak::game::testing {
namespace {

class LinkHolderTest : public InteractablesTest {
  protected:
    void SetUp() override {
        InteractablesTest::SetUp();
        m_holder = MakeLinkHolder();
    }
    /// A target that has no activation event of its own: only its activator position shows.
    static CInstance* Target(double ax = 5, double ay = 6) {
        CInstance* target = Make(obj::obj_warp_line);
        // The starting position differs from the positions the tests send, so a changed value
        // proves a delivery and an unchanged one proves that none took place.
        SetVariable(target, var::activator_x, ax);
        SetVariable(target, var::activator_y, ay);
        return target;
    }

    CInstance* m_holder = nullptr;
};

TEST_F(LinkHolderTest, ANoLinksCallQueuesNothing) {
    // -1 stands in the place of a list and means that there are no links.
    Script(scr_link_activate, -1, 10, 20);
    EXPECT_EQ(Queued(m_holder), 0);
}

TEST_F(LinkHolderTest, APlainRequestGivesEveryTargetThePositionAndFreesTheListInTheNextStep) {
    CInstance* first = Target();
    CInstance* second = Target();
    const Value list = ListOf({first, second});
    Script(scr_link_activate, list, 100, 200);
    EXPECT_EQ(Queued(m_holder), 1);
    EXPECT_EQ(GetVariable(first, var::activator_x).real(), 5) << "nothing fires inside the call";
    Step();
    for (const CInstance* target : {first, second}) {
        EXPECT_EQ(GetVariable(target, var::activator_x).real(), 100);
        EXPECT_EQ(GetVariable(target, var::activator_y).real(), 200);
    }
    // A plain request gave the list away, so the holder destroys it after the last target has
    // fired; the id must not be used after that.
    EXPECT_FALSE(ListExists(list));
    EXPECT_EQ(Queued(m_holder), 0);
}

struct PositionRow {
    double x;
    double y;
};

TEST_F(LinkHolderTest, AnUnsetCoordinateLeavesBothOfTheTargetsPositionAsItWas) {
    // The rows cover both coordinates unset and each one unset alone. With (30, -1) the valid x is
    // not taken either: the target keeps 7 and 8.
    for (const PositionRow row : {PositionRow{-1, -1}, PositionRow{-1, 30}, PositionRow{30, -1}}) {
        CInstance* target = Target(7, 8);
        Script(scr_link_activate, ListOf({target}), row.x, row.y);
        Step();
        EXPECT_EQ(GetVariable(target, var::activator_x).real(), 7) << row.x << "," << row.y;
        EXPECT_EQ(GetVariable(target, var::activator_y).real(), 8) << row.x << "," << row.y;
    }
}

TEST_F(LinkHolderTest, ADeactivatedTargetIsActivatedAndFiresOnALaterStep) {
    CInstance* live = Target();
    CInstance* asleep = Target();
    // A deactivated instance takes no part in a step, so the holder has to wake it first and
    // deliver later.
    CallBuiltin(builtin::instance_deactivate_object, asleep->id);
    const Value list = ListOf({live, asleep});
    Script(scr_link_activate, list, 40, 50);
    Step();
    EXPECT_EQ(GetVariable(live, var::activator_x).real(), 40);
    // Asserted, because the size of a list that has been freed cannot be read.
    ASSERT_TRUE(ListExists(list));
    EXPECT_EQ(ListSize(list), 1) << "the sleeping target stays queued";
    EXPECT_EQ(Queued(m_holder), 1);
    // The first step served the live target, took it off the list and woke the other; this one
    // serves the remaining target and then frees the list.
    Step();
    EXPECT_EQ(GetVariable(asleep, var::activator_x).real(), 40);
    EXPECT_FALSE(ListExists(list));
    EXPECT_EQ(Queued(m_holder), 0);
}

TEST_F(LinkHolderTest, AFiveElementRequestWorksOnACopyAndLeavesTheCallersListForALaterPlainOne) {
    CInstance* target = Target();
    const Value list = ListOf({target});
    Script(scr_link_activate, list, 11, 12, false, 11);
    Step();
    EXPECT_EQ(GetVariable(target, var::activator_x).real(), 11);
    ASSERT_TRUE(ListExists(list));
    // The holder takes served targets off the list it works on. The caller's list still has its
    // one entry, so that work was done on a copy.
    EXPECT_EQ(ListSize(list), 1);
    EXPECT_EQ(Queued(m_holder), 0);
    // The same list now goes out in a plain request, which passes it to the holder and so ends its
    // life in the next step.
    Script(scr_link_activate, list, 13, 14);
    Step();
    EXPECT_EQ(GetVariable(target, var::activator_x).real(), 13);
    EXPECT_FALSE(ListExists(list));
}

TEST_F(LinkHolderTest, NothingIsDeliveredWhileTheGameIsPaused) {
    CInstance* target = Target();
    Script(scr_link_activate, ListOf({target}), 60, 70);
    // The pause begins after the request was queued, so this shows that a waiting request is kept
    // and delivered once the pause ends.
    SetGlobal(var::pause, 1);
    Step();
    EXPECT_EQ(GetVariable(target, var::activator_x).real(), 5);
    SetGlobal(var::pause, 0);
    Step();
    EXPECT_EQ(GetVariable(target, var::activator_x).real(), 60);
}

TEST_F(LinkHolderTest, ARequestWhoseListIsGoneOrEmptyIsDroppedWithoutFiring) {
    const Value gone = ListOf({Target()});
    // `gone` still holds the id of the destroyed list, so the holder has to check that a list
    // exists before it reads it.
    CallBuiltin(builtin::ds_list_destroy, gone);
    const Value empty = ListOf({});
    Script(scr_link_activate, gone, 1, 2);
    Script(scr_link_activate, empty, 1, 2);
    Step();
    EXPECT_EQ(Queued(m_holder), 0);
    // An empty list was handed over like any other, so it is freed although nothing fired.
    EXPECT_FALSE(ListExists(empty));
}

TEST_F(LinkHolderTest, APlainRequestTakesTheListFromItsCallerSoTheCallerCannotFreeItAgain) {
    CInstance* caller = Target();
    const Value list = ListOf({Target()});
    // The caller has to hold the list in `linked_with` and be the instance that runs the script;
    // that is the variable the call resets to -1.
    SetVariable(caller, var::linked_with, list);
    RunAs(caller, scr_link_activate, list, 1, 2);
    EXPECT_EQ(GetVariable(caller, var::linked_with).real(), -1);
    const Value kept = ListOf({Target()});
    SetVariable(caller, var::linked_with, kept);
    RunAs(caller, scr_link_activate, kept, 1, 2, false, 11);
    EXPECT_EQ(GetVariable(caller, var::linked_with).real(), kept.real())
        << "a five-element request leaves it the caller's";
}

TEST_F(LinkHolderTest, CleanUpFreesOnlyTheListsTheHolderOwnsAndCountsTheQueue) {
    const Value handed = ListOf({Target()});
    const Value callers = ListOf({Target()});
    CallBuiltin(builtin::instance_deactivate_object, CallBuiltin(builtin::ds_list_find_value, handed, 0));
    Script(scr_link_activate, handed, 1, 2);
    Script(scr_link_activate, callers, 1, 2, false, 11);
    // No step runs between the three calls and the destruction, so all of them are still queued.
    // The logged count of 3 therefore includes this request with its empty list.
    Script(scr_link_activate, ListOf({}), 1, 2);
    // Destroyed with its events, as the holder frees its lists in its clean-up.
    Instance_DestroyWithEvents(m_holder);
    EXPECT_TRUE(Logged("Links cleared for 3 list's"));
    EXPECT_FALSE(ListExists(handed));
    EXPECT_TRUE(ListExists(callers)) << "a request never scanned still names its caller's own list";
}

TEST_F(LinkHolderTest, WithNoHolderARequestIsDroppedWithOneLine) {
    Instance_DestroyWithEvents(m_holder);
    const Value list = ListOf({Target()});
    Script(scr_link_activate, list, 1, 2);
    EXPECT_EQ(LogStartingWith("[Warning] No link holder").size(), 1u);
    // With no holder to take it over, the list stays with the caller.
    EXPECT_TRUE(ListExists(list));
}

} // namespace
} // namespace vornak::game::testing

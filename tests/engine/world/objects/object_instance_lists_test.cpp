/*
 * Checks the two instance lists an object keeps, one of its own instances and one that includes
 * those of its descendants, as instances are created, retired, moved to another object or cleared.
 * Expected lists are in the order of joining. Taking an instance out may leave a hole in its slot;
 * holes stay put while a walk or pass is running and are closed up later. The tests therefore
 * compare both the instances listed and the raw slot count, which includes holes.
 */
#include "engine/world/objects/object_instance_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <vector>

#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/object_record.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

using test::EventTest;
using test::Listed;

class ObjectInstanceListsTest : public EventTest {
  protected:
    /// The instances a walk over the object's descendant-inclusive list visits; `onVisit` runs
    /// at each visit.
    std::vector<CInstance*> Walked(std::int32_t objectIndex,
                                   std::function<void(CInstance*)> onVisit = nullptr) {
        // The walk takes a plain function and a context pointer, so the callback cannot capture;
        // what it needs travels in this struct, which lives until the walk has returned.
        struct Walk {
            std::vector<CInstance*> visited;
            std::function<void(CInstance*)> onVisit;
        } walk{{}, std::move(onVisit)};
        Targets().Object_ForEachInstance(
            objectIndex,
            [](CInstance* instance, void* context) {
                auto* w = static_cast<Walk*>(context);
                // Recorded before onVisit runs, so an instance that is retired during its own
                // visit still appears in the result.
                w->visited.push_back(instance);
                // Left out by default, and calling an empty std::function would throw.
                if (w->onVisit) w->onVisit(instance);
                return true;
            },
            &walk);
        return walk.visited;
    }

    /// Object 0 handles Step; object 1, its child, inherits the handler.
    void ParentAndChild() {
        Object(0, -1, {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL)}});
        Object(1, 0, {});
        Load();
    }

    /// Object 1 under object 0, and object 2 on its own.
    void ChildAndAnotherObject() {
        Object(0, -1, {});
        Object(1, 0, {});
        Object(2, -1, {});
        Load();
    }

    /// The objects' own and descendant-inclusive lists hold no slot, not even a hole.
    static void ExpectNoSlots(std::initializer_list<std::int32_t> objects) {
        for (std::int32_t object : objects) {
            EXPECT_EQ(Object_Get(object)->ownInstances.SlotCount(), 0u) << object;
            EXPECT_EQ(Object_Get(object)->allInstances.SlotCount(), 0u) << object;
        }
    }

    /// Every slot of the list is a hole or an instance still listed, holes are at most half
    /// the slots, and the instances come in `expected` order.
    static void ExpectTidy(const ObjectInstanceList& list, const std::set<CInstance*>& gone,
                           const std::vector<CInstance*>& expected) {
        // A hole passes this check, because the set holds nothing but retired instances.
        for (std::size_t slot = 0; slot < list.SlotCount(); ++slot)
            EXPECT_EQ(gone.count(list.Slot(slot)), 0u) << "slot " << slot;
        // Four instances may take up to eight slots. With no instances the bound is 0, so an
        // emptied list may not keep a single hole.
        EXPECT_LE(list.SlotCount(), 2 * list.Count());
        EXPECT_EQ(Listed(list), expected);
    }
};

// Seven instances are made and the first, fourth and seventh retired, then an eighth joins at the
// end. The walk over object 0 mixes both objects in creation order, while the step pass takes
// object 0's own instances (2 and 5) before those of object 1 (3, 6 and 8).
TEST_F(ObjectInstanceListsTest, RemovalsAtTheFrontMiddleAndEndKeepTheOrderOfEveryWalk) {
    ParentAndChild();
    std::vector<CInstance*> made;
    for (std::int32_t object : {1, 0, 1, 1, 0, 1, 1})
        made.push_back(Spawn(object));
    made[0]->Retire();
    made[3]->Retire();
    made[6]->Retire();
    CInstance* late = Spawn(1);

    EXPECT_EQ(Listed(Object_Get(1)->ownInstances), (std::vector<CInstance*>{made[2], made[5], late}));
    EXPECT_EQ(Listed(Object_Get(0)->ownInstances), (std::vector<CInstance*>{made[1], made[4]}));
    EXPECT_EQ(Walked(0), (std::vector<CInstance*>{made[1], made[2], made[4], made[5], late}));
    EXPECT_EQ(Walked(1), (std::vector<CInstance*>{made[2], made[5], late}));
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(Trace(), "2:3.0 5:3.0 3:3.0 6:3.0 8:3.0");
}

TEST_F(ObjectInstanceListsTest, AWalkReachesTheInstancesItsVisitsCreate) {
    ParentAndChild();
    Spawn(0);
    Spawn(1);
    CInstance* made = nullptr;
    const std::vector<CInstance*> walked = Walked(0, [&](CInstance*) {
        // One instance is enough: as the walk reaches what its visits create, creating one at each
        // visit would keep it going without end.
        if (made == nullptr) made = Spawn(1);
    });
    // These two checks stop the test on failure, since the comparison below needs a created
    // instance and a non-empty result.
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_EQ(walked.back(), made);
}

// When the second instance acts, the first has already run and stays in the trace, but the fourth
// has not and is skipped. The sixth, created during the pass, gets no event in it yet is listed
// afterwards.
TEST_F(ObjectInstanceListsTest, InstancesDestroyedInAPassAreSkippedThenLeaveTheListsInOrder) {
    std::vector<CInstance*> made;
    Object(0, -1, {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL, [&](CInstance* self) {
                        if (self != made[1]) return;
                        made[0]->instanceFlags |= kInstanceMarkedForDestroy;
                        made[3]->instanceFlags |= kInstanceMarkedForDestroy;
                        made.push_back(Spawn(0));
                    })}});
    Load();
    for (int i = 0; i < 5; ++i)
        made.push_back(Spawn(0));
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(Trace(), "1:3.0 2:3.0 3:3.0 5:3.0");
    // As the room frees its marked instances after the pass.
    made[0]->Retire();
    // Marking alone does not take an instance off the lists; Retire does, and the remaining order
    // is unchanged.
    made[3]->Retire();
    EXPECT_EQ(Listed(Object_Get(0)->ownInstances),
              (std::vector<CInstance*>{made[1], made[2], made[4], made[5]}));
}

// The fifth visit takes out the four instances before it and the two after it. If the slots closed
// up at once, made[7] would drop from slot 7 to slot 1, and a walk going by position would miss
// it. The count is sampled at all eight visits and stays at 10 until the walk ends.
TEST_F(ObjectInstanceListsTest, InstancesTakenOutDuringAWalkMoveNoSlotUntilItEnds) {
    Object(0, -1, {});
    Load();
    std::vector<CInstance*> made;
    for (int i = 0; i < 10; ++i)
        made.push_back(Spawn(0));
    const ObjectInstanceList& all = Object_Get(0)->allInstances;
    std::vector<std::size_t> slotCounts;
    const std::vector<CInstance*> walked = Walked(0, [&](CInstance* instance) {
        if (instance == made[4]) {
            for (int i : {0, 1, 2, 3, 5, 6})
                made[static_cast<std::size_t>(i)]->Retire();
        }
        slotCounts.push_back(all.SlotCount());
    });
    EXPECT_EQ(walked, (std::vector<CInstance*>{made[0], made[1], made[2], made[3], made[4], made[7], made[8],
                                               made[9]}));
    EXPECT_EQ(slotCounts, std::vector<std::size_t>(8, 10));
    EXPECT_EQ(all.SlotCount(), 4u) << "the holes close up when the walk ends";
    // The last four leave in mixed order, after which no hole may remain.
    for (CInstance* instance : {made[8], made[4], made[9], made[7]})
        instance->Retire();
    ExpectNoSlots({0});
}

// The same rule for an event pass: retiring the four instances already handled must not make the
// sixth lose its event. Once the pass is over, two slots are left for the two instances.
TEST_F(ObjectInstanceListsTest, InstancesTakenOutDuringAPassLeaveTheRestToTheirEvents) {
    std::vector<CInstance*> made;
    Object(0, -1, {{EV_STEP, On(EV_STEP, EV_STEP_NORMAL, [&](CInstance* self) {
                        if (self != made[4]) return;
                        for (int i : {0, 1, 2, 3})
                            made[static_cast<std::size_t>(i)]->Retire();
                    })}});
    Load();
    for (int i = 0; i < 6; ++i)
        made.push_back(Spawn(0));
    Event_DoStep(EV_STEP_NORMAL);
    EXPECT_EQ(Trace(), "1:3.0 2:3.0 3:3.0 4:3.0 5:3.0 6:3.0");
    EXPECT_EQ(Object_Get(0)->ownInstances.SlotCount(), 2u);
    EXPECT_EQ(Listed(Object_Get(0)->ownInstances), (std::vector<CInstance*>{made[4], made[5]}));
}

// Until the queued change is applied, the instance stays in the lists of object 1. It then joins
// the end of object 2's lists, behind an instance created later than itself, and leaves the
// inclusive list of object 0, which is no ancestor of object 2.
TEST_F(ObjectInstanceListsTest, AnObjectChangeMovesTheInstanceToTheEndOfTheNewListsWhenApplied) {
    ChildAndAnotherObject();
    CInstance* changing = Spawn(1);
    CInstance* staying = Spawn(1);
    CInstance* other = Spawn(2);
    changing->ChangeObject(2);
    EXPECT_EQ(Listed(Object_Get(1)->ownInstances), (std::vector<CInstance*>{changing, staying}));
    EXPECT_EQ(Listed(Object_Get(2)->ownInstances), std::vector<CInstance*>{other});

    Event_ProcessDeferred();
    EXPECT_EQ(Listed(Object_Get(1)->ownInstances), std::vector<CInstance*>{staying});
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), std::vector<CInstance*>{staying});
    EXPECT_EQ(Listed(Object_Get(2)->ownInstances), (std::vector<CInstance*>{other, changing}));
    EXPECT_EQ(Listed(Object_Get(2)->allInstances), (std::vector<CInstance*>{other, changing}));

    // Retiring now has to find the instance under its new object.
    changing->Retire();
    EXPECT_EQ(Listed(Object_Get(2)->allInstances), std::vector<CInstance*>{other});
}

// The instance retires while its change is still queued, so it must leave the lists of objects 1
// and 0, where it is still entered. Applying the queue afterwards must not add it to object 2.
TEST_F(ObjectInstanceListsTest, DestroyingAnInstanceWithAQueuedChangeEmptiesThePreviousObjectsLists) {
    ChildAndAnotherObject();
    CInstance* changing = Spawn(1);
    changing->ChangeObject(2);
    changing->Retire();
    ExpectNoSlots({0, 1, 2});
    Event_ProcessDeferred();
    EXPECT_TRUE(Object_Get(2)->allInstances.Empty());
}

// Of the 900 instances, 300 are of object 1 and 600 of object 2, and object 0 has none of its own,
// so its inclusive list holds all of them through two levels. Once fewer than 450 are left, that
// list can meet the limit on holes only if slots have been closed up.
TEST_F(ObjectInstanceListsTest, ManyRemovalsInScatteredOrderLeaveNoStaleEntry) {
    Object(0, -1, {});
    Object(1, 0, {});
    Object(2, 1, {});
    Load();
    constexpr std::size_t kCount = 900;
    std::vector<CInstance*> made;
    for (std::size_t i = 0; i < kCount; ++i)
        made.push_back(Spawn(i % 3 == 0 ? 1 : 2));
    std::set<CInstance*> gone;
    // Builds the expected inclusive list from creation order. The check for retired instances
    // comes first, so none of those is asked for its object.
    auto alive = [&](std::int32_t object) {
        std::vector<CInstance*> out;
        for (CInstance* instance : made) {
            if (gone.count(instance) == 0 && Instance_IsOfObject(instance, object)) out.push_back(instance);
        }
        return out;
    };
    // Narrows the inclusive result to instances whose own object matches, leaving out those of
    // descendants.
    auto ownOf = [&](std::int32_t object) {
        std::vector<CInstance*> out;
        for (CInstance* instance : alive(object)) {
            if (instance->GetObjectIndex() == object) out.push_back(instance);
        }
        return out;
    };
    for (std::size_t n = 0; n < kCount; ++n) {
        // As 7 and 900 share no factor, this reaches each index exactly once in scattered order:
        // 0, 7, 14 and so on, with n = 129 giving 903 % 900 = 3.
        CInstance* instance = made[(n * 7) % kCount];
        instance->Retire();
        gone.insert(instance);
        // Compares after each hundredth removal, from n = 99 to n = 899, the last time with
        // nothing left.
        if (n % 100 != 99) continue;
        for (std::int32_t object : {0, 1, 2}) {
            SCOPED_TRACE("object " + std::to_string(object) + " after " + std::to_string(n + 1));
            ExpectTidy(Object_Get(object)->allInstances, gone, alive(object));
            ExpectTidy(Object_Get(object)->ownInstances, gone, ownOf(object));
        }
    }
    ExpectNoSlots({0, 1, 2});
}

// Object 0 has parent -1 and each later object has the one before it, so an instance of object 6
// is in seven inclusive lists. Changing to object 0 removes it from the six below and puts it at
// the end of object 0's list, even though it was in that list before.
TEST_F(ObjectInstanceListsTest, AnInstanceSixAncestorsDeepJoinsAndLeavesEveryList) {
    for (std::int32_t object = 0; object < 7; ++object)
        Object(object, object - 1, {});
    Load();
    CInstance* first = Spawn(6);
    CInstance* middle = Spawn(6);
    CInstance* last = Spawn(6);
    middle->Retire();
    for (std::int32_t object = 0; object < 7; ++object)
        EXPECT_EQ(Listed(Object_Get(object)->allInstances), (std::vector<CInstance*>{first, last})) << object;
    first->ChangeObject(0);
    Event_ProcessDeferred();
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), (std::vector<CInstance*>{last, first}));
    EXPECT_EQ(Listed(Object_Get(1)->allInstances), std::vector<CInstance*>{last});
    first->Retire();
    last->Retire();
    ExpectNoSlots({0, 1, 2, 3, 4, 5, 6});
}

// Adding again moves the entry to the end instead of making a second one, in the parent's
// inclusive list too. Retiring once then removes it fully, so no earlier entry was left behind.
TEST_F(ObjectInstanceListsTest, AddingAListedInstanceAgainListsItOnceAtTheEnd) {
    ParentAndChild();
    CInstance* again = Spawn(1);
    CInstance* other = Spawn(1);
    Object_AddInstance(Object_Get(1), again);
    EXPECT_EQ(Listed(Object_Get(1)->ownInstances), (std::vector<CInstance*>{other, again}));
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), (std::vector<CInstance*>{other, again}));
    again->Retire();
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), std::vector<CInstance*>{other});
}

// The child is in the inclusive list of object 0 but is not an instance of it. Removal must name
// the instance's own object, and with another one nothing changes.
TEST_F(ObjectInstanceListsTest, RemovingUnderAnotherObjectLeavesTheListsAlone) {
    ParentAndChild();
    CInstance* child = Spawn(1);
    Object_RemoveInstance(Object_Get(0), child);
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), std::vector<CInstance*>{child});
    EXPECT_EQ(Listed(Object_Get(1)->ownInstances), std::vector<CInstance*>{child});
}

// Deleting the middle object takes its own instance out of object 0's list and leaves the instance
// of object 2 there. Both must still retire properly although the object between 2 and 0 is gone.
// The last check leaves out object 1, which no longer exists.
TEST_F(ObjectInstanceListsTest, ADeletedObjectsInstancesLeaveAndItsDescendantsStayRemovable) {
    Object(0, -1, {});
    Object(1, 0, {});
    Object(2, 1, {});
    Load();
    CInstance* ofMiddle = Spawn(1);
    CInstance* ofBottom = Spawn(2);
    ASSERT_TRUE(Object_Delete(1));
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), std::vector<CInstance*>{ofBottom});
    ofMiddle->Retire();
    ofBottom->Retire();
    ExpectNoSlots({0, 2});
}

// Clearing empties the lists while the instance lives on. A new instance then becomes the first
// entry, as the old one had been, and retiring the old one must not take the new entry out in its
// place.
TEST_F(ObjectInstanceListsTest, InstancesListedBeforeTheListsWereClearedLeaveTheNewEntriesAlone) {
    Object(0, -1, {});
    Load();
    CInstance* before = Spawn(0);
    Object_ClearInstanceLists();
    CInstance* after = Spawn(0);
    before->Retire();
    EXPECT_EQ(Listed(Object_Get(0)->ownInstances), std::vector<CInstance*>{after});
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), std::vector<CInstance*>{after});
}

TEST_F(ObjectInstanceListsTest, TheFirstInstanceKeptByAListFollowsEveryRemovalAndClearing) {
    Object(0, -1, {});
    Load();
    std::vector<CInstance*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(Spawn(0));
    const ObjectInstanceList& all = Object_Get(0)->allInstances;
    // Compares First with the front of the full listing, or with null when the list is empty, so
    // the expected value follows from the list at each stage.
    auto expectFirst = [&](const char* after) {
        const std::vector<CInstance*> listed = Listed(all);
        EXPECT_EQ(all.First(), listed.empty() ? nullptr : listed.front()) << after;
    };
    expectFirst("made");
    made[1]->Retire();
    expectFirst("one behind the first left");
    made[0]->Retire();
    expectFirst("the first left");
    // At this point made[2] is the first instance. Retiring it and made[3] during the walk leaves
    // holes at the front that cannot close yet, so First has to look past them to made[4].
    Walked(0, [&](CInstance* instance) {
        if (instance != made[2]) return;
        made[2]->Retire();
        made[3]->Retire();
        expectFirst("the first two left during a walk");
    });
    expectFirst("the holes closed up");
    Object_ClearInstanceLists();
    expectFirst("cleared");
    // After the clearing First was null; the next instance to join must become the first.
    CInstance* after = Spawn(0);
    EXPECT_EQ(all.First(), after);
}

} // namespace
} // namespace vornak

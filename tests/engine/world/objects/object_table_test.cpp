/*
 * Declares small object trees with Object(index, parent, events), calls Load() and then queries
 * the resulting table. Parent links drive the results: handlers pass down from parent to child,
 * collision events spread from a target to its descendants, and instances are counted in the lists
 * of their ancestors. Because the objects are only queried after Load(), each test must declare
 * its whole tree before that call. Later edits such as deleting an object or removing an instance
 * must then leave the derived state consistent.
 */
#include "engine/world/objects/object_table.h"

#include <gtest/gtest.h>

#include "engine/world/objects/object_record.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak {
namespace {

using test::EventTest;
using test::Listed;

class ObjectTableTest : public EventTest {
  protected:
    /// Object 0 (A) collides with 1 (P) and with each of `alsoAimedAt`; P's children are 2 (C1)
    /// and 3 (C2); C1's child is 4 (D).
    void CollisionTree(const std::vector<std::int32_t>& alsoAimedAt) {
        std::vector<std::pair<std::int32_t, ObjectEvent>> events{{EV_COLLISION, On(EV_COLLISION, 1)}};
        // An extra target gets its own handler next to the one for object 1, so a test can tell
        // which of the two a descendant resolves to.
        for (std::int32_t target : alsoAimedAt)
            events.push_back({EV_COLLISION, On(EV_COLLISION, target)});
        Object(0, -1, events);
        Object(1, -1, {});
        Object(2, 1, {});
        Object(3, 1, {});
        Object(4, 2, {});
        Load();
    }
};

TEST_F(ObjectTableTest, TheNearestAncestorsHandlerWinsAndKeepsItsOwner) {
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0)}, {EV_CREATE, On(EV_CREATE, 0)}});
    Object(1, 0, {{EV_STEP, On(EV_STEP, 0)}});
    Object(2, 1, {});
    Load();
    const CObject* child = Object_Get(2);
    ASSERT_NE(child, nullptr);
    // This compares pointers: the child holds the very event object of its parent, not an equal
    // copy. Object 1 overrides object 0's step handler, so the nearer one is found.
    EXPECT_EQ(child->events.Find(EV_STEP, 0), Object_Get(1)->events.Find(EV_STEP, 0));
    EXPECT_EQ(child->events.Find(EV_STEP, 0)->owner, 1);
    EXPECT_EQ(child->events.Find(EV_CREATE, 0)->owner, 0);
    // Find also returns inherited handlers, while Object_OwnsEvent answers null unless the object
    // defined the handler itself.
    EXPECT_EQ(Object_OwnsEvent(child, EV_STEP, 0), nullptr);
    EXPECT_NE(Object_OwnsEvent(Object_Get(1), EV_STEP, 0), nullptr);
    EXPECT_TRUE(Object_IsDescendantOf(child, 0));
    // An object does not count as its own descendant.
    EXPECT_FALSE(Object_IsDescendantOf(child, 2));

    // Object 2 defined nothing itself, so dropping what it inherited leaves zero events.
    Object_RemoveInherited(Object_Get(2));
    EXPECT_EQ(child->events.Count(), 0);
}

TEST_F(ObjectTableTest, CollisionEventsAimedAtAParentSpreadToItsDescendants) {
    CollisionTree({});
    const CObject* a = Object_Get(0);
    const CEvent* aimed = a->events.Find(EV_COLLISION, 1);
    // Object 4 is two levels below the target, so this also proves that the spreading goes past
    // direct children.
    for (std::int32_t target : {2, 3, 4})
        EXPECT_EQ(a->events.Find(EV_COLLISION, target), aimed) << target;
    // The flag is set on the object that declares the collision and also on object 4, which is
    // involved just through its ancestor.
    EXPECT_NE(Object_Get(0)->flags & kObjectInCollisionEvents, 0u);
    EXPECT_NE(Object_Get(4)->flags & kObjectInCollisionEvents, 0u);
}

TEST_F(ObjectTableTest, AnOwnCollisionHandlerForAChildCoversThatChildsSubtree) {
    CollisionTree({2});
    const CObject* a = Object_Get(0);
    // Object 3 has no handler of its own and falls back to the one aimed at its parent 1. Object 4
    // sits below 2, so the handler aimed at 2 is nearer and wins.
    EXPECT_EQ(a->events.Find(EV_COLLISION, 3), a->events.Find(EV_COLLISION, 1));
    EXPECT_EQ(a->events.Find(EV_COLLISION, 4), a->events.Find(EV_COLLISION, 2));
}

TEST_F(ObjectTableTest, PerEventListsHoldTheHandlingObjectsAscendingAndOnlyListedEvents) {
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0)}, {EV_KEYBOARD, On(EV_KEYBOARD, 200)}});
    Object(1, -1, {});
    Object(2, 0, {{EV_KEYBOARD, On(EV_KEYBOARD, 65)}});
    Object(4, -1, {{EV_STEP, On(EV_STEP, 0)}, {EV_DRAW, On(EV_DRAW, 77)}});
    Load();
    // Object 2 is listed because it inherits the step handler from 0. Object 1 handles nothing and
    // index 3 was not declared, which leaves 0, 2 and 4.
    EXPECT_EQ(ObjectLists_Get(EV_STEP, 0), (std::vector<std::int32_t>{0, 2, 4}));
    EXPECT_EQ(ObjectLists_Get(EV_KEYBOARD, 65), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(ObjectLists_Get(EV_KEYBOARD, 200).empty()); // key codes above 128 reach nobody
    EXPECT_EQ(ObjectLists_Get(EV_DRAW, 77), (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(ObjectLists_Get(EV_STEP, 3).empty());
    EXPECT_FALSE(Object_Exists(3)); // an empty record keeps its index free
    // The count is the highest index plus one, 4 + 1, so the gap at 3 is included.
    EXPECT_EQ(Object_Count(), 5);
}

TEST_F(ObjectTableTest, RuntimeObjectsTakeTheNextIndexAndNamesAreFoundExactly) {
    Object(0, -1, {});
    Object(1, -1, {});
    Load();
    EXPECT_EQ(Object_NewRuntime(), 2);
    EXPECT_STREQ(Object_GetName(2), "__newobject2");
    EXPECT_EQ(Object_FindByName("obj1"), 1);
    // Names are compared with case, and a name that is not found gives -1.
    EXPECT_EQ(Object_FindByName("OBJ1"), -1);
    EXPECT_STREQ(Object_GetName(9), "<undefined>");
}

TEST_F(ObjectTableTest, DeletingAParentLeavesNoInheritedHandlerBehind) {
    Object(0, -1, {{EV_STEP, On(EV_STEP, 0)}});
    Object(1, 0, {{EV_CREATE, On(EV_CREATE, 0)}});
    Load();
    EXPECT_TRUE(Object_Delete(0));
    // The second call finds nothing at the index and reports false.
    EXPECT_FALSE(Object_Delete(0));
    EXPECT_EQ(Object_Get(1)->events.Find(EV_STEP, 0), nullptr);
    // Just the inherited step handler goes; the child's own create handler survives its parent,
    // and the child ends up without a parent.
    EXPECT_NE(Object_Get(1)->events.Find(EV_CREATE, 0), nullptr);
    EXPECT_EQ(Object_Get(1)->parent, nullptr);
}

TEST_F(ObjectTableTest, InstancesJoinTheirObjectsListAndEveryAncestorsAllList) {
    Object(0, -1, {});
    Object(1, 0, {});
    Object(2, 1, {});
    Load();
    CInstance* top = Spawn(0);
    CInstance* bottom = Spawn(2);
    EXPECT_EQ(Listed(Object_Get(2)->ownInstances), std::vector<CInstance*>{bottom});
    // Nothing was spawned from object 1 itself, so its own list is empty while its all list holds
    // the instance of its child.
    EXPECT_TRUE(Object_Get(1)->ownInstances.Empty());
    EXPECT_EQ(Listed(Object_Get(1)->allInstances), std::vector<CInstance*>{bottom});
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), (std::vector<CInstance*>{top, bottom}));

    std::vector<CInstance*> walked;
    Targets().Object_ForEachInstance(
        0,
        [](CInstance* i, void* out) {
            // The lambda captures nothing so that it can convert to a plain function pointer; the
            // result vector travels through the void pointer instead.
            static_cast<std::vector<CInstance*>*>(out)->push_back(i);
            return true;
        },
        &walked);
    EXPECT_EQ(walked, (std::vector<CInstance*>{top, bottom}));

    // Removing the instance from its own object must also take it out of the all list of each
    // ancestor, here 1 and 0.
    Object_RemoveInstance(Object_Get(2), bottom);
    EXPECT_EQ(Listed(Object_Get(0)->allInstances), std::vector<CInstance*>{top});
    EXPECT_TRUE(Object_Get(1)->allInstances.Empty());
}

TEST_F(ObjectTableTest, TheKeptCountOfAnAllListAnswersAsAWalkCountingIt) {
    Object(0, -1, {});
    Object(1, 0, {});
    Object(2, -1, {});
    Load();
    std::vector<CInstance*> spawned;
    // Even turns spawn object 0 (three instances) and odd turns its child 1 (two instances).
    for (int i = 0; i < 5; ++i)
        spawned.push_back(Spawn(i % 2));
    Object_RemoveInstance(Object_Get(0), spawned[0]); // a hole at the front of object 0's lists
    Object_RemoveInstance(Object_Get(1), spawned[3]);
    // Object 2 has no instances and 7 was not declared. The limits cover negative, zero, below, at
    // and above the real count.
    for (const std::int32_t object : {0, 1, 2, 7}) {
        for (const std::int32_t limit : {-1, 0, 1, 2, 3, 10}) {
            SCOPED_TRACE(testing::Message() << "object " << object << ", limit " << limit);
            // The qualified call in the second argument bypasses the override and runs the base
            // class's count, so the two ways of counting are compared on the same lists.
            EXPECT_EQ(Targets().Object_CountInstancesUpTo(object, limit),
                      Targets().TargetLists::Object_CountInstancesUpTo(object, limit));
        }
    }
    // Five were spawned and two removed: spawned[2] and [4] of object 0 and spawned[1] of its
    // child remain, which makes 3. This guards against both counts being wrong in the same way.
    EXPECT_EQ(Targets().Object_CountInstancesUpTo(0, 10), 3);
}

} // namespace
} // namespace vornak

/*
 * Tests the instance itself against a fake room and fake sprites that count and record what the
 * instance asks of them. The constructor takes settings from the object, setters mark the box out
 * of date and relink when needed, and an object change is split into an immediate part and a later
 * one for the lists. The depth-ordered list, path starts, copying and deletion are covered too.
 * Many checks compare a counter before and after a call, so the order of the statements matters.
 */
#include "engine/world/instances/instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/values/value.h"
#include "engine/world/collision/collision_index.h"
#include "engine/world/instances/instance_list.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

class InstanceTest : public ::testing::Test {
  protected:
    InstanceTest() {
        // Sprite 4 has three frames, which the image index test relies on. Objects 2 and 3 differ
        // in flags, sprite and depth, so a change from one to the other shows in each setting.
        // Object 0 is left undefined, and tests that need no object settings use it.
        m_sprites.Add(4, 16, 16).frameCount = 3;
        m_sprites.Add(5, 8, 8);
        CObject& wall = m_room.AddObject(2);
        wall.flags = kObjectSolid | kObjectVisible;
        wall.spriteIndex = 4;
        wall.maskIndex = 5;
        wall.depth = 10;
        CObject& ghost = m_room.AddObject(3);
        ghost.flags = kObjectPersistent;
        ghost.spriteIndex = 5;
        ghost.depth = -20;
    }

    test::FakeRoom m_room;
    test::FakeSprites m_sprites;
};

TEST_F(InstanceTest, ConstructionTakesTheObjectsSettingsAndTheTableDefaults) {
    const std::int32_t used = ObjectTable_UsedCount();
    // The last argument decides whether the instance enters its object's list: with true it is
    // found in objectLists[2] below, while the copy test passes false for its source and expects
    // it to be absent.
    CInstance instance(12.5f, -3, 100005, 2, true);
    EXPECT_EQ(instance.objectKind, OBJECT_KIND_INSTANCE);
    EXPECT_EQ(ObjectTable_Get(instance.tableSlot), &instance);
    EXPECT_EQ(ObjectTable_UsedCount(), used + 1);
    EXPECT_EQ(instance.creationPass, 77u);
    EXPECT_EQ(instance.id, 100005);
    EXPECT_EQ(instance.GetObjectIndex(), 2);
    EXPECT_EQ(instance.GetObject(), &m_room.objects[2]);
    EXPECT_EQ(m_room.objectLists[2], std::vector<CInstance*>{&instance});
    EXPECT_EQ(instance.GetSpriteIndex(), 4);
    EXPECT_EQ(instance.GetMaskIndex(), 5);
    EXPECT_EQ(instance.GetDepth(), 10);
    // Persistent is part of the mask so that the comparison also proves it was left clear.
    EXPECT_EQ(instance.instanceFlags & (kInstanceSolid | kInstanceVisible | kInstancePersistent),
              kInstanceSolid | kInstanceVisible);
    EXPECT_NE(instance.instanceFlags & kInstanceBoxOutOfDate, 0u);
    EXPECT_EQ(instance.GetX(), 12.5f);
    EXPECT_EQ(instance.ystart, -3);
    EXPECT_EQ(instance.xprevious, 12.5f);
    EXPECT_EQ(instance.gravityDirection, 270);
    EXPECT_EQ(instance.imageBlend, 0xFFFFFFu);
    EXPECT_EQ(instance.imageSpeed, 1);
    EXPECT_EQ(instance.GetImageXScale(), 1);
    EXPECT_EQ(instance.layerId, -1);
    EXPECT_EQ(instance.spriteFrameCountSeen, -1);
    EXPECT_EQ(instance.GetPathState(), nullptr);
    // A list head that points to itself is an empty ring.
    EXPECT_EQ(instance.linkHeads[1].next, &instance.linkHeads[1]);
    EXPECT_EQ(instance.initialKind, static_cast<std::uint32_t>(KIND_UNSET));
}

TEST_F(InstanceTest, ObjectIndexMinusOneIsStoredAsZeroAndAMissingObjectStopsThere) {
    // Index -1 becomes 0, and as there is no object 0 the settings are not taken: the sprite stays
    // at -1.
    CInstance instance(0, 0, 100001, -1, true);
    EXPECT_EQ(instance.GetObjectIndex(), 0);
    EXPECT_EQ(instance.GetObject(), nullptr);
    EXPECT_EQ(instance.GetSpriteIndex(), -1);
}

TEST_F(InstanceTest, ANonSolidObjectLeavesTheCollisionTreeUnlessKeptThere) {
    const int before = m_room.collisionRemovals;
    CInstance ghost(0, 0, 100001, 3, false);
    EXPECT_EQ(m_room.collisionRemovals, before + 1);
    // With keepInTree set, the second instance adds no removal, so the total is still one above
    // the start.
    m_room.keepInTree = true;
    CInstance kept(0, 0, 100002, 3, false);
    EXPECT_EQ(m_room.collisionRemovals, before + 1);
}

TEST_F(InstanceTest, SpriteChangesResetAnImageIndexPastTheFrames) {
    CInstance instance(0, 0, 100001, 2, false);
    instance.imageIndex = 2;
    // A value other than the reset value of -1, so that the next checks can tell whether the
    // setter touched it.
    instance.spriteFrameCountSeen = 3;
    instance.SetSpriteIndex(4);
    EXPECT_EQ(instance.imageIndex, 2) << "unchanged sprite, nothing happens";
    EXPECT_EQ(instance.spriteFrameCountSeen, 3);
    // Index 2 lies past the frames of sprite 5, so it goes back to 0, and the frame count seen is
    // forgotten.
    instance.SetSpriteIndex(5);
    EXPECT_EQ(instance.imageIndex, 0);
    EXPECT_EQ(instance.spriteFrameCountSeen, -1);
    // The fraction counts as part of the current frame: 2.5 is below 3 and is kept.
    instance.imageIndex = 2.5f;
    instance.SetSpriteIndex(4);
    EXPECT_EQ(instance.imageIndex, 2.5f) << "inside the three frames of the sprite taken";
    instance.imageIndex = 0.5f;
    instance.SetSpriteIndex(99);
    EXPECT_EQ(instance.imageIndex, 0) << "a missing sprite has no frames";
}

TEST_F(InstanceTest, PositionChangesRelinkOnlyWhenThePositionMoves) {
    CInstance instance(4, 4, 100001, 2, false);
    // Construction leaves the flag set, so it is cleared here to make a later setting of it
    // visible.
    instance.instanceFlags &= ~kInstanceBoxOutOfDate;
    const int relinks = m_room.relinks;
    instance.SetPosition(4, 4);
    EXPECT_EQ(m_room.relinks, relinks);
    EXPECT_EQ(instance.instanceFlags & kInstanceBoxOutOfDate, 0u);
    instance.SetPosition(5, 4);
    EXPECT_EQ(m_room.relinks, relinks + 1);
    EXPECT_NE(instance.instanceFlags & kInstanceBoxOutOfDate, 0u);
    EXPECT_EQ(instance.GetX(), 5);
}

TEST_F(InstanceTest, OnlyInstancesTheCollisionListsKeepAreRelinkedWhenTheyMoveOrTheirBoxChanges) {
    struct Case {
        const char* what;
        std::uint32_t objectFlags;
        bool solid;
        bool relinked;
    };
    // Being solid, or belonging to an object in a collision event or named by a query, is each
    // enough for relinking. The first case has none of the three.
    const Case cases[] = {
        {"an object in no collision event, not solid", kObjectVisible, false, false},
        {"a solid instance", 0, true, true},
        {"an object in a collision event", kObjectInCollisionEvents, false, true},
        {"an object a query named", kObjectNamedByQuery, false, true},
    };
    for (const Case& test : cases) {
        // Object 7 gets new flags in each round, before the instance that reads them is
        // constructed.
        m_room.AddObject(7).flags = test.objectFlags;
        CInstance instance(4, 4, 100001, 7, false);
        // Solidity is set on the instance and not on the object, so it is the instance's own flag
        // that counts.
        if (test.solid) instance.instanceFlags |= kInstanceSolid;
        instance.instanceFlags &= ~kInstanceBoxOutOfDate;
        const int relinks = m_room.relinks;
        instance.SetPosition(6, 4);
        EXPECT_EQ(m_room.relinks - relinks, test.relinked ? 1 : 0) << test.what << ": a move";
        // The box goes out of date in every case. Skipping the relink saves list work but must not
        // leave an old box in use.
        EXPECT_NE(instance.instanceFlags & kInstanceBoxOutOfDate, 0u) << test.what;
        EXPECT_EQ(instance.GetX(), 6) << test.what;
        instance.SetImageAngle(90);
        // The counter is compared with its value before the move, so a relinked instance stands at
        // 2 after the turn.
        EXPECT_EQ(m_room.relinks - relinks, test.relinked ? 2 : 0) << test.what << ": a turn";
    }
}

TEST_F(InstanceTest, EqualDepthsKeepInsertionOrderAndDeeperGoesTowardsTheTail) {
    CInstance a(0, 0, 1, 0, false), b(0, 0, 2, 0, false), c(0, 0, 3, 0, false), d(0, 0, 4, 0, false);
    a.SetDepth(5);
    b.SetDepth(5);
    c.SetDepth(10);
    d.SetDepth(-1);
    InstanceList list;
    // Inserted as c, a, b, d with depths 10, 5, 5, -1, they come out as d, a, b, c: ids 4, 1, 2,
    // 3, with a ahead of b because it was inserted first.
    for (CInstance* instance : {&c, &a, &b, &d})
        InstanceList_InsertByDepth(&list, instance);
    std::vector<std::int32_t> order;
    for (CInstance* i = list.head; i != nullptr; i = i->listNext)
        order.push_back(i->id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{4, 1, 2, 3}));
    EXPECT_EQ(list.tail, &c);
    EXPECT_EQ(list.count, 4);

    // Removing from the middle clears the forward link of a and joins d and b in both directions;
    // removing c then moves the tail.
    InstanceList_Remove(&list, &a);
    EXPECT_EQ(a.listNext, nullptr);
    EXPECT_EQ(d.listNext, &b);
    EXPECT_EQ(b.listPrevious, &d);
    InstanceList_Remove(&list, &c);
    EXPECT_EQ(list.tail, &b);
    EXPECT_EQ(list.count, 2);
}

TEST_F(InstanceTest, InsertionsRemovalsAndAppendsInAnyMixKeepTheOrderOfTheWalkFromTheTail) {
    // Few depths, so that insertions of a depth just placed recur among appends of shallower
    // instances behind them and removals of the one last placed.
    constexpr float kDepths[] = {-1, 0, 5, 10};
    std::vector<std::unique_ptr<CInstance>> pool;
    for (std::int32_t id = 1; id <= 24; ++id)
        pool.push_back(std::make_unique<CInstance>(0, 0, id, 0, false));
    std::vector<CInstance*> expected;
    // Holds the depth each instance was last inserted at, indexed by id; the extra element is
    // there because ids start at 1. Appending leaves the entry alone, so an appended instance is
    // compared by its earlier depth, or 0 if it has none.
    std::vector<float> sortDepth(pool.size() + 1, 0);
    // The fixed seed makes the sequence repeat, so a failing step number can be reached again.
    std::mt19937 random(7);
    InstanceList list;
    for (int step = 0; step < 3000; ++step) {
        CInstance* instance = pool[random() % pool.size()].get();
        const auto listed = std::find(expected.begin(), expected.end(), instance);
        const std::uint32_t action = random() % 8;
        // An instance already in the list is removed, so none is ever linked twice.
        if (listed != expected.end()) {
            expected.erase(listed);
            InstanceList_Remove(&list, instance);
        } else if (action == 0) {
            // An append ignores depth, so the list need not be sorted afterwards, and the
            // insertions below have to cope with that.
            expected.push_back(instance);
            InstanceList_Append(&list, instance);
        } else {
            const float depth = kDepths[random() % std::size(kDepths)];
            instance->SetDepth(depth);
            // The walk starts at the tail and stops at the first instance that is not deeper. For
            // depths 10, 0, with the 0 appended, inserting 5 stops at once because 5 is not below
            // 0, and it lands last although 10 stands further ahead. A search from the head would
            // place it first.
            auto after = expected.end();
            while (after != expected.begin() && depth < sortDepth[(*(after - 1))->id])
                --after;
            expected.insert(after, instance);
            sortDepth[instance->id] = depth;
            InstanceList_InsertByDepth(&list, instance);
        }
        // Both directions are followed, as a wrong backward link would not show in a forward walk.
        std::vector<CInstance*> forward, backward;
        for (CInstance* i = list.head; i != nullptr; i = i->listNext)
            forward.push_back(i);
        for (CInstance* i = list.tail; i != nullptr; i = i->listPrevious)
            backward.insert(backward.begin(), i);
        ASSERT_EQ(forward, expected) << "step " << step;
        ASSERT_EQ(backward, expected) << "step " << step;
        ASSERT_EQ(list.count, static_cast<std::int32_t>(expected.size())) << "step " << step;
    }
    while (list.head != nullptr)
        InstanceList_Remove(&list, list.head);
}

TEST_F(InstanceTest, ObjectChangeTakesSettingsNowAndListsWhenApplied) {
    CInstance other(0, 0, 100002, 2, true);
    CInstance instance(0, 0, 100001, 2, true);
    InstanceList_InsertByDepth(&m_room.roomList, &instance);
    InstanceList_InsertByDepth(&m_room.roomList, &other);

    instance.ChangeObject(3);
    // Repeating the change must neither queue the instance twice nor overwrite the previous
    // object, which has to stay object 2 so that the right list is left later.
    instance.ChangeObject(3);
    EXPECT_EQ(Instance_PendingObjectChanges().Count(), 1);
    EXPECT_EQ(instance.GetPreviousObject(), &m_room.objects[2]);
    EXPECT_EQ(instance.GetObjectIndex(), 3);
    EXPECT_EQ(instance.GetSpriteIndex(), 5);
    EXPECT_EQ(instance.GetDepth(), -20);
    EXPECT_EQ(instance.instanceFlags & (kInstanceSolid | kInstancePersistent | kInstanceVisible),
              kInstancePersistent);
    EXPECT_EQ(m_room.depthChanged.back(), &instance);
    EXPECT_EQ(m_room.objectLists[2].size(), 2u) << "lists change only when applied";

    // Applying moves the instance from the list of its previous object to that of the new one and
    // forgets the previous object. The pending set is emptied separately.
    instance.ApplyObjectChange();
    Instance_PendingObjectChanges().Clear();
    EXPECT_EQ(instance.GetPreviousObject(), nullptr);
    EXPECT_EQ(m_room.objectLists[2], std::vector<CInstance*>{&other});
    EXPECT_EQ(m_room.objectLists[3], std::vector<CInstance*>{&instance});
    EXPECT_EQ(m_room.roomList.head, &instance) << "re-sorted by its new depth";
    InstanceList_Remove(&m_room.roomList, &instance);
    InstanceList_Remove(&m_room.roomList, &other);
}

TEST_F(InstanceTest, LayerDepthModeKeepsTheDepthOnObjectChange) {
    m_room.layerDepthMode = true;
    CInstance instance(0, 0, 100001, 2, false);
    instance.ChangeObject(3);
    // The depth of object 2 stays, where the change would otherwise have taken -20 from object 3,
    // and the room is not told of a new depth.
    EXPECT_EQ(instance.GetDepth(), 10);
    EXPECT_TRUE(m_room.depthChanged.empty());
}

TEST_F(InstanceTest, DestructionLeavesNoListOrTableEntryBehind) {
    const std::int32_t used = ObjectTable_UsedCount();
    auto* instance = new CInstance(0, 0, 100001, 2, true);
    // Deleting with a change pending is the hard case: the instance already reports object 3 but
    // is still in the list of object 2.
    instance->ChangeObject(3);
    // Read now, because the instance is gone when the slot is checked.
    const std::int32_t slot = instance->tableSlot;
    const int removals = m_room.collisionRemovals;
    delete instance;
    // Only the address is compared; the deleted instance is not read.
    EXPECT_EQ(m_room.removedFromRoom, std::vector<CInstance*>{instance});
    EXPECT_FALSE(Instance_PendingObjectChanges().Contains(instance));
    EXPECT_TRUE(m_room.objectLists[2].empty()) << "the change was pending: still listed with object 2";
    EXPECT_TRUE(m_room.objectLists[3].empty());
    EXPECT_EQ(ObjectTable_Get(slot), nullptr);
    EXPECT_EQ(ObjectTable_UsedCount(), used);
    EXPECT_EQ(m_room.collisionRemovals, removals + 2);
}

TEST_F(InstanceTest, PathStartFollowsTheSpeedScaleAndRelativeRules) {
    // Path 0 runs from (10, 20) to (30, 20). Path 1 begins and ends at one point and so has no
    // length.
    m_room.paths[0] = std::make_unique<test::LinePath>(10, 20, 30, 20);
    m_room.paths[1] = std::make_unique<test::LinePath>(5, 5, 5, 5);
    CInstance instance(100, 200, 100001, 0, false);

    // The arguments are path, speed, scale, orientation, whether the path is relative, and the end
    // action.
    instance.PathStart(1, 2, 1, 0, true, 0);
    EXPECT_EQ(instance.GetPathState()->pathIndex, -1) << "a path of zero length does not start";
    instance.PathStart(7, 2, 1, 0, true, 0);
    EXPECT_EQ(instance.GetPathState()->pathIndex, -1);

    // A negative speed runs the path backwards, so it starts at position 1, the far end, and the
    // instance lands on x = 30.
    instance.PathStart(0, -3, 1, 90, false, 2);
    // This reference is used across the later PathStart calls, so the path state has to be reused
    // and not allocated anew.
    const InstancePathState& state = *instance.GetPathState();
    EXPECT_EQ(state.pathIndex, 0);
    EXPECT_EQ(state.pathPosition, 1);
    EXPECT_EQ(state.pathPositionPrevious, 1);
    EXPECT_EQ(state.pathSpeed, -3);
    EXPECT_EQ(state.pathOrientation, 90);
    EXPECT_EQ(state.pathEndAction, 2);
    EXPECT_EQ(instance.GetX(), 30) << "an absolute path moves the instance to its position";
    EXPECT_EQ(state.pathStartX, 10);

    instance.SetPosition(50, 60);
    // A relative path starts where the instance stands: the start becomes (50, 60) and the
    // instance does not move.
    instance.PathStart(0, 1, 1, 0, true, 0);
    EXPECT_EQ(state.pathPosition, 0);
    EXPECT_EQ(state.pathStartX, 50);
    EXPECT_EQ(state.pathStartY, 60);
    EXPECT_EQ(instance.GetX(), 50);

    instance.PathStart(0, 1, -1, 0, true, 0);
    EXPECT_EQ(state.pathIndex, -1) << "a negative scale does not start";
    // Positions are held between 0 and 1, so 1.5 becomes 1 and -2 becomes 0.
    instance.SetPathPosition(1.5f);
    EXPECT_EQ(state.pathPosition, 1);
    instance.SetPathPositionPrevious(-2);
    EXPECT_EQ(state.pathPositionPrevious, 0);
}

TEST_F(InstanceTest, CopyTakesTheSourcesStateVariablesAndObject) {
    CInstance source(7, 8, 100009, 3, false);
    source.SetImageXScale(-2);
    source.SetSpeed(4);
    source.SetAlarm(3, 15);
    source.layerId = 6;
    // An instance begins without path state; setting a path value creates it, which gives the copy
    // something to take over.
    source.SetPathSpeed(2);
    Value text("carried");
    RValue_Copy(source.GetSlotById(100), text.raw());

    // It starts out with another object and listed under it, so copying also has to move it from
    // list 2 to list 3.
    CInstance copy(0, 0, 100010, 2, true);
    copy.CopyFrom(source, true);
    // Even the id is taken, so both instances now carry 100009.
    EXPECT_EQ(copy.id, 100009);
    EXPECT_EQ(copy.GetX(), 7);
    EXPECT_EQ(copy.GetImageXScale(), -2);
    EXPECT_EQ(copy.GetSpeed(), 4);
    EXPECT_EQ(copy.GetAlarm(3), 15);
    EXPECT_EQ(copy.GetObjectIndex(), 3);
    EXPECT_EQ(copy.GetSpriteIndex(), 5);
    EXPECT_EQ(copy.layerId, 6);
    EXPECT_EQ(copy.instanceFlags, source.instanceFlags);
    EXPECT_TRUE(m_room.objectLists[2].empty());
    EXPECT_EQ(m_room.objectLists[3], std::vector<CInstance*>{&copy});
    ASSERT_NE(copy.GetPathState(), nullptr);
    EXPECT_EQ(copy.GetPathState()->pathSpeed, 2);
    ASSERT_NE(copy.variables, nullptr);
    // Equal pointers mean that the two variables share one string and its text was not duplicated.
    EXPECT_EQ(copy.variables->Find(100)->str, text.raw()->str);
    EXPECT_EQ(copy.tableSlot == source.tableSlot, false) << "the copy keeps its own table slot";
}

} // namespace
} // namespace vornak

/*
 * Calls the instance and collision builtins through CallWorld with a self, an optional other and
 * plain numbers, and compares the answers with boxes worked out by hand. A kBox instance covers
 * ten units from its position, so one at x = 20 covers 20..29. Tests set instanceFlags directly to
 * make an instance deactivated or marked, and the queries then pass over it. The fixture clears
 * the global record of marked instances around each test and destroys the ds_list that a test
 * made.
 */
#include "engine/world/instances/instance_builtins.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ds/ds_tables.h"
#include "engine/world/collision/collision_builtins.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/objects/event_types.h"
#include "tests/engine/world/call_world_builtin.h"
#include "tests/engine/world/mover_scene_fixture.h"

namespace vornak {
namespace {

class InstanceBuiltinsTest : public test::MoverSceneFixture {
  protected:
    InstanceBuiltinsTest() { Instance_Marked() = {}; }
    ~InstanceBuiltinsTest() override {
        if (m_list >= 0) DS_ListTable().Destroy(m_list);
        Instance_Marked() = {};
    }

    /// A new ds_list holding `first` when given.
    CDS_List& MakeList(std::initializer_list<double> items) {
        // m_list keeps the id for the builtin calls and for the destructor, which destroys only
        // the latest list, so call this once per test.
        m_list = DS_ListTable().Insert(std::make_unique<CDS_List>());
        CDS_List& list = *DS_ListTable().Get(m_list);
        for (double item : items) {
            const RValue value = RValue_MakeReal(item);
            list.Add(&value);
        }
        return list;
    }
    static std::vector<double> Items(const CDS_List& list) {
        std::vector<double> out;
        for (int i = 0; i < list.Size(); ++i)
            out.push_back(list.GetItem(i)->real);
        return out;
    }

    std::int32_t m_list = -1;
};

TEST_F(InstanceBuiltinsTest, PointListAppendsOrderedByDistanceAndCountsOnlyNewEntries) {
    // The spawn order far, near, middle differs from the order by distance, so the expected order
    // can't come from the instance list alone. Seen from x = 0, the boxes begin at 2, 20 and 40.
    CInstance* far = Spawn(kCrate, 40, 0, kBox);
    CInstance* near = Spawn(kCrate, 2, 0, kBox);
    CInstance* middle = Spawn(kWall, 20, 0, kBox);
    Spawn(kMover, 500, 500, kBox);
    CDS_List& list = MakeList({-7});
    // A line through all three, from the left: ordered by distance from its first end.
    const RValue count =
        test::CallWorld(collision_line_list, nullptr, {0, 5, 60, 5, kTargetAll, 0, 0, double(m_list), 1});
    // The -7 already in the list stays in front and is not counted: 3 new entries, 4 in all.
    EXPECT_EQ(count.real, 3);
    EXPECT_EQ(Items(list), (std::vector<double>{-7, double(near->id), double(middle->id), double(far->id)}));
    const RValue crates =
        test::CallWorld(collision_rectangle_list, nullptr, {0, 0, 100, 10, kCrate, 0, 0, double(m_list), 0});
    EXPECT_EQ(crates.real, 2);
    // The two crates are appended again although their ids are already in the list: 4 + 2 = 6.
    EXPECT_EQ(list.Size(), 6);
}

TEST_F(InstanceBuiltinsTest, PlaceListIsOrderedFromThePlace) {
    CInstance* mover = Spawn(kMover, 0, 0, kBox);
    // The mover is tried at (100, 100), where it covers 100..109 and both walls overlap it, with
    // 108..117 and 95..104. The position of b is 5 away and that of a 8, so b comes first though
    // it was spawned later.
    CInstance* a = Spawn(kWall, 108, 100, kBox);
    CInstance* b = Spawn(kWall, 95, 100, kBox);
    CDS_List& list = MakeList({});
    EXPECT_EQ(test::CallWorld(instance_place_list, mover, {100, 100, kWall, double(m_list), 1}).real, 2);
    EXPECT_EQ(Items(list), (std::vector<double>{double(b->id), double(a->id)}));
    EXPECT_EQ(test::CallWorld(instance_place, mover, {100, 100, kCrate}).real, kTargetNoone);
}

TEST_F(InstanceBuiltinsTest, FindCountAndExist) {
    CInstance* self = Spawn(kMover, 0, 0);
    CInstance* w1 = Spawn(kWall, 0, 0);
    CInstance* w2 = Spawn(kWall, 0, 0);
    EXPECT_EQ(test::CallWorld(instance_find, self, {kCrate, 0}).real, kTargetNoone);
    EXPECT_EQ(test::CallWorld(instance_find, self, {kWall, 1}).real, w2->id);
    w1->instanceFlags |= kInstanceDeactivated;
    // A skipped instance takes up no index, so w2 moves from 1 to 0 and index 1 is past the end.
    EXPECT_EQ(test::CallWorld(instance_find, self, {kWall, 0}).real, w2->id)
        << "deactivated ones are skipped";
    EXPECT_EQ(test::CallWorld(instance_find, self, {kWall, 1}).real, kTargetNoone);
    EXPECT_EQ(test::CallWorld(instance_exists, self, {kWall}).real, 1);
    EXPECT_EQ(test::CallWorld(instance_exists, self, {double(w1->id)}).real, 0);
    EXPECT_EQ(test::CallWorld(instance_number, self, {kTargetSelf}).real, 1);
    EXPECT_EQ(test::CallWorld(instance_number, self, {kTargetOther}).real, 0) << "no other";
    EXPECT_EQ(test::CallWorld(instance_number, self, {kTargetOther}, w1).real, 0) << "other is deactivated";
    w1->instanceFlags &= ~kInstanceDeactivated;
}

TEST_F(InstanceBuiltinsTest, DestroyDefaultsToSelfWithEventsAndWithoutRunsOnlyCleanUp) {
    // Both events exist for the mover, so b's lone clean-up event below is due to the argument 0
    // and not to a missing destroy event.
    for (auto type : {EV_DESTROY, EV_CLEANUP})
        m_events.events.insert({kMover, type, 0});
    CInstance* a = Spawn(kMover, 0, 0);
    CInstance* b = Spawn(kMover, 0, 0);
    test::CallWorld(instance_destroy, a, {});
    ASSERT_EQ(m_events.performed.size(), 2u);
    EXPECT_EQ(m_events.performed[0].type, EV_DESTROY);
    EXPECT_NE(a->instanceFlags & kInstanceMarkedForDestroy, 0u);
    m_events.performed.clear();
    test::CallWorld(instance_destroy, b, {kTargetSelf, 0});
    ASSERT_EQ(m_events.performed.size(), 1u);
    EXPECT_EQ(m_events.performed[0].type, EV_CLEANUP);
    EXPECT_NE(b->instanceFlags & kInstanceMarkedForDestroy, 0u);
    EXPECT_EQ(Instance_Marked().count, 2);
    // The target kMover covers a and b, both marked already, so b's clean-up event remains the
    // only entry.
    test::CallWorld(instance_destroy, b, {kMover, 1});
    EXPECT_EQ(m_events.performed.size(), 1u) << "marked instances are not destroyed again";
}

TEST_F(InstanceBuiltinsTest, DistancesBetweenBoxes) {
    CInstance* self = Spawn(kMover, 0, 0, kBox); // box 0..9
    // The caller is the only mover and is not measured against itself, which leaves the answer for
    // no distance.
    EXPECT_EQ(test::CallWorld(distance_to_object, self, {kMover}).real, 1000000);
    Spawn(kWall, 13, 14, kBox); // gaps 4 and 5 from the box's right and bottom edges
    Spawn(kWall, 30, 0, kBox);
    // The nearer wall is sqrt(4 * 4 + 5 * 5) = sqrt(41) away, about 6.4, and the other one 30 - 9
    // = 21.
    EXPECT_NEAR(test::CallWorld(distance_to_object, self, {kWall}).real, std::sqrt(41.0), 1e-9);
    // Each row is x, y and the distance to the box 0..9: 0 inside and on the edge, 12 - 9 = 3 to
    // the right, and sqrt(3 * 3 + 4 * 4) = 5 beyond the top left corner.
    const double points[][3] = {{5, 5, 0}, {12, 5, 3}, {-3, -4, 5}, {9, 9, 0}};
    for (const auto& p : points)
        EXPECT_EQ(test::CallWorld(distance_to_point, self, {p[0], p[1]}).real, p[2]);
}

TEST_F(InstanceBuiltinsTest, PlaceQueries) {
    CInstance* self = Spawn(kMover, 0, 0, kBox);
    CInstance* wall = Spawn(kWall, 20, 0, kBox);
    Spawn(kCrate, 40, 0, kBox);
    EXPECT_EQ(test::CallWorld(place_meeting, self, {20, 0, kTargetNoone}).real, 0);
    EXPECT_EQ(test::CallWorld(place_meeting, self, {15, 0, kTargetOther}, wall).real, 1);
    EXPECT_EQ(test::CallWorld(place_free, self, {40, 0}).real, 1) << "a crate is not solid";
    EXPECT_EQ(test::CallWorld(place_empty, self, {40, 0}).real, 0);
    // The third argument narrows the question to walls, so the crate that made the call above
    // answer 0 no longer counts.
    EXPECT_EQ(test::CallWorld(place_empty, self, {40, 0, kWall}).real, 1);
    const RValue meeting = test::CallWorld(position_meeting, self, {25, 5, kWall});
    EXPECT_EQ(meeting.kind, KIND_BOOL);
    // x = 30 falls in the gap between the wall's last column, 29, and the crate's first, 40.
    EXPECT_EQ(test::CallWorld(position_empty, self, {30, 5}).real, 1);
}

TEST_F(InstanceBuiltinsTest, PlaceSnapped) {
    CInstance* self = Spawn(kMover, 64.0004f, 30, kBox);
    // Each row is the horizontal step, the vertical step and the answer. A step of 0 leaves its
    // axis unchecked, and 64.0004 still passes as a multiple of 32. The y of 30 is a multiple of
    // 10 but leaves 14 with 16 and 2 with 7, which fails the row with -5 whatever x gives.
    const double cases[][3] = {{0, 0, 1}, {32, 0, 1}, {32, 16, 0}, {32, 10, 1}, {-5, 7, 0}, {16, -1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(test::CallWorld(place_snapped, self, {c[0], c[1]}).real, c[2]) << c[0] << "," << c[1];
}

/// The target meanings of the queries, one row per call: -1 self, -2 other, -3 all, -4 noone,
/// an id, an object; noone (-4) is the "not found" answer and 1000000 the "no distance" one.
TEST_F(InstanceBuiltinsTest, TargetsAndNotFoundResults) {
    // The boxes cover 0..9, 20..29 and 40..49 in one row, and gone is marked, so queries aimed at
    // it find nothing. The distance to other is 20 - 9 = 11. A circle of radius 3 at x = 31
    // reaches back to 28 and hits the wall, while at x = 35 it reaches only 32 and misses.
    CInstance* self = Spawn(kMover, 0, 0, kBox);
    CInstance* wall = Spawn(kWall, 20, 0, kBox);
    CInstance* gone = Spawn(kCrate, 40, 0, kBox);
    gone->instanceFlags |= kInstanceMarkedForDestroy;
    const double selfId = self->id, wallId = wall->id, goneId = gone->id;
    // The numbers behind each args live as long as cases, because the braces fill the aggregate
    // directly. With a constructor in this struct, they would be gone before the loop reads them.
    const struct {
        const char* what;
        BuiltinFn function;
        std::initializer_list<double> args;
        double expected;
    } cases[] = {
        {"exists self", instance_exists, {kTargetSelf}, 1},
        {"exists other", instance_exists, {kTargetOther}, 1},
        {"exists all", instance_exists, {kTargetAll}, 1},
        {"exists noone", instance_exists, {kTargetNoone}, 0},
        {"exists marked id", instance_exists, {goneId}, 0},
        {"exists id", instance_exists, {wallId}, 1},
        {"number all skips marked", instance_number, {kTargetAll}, 2},
        {"number noone", instance_number, {kTargetNoone}, 0},
        {"number marked object", instance_number, {kCrate}, 0},
        {"find other", instance_find, {kTargetOther, 0}, wallId},
        {"find self past the end", instance_find, {kTargetSelf, 1}, kTargetNoone},
        {"find negative n", instance_find, {kWall, -1}, kTargetNoone},
        {"find noone", instance_find, {kTargetNoone, 0}, kTargetNoone},
        {"find all in list order", instance_find, {kTargetAll, 1}, wallId},
        {"nearest all", instance_nearest, {19, 0, kTargetAll}, wallId},
        {"nearest skips marked", instance_nearest, {40, 0, kCrate}, kTargetNoone},
        {"nearest of an id", instance_nearest, {0, 0, selfId}, kTargetNoone},
        {"furthest all", instance_furthest, {0, 0, kTargetAll}, wallId},
        {"position all", instance_position, {25, 5, kTargetAll}, wallId},
        {"position misses marked", instance_position, {45, 5, kTargetAll}, kTargetNoone},
        {"place other's object", instance_place, {15, 0, kWall}, wallId},
        {"place nothing", instance_place, {100, 100, kTargetAll}, kTargetNoone},
        {"collision point id", collision_point, {25, 5, wallId, 0, 0}, wallId},
        {"collision notme", collision_point, {5, 5, kTargetAll, 0, 1}, kTargetNoone},
        {"collision not notme", collision_point, {5, 5, kTargetAll, 0, 0}, selfId},
        {"collision circle", collision_circle, {31, 5, 3, kTargetAll, 0, 0}, wallId},
        {"collision circle short", collision_circle, {35, 5, 3, kTargetAll, 0, 0}, kTargetNoone},
        {"collision misses marked", collision_rectangle, {40, 0, 49, 9, kCrate, 0, 0}, kTargetNoone},
        {"place_meeting other", place_meeting, {15, 0, kTargetOther}, 1},
        {"place_meeting self", place_meeting, {0, 0, kTargetSelf}, 0},
        {"place_meeting noone", place_meeting, {15, 0, kTargetNoone}, 0},
        {"place_meeting all", place_meeting, {15, 0, kTargetAll}, 1},
        {"position_meeting other", position_meeting, {25, 5, kTargetOther}, 1},
        {"position_meeting self", position_meeting, {5, 5, kTargetSelf}, 1},
        {"position_meeting noone", position_meeting, {25, 5, kTargetNoone}, 0},
        {"distance to other", distance_to_object, {kTargetOther}, 11},
        {"distance to self", distance_to_object, {kTargetSelf}, 1000000},
        {"distance to marked", distance_to_object, {kCrate}, 1000000},
    };
    // Every row runs with the same self and with wall as other. The place queries leave the caller
    // out, so place_meeting with kTargetSelf answers 0, whereas position_meeting, and
    // collision_point with a last argument of 0, do find the caller at (5, 5).
    for (const auto& c : cases) {
        const RValue result = test::CallWorld(c.function, self, c.args, wall);
        EXPECT_EQ(result.real, c.expected) << c.what;
    }
}

TEST_F(InstanceBuiltinsTest, AListFormWithoutItsListSetsNoResult) {
    CInstance* self = Spawn(kCrate, 0, 0, kBox);
    Spawn(kCrate, 0, 0, kBox);
    const double missing = 12345;
    // Each call has something to find: placed at (5, 5), the caller's box 5..14 overlaps the
    // second crate, and the point (5, 5) lies in both. The undefined result therefore comes from
    // the list id alone.
    for (BuiltinFn function : {instance_place_list, instance_position_list})
        EXPECT_EQ(test::CallWorld(function, self, {5, 5, kCrate, missing, 0}).kind, KIND_UNDEFINED);
    EXPECT_EQ(test::CallWorld(collision_rectangle_list, self, {0, 0, 9, 9, kCrate, 0, 0, missing, 0}).kind,
              KIND_UNDEFINED);
    MakeList({});
    // The same rectangle with an existing list answers 2. The caller is counted too, because the
    // argument before the list id is 0.
    EXPECT_EQ(
        test::CallWorld(collision_rectangle_list, self, {0, 0, 9, 9, kCrate, 0, 0, double(m_list), 0}).real,
        2);
}

} // namespace
} // namespace vornak

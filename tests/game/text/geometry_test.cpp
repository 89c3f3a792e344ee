/*
 * Checks four geometry scripts: overlap of rectangles, interpolation between angles, distance to
 * an object and creation of an instance at an offset from its caller. The first two work on plain
 * numbers and run from case tables. The other two need instances in the room, which Create places
 * on the Instances layer before the script is run.
 */
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_activation.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_queries.h"
#include "game_content.h"
#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

// GameMaker's noone, an id that matches no instance.
constexpr int32_t kNoone = -4;

class GeometryTest : public TextTest {
  protected:
    static CInstance* Create(int32_t object, float x, float y) {
        return Instance_CreateLayerByName(object, x, y, "Instances");
    }
    /// The instance instance_create_layer answered: a reference or an id.
    static CInstance* Created(const Value& id) {
        // An object value already carries the instance pointer; otherwise the value is a numeric
        // id that has to be looked up.
        if (id.kind() == KIND_OBJECT) return static_cast<CInstance*>(id.raw()->obj);
        return Instance_Find(nullptr, nullptr, id.int32(), 0);
    }
};

TEST_F(GeometryTest, RectanglesOverlapOnSharedEdgesAndWithinTheTolerance) {
    struct Case {
        double l2, t2, r2, b2;
        bool overlap;
    };
    // The first rectangle is fixed at (0, 0) to (10, 10). The cases enclose the tolerance from
    // both sides: a gap of 0.000005 still counts as overlap and a gap of 0.00002 does not, on
    // either axis.
    const Case cases[] = {
        {10, 0, 20, 10, true},        {10.00002, 0, 20, 10, false},  {10.000005, 0, 20, 10, true},
        {2, 2, 3, 3, true},           {-20, 0, -0.000005, 10, true}, {-20, 0, -0.00002, 10, false},
        {0, 10.000005, 10, 20, true}, {0, 10.00002, 10, 20, false},  {0, -20, 10, -0.00002, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<bool>(Script(scr_rectangle_in_rectangle, 0, 0, 10, 10, c.l2, c.t2, c.r2, c.b2)),
                  c.overlap)
            << c.l2 << "," << c.t2 << "," << c.r2 << "," << c.b2;
    }
    // Seven numbers leave out the second rectangle's bottom edge, argument index 7, which has no
    // default.
    EXPECT_EQ(ErrorOf([] { Script(scr_rectangle_in_rectangle, 0, 0, 10, 10, 0, 0, 10); }),
              "referencing argument index out of range 7");
}

TEST_F(GeometryTest, LerpAngleTurnsTheShorterWayWithoutWrapping) {
    struct Case {
        double from, to, amount, turned;
    };
    // 350 to 10 is a turn of +20, so half of it gives 360 and not 0; 10 to 350 is a turn of -20
    // and gives 0. An exact half turn goes upward from either end, so 180 to 0 by 0.25 is 180 + 45
    // = 225. The amount is not clamped: 2 carries 0 to 90 on to 180.
    const Case cases[] = {
        {350, 10, 0.5, 360}, {10, 350, 0.5, 0}, {0, 180, 0.25, 45},
        {180, 0, 0.25, 225}, {90, 90, 0.7, 90}, {0, 90, 2, 180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Script(scr_lerp_angle, c.from, c.to, c.amount).real(), c.turned, 1e-9)
            << c.from << " to " << c.to << " by " << c.amount;
    }
}

TEST_F(GeometryTest, DistanceToObjectAnswersTheFallbackWithoutAnActiveInstance) {
    EXPECT_EQ(Script(scr_distance_to_object, 0, 0, obj::obj_plain_fixture, 1000).real(), 1000)
        << "no instance";
    // Without a fourth argument the fallback is -1.
    EXPECT_EQ(Script(scr_distance_to_object, 0, 0, obj::obj_plain_fixture).real(), -1);
    EXPECT_EQ(Script(scr_distance_to_object, 0, 0, kNoone, 1000).real(), 1000);

    CInstance* target = Create(obj::obj_plain_fixture, 3, 4);
    ASSERT_NE(target, nullptr);
    // The target at (3, 4) is 5 away from (0, 0), and also 5 away from (6, 8) in the next check.
    EXPECT_EQ(Script(scr_distance_to_object, 0, 0, obj::obj_plain_fixture, 1000).real(), 5);
    EXPECT_EQ(Script(scr_distance_to_object, 6, 8, target->id, 1000).real(), 5) << "by instance id";

    // The target is only deactivated, not destroyed, yet the lookups by object and by id both
    // answer the fallback afterwards.
    CInstance_SetDeactivated(target, true);
    EXPECT_EQ(Script(scr_distance_to_object, 0, 0, obj::obj_plain_fixture, 1000).real(), 1000)
        << "deactivated";
    EXPECT_EQ(Script(scr_distance_to_object, 0, 0, target->id).real(), -1);
}

TEST_F(GeometryTest, CreateRelativeMirrorsTheXOffsetByTheCallersScaleOnRequest) {
    CInstance* caller = Create(obj::obj_plain_fixture, 100, 50);
    ASSERT_NE(caller, nullptr);
    // The caller's scale is -1 in all three cases, so x shows whether it was used: 100 - 16 = 84
    // when mirroring is asked for, 100 + 16 = 116 when it is off or not passed. The y offset is
    // added as it is, 50 - 8 = 42.
    caller->SetImageXScale(-1);
    struct Case {
        int mirror; // -1: not passed
        float x;
    };
    for (const Case c : {Case{1, 84}, Case{0, 116}, Case{-1, 116}}) {
        const Value id = c.mirror < 0 ? RunAs(caller, scr_instance_create_relative, 16, -8, "Instances",
                                              obj::obj_plain_fixture)
                                      : RunAs(caller, scr_instance_create_relative, 16, -8, "Instances",
                                              obj::obj_plain_fixture, c.mirror);
        CInstance* created = Created(id);
        ASSERT_NE(created, nullptr) << c.mirror;
        EXPECT_EQ(created->GetObjectIndex(), obj::obj_plain_fixture);
        EXPECT_EQ(created->GetX(), c.x) << c.mirror;
        EXPECT_EQ(created->GetY(), 42);
        EXPECT_EQ(created->GetImageXScale(), 1) << "nothing of the caller is copied";
    }
}

} // namespace
} // namespace vornak::game::testing

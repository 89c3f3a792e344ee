/*
 * Creates joints through the script built-ins, then checks them by value codes and in the Box2D
 * joint behind the returned id. The creators look instances up by id, so the fixture enters its
 * instances in the id map and takes them out at the end. Lengths and angles change units between
 * script and engine, and several cases pin down where. The others follow the joint records when a
 * joint, a body or the world goes away.
 */
#include <cmath>
#include <numbers>

#include <vector>

#include "engine/physics/world/physics_joint.h"
#include "engine/world/instances/instance_id_map.h"
#include "tests/engine/physics/world/physics_builtins_fixture.h"

namespace vornak::test {
namespace {

// These codes are the second argument of the value calls. Joint kinds share one numbering, so a
// code can be asked of a joint that has no such value, as with kMotorSpeed on a distance joint.
constexpr double kRevoluteLower = 19, kRevoluteUpper = 20, kLimitEnabled = 21;
constexpr double kMotorSpeed = 7, kMaxMotorTorque = 10, kLength1 = 15, kFrequency = 18, kRopeLength = 22;

/// Joints between instances with bodies in the current room's world of 0.1 metres per pixel.
class PhysicsJointTest : public PhysicsBuiltinsTest {
  protected:
    PhysicsJointTest() {
        m_world.reset();
        Call("physics_world_create", {kScale});
    }
    // The map is not part of the fixture, so entries left behind would still lead to this case's
    // instances after they are gone.
    ~PhysicsJointTest() override {
        for (std::int32_t id : m_ids)
            InstanceIdMap_Remove(id);
    }

    /// An instance the creators can find by id.
    CInstance* Findable(float x, float y) {
        CInstance* instance = Spawn(0, x, y);
        InstanceIdMap_Insert(instance->id, instance);
        m_ids.push_back(instance->id);
        return instance;
    }

    // Density 0 gives a body that stays put, as for the grounds and the hook; density 1 gives one
    // that moves.
    CInstance* WithBody(float x, float y, float density) {
        CInstance* instance = Findable(x, y);
        World()->BindFixture(Box(5, 5, density), instance, 0, 0);
        return instance;
    }

    double Revolute(const CInstance* a, const CInstance* b) {
        // Adding 0.0 turns the integer ids into doubles, since a braced list of doubles refuses
        // the narrowing conversion. The limits are -45 and 45 degrees, the maximum torque 10 and
        // the motor speed 2.
        return Call("physics_joint_revolute_create",
                    {a->id + 0.0, b->id + 0.0, 50, 50, -45, 45, 1, 10, 2, 1, 0});
    }

    // The anchors are the instances' own positions, so the joint's length starts as the distance
    // between them.
    double Distance(const CInstance* a, const CInstance* b) {
        return Call("physics_joint_distance_create",
                    {a->id + 0.0, b->id + 0.0, a->GetX(), a->GetY(), b->GetX(), b->GetY(), 0});
    }

    double Get(double joint, double code) { return Call("physics_joint_get_value", {joint, code}); }
    void Set(double joint, double code, double value) {
        Call("physics_joint_set_value", {joint, code, value});
    }

    std::vector<std::int32_t> m_ids;
};

TEST_F(PhysicsJointTest, IdsCountOnAcrossWorldsAndRecordsGoWithTheirWorld) {
    const double first = Distance(WithBody(10, 10, 0), WithBody(110, 10, 1));
    ASSERT_GE(first, 1);
    Room_Current()->physicsWorld.reset();
    EXPECT_EQ(PhysicsJoint_Find(static_cast<std::int32_t>(first)), nullptr);
    Call("physics_world_create", {kScale});
    // The new world doesn't restart the numbering, so an old id can't come to mean a joint of the
    // new world.
    EXPECT_EQ(Distance(WithBody(10, 10, 0), WithBody(110, 10, 1)), first + 1);
}

TEST_F(PhysicsJointTest, RevoluteLimitsAreRadiansInTheEngineAndDegreesThroughTheirCodes) {
    const double joint = Revolute(WithBody(50, 50, 0), WithBody(60, 50, 1));
    const auto* engine =
        static_cast<const b2RevoluteJoint*>(PhysicsJoint_Find(static_cast<std::int32_t>(joint))->Joint());
    EXPECT_FLOAT_EQ(engine->GetLowerLimit(), -std::numbers::pi_v<float> / 4);
    EXPECT_FLOAT_EQ(engine->GetUpperLimit(), std::numbers::pi_v<float> / 4);
    EXPECT_FLOAT_EQ(Get(joint, kRevoluteLower), -45);
    EXPECT_FLOAT_EQ(Get(joint, kRevoluteUpper), 45);
    EXPECT_EQ(Get(joint, kLimitEnabled), 1);
    EXPECT_FLOAT_EQ(Get(joint, kMaxMotorTorque), 10);
    EXPECT_FLOAT_EQ(Get(joint, kMotorSpeed), 2);
    // The setter converts as well: -30 degrees is -pi / 6 in the engine.
    Set(joint, kRevoluteLower, -30);
    EXPECT_FLOAT_EQ(engine->GetLowerLimit(), -std::numbers::pi_v<float> / 6);
}

TEST_F(PhysicsJointTest, AFailedEngineCheckIsReportedInItsWordsAndTheCallRefused) {
    const double joint = Revolute(WithBody(50, 50, 0), WithBody(60, 50, 1));
    // A lower limit of 60 lies above the upper limit of 45. The error text is the failed condition
    // itself, with its trailing space, and the old limit stays.
    Set(joint, kRevoluteLower, 60);
    EXPECT_EQ(LastError(), "lower <= upper ");
    EXPECT_FLOAT_EQ(Get(joint, kRevoluteLower), -45);

    const CInstance* a = WithBody(10, 10, 0);
    const CInstance* b = WithBody(20, 10, 1);
    const std::int32_t joints = World()->Engine().GetJointCount();
    EXPECT_EQ(Call("physics_joint_friction_create", {a->id + 0.0, b->id + 0.0, 15, 10, -1, 1, 0}), -1);
    EXPECT_EQ(LastError(), "b2IsValid(force) && force >= 0.0f ");
    EXPECT_EQ(Call("physics_joint_pulley_create", {a->id + 0.0, b->id + 0.0, 10, 0, 20, 0, 0, 0, 0, 0, 0, 0}),
              -1);
    EXPECT_EQ(LastError(), "ratio > b2_epsilon ");
    // The refused friction and pulley joints leave nothing behind in the engine.
    EXPECT_EQ(World()->Engine().GetJointCount(), joints);
}

TEST_F(PhysicsJointTest, GearsNeedTwoRevoluteOrPrismaticJointsAndGoWithThem) {
    const CInstance* ground = WithBody(50, 50, 0);
    const CInstance* wheel1 = WithBody(50, 50, 1);
    const CInstance* wheel2 = WithBody(80, 50, 1);
    const double hinge1 = Revolute(ground, wheel1);
    const double hinge2 = Revolute(ground, wheel2);
    const double rod = Distance(wheel1, wheel2);
    // The rod exists, but a distance joint can't drive a gear. The next call fails for another
    // reason: its second joint id is unknown.
    EXPECT_EQ(Call("physics_joint_gear_create", {wheel1->id + 0.0, wheel2->id + 0.0, hinge1, rod, 1}), -1);
    EXPECT_EQ(Call("physics_joint_gear_create", {wheel1->id + 0.0, wheel2->id + 0.0, hinge1, 999999, 1}), -1);
    EXPECT_EQ(LastError(), "A joint does not exist");
    const double gear =
        Call("physics_joint_gear_create", {wheel1->id + 0.0, wheel2->id + 0.0, hinge1, hinge2, 1});
    ASSERT_GT(gear, rod);
    // A gear left over a destroyed hinge would step on freed memory.
    Call("physics_joint_delete", {hinge1});
    EXPECT_EQ(PhysicsJoint_Find(static_cast<std::int32_t>(gear)), nullptr);
    World()->Update(30, false);
    // Four joints were made; the hinge took the gear with it, leaving the second hinge and the
    // rod.
    EXPECT_EQ(World()->Engine().GetJointCount(), 2);
}

TEST_F(PhysicsJointTest, LengthsReadInPixelsAndAreWrittenInEngineUnits) {
    const double joint = Distance(WithBody(0, 0, 0), WithBody(100, 0, 1));
    EXPECT_FLOAT_EQ(Get(joint, kLength1), 100);
    // The 5 is taken as metres, which read back as 5 / 0.1 = 50 pixels. Writing back a length just
    // read would therefore change it.
    Set(joint, kLength1, 5);
    EXPECT_FLOAT_EQ(Get(joint, kLength1), 50);
    // A distance joint has no motor, so the write is ignored and the code reads 0.
    Set(joint, kMotorSpeed, 3);
    EXPECT_EQ(Get(joint, kMotorSpeed), 0);
    Set(joint, kFrequency, 4);
    EXPECT_FLOAT_EQ(Get(joint, kFrequency), 4);
    // b2DistanceJoint holds a stiffness, not a frequency, so a positive value shows that the
    // frequency was converted on its way in.
    EXPECT_GT(static_cast<b2DistanceJoint*>(PhysicsJoint_Find(static_cast<std::int32_t>(joint))->Joint())
                  ->GetStiffness(),
              0);
}

TEST_F(PhysicsJointTest, DeletingTwiceOrWithTheBodyLeavesNoRecord) {
    CInstance* a = WithBody(0, 0, 0);
    CInstance* b = WithBody(50, 0, 1);
    const double first = Distance(a, b);
    Call("physics_joint_delete", {first});
    // Deleting an id that is already gone has no effect.
    Call("physics_joint_delete", {first});
    EXPECT_EQ(World()->Engine().GetJointCount(), 0);
    const double second = Distance(a, b);
    // Box2D destroys a body's joints along with it, so the joint's record has to go at the same
    // moment or it would point to a dead joint.
    b->physicsBody.reset();
    EXPECT_EQ(PhysicsJoint_Find(static_cast<std::int32_t>(second)), nullptr);
    EXPECT_EQ(World()->Engine().GetJointCount(), 0);
}

TEST_F(PhysicsJointTest, CreatorsNameTheMissingInstanceOrBody) {
    const CInstance* a = WithBody(0, 0, 0);
    // This instance can be found by id but has no body, which separates the second error from the
    // first.
    const CInstance* bare = Findable(0, 0);
    EXPECT_EQ(Call("physics_joint_distance_create", {a->id + 0.0, 123, 0, 0, 0, 0, 0}), -1);
    EXPECT_EQ(LastError(), "Unable to find instance: 123");
    EXPECT_EQ(Call("physics_joint_rope_create", {a->id + 0.0, bare->id + 0.0, 0, 0, 0, 0, 10, 0}), -1);
    EXPECT_EQ(LastError(), "physics_rope_distance_create: An instance does not have an associated physics "
                           "representation");
}

TEST_F(PhysicsJointTest, ARopeLeavesSlackAndHoldsAtItsLength) {
    const CInstance* hook = WithBody(50, 0, 0);
    const CInstance* weight = WithBody(50, 5, 1);
    const double rope =
        Call("physics_joint_rope_create", {hook->id + 0.0, weight->id + 0.0, 50, 0, 50, 5, 20, 0});
    EXPECT_FLOAT_EQ(Get(rope, kRopeLength), 20);
    World()->Update(30, false);
    // The weight starts 5 pixels below the hook, well short of the rope's 20, so after one frame
    // it has hardly moved. A rope that acted as a rod of length 20 would push it down at once.
    EXPECT_LT(weight->GetY(), 6);
    for (int frame = 0; frame < 120; ++frame)
        World()->Update(30, false);
    EXPECT_NEAR(weight->GetY(), 20, 0.5);
}

} // namespace
} // namespace vornak::test

/*
 * Checks how physics bodies react to speeds, bad shapes, mass properties and density changes.
 * Every test spawns instances of object 0 and binds fixtures to them, which is what creates their
 * bodies. Results are mostly read back through the PhysicsVariables_Box2D interface, so the tests
 * cover the state it reports as well as the change itself.
 */
#include "engine/core/report/error_report.h"
#include "engine/physics/world/physics_variables.h"
#include "tests/engine/physics/world/physics_world_fixture.h"

namespace vornak::test {
namespace {

class PhysicsBodyTest : public PhysicsWorldTest {
  protected:
    PhysicsBodyTest() {
        // Object 0 has no parent and no events; it is declared before Load.
        Object(0, -1, {});
        Load();
    }

    PhysicsBodyState Read(const CInstance* instance) {
        PhysicsBodyState state;
        EXPECT_TRUE(PhysicsVariables_Box2D().Body_Read(instance->physicsBody.get(), &state));
        return state;
    }
};

TEST_F(PhysicsBodyTest, AStaticBodyGivenASpeedBecomesKinematic) {
    CInstance* still = Spawn(0);
    CInstance* moved = Spawn(0);
    // Density 0 makes both bodies static. The zero speed below leaves the first one so, and the
    // speed of 2 turns the second kinematic.
    m_world->BindFixture(Box(5, 5, 0), still, 0, 0);
    m_world->BindFixture(Box(5, 5, 0), moved, 0, 0);
    PhysicsVariables_Box2D().Body_SetLinearVelocity(still->physicsBody.get(), 0, 0);
    PhysicsVariables_Box2D().Body_SetLinearVelocity(moved->physicsBody.get(), 2, 0);
    EXPECT_EQ(Read(still).type, 0);
    EXPECT_EQ(Read(moved).type, 1);
    EXPECT_FLOAT_EQ(Read(moved).velocityX, 2);
}

TEST_F(PhysicsBodyTest, APolygonOfPointsInALineIsReportedAndMakesNoBody) {
    PhysicsFixtureDef line;
    line.shape = PhysicsShape::Polygon;
    line.points = {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(2, 0)};
    line.density = 1;
    CInstance* instance = Spawn(0);
    // Clearing the last error ensures that the one found below comes from this bind.
    Error_SetLast(nullptr);
    EXPECT_EQ(m_world->BindFixture(line, instance, 0, 0), -1);
    EXPECT_EQ(instance->physicsBody, nullptr);
    ASSERT_NE(Error_Last(), nullptr);
    EXPECT_STREQ(Error_Last()->text, "area > b2_epsilon ");
}

TEST_F(PhysicsBodyTest, MassPropertiesWithoutMassGiveMassOne) {
    CInstance* box = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), box, 0, 0);
    // Box2D replaces a mass of zero with 1, so a dynamic body keeps a usable mass.
    Body(box)->SetMassProperties(0, 0, 0, 0);
    EXPECT_FLOAT_EQ(Read(box).mass, 1);
}

TEST_F(PhysicsBodyTest, TheStateHoldsTheInertiaAboutTheCentreOfMass) {
    CInstance* box = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), box, 0, 0);
    // Box2D takes the inertia about the body origin: 2 about a centre 1 m off, mass 3.
    Body(box)->SetMassProperties(3, 1, 0, 2 + 3);
    const PhysicsBodyState state = Read(box);
    EXPECT_NEAR(state.inertia, 2, 1e-5);
    // Moving the inertia back to the origin adds mass times offset squared: 2 + 3 * 1 * 1 = 5.
    EXPECT_NEAR(state.inertia + state.mass * state.localCentreX * state.localCentreX, 5, 1e-5);
}

TEST_F(PhysicsBodyTest, DensityIsReadAndSetByFixtureIdAndUnknownIdsReadZero) {
    CInstance* box = Spawn(0);
    m_world->BindFixture(Box(5, 5, 1), box, 0, 0);
    const float mass = Read(box).mass;
    Body(box)->SetDensity(0, 2);
    EXPECT_FLOAT_EQ(Body(box)->GetDensity(0), 2);
    // The mass follows the new density at once, without a separate reset by the caller.
    EXPECT_NEAR(Read(box).mass, 2 * mass, 1e-5);
    EXPECT_FLOAT_EQ(Body(box)->GetDensity(5), 0);
    EXPECT_TRUE(Body(box)->RemoveFixture(0));
    EXPECT_FALSE(Body(box)->RemoveFixture(0));
}

} // namespace
} // namespace vornak::test

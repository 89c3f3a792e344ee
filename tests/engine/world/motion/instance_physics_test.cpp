/*
 * Checks how an instance turns its object's physics settings into a fixture for the physics world.
 * The fixture sets up object 6 with sprite 1 and density 0.5, and each test chooses the shape,
 * creates an instance and asks it to build its body. RecordingWorld simulates nothing: it stores
 * the fixture and offset of each request, so the tests read there what the instance computed.
 * Faulty shape data is checked through the error report.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/report/error_report.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/object_record.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

// Adds no behaviour; it gives the world a real body to hand back, so the instance's physicsBody
// becomes non-null.
class RecordingBody : public CPhysicsObject {};

/// A world at 0.1 metres per pixel that records the bodies it is asked for.
class RecordingWorld : public CPhysicsWorld {
  public:
    // Pixel lengths come out a tenth as large in the fixture, so 20 pixels become 2.
    float PixelToMetreScale() const override { return 0.1f; }
    std::unique_ptr<CPhysicsObject> CreateBody(const CPhysicsFixture& f, CInstance*, float ox,
                                               float oy) override {
        fixtures.push_back(f);
        offsets.push_back({ox, oy});
        return std::make_unique<RecordingBody>();
    }
    // Ownership comes back with the call, so the body ends here and the counter is the only trace
    // of it.
    void DestroyBody(std::unique_ptr<CPhysicsObject> body) override {
        ++destroyed;
        body.reset();
    }
    void Update(std::int32_t, bool) override {}
    std::vector<CPhysicsFixture> fixtures;
    std::vector<PhysicsPoint> offsets;
    int destroyed = 0;
};

class InstancePhysicsTest : public ::testing::Test {
  protected:
    InstancePhysicsTest() {
        // The error state is shared between tests, so it is cleared before and after each one.
        Error_ResetState();
        m_sprites.Add(1, 32, 32);
        CObject& crate = m_room.AddObject(6);
        crate.spriteIndex = 1;
        crate.physics.usesPhysics = true;
        crate.physics.properties.density = 0.5f;
        m_room.physicsWorld = &m_world;
    }
    ~InstancePhysicsTest() override { Error_ResetState(); }

    static std::string LastError() { return Error_Last() != nullptr ? Error_Last()->text : ""; }

    ObjectPhysicsSettings& Physics() { return m_room.objects[6].physics; }

    test::FakeRoom m_room;
    test::FakeSprites m_sprites;
    RecordingWorld m_world;
};

TEST_F(InstancePhysicsTest, PolygonPointsAreScaledAndReversedWhenMirrored) {
    Physics().shapeKind = PhysicsShapeKind::Polygon;
    Physics().shapePoints = {{0, 0}, {10, 0}, {10, 20}};
    CInstance instance(0, 0, 100001, 6, false);
    // Scaled by -2 and 0.1 the points become (0, 0), (-2, 0) and (-2, 2). Mirroring turns the
    // winding round, so the order is reversed and (-2, 2) comes first.
    instance.SetImageXScale(-2);
    instance.CreatePhysicsBody(&m_world);
    ASSERT_EQ(m_world.fixtures.size(), 1u);
    const CPhysicsFixture& f = m_world.fixtures[0];
    EXPECT_EQ(f.shape, PhysicsShapeKind::Polygon);
    ASSERT_EQ(f.pointCount, 3);
    EXPECT_FLOAT_EQ(f.points[0].x, -2.0f);
    EXPECT_FLOAT_EQ(f.points[0].y, 2.0f);
    EXPECT_FLOAT_EQ(f.points[2].x, 0.0f);
    EXPECT_EQ(f.properties.density, 0.5f);
    EXPECT_NE(instance.physicsBody, nullptr);

    // Recreating gives the old body back to the world before a second fixture is requested; the
    // first stays in the record.
    instance.RecreatePhysicsBody(&m_world);
    EXPECT_EQ(m_world.destroyed, 1);
    EXPECT_EQ(m_world.fixtures.size(), 2u);
}

TEST_F(InstancePhysicsTest, CircleTakesItsRadiusAndOffsetFromTheTwoPoints) {
    Physics().shapeKind = PhysicsShapeKind::Circle;
    // The first point is the offset and the x of the second is the radius: 8 pixels * 0.1 = 0.8,
    // where a scale of 3 would give 2.4. The offsets are negated and stay in pixels.
    Physics().shapePoints = {{4, 6}, {8, 0}};
    CInstance instance(0, 0, 100001, 6, false);
    instance.SetImageXScale(3);
    instance.SetImageYScale(2);
    instance.CreatePhysicsBody(&m_world);
    EXPECT_TRUE(Error_Occurred());
    EXPECT_EQ(LastError(),
              "Image scale for physics object using circle collision should not vary across axes: obj6\n");
    ASSERT_EQ(m_world.fixtures.size(), 1u);
    EXPECT_FLOAT_EQ(m_world.fixtures[0].radius, 0.8f) << "scale 1 after the report";
    EXPECT_EQ(m_world.offsets[0].x, -4);
    EXPECT_EQ(m_world.offsets[0].y, -6);
}

TEST_F(InstancePhysicsTest, ACircleWithoutItsRadiusPointIsReportedAndGetsNoBody) {
    Physics().shapeKind = PhysicsShapeKind::Circle;
    Physics().shapePoints = {{4, 6}};
    CInstance instance(0, 0, 100001, 6, false);
    instance.CreatePhysicsBody(&m_world);
    EXPECT_EQ(LastError(), "Corrupt shape data for obj6\n");
    // The report does not abort the run; the instance simply stays without a body.
    EXPECT_FALSE(Error_Aborting());
    EXPECT_TRUE(m_world.fixtures.empty());
    EXPECT_EQ(instance.physicsBody, nullptr);
}

TEST_F(InstancePhysicsTest, NoBodyWithoutASpriteOrAWorld) {
    Physics().shapePoints = {{0, 0}, {5, 0}};
    CInstance instance(0, 0, 100001, 6, false);
    // This call has a sprite but no world; the next has a world, but sprite 77 was never added to
    // m_sprites.
    instance.CreatePhysicsBody(nullptr);
    instance.SetSpriteIndex(77);
    instance.CreatePhysicsBody(&m_world);
    EXPECT_TRUE(m_world.fixtures.empty());
}

} // namespace
} // namespace vornak

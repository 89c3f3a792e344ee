/*
 * Checks the collision queries of one instance against points, rectangles, lines, ellipses and
 * other instances. The queries work in stages: a marked instance or a missing mask sprite ends the
 * test at once, then the bounding box rejects, then a rotated box or the sprite's pixels may
 * refine a hit. The fake sprites in m_sprites record each pixel query and return a preset answer,
 * so the tests can tell which stage decided.
 */
#include "engine/world/collision/instance_collision.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/shape_fixture.h"

namespace vornak {
namespace {

using InstanceCollisionTest = test::ShapeFixture;

TEST_F(InstanceCollisionTest, PointsOnTheFarEdgesMissAndInsideHit) {
    auto instance = Make(kPlainSprite, 10, 20);
    struct Case {
        float x, y;
        bool hit;
    };
    // The box holds pixels 10 to 25 across and 20 to 35 down, so in float coordinates it covers 10
    // up to but not including 26, and 20 up to 36. That is why 25.9 hits while 26 misses.
    const Case cases[] = {{25, 25, true},     {26, 25, false}, {25.9f, 25, true}, {10, 25, true},
                          {9.99f, 25, false}, {15, 20, true},  {15, 36, false},   {15, 35.5f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CInstance_CollisionPoint(instance.get(), c.x, c.y, false), c.hit) << c.x << ", " << c.y;
    }
    EXPECT_EQ(instance->GetBoundingBox(), (BoundingBox{10, 20, 25, 35}));
}

TEST_F(InstanceCollisionTest, AnInstanceMarkedForDestroyNeverCollides) {
    auto instance = Make(kPlainSprite, 10, 20);
    // The closures capture the instance by reference, so the same four run before and after the
    // flag is set. The first pass proves that they hit, which makes the later misses the work of
    // the flag alone.
    const std::function<bool()> shapes[] = {
        [&] { return CInstance_CollisionPoint(instance.get(), 12, 22, false); },
        [&] { return CInstance_CollisionRectangle(instance.get(), 0, 0, 12, 22, false); },
        [&] { return CInstance_CollisionLine(instance.get(), 0, 25, 100, 25, false); },
        [&] { return CInstance_CollisionEllipse(instance.get(), 5, 15, 30, 40, false); },
    };
    for (const auto& shape : shapes)
        EXPECT_TRUE(shape());
    instance->instanceFlags |= kInstanceMarkedForDestroy;
    for (const auto& shape : shapes)
        EXPECT_FALSE(shape());
}

TEST_F(InstanceCollisionTest, WithoutAMaskSpriteNothingCollides) {
    auto instance = Make(kPlainSprite, 10, 20);
    instance->SetBoundingBox(BoundingBox{0, 0, 100, 100});
    instance->instanceFlags &= ~kInstanceBoxOutOfDate;
    instance->SetMaskIndex(42);
    // The flag is cleared again after the mask change so that the hand-set box, which contains
    // (50, 50), stays in force. The miss must then come from the absent mask sprite and not from a
    // recomputed box.
    instance->instanceFlags &= ~kInstanceBoxOutOfDate;
    EXPECT_FALSE(CInstance_CollisionPoint(instance.get(), 50, 50, false));
}

TEST_F(InstanceCollisionTest, EllipsesCutTheBoxCornersThatRectanglesTouch) {
    auto instance = Make(kPlainSprite, 10, 20);
    EXPECT_TRUE(CInstance_CollisionRectangle(instance.get(), 0, 0, 11, 21, false));
    // The ellipse has radii of about 5 and 10 around (5, 10), and the nearest box corner (10, 20)
    // lies far outside it. With the far corner at (14, 24) the sum is (3/7)^2 + (8/12)^2 = 0.63,
    // below 1, so the next one hits.
    EXPECT_FALSE(CInstance_CollisionEllipse(instance.get(), 0, 0, 11, 21, false));
    EXPECT_TRUE(CInstance_CollisionEllipse(instance.get(), 0, 0, 14, 24, false));
    EXPECT_TRUE(CInstance_CollisionEllipse(instance.get(), 12, 0, 30, 22, false)) << "centre above the box";
}

TEST_F(InstanceCollisionTest, FlatEllipsesAreAnsweredByTheRectangleTest) {
    auto instance = Make(kPlainSprite, 10, 20);
    // Each shape is less than one unit across in one direction, where an ellipse radius would
    // truncate to 0.
    const float flat[][4] = {
        {15, 0, 15, 100}, {15.2f, 0, 15.6f, 100}, {0, 30, 100, 30.4f}, {0, 20.2f, 11, 20.6f}};
    for (const auto& e : flat) {
        SCOPED_TRACE(testing::Message() << e[0] << ", " << e[1] << ", " << e[2] << ", " << e[3]);
        EXPECT_EQ(CInstance_CollisionEllipse(instance.get(), e[0], e[1], e[2], e[3], false),
                  CInstance_CollisionRectangle(instance.get(), e[0], e[1], e[2], e[3], false));
    }
    // The comparison above would also hold if both tests missed, so this pins one real hit.
    EXPECT_TRUE(CInstance_CollisionEllipse(instance.get(), 15.2f, 0, 15.6f, 100, false));
}

TEST_F(InstanceCollisionTest, PreciseAsksTheMaskOnlyForPreciseSprites) {
    auto plain = Make(kPlainSprite, 10, 20);
    // With the mask set to answer no, a hit on the plain sprite shows that its pixels were not
    // asked.
    m_sprites.maskAnswer = false;
    EXPECT_TRUE(CInstance_CollisionPoint(plain.get(), 12, 22, true)) << "collision kind 0: the box alone";
    EXPECT_TRUE(CInstance_CollisionRectangle(plain.get(), 12, 22, 13, 23, true));
    EXPECT_EQ(m_sprites.maskCalls, 0);

    auto precise = Make(kPreciseSprite, 10.4f, 20);
    EXPECT_TRUE(CInstance_CollisionPoint(precise.get(), 12.6f, 22.2f, false));
    EXPECT_EQ(m_sprites.maskCalls, 0);
    EXPECT_FALSE(CInstance_CollisionPoint(precise.get(), 12.6f, 22.2f, true));
    EXPECT_EQ(m_sprites.maskCalls, 1);
    // Shape coordinates reach the mask rounded to whole pixels: 12.6 becomes 13 and 22.2 becomes
    // 22. In the rectangle below, 22.5 becomes 22.
    EXPECT_EQ(m_sprites.lastShape, (std::vector<std::int32_t>{13, 22}));
    EXPECT_EQ(m_sprites.lastPose.spriteIndex, kPreciseSprite);
    EXPECT_EQ(m_sprites.lastPose.x, 10);
    m_sprites.maskAnswer = true;
    EXPECT_TRUE(CInstance_CollisionRectangle(precise.get(), 11.6f, 20, 14, 22.5f, true));
    EXPECT_EQ(m_sprites.lastShape, (std::vector<std::int32_t>{12, 20, 14, 22}));
}

TEST_F(InstanceCollisionTest, LinesAreClippedToTheBoxBeforeThePixelTest) {
    auto instance = Make(kPreciseSprite, 10, 10);
    m_sprites.maskAnswer = true;
    EXPECT_TRUE(CInstance_CollisionLine(instance.get(), 100, 100, 0, 0, true));
    // The segment is cut to the box's outer edges, 10 and 26, and arrives with its smaller end
    // first although it was given from (100, 100).
    EXPECT_EQ(m_sprites.lastShape, (std::vector<std::int32_t>{10, 10, 26, 26}));
    const int calls = m_sprites.maskCalls;
    EXPECT_FALSE(CInstance_CollisionLine(instance.get(), 0, 0, 100, 5, true)) << "passes above the box";
    EXPECT_FALSE(CInstance_CollisionLine(instance.get(), 0, 40, 100, 30, true)) << "passes below the box";
    // Neither line may reach the mask. At x 10 to 26 the first runs at y 0.5 to 1.3 and the second
    // at about 39 to 37.4, while the box covers 10 to 26.
    EXPECT_EQ(m_sprites.maskCalls, calls);
}

TEST_F(InstanceCollisionTest, RotatedMasksMustPassTheRotatedBoxTest) {
    auto instance = Make(kRotatedSprite, 50, 50);
    instance->SetImageAngle(45);
    // The rotated 10 x 10 square leaves the corners of its bounding box empty.
    instance->SetBoundingBox(BoundingBox{42, 42, 57, 57});
    // Clearing the flag keeps the hand-set box. Turned by 45 degrees, the square reaches about
    // 7.07 from its centre along each axis, so (43, 43) is inside the bounding box yet well
    // outside the square.
    instance->instanceFlags &= ~kInstanceBoxOutOfDate;
    EXPECT_TRUE(CInstance_CollisionPoint(instance.get(), 52, 50, false));
    EXPECT_FALSE(CInstance_CollisionPoint(instance.get(), 43, 43, false));
    EXPECT_FALSE(CInstance_CollisionRectangle(instance.get(), 42, 42, 45, 45, false));
    EXPECT_TRUE(CInstance_CollisionRectangle(instance.get(), 42, 42, 52, 52, false));
}

TEST_F(InstanceCollisionTest, BoxesThatShareOnlyAnEdgeDoNotOverlap) {
    auto a = Make(kRotatedSprite, 0, 0);
    auto b = Make(kRotatedSprite, 10, 0);
    EXPECT_FALSE(CInstance_BoundingBoxesOverlap(a.get(), b.get()));
    // At a distance of 10 the two 10-wide boxes only touch. At 9.5 they share a strip and count as
    // overlapping.
    b->SetPosition(9.5f, 3);
    EXPECT_TRUE(CInstance_BoundingBoxesOverlap(a.get(), b.get()));
    b->SetMaskIndex(99);
    EXPECT_FALSE(CInstance_BoundingBoxesOverlap(a.get(), b.get()));
}

TEST_F(InstanceCollisionTest, InstanceAgainstInstanceRejectsByBoxesThenAsksThePixels) {
    auto a = Make(kPlainSprite, 0, 0);
    auto b = Make(kPreciseSprite, 20, 0);
    EXPECT_FALSE(CInstance_CollisionInstance(a.get(), b.get(), true));
    // At x 15 both boxes hold pixel column 15, so the box stage passes and the precise argument
    // decides. One precise sprite of the two is enough to ask the pixels.
    b->SetPosition(15, 0);
    EXPECT_TRUE(CInstance_CollisionInstance(a.get(), b.get(), false));
    m_sprites.maskAnswer = false;
    EXPECT_FALSE(CInstance_CollisionInstance(a.get(), b.get(), true)) << "the other's mask is precise";
}

TEST_F(InstanceCollisionTest, ImageNumberIsTheSpritesFrameCount) {
    auto instance = Make(kPlainSprite, 0, 0);
    EXPECT_EQ(CInstance_GetImageNumber(instance.get()), 3);
    instance->SetSpriteIndex(55);
    EXPECT_EQ(CInstance_GetImageNumber(instance.get()), 0);
}

TEST(EllipseContainsPointTest, UsesTruncatedCentreAndRadii) {
    // The centre is (5, 10) and the radii are 5 and 10. Points on the rim count: (10, 10) gives 1
    // + 0. The point (9, 2) gives 0.64 + 0.64 = 1.28 and misses.
    const BoundingBox r{0, 0, 10, 20};
    EXPECT_TRUE(Ellipse_ContainsPoint(r, 5, 10));
    EXPECT_TRUE(Ellipse_ContainsPoint(r, 10, 10));
    EXPECT_TRUE(Ellipse_ContainsPoint(r, 5, 0));
    EXPECT_FALSE(Ellipse_ContainsPoint(r, 10, 20));
    EXPECT_FALSE(Ellipse_ContainsPoint(r, 9, 2));
    // The centre 0.5 truncates to 0, so only column 0 can be inside.
    const BoundingBox thin{0, 0, 1, 10}; // radius 0 across
    EXPECT_TRUE(Ellipse_ContainsPoint(thin, 0, 5));
    EXPECT_FALSE(Ellipse_ContainsPoint(thin, 1, 5));
}

} // namespace
} // namespace vornak

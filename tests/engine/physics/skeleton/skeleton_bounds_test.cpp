/*
 * Checks the bounds built from a posed skeleton's bounding boxes, and the point and segment tests
 * against them.
 */
#include <gtest/gtest.h>

#include "engine/physics/skeleton/skeleton_bounds.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

namespace vornak::test {
namespace {

/// The small skeleton at (100, 50) with its 16 x 8 box showing in the body slot.
class SkeletonBoundsTest : public ::testing::Test, public SmallSkeleton {
  protected:
    // The order matters: the box must be attached and the world transform computed before the
    // bounds read the pose.
    void SetUp() override {
        pose.x = 100, pose.y = 50;
        ASSERT_TRUE(pose.SetAttachment(0, "box"));
        pose.UpdateWorldTransform();
        bounds.Update(pose);
    }
    SkeletonBounds bounds;
};

// The box is centred on the skeleton, so it reaches 8 either side of 100 and 4 either side of 50.
TEST_F(SkeletonBoundsTest, TheBoxSurroundsTheBoundingPolygons) {
    ASSERT_EQ(bounds.Polygons().size(), 1u);
    EXPECT_EQ(bounds.minX, 92);
    EXPECT_EQ(bounds.maxX, 108);
    EXPECT_EQ(bounds.minY, 46);
    EXPECT_EQ(bounds.maxY, 54);
}

TEST_F(SkeletonBoundsTest, PointsInsideAndOutside) {
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case c :
         {Case{100, 50, true}, Case{93, 47, true}, Case{91, 50, false}, Case{100, 55, false}}) {
        EXPECT_EQ(bounds.ContainsPoint(c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

// The first segment enters through the left edge at 92; the second passes above the box, whose top
// is at 46.
TEST_F(SkeletonBoundsTest, SegmentsCrossingAnEdgeAndOnesWhollyInsideOrOutside) {
    EXPECT_TRUE(bounds.IntersectsSegment(80, 50, 100, 50));
    EXPECT_FALSE(bounds.IntersectsSegment(80, 40, 120, 40));
    EXPECT_FALSE(bounds.IntersectsSegment(98, 49, 102, 51)) << "only the edges are tested";
}

// Swapping the box for the body image and updating again must drop the polygon found in SetUp.
TEST_F(SkeletonBoundsTest, NoBoundingBoxMeansEmptyBounds) {
    ASSERT_TRUE(pose.SetAttachment(0, "body"));
    bounds.Update(pose);
    EXPECT_TRUE(bounds.Empty());
    EXPECT_FALSE(bounds.ContainsPoint(100, 50));
}

} // namespace
} // namespace vornak::test

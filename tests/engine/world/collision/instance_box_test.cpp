/*
 * Checks the boxes that CInstance_ComputeBoundingBox works out against a table of exact integer
 * boxes. The constructor registers one sprite with a centred origin and one whose box is smaller
 * than its image. Each table row then places an instance, scales and turns it, and compares the
 * result. Rows with huge, infinite and NaN values pin down the clamping.
 */
#include "engine/world/collision/instance_box.h"

#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/world/shape_fixture.h"

namespace vornak {
namespace {

class InstanceBoxTest : public test::ShapeFixture {
  protected:
    InstanceBoxTest() {
        SpriteShape& centred = m_sprites.Add(kCentred, 16, 16, kCollisionKindPrecise);
        centred.originX = centred.originY = 8;
        SpriteShape& trimmed = m_sprites.Add(kTrimmed, 32, 32);
        trimmed.box = BoundingBox{4, 6, 19, 25};
        trimmed.originX = 10;
        trimmed.originY = 2;
    }
    static constexpr std::int32_t kCentred = 20;
    static constexpr std::int32_t kTrimmed = 21;
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
};

TEST_F(InstanceBoxTest, BoxesFollowSpriteOriginScaleAndAngle) {
    struct Case {
        std::int32_t sprite;
        float x, y, xscale, yscale, angle;
        BoundingBox box;
    };
    // Edges are inclusive pixels, so the far edge is one less than the scaled end. For kTrimmed at
    // x 50 with xscale 0.5, left is 50 + (4 - 10) * 0.5 = 47 and right is 50 + (19 + 1 - 10) * 0.5
    // - 1 = 54. At 45 degrees the half-diagonal 8 * 1.414 = 11.31 gives 88.69, rounded to 89.
    const Case cases[] = {
        {kCentred, 100, 100, 1, 1, 0, {92, 92, 107, 107}},
        {kCentred, 100, 100, 1, 1, 90, {92, 92, 107, 107}},
        {kCentred, 100, 100, 2, 1, 0, {84, 92, 115, 107}},
        {kCentred, 100, 100, -1, 1, 0, {92, 92, 107, 107}},
        {kCentred, 100, 100, 1, 1, 45, {89, 89, 110, 110}},
        {kCentred, 100.5f, 0.5f, 1, 1, 0, {92, -8, 107, 7}},
        {kTrimmed, 50, 50, 1, 1, 0, {44, 54, 59, 73}},
        {kTrimmed, 50, 50, 0.5f, 2, 0, {47, 58, 54, 97}},
        {99, 12.7f, -3.2f, 1, 1, 0, {12, -3, 12, -3}},
        // Positions beyond what a box can hold are held at 2^23; NaN counts as 0.
        {kCentred, 2.2e12f, -2.2e12f, 1, 1, 0, {8388600, -8388616, 8388615, -8388601}},
        {kCentred, kInf, -kInf, 1, 1, 45, {8388597, -8388620, 8388619, -8388598}},
        {kCentred, kNaN, 0, 1, 1, 0, {-8, -8, 7, 7}},
        {99, 2.2e12f, kNaN, 1, 1, 0, {8388608, 0, 8388608, 0}},
        {kCentred, 0, 0, 1e30f, 1, 0, {-2147483520, -8, 2147483519, 7}},
    };
    for (const Case& c : cases) {
        auto instance = Make(c.sprite, c.x, c.y);
        instance->SetImageXScale(c.xscale);
        instance->SetImageYScale(c.yscale);
        instance->SetImageAngle(c.angle);
        CInstance_ComputeBoundingBox(instance.get(), false);
        EXPECT_EQ(instance->GetBoundingBox(), c.box) << c.sprite << " at " << c.x << "," << c.y << " scale "
                                                     << c.xscale << "x" << c.yscale << " angle " << c.angle;
        // Computing the box must also clear the out-of-date flag and set the precise flag by the
        // sprite's collision kind.
        EXPECT_EQ(instance->instanceFlags & kInstanceBoxOutOfDate, 0u);
        EXPECT_EQ((instance->instanceFlags & kInstancePreciseMask) != 0, c.sprite == kCentred);
    }
}

} // namespace
} // namespace vornak

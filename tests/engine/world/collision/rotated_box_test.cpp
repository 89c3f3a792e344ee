/*
 * Compares the RotatedBox functions with a slower check of the same shapes. A Pose holds a random
 * mask and placement, Settle derives its local bounds, and InsideBox answers for one sample point.
 * Place builds the matching instance for the functions under test, while Region, Reach and Around
 * limit where samples are taken. Most tests also count how many trials gave a clear verdict, so a
 * run that compared almost nothing fails.
 */
#include "engine/world/collision/rotated_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/world_fakes.h"

// The rotated-box tests against brute force: points sampled densely are placed in each box by
// undoing its rotation in double precision. Only clear cases are compared: a sample inside
// every shape by a margin must mean a hit, and no sample near every shape must mean a miss.
namespace vornak {
namespace {

// Samples this close to an edge prove nothing, since the tested code takes float input and the
// oracle works in double.
constexpr double kClear = 0.05;
// This must stay well above the 0.1 sampling step. If two shapes touch at one point, all samples
// within 0.2 of it lie in both widened shapes, and a 0.1 grid always has one within about 0.071.
// Finding no sample therefore proves a miss.
constexpr double kNear = 0.2;

/// A random mask sprite, angle, scale and position, with the oracle's view of it.
struct Pose {
    SpriteShape mask;
    float x, y, xscale, yscale, angle;
    // Derived by Settle and stale after any change to the fields above until it runs again.
    double cosA, sinA, lx0, lx1, ly0, ly1;

    /// Prepares the local bounds and the rotation the oracle undoes.
    void Settle() {
        // The sign is negated because y grows downwards. At 90 degrees sinA is -1, and local +x
        // points towards smaller world y.
        const double a = angle * -M_PI / 180;
        cosA = std::cos(a);
        sinA = std::sin(a);
        const BoundingBox& b = mask.box;
        // The + 1 turns the inclusive right pixel into an outer edge: pixels 0 to 9 with origin 0
        // span 0 to 10. A negative xscale swaps the ends, giving 0 and -10, hence the min and max
        // below.
        const double x0 = (b.left - mask.originX) * xscale, x1 = (b.right - mask.originX + 1) * xscale;
        const double y0 = (b.top - mask.originY) * yscale, y1 = (b.bottom - mask.originY + 1) * yscale;
        lx0 = std::min(x0, x1);
        lx1 = std::max(x0, x1);
        ly0 = std::min(y0, y1);
        ly1 = std::max(y0, y1);
    }
};

/// Whether (px, py) lies inside the instance's rotated box by at least `margin` (a negative
/// margin admits points that far outside).
bool InsideBox(const Pose& p, double px, double py, double margin) {
    // The pivot sits half a unit before the position, because pixel centres lie on whole
    // coordinates.
    const double dx = px - (p.x - 0.5);
    const double dy = py - (p.y - 0.5);
    // This is the transpose of the rotation matrix, which is its inverse, so it takes a world
    // offset back to unrotated local axes.
    const double lx = p.cosA * dx + p.sinA * dy;
    const double ly = -p.sinA * dx + p.cosA * dy;
    return lx > p.lx0 + margin && lx < p.lx1 - margin && ly > p.ly0 + margin && ly < p.ly1 - margin;
}

/// An axis-aligned region to sample.
struct Region {
    double xmin, ymin, xmax, ymax;

    // Regions that do not meet give a minimum above the maximum. AnySample then runs no steps and
    // returns false, which the callers read as a miss.
    Region Intersect(const Region& o) const {
        return Region{std::max(xmin, o.xmin), std::max(ymin, o.ymin), std::min(xmax, o.xmax),
                      std::min(ymax, o.ymax)};
    }
};

/// A square around the box's pivot that holds the whole box, with room for the margins.
Region Reach(const Pose& p) {
    const BoundingBox& b = p.mask.box;
    const double w = std::max(std::abs(b.left - p.mask.originX), std::abs(b.right - p.mask.originX + 1));
    const double h = std::max(std::abs(b.top - p.mask.originY), std::abs(b.bottom - p.mask.originY + 1));
    // The farthest corner bounds the reach at any angle, and hypot drops the sign of a mirrored
    // scale. For a 10 x 10 box with origin 0 at scale 1 the radius is 14.14 + 1.
    const double r = std::hypot(w * p.xscale, h * p.yscale) + 1;
    return Region{p.x - 0.5 - r, p.y - 0.5 - r, p.x - 0.5 + r, p.y - 0.5 + r};
}

// Takes the corners in either order. The extra unit on each side leaves room for the kNear margin.
Region Around(float x1, float y1, float x2, float y2) {
    return Region{std::min(x1, x2) - 1.0, std::min(y1, y2) - 1.0, std::max(x1, x2) + 1.0,
                  std::max(y1, y2) + 1.0};
}

class RotatedBoxTest : public ::testing::Test {
  protected:
    Pose RandomPose() {
        std::uniform_int_distribution<int> size(1, 8), origin(-3, 6);
        std::uniform_real_distribution<float> position(-6, 6), scale(0.5f, 2), angle(0, 360);
        std::bernoulli_distribution flip(0.25);
        Pose p;
        p.mask.box = BoundingBox{size(m_random) - 1, size(m_random) - 1, 0, 0};
        // The right edge is inclusive, so the width is 2 to 9 pixels and a random box is never
        // empty.
        p.mask.box.right = p.mask.box.left + size(m_random);
        p.mask.box.bottom = p.mask.box.top + size(m_random);
        p.mask.originX = origin(m_random);
        p.mask.originY = origin(m_random);
        p.mask.frameCount = 1;
        p.x = position(m_random);
        p.y = position(m_random);
        p.xscale = scale(m_random) * (flip(m_random) ? -1 : 1);
        p.yscale = scale(m_random);
        p.angle = angle(m_random);
        // Has to come last, since it reads the box, origin, scales and angle set above.
        p.Settle();
        return p;
    }

    std::unique_ptr<CInstance> Place(const Pose& p) {
        auto instance = std::make_unique<CInstance>(p.x, p.y, 100001, -1, false);
        instance->SetImageXScale(p.xscale);
        instance->SetImageYScale(p.yscale);
        instance->SetImageAngle(p.angle);
        return instance;
    }

    /// Samples the region with the given step and reports whether any sample satisfies
    /// `inside`.
    template <typename Inside> static bool AnySample(const Region& region, double step, Inside inside) {
        for (double x = region.xmin; x <= region.xmax; x += step) {
            for (double y = region.ymin; y <= region.ymax; y += step) {
                if (inside(x, y)) return true;
            }
        }
        return false;
    }

    test::FakeRoom m_room;
    // The fixed seed repeats the same trials on each run with a given standard library, and each
    // test starts its own sequence.
    std::mt19937 m_random{2024};
};

TEST_F(RotatedBoxTest, PointTestAgreesWithUndoingTheRotation) {
    std::uniform_real_distribution<float> coordinate(-30, 30);
    for (int trial = 0; trial < 200; ++trial) {
        const Pose p = RandomPose();
        auto instance = Place(p);
        for (int i = 0; i < 100; ++i) {
            const float px = coordinate(m_random) * 0.5f, py = coordinate(m_random) * 0.5f;
            if (InsideBox(p, px, py, kClear)) {
                ASSERT_TRUE(RotatedBox_VsPoint(*instance, p.mask, px, py))
                    << trial << ": " << px << ", " << py;
            } else if (!InsideBox(p, px, py, -kClear)) {
                ASSERT_FALSE(RotatedBox_VsPoint(*instance, p.mask, px, py))
                    << trial << ": " << px << ", " << py;
            }
        }
    }
}

TEST_F(RotatedBoxTest, OverlapAgreesWithSampledIntersections) {
    int hits = 0, misses = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const Pose a = RandomPose(), b = RandomPose();
        auto ia = Place(a), ib = Place(b);
        const bool answer = RotatedBox_Overlap(RotatedBox_Build(*ia, a.mask), RotatedBox_Build(*ib, b.mask));
        const auto both = [&](double margin) {
            // The margin is captured by value because the returned lambda outlives this call. The
            // poses are captured by reference and live until the trial ends.
            return [&, margin](double x, double y) {
                return InsideBox(a, x, y, margin) && InsideBox(b, x, y, margin);
            };
        };
        const Region region = Reach(a).Intersect(Reach(b));
        if (AnySample(region, 0.1, both(kClear))) {
            ++hits;
            EXPECT_TRUE(answer) << trial;
        } else if (!AnySample(region, 0.1, both(-kNear))) {
            ++misses;
            EXPECT_FALSE(answer) << trial;
        }
    }
    // Guards against a vacuous pass: if the oracle stopped finding clear cases, no expectation
    // above would run.
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

TEST_F(RotatedBoxTest, RectangleAndLineTestsAgreeWithSampling) {
    std::uniform_real_distribution<float> coordinate(-20, 20);
    int hits = 0, misses = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const Pose p = RandomPose();
        auto instance = Place(p);
        const float x1 = coordinate(m_random), y1 = coordinate(m_random);
        const float x2 = coordinate(m_random), y2 = coordinate(m_random);

        const bool rectangle = RotatedBox_VsRectangle(*instance, p.mask, x1, y1, x2, y2);
        const auto inRectangle = [&](double margin) {
            return [&, margin](double x, double y) {
                return x > std::min(x1, x2) + margin && x < std::max(x1, x2) - margin &&
                       y > std::min(y1, y2) + margin && y < std::max(y1, y2) - margin &&
                       InsideBox(p, x, y, margin);
            };
        };
        const Region region = Reach(p).Intersect(Around(x1, y1, x2, y2));
        if (AnySample(region, 0.1, inRectangle(kClear))) {
            EXPECT_TRUE(rectangle) << trial;
        } else if (!AnySample(region, 0.1, inRectangle(-kNear))) {
            EXPECT_FALSE(rectangle) << trial;
        }

        const bool line = RotatedBox_VsLine(*instance, p.mask, x1, y1, x2, y2);
        bool clearly = false, near = false;
        // The longest possible segment, from (-20, -20) to (20, 20), is about 56.6 long, so 4000
        // steps are at most 0.015 apart, far below the margins.
        for (int i = 0; i <= 4000; ++i) {
            const double t = i / 4000.0;
            const double x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
            clearly = clearly || InsideBox(p, x, y, kClear);
            near = near || InsideBox(p, x, y, -kNear);
        }
        if (clearly) {
            ++hits;
            EXPECT_TRUE(line) << trial;
        } else if (!near) {
            ++misses;
            EXPECT_FALSE(line) << trial;
        }
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

TEST_F(RotatedBoxTest, EllipseTestFindsEveryClearOverlap) {
    std::uniform_real_distribution<float> coordinate(-15, 15);
    int hits = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const Pose p = RandomPose();
        auto instance = Place(p);
        const float x1 = coordinate(m_random), y1 = coordinate(m_random);
        const float x2 = coordinate(m_random), y2 = coordinate(m_random);
        const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
        const double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
        // Only hits are checked here; a trial without a clear overlap asserts nothing. The bound
        // 0.95 plays the part of the margin for the ellipse. A radius of 0 would give infinity or
        // NaN, which is not below 0.95, so such a trial is skipped.
        const bool clearly =
            AnySample(Reach(p).Intersect(Around(x1, y1, x2, y2)), 0.1, [&](double x, double y) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                return u * u + v * v < 0.95 && InsideBox(p, x, y, kClear);
            });
        if (clearly) {
            ++hits;
            EXPECT_TRUE(RotatedBox_VsEllipse(*instance, p.mask, x1, y1, x2, y2)) << trial;
        }
    }
    EXPECT_GT(hits, 20);
}

TEST_F(RotatedBoxTest, FlatShapesNeitherDivideByZeroNorVanish) {
    Pose p{};
    p.mask.box = BoundingBox{0, 0, 9, 9};
    p.mask.frameCount = 1;
    // A position of 0.5 puts the pivot exactly at (0, 0). With origin 0 the turned box reaches x =
    // 13.66 at most, so shapes at x 30 are clear misses.
    p.x = 0.5f;
    p.y = 0.5f;
    p.xscale = p.yscale = 1;
    p.angle = 30;
    p.Settle();
    auto instance = Place(p);
    EXPECT_TRUE(RotatedBox_VsEllipse(*instance, p.mask, 3, -5, 3, 15)) << "radius 0: a vertical segment";
    EXPECT_FALSE(RotatedBox_VsEllipse(*instance, p.mask, 30, -5, 30, 15));
    EXPECT_TRUE(RotatedBox_VsLine(*instance, p.mask, 3, 3, 3, 3)) << "a segment of length 0 inside";
    EXPECT_FALSE(RotatedBox_VsLine(*instance, p.mask, 30, 3, 30, 3));
    EXPECT_TRUE(RotatedBox_VsRectangle(*instance, p.mask, 3, -5, 3, 15)) << "a zero-width rectangle";

    instance->SetImageXScale(0);
    // The scale of 0 leaves the box no width, so no point lies strictly between its sides.
    EXPECT_FALSE(RotatedBox_VsPoint(*instance, p.mask, 0.5f, 3)) << "nothing is strictly inside a flat box";
}

} // namespace
} // namespace vornak

/*
 * Checks the plain geometry functions, which tell whether a point or rectangle lies in a
 * rectangle, circle or triangle. The rectangle functions answer 0 for apart, 1 for fully inside
 * and 2 for any other overlap. How a mere touch counts differs between shapes, and the cases pin
 * each choice.
 */
#include "engine/world/collision/geometry_tests.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

TEST(GeometryTests, PointsInShapes) {
    EXPECT_TRUE(Point_InRectangle(0, 0, 0, 0, 10, 10));
    EXPECT_TRUE(Point_InRectangle(10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(Point_InRectangle(5, 5, 10, 0, 0, 10)) << "corners are not reordered";
    EXPECT_TRUE(Point_InCircle(3, 4, 0, 0, 5));
    EXPECT_FALSE(Point_InCircle(3, 4.01f, 0, 0, 5));
    // Comparing squares alone would accept the centre here, as 0 is not above 1.
    EXPECT_FALSE(Point_InCircle(0, 0, 0, 0, -1));
    // Triangle (0,0), (10,0), (0,10).
    EXPECT_TRUE(Point_InTriangle(1, 1, 0, 0, 10, 0, 0, 10));
    EXPECT_TRUE(Point_InTriangle(0, 5, 0, 0, 10, 0, 0, 10)) << "edges at the first corner count";
    EXPECT_FALSE(Point_InTriangle(5, 5, 0, 0, 10, 0, 0, 10))
        << "the edge between the second and third corner";
    EXPECT_FALSE(Point_InTriangle(8, 8, 0, 0, 10, 0, 0, 10));
}

TEST(GeometryTests, RectangleInRectangle) {
    // Each row holds the tested rectangle, the outer one and the answer. Reversed corners are
    // accepted here, as the second row shows. The last row shares only the corner (10, 10) and
    // still counts as overlap.
    const float cases[][9] = {
        {2, 2, 4, 4, 0, 0, 10, 10, 1},     {4, 4, 2, 2, 10, 10, 0, 0, 1},   {-5, 2, 4, 4, 0, 0, 10, 10, 2},
        {-5, -5, 20, 20, 0, 0, 10, 10, 2}, {-5, 2, 20, 4, 0, 0, 10, 10, 2}, {20, 20, 30, 30, 0, 0, 10, 10, 0},
        {10, 10, 12, 12, 0, 0, 10, 10, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rectangle_InRectangle(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]), c[8])
            << c[0] << "," << c[2];
}

TEST(GeometryTests, RectangleInCircle) {
    EXPECT_EQ(Rectangle_InCircle(-1, -1, 1, 1, 0, 0, 5), 1);
    // All four corners are about 14 from the centre, outside the radius of 5, so testing corners
    // alone would answer 0.
    EXPECT_EQ(Rectangle_InCircle(-10, -10, 10, 10, 0, 0, 5), 2) << "around the whole circle";
    // The nearest corner (4, 4) is about 5.7 away.
    EXPECT_EQ(Rectangle_InCircle(4, 4, 8, 8, 0, 0, 5), 0);
    EXPECT_EQ(Rectangle_InCircle(3, 0, 8, 1, 0, 0, 5), 2);
}

TEST(GeometryTests, RectangleInTriangle) {
    EXPECT_EQ(Rectangle_InTriangle(1, 1, 2, 2, 0, 0, 10, 0, 0, 10), 1);
    EXPECT_EQ(Rectangle_InTriangle(-1, -1, 2, 2, 0, 0, 10, 0, 0, 10), 2);
    EXPECT_EQ(Rectangle_InTriangle(-20, -20, 20, 20, 0, 0, 10, 0, 0, 10), 2) << "the triangle inside";
    // The slanted edge is x + y = 10, and the nearest corner already adds up to 12.
    EXPECT_EQ(Rectangle_InTriangle(6, 6, 9, 9, 0, 0, 10, 0, 0, 10), 0) << "beyond the slanted edge";
    // The rectangle's left side meets the triangle only at (10, 0). Unlike between two rectangles,
    // that is no overlap.
    EXPECT_EQ(Rectangle_InTriangle(10, -5, 12, 5, 0, 0, 10, 0, 0, 10), 0) << "touching is apart";
}

} // namespace
} // namespace vornak

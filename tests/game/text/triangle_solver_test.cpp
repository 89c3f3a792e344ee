/*
 * Checks the angle and the two joint positions that the triangle scripts compute. Script arrays of
 * numbers are converted to rows of doubles, then compared element by element within a small
 * tolerance. A last test drops the tolerance to pin values that must be exact.
 */
#include <vector>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

// Reference values worked out by hand from the law of cosines and the series
// 90 - deg(x + x^3/6 + 3x^5/40 + 3x^7/112), with single-precision lengthdir.
constexpr double kTolerance = 1e-4;

using Row = std::vector<double>;

class TriangleSolverTest : public TextTest {
  protected:
    static std::vector<Row> NumberRows(const Value& array) {
        std::vector<Row> rows;
        for (const std::vector<Value>& row : Rows(array)) {
            // The reference stays valid while this row is filled, because rows grows only at the
            // next pass.
            Row& numbers = rows.emplace_back();
            for (const Value& element : row)
                numbers.push_back(element.real());
        }
        return rows;
    }
    static void ExpectNear(const Row& actual, const Row& expected) {
        // A failed ASSERT leaves only this helper, so the calling test goes on with its next row;
        // it also keeps the loop below from indexing past a short row.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], kTolerance) << "element " << i;
        }
    }
};

TEST_F(TriangleSolverTest, TheAngleFollowsTheSeriesBeyondTheTriangle) {
    struct Case {
        double a, b, c, degrees;
    };
    // The series takes x = (a² + b² - c²) / 2ab. For 6, 5, 12 that is -83/60, outside the range of
    // a cosine, yet the series still gives about 231.18 degrees. Sides of 6, 5, 11 lie flat, but
    // the cut-off series stops at 162.68 instead of 180. A zero side gives 90, and the sign of a
    // does not matter.
    const Case cases[] = {
        {3, 4, 5, 90},          {5, 5, 5, 60.012171}, {6, 5, 9, 109.470656},
        {6, 5, 11, 162.676968}, {6, 5, 1, 17.323032}, {6, 5, 12, 231.182621},
        {-6, 5, 9, 109.470656}, {0, 5, 5, 90},        {6, 0, 5, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Script(scr_triangle_angle, c.a, c.b, c.c).real(), c.degrees, kTolerance)
            << c.a << ", " << c.b << ", " << c.c;
    }
}

TEST_F(TriangleSolverTest, ThePointsLeanBothBonesAwayFromTheTargetByHalfTheOutsideAngle) {
    struct Case {
        double l1, l2, reach, direction, side;
        Row elbow, end;
    };
    // For 6, 5, 9 the angle is 109.470656, so the outside angle is 70.529344 and each bone leans
    // by half, 35.264672. The elbow lies at 6·cos = 4.898962, and the second bone leans back the
    // other way. Only equal bones bring the end back onto the line, as in the last row.
    const Case cases[] = {
        {6, 5, 9, 0, 1, {4.898962, 3.464126, -35.264672}, {8.981431, 0.577354, 35.264672}},
        {6, 5, 9, 0, -1, {4.898962, -3.464126, 35.264672}, {8.981431, -0.577354, -35.264672}},
        {6, 5, 9, 180, -1, {-4.898962, 3.464126, 215.264672}, {-8.981431, 0.577354, 144.735328}},
        {6, 5, 11, 0, 1, {5.931571, 0.903581, -8.661516}, {10.874547, 0.150597, 8.661516}},
        {5, 5, 8, 0, 1, {3.999996, 3, -36.869976}, {7.999992, 0, 36.869976}},
    };
    for (const Case& c : cases) {
        const std::vector<Row> points =
            NumberRows(Script(scr_triangle_points, c.l1, c.l2, c.reach, c.direction, c.side));
        ASSERT_EQ(points.size(), 2u);
        ExpectNear(points[0], c.elbow);
        ExpectNear(points[1], c.end);
    }
}

// Compared with EXPECT_EQ because kTolerance would also accept the unsnapped 3.0000055.
TEST_F(TriangleSolverTest, LengthdirSnapsNearlyWholeOffsets) {
    const std::vector<Row> points = NumberRows(Script(scr_triangle_points, 5, 5, 8, 0, 1));
    EXPECT_EQ(points.at(0).at(1), 3) << "3.0000055 snaps to its whole part";
    EXPECT_EQ(points.at(1).at(1), 0);
}

} // namespace
} // namespace vornak::game::testing

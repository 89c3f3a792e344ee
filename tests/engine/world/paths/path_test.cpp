/*
 * Tests a path as an object and then the global table of paths. A GamePath keeps the points it was
 * given and derives computed points and a length from them, depending on kind, closed flag and
 * precision; positions and the drawn vertices follow from that length. The first tests check this
 * derivation, the next ones edits and transforms of the stored points. The table tests cover
 * slots, names, copies and error reporting, and free the shared table afterwards.
 */
#include "engine/world/paths/path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/report/error_report.h"

namespace vornak {
namespace {

// Goes through the public setters and AddPoint, so the computed points reflect the same updates
// that a caller's edits trigger.
GamePath Make(std::uint32_t kind, bool closed, std::initializer_list<PathPoint> points,
              std::int32_t precision = 4) {
    GamePath path;
    path.SetKind(kind);
    path.SetClosed(closed);
    path.SetPrecision(precision);
    for (const PathPoint& p : points)
        path.AddPoint(p.x, p.y, p.speed);
    return path;
}

TEST(PathTest, BuildersGiveTheComputedPointsAndLength) {
    struct Case {
        const char* name;
        GamePath path;
        std::size_t computed;
        float length;
    };
    // The closed triangle measures 30 + 40 + 50 = 120 and repeats its start as a fourth point. A
    // smooth open path of two points stays a straight line. At precision 0 a smooth open path of
    // three keeps just its ends, 100 apart, and a closed one has no points at all.
    const Case cases[] = {
        {"closed straight triangle", Make(0, true, {{0, 0, 100}, {30, 0, 100}, {30, 40, 100}}), 4, 120},
        {"open straight", Make(0, false, {{0, 0, 100}, {30, 0, 100}, {30, 40, 100}}), 3, 70},
        {"smooth open of two", Make(1, false, {{0, 0, 100}, {10, 0, 100}}), 2, 10},
        {"smooth open precision 0", Make(1, false, {{0, 0, 100}, {50, 50, 100}, {100, 0, 100}}, 0), 2, 100},
        {"smooth closed precision 0", Make(1, true, {{0, 0, 100}, {50, 50, 100}, {100, 0, 100}}, 0), 0, 0},
        {"empty", Make(1, true, {}), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.path.GetComputed().size(), c.computed) << c.name;
        EXPECT_NEAR(c.path.GetLength(), c.length, 1e-3) << c.name;
    }
}

TEST(PathTest, SmoothCurvesSubdivideLongLegsAndInterpolateSpeed) {
    // One curve: from the midpoint (50, 0) past the control point (100, 0) to the midpoint (100, 50).
    GamePath path = Make(1, false, {{0, 0, 100}, {100, 0, 200}, {100, 100, 100}}, 1);
    const auto& points = path.GetComputed();
    ASSERT_EQ(points.size(), 3u);
    // The middle of the curve weighs start, control and end point as 1, 2 and 1: x is 350 / 4 =
    // 87.5 and y 50 / 4 = 12.5. The speed follows the same rule, 700 / 4 = 175.
    EXPECT_FLOAT_EQ(points[1].x, (50 + 200 + 100) / 4.0f);
    EXPECT_FLOAT_EQ(points[1].y, (0 + 0 + 50) / 4.0f);
    EXPECT_FLOAT_EQ(points[1].speed, (150 + 400 + 150) / 4.0f);
    path.SetPrecision(2);
    // One more level of precision splits both halves of the curve again, adding two points to the
    // three.
    EXPECT_EQ(path.GetComputed().size(), 5u) << "both legs are longer than 4 units";
    GamePath closed = Make(1, true, {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}}, 3);
    const auto& ring = closed.GetComputed();
    ASSERT_FALSE(ring.empty());
    // A closed curve must end exactly where it begins, or the ring would show a gap.
    EXPECT_EQ(ring.front().x, ring.back().x);
    EXPECT_EQ(ring.front().y, ring.back().y);
}

TEST(PathTest, PositionsAlongThePath) {
    GamePath path = Make(0, false, {{0, 0, 100}, {100, 0, 50}, {100, 100, 150}});
    struct Case {
        float t, x, y, speed;
    };
    // Both legs are 100 long, so 0.25 is halfway along the first, where the speed is midway
    // between 100 and 50. Positions below 0 or above 1 clamp to the end points.
    const Case cases[] = {{-1, 0, 0, 100},       {0, 0, 0, 100},     {0.25f, 50, 0, 75}, {0.5f, 100, 0, 50},
                          {0.75f, 100, 50, 100}, {1, 100, 100, 150}, {7, 100, 100, 150}};
    for (const Case& c : cases) {
        const PathPosition p = path.GetPosition(c.t);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.t;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.t;
        EXPECT_NEAR(p.speed, c.speed, 1e-3) << c.t;
    }
    // A path without points answers the origin at the normal speed of 100 instead of failing.
    const PathPosition empty = GamePath().GetPosition(0.5f);
    EXPECT_EQ(std::make_tuple(empty.x, empty.y, empty.speed), std::make_tuple(0.0f, 0.0f, 100.0f));
}

TEST(PathTest, SettersClampAndEditsIgnoreBadIndices) {
    GamePath path = Make(0, false, {{0, 0, 100}, {10, 0, 100}});
    path.SetKind(5);
    EXPECT_EQ(path.GetKind(), 0u);
    // Precision is held within 0 to 8.
    path.SetPrecision(12);
    EXPECT_EQ(path.GetPrecision(), 8);
    path.SetPrecision(-3);
    EXPECT_EQ(path.GetPrecision(), 0);
    path.InsertPoint(5, 1, 1, 1);
    // Index 2 is one past the end of the two points, the nearest index that has to be refused.
    path.ChangePoint(2, 1, 1, 1);
    path.DeletePoint(-1);
    EXPECT_EQ(path.GetPointCount(), 2);
    // Reading a bad index gives a zero point, with speed 0 too.
    EXPECT_EQ(path.GetPoint(9), (PathPoint{0, 0, 0}));
    path.InsertPoint(1, 5, 5, 70);
    EXPECT_EQ(path.GetPoint(1), (PathPoint{5, 5, 70}));
    EXPECT_EQ(path.GetPoint(2), (PathPoint{10, 0, 100}));
    path.DeletePoint(0);
    EXPECT_EQ(path.GetPoint(0), (PathPoint{5, 5, 70}));
    GamePath one = Make(0, false, {{3, 4, 100}});
    one.Reverse();
    EXPECT_EQ(one.GetPoint(0), (PathPoint{3, 4, 100}));
    // The source is the list that is growing, so the copy has to stop at the two points present
    // when it began.
    path.Append(&path);
    EXPECT_EQ(path.GetPointCount(), 4);
    path.Clear();
    EXPECT_TRUE(path.GetComputed().empty());
}

TEST(PathTest, TransformsTurnAboutTheBoundingBoxCentre) {
    GamePath path = Make(0, false, {{0, 0, 100}, {20, 10, 100}});
    // The box centre is (10, 5). Scaling by 2 and 3 about it takes (0, 0) to (10 - 20, 5 - 15) =
    // (-10, -10).
    path.Rescale(2, 3);
    EXPECT_EQ(path.GetPoint(0), (PathPoint{-10, -10, 100}));
    EXPECT_EQ(path.GetPoint(1), (PathPoint{30, 20, 100}));
    // Flip changes y about the centre line at 5, so -10 becomes 20; Mirror does the same for x
    // about 10, so -10 becomes 30.
    path.Flip();
    EXPECT_EQ(path.GetPoint(0), (PathPoint{-10, 20, 100}));
    path.Mirror();
    EXPECT_EQ(path.GetPoint(0), (PathPoint{30, 20, 100}));
    path.Shift(-10, -5);
    EXPECT_EQ(path.GetPoint(0), (PathPoint{20, 15, 100}));
    GamePath arm = Make(0, false, {{0, 0, 100}, {10, 0, 100}});
    arm.Rotate(90); // about (5, 0): counter-clockwise on screen moves the first point down
    EXPECT_NEAR(arm.GetPoint(0).x, 5, 1e-4);
    EXPECT_NEAR(arm.GetPoint(0).y, 5, 1e-4);
    EXPECT_NEAR(arm.GetPoint(1).y, -5, 1e-4);
    arm.Reverse();
    EXPECT_NEAR(arm.GetPoint(0).y, -5, 1e-4);
}

TEST(PathTest, DrawVerticesFollowTheLength) {
    GamePath path = Make(0, false, {{10, 10, 100}, {50, 10, 100}});
    const auto open = path.DrawVertices(0, 0, false);
    ASSERT_EQ(open.size(), 10u);
    // Without the absolute flag the path's first point is placed at the given position, so x 10 is
    // drawn at 0.
    EXPECT_FLOAT_EQ(open[0].x, 0);
    EXPECT_FLOAT_EQ(open[1].x, 40.0f / 10);
    // Closing the line adds the way back, so the length doubles from 40 to 80 and the number of
    // vertices grows with it.
    path.SetClosed(true);
    EXPECT_EQ(path.DrawVertices(0, 0, true).size(), 21u);
    EXPECT_FLOAT_EQ(path.DrawVertices(0, 0, true)[0].x, 10);
    // A path of one unit is too short to yield vertices, and the result is empty.
    EXPECT_TRUE(Make(0, false, {{0, 0, 100}, {1, 0, 100}}).DrawVertices(0, 0, false).empty());
}

class PathTableTest : public ::testing::Test {
  protected:
    // The table is global; emptying it lets the next test count on index 0 for its first path.
    ~PathTableTest() override { Path_FreeAll(); }
};

TEST_F(PathTableTest, LoadAddDuplicateAssignDelete) {
    std::vector<std::optional<PathRecord>> records(3);
    records[0] = PathRecord{"pthA", 0, false, 4, {{0, 0, 100}, {10, 0, 100}}};
    records[2] = PathRecord{"pthC", 1, true, 2, {{0, 0, 100}, {10, 10, 100}, {0, 20, 100}}};
    EXPECT_TRUE(Path_LoadAll(records));
    // Path_Count gives the number of slots including the empty one, Path_CountAll just the paths
    // that exist.
    EXPECT_EQ(Path_Count(), 3);
    EXPECT_EQ(Path_CountAll(), 2);
    EXPECT_FALSE(Path_Exists(1));
    EXPECT_STREQ(Path_GetName(1), "<undefined>");
    EXPECT_EQ(Path_FindByName("pthC"), 2);
    EXPECT_EQ(Path_FindByName("pthc"), -1);
    EXPECT_EQ(Path_Get(2)->GetKind(), 1u);
    // A new path goes to the end, not into the gap at 1.
    EXPECT_EQ(Path_Add(), 3);
    EXPECT_STREQ(Path_GetName(3), "__newpath3");
    EXPECT_EQ(Path_Duplicate(0), 4);
    EXPECT_EQ(Path_Get(4)->GetPointCount(), 2);
    EXPECT_EQ(Path_Duplicate(1), -1);
    // Assigning may fill an empty slot inside the table, but index 9 lies outside it and fails.
    EXPECT_TRUE(Path_Assign(1, 2));
    EXPECT_EQ(Path_Get(1)->GetPointCount(), 3);
    EXPECT_FALSE(Path_Assign(9, 2));
    EXPECT_TRUE(Path_Delete(0));
    EXPECT_FALSE(Path_Delete(0));
    EXPECT_EQ(Path_FindByName("pthA"), -1);
}

TEST_F(PathTableTest, AssigningAPathToItselfIsReportedAndChangesNothing) {
    Path_Add();
    Path_Get(0)->AddPoint(1, 2, 100);
    // The flag is cleared first, so that finding it set below proves that this assignment raised
    // the error.
    Error_SetOccurred(false);
    EXPECT_FALSE(Path_Assign(0, 0));
    EXPECT_TRUE(Error_Occurred());
    EXPECT_EQ(Path_Get(0)->GetPointCount(), 1);
    // The error state is global and must not carry over into later tests.
    Error_ResetState();
}

} // namespace
} // namespace vornak

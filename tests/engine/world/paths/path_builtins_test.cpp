/*
 * Drives the path functions by their script names, as a script would, and checks the values they
 * return. The fixture registers the functions before each test and frees the function and path
 * tables after it, because both are shared global state. MakeCorner builds the common path through
 * the builtins, and the tests then read it, edit it or let an instance follow it. The number that
 * path_add returns is the handle passed to each later call.
 */
#include "engine/world/paths/path_builtins.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/builtins/function_table.h"
#include "engine/world/instances/instance.h"
#include "engine/world/paths/path.h"
#include "engine/world/paths/path_step.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

/// Paths come from the engine's path table, as in a running game.
class TablePathRoom final : public test::FakeRoom {
  public:
    // The qualified call picks the base class's lookup, so a path made by path_add can be found by
    // an instance stepping in this room.
    const CPath* Path_Get(std::int32_t index) override { return RoomServices::Path_Get(index); }
};

class PathBuiltinsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptying the table first means that registration does not depend on what an earlier test
        // left there.
        Function_FreeTable();
        Builtins_RegisterPaths();
    }
    void TearDown() override {
        Function_FreeTable();
        // Freeing the paths makes the numbering start again at 0, which the name "__newpath0"
        // checked below relies on.
        Path_FreeAll();
    }

    /// path_add and path_add_point: an open straight path (0, 0) -> (40, 0) at speed 100 ->
    /// (40, 30) at speed 50.
    double MakeCorner() {
        const double path = test::CallBuiltin("path_add").real();
        // The path has to be open for the expected values: a closed one would add the 50-unit leg
        // from (40, 30) back to the start and be 120 long instead of 70.
        test::CallBuiltin("path_set_closed", {path, 0});
        test::CallBuiltin("path_add_point", {path, 0, 0, 100});
        test::CallBuiltin("path_add_point", {path, 40, 0, 100});
        test::CallBuiltin("path_add_point", {path, 40, 30, 50});
        return path;
    }
};

TEST_F(PathBuiltinsTest, BuiltPathAnswersItsPointsAndPositions) {
    const double path = MakeCorner();
    struct Case {
        const char* builtin;
        // The array behind each list lives as long as the cases array, since aggregate
        // initialization extends its lifetime as it does for a bound reference.
        std::initializer_list<Value> args;
        double expected;
    };
    // Position 0.5 is 35 units along the 70-unit path, still on the first leg, hence x 35 and y 0.
    // A bad point index on an existing path reads 0, while a missing path reads -1.
    const Case cases[] = {
        {"path_exists", {path}, 1},
        {"path_get_number", {path}, 3},
        {"path_get_length", {path}, 70},
        {"path_get_closed", {path}, 0},
        {"path_get_kind", {path}, 0},
        {"path_get_precision", {path}, 4},
        {"path_get_point_x", {path, 2}, 40},
        {"path_get_point_y", {path, 2}, 30},
        {"path_get_point_speed", {path, 2}, 50},
        {"path_get_point_x", {path, 9}, 0},
        {"path_get_x", {path, 0.5}, 35},
        {"path_get_y", {path, 0.5}, 0},
        {"path_get_y", {path, 1}, 30},
        {"path_get_speed", {path, 1}, 50},
        {"path_exists", {-1}, 0},
        {"path_get_number", {path + 1}, -1},
        {"path_get_point_x", {-1, 0}, -1},
    };
    // The results pass through float arithmetic on the way, so they are compared with a tolerance.
    for (const Case& c : cases)
        EXPECT_NEAR(test::CallBuiltin(c.builtin, c.args).real(), c.expected, 1e-4) << c.builtin;
    EXPECT_EQ(test::TextOf(test::CallBuiltin("path_get_name", {path})), "__newpath0");
}

TEST_F(PathBuiltinsTest, EditsChangeThePointsAndTheTable) {
    const double path = MakeCorner();
    test::CallBuiltin("path_change_point", {path, 1, 40, 10, 25});
    EXPECT_EQ(test::CallBuiltin("path_get_point_y", {path, 1}).real(), 10);
    EXPECT_EQ(test::CallBuiltin("path_get_point_speed", {path, 1}).real(), 25);
    // Inserting at 0 moves the others up: (-10, 0), (0, 0), (40, 10), (40, 30). Deleting index 3
    // then removes the old end point, and three are left.
    test::CallBuiltin("path_insert_point", {path, 0, -10, 0, 100});
    test::CallBuiltin("path_delete_point", {path, 3});
    EXPECT_EQ(test::CallBuiltin("path_get_number", {path}).real(), 3);
    EXPECT_EQ(test::CallBuiltin("path_get_point_x", {path, 0}).real(), -10);
    test::CallBuiltin("path_shift", {path, 5, 1});
    EXPECT_EQ(test::CallBuiltin("path_get_point_x", {path, 0}).real(), -5);
    EXPECT_EQ(test::CallBuiltin("path_get_point_y", {path, 0}).real(), 1);
    // Reversing three points moves the first one, now at x -5, to index 2.
    test::CallBuiltin("path_reverse", {path});
    EXPECT_EQ(test::CallBuiltin("path_get_point_x", {path, 2}).real(), -5);

    const double copy = test::CallBuiltin("path_duplicate", {path}).real();
    EXPECT_EQ(test::CallBuiltin("path_get_number", {copy}).real(), 3);
    // Clearing removes the points but keeps the path, which then answers 0 points; after
    // path_delete the same question answers -1.
    test::CallBuiltin("path_clear_points", {path});
    EXPECT_EQ(test::CallBuiltin("path_get_number", {path}).real(), 0);
    EXPECT_EQ(test::CallBuiltin("path_get_number", {copy}).real(), 3) << "a duplicate is a copy";
    test::CallBuiltin("path_delete", {path});
    EXPECT_EQ(test::CallBuiltin("path_exists", {path}).real(), 0);
    test::CallBuiltin("path_add_point", {path, 1, 1, 100}); // a deleted path takes no edits
    EXPECT_EQ(test::CallBuiltin("path_get_number", {path}).real(), -1);
}

TEST_F(PathBuiltinsTest, AnInstanceFollowsABuiltPath) {
    TablePathRoom room;
    const double path = MakeCorner();
    CInstance follower(0, 0, 100001, -1, false);
    // path_start(path, 10, stop at the end, absolute): 10 units a step along a 70-unit path.
    follower.PathStart(static_cast<std::int32_t>(path), 10, 1, 0, false, 0);
    struct Expected {
        float x, y;
    };
    // The point speeds scale the step, interpolated along the leg: at (40, 10) a third of the way
    // from 100 to 50, so the next step is 10 x 5/6 long.
    const Expected steps[] = {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {40, 10}, {40, 10 + 10 * 5.0f / 6}};
    for (const Expected& e : steps) {
        // Each call moves on from where the last one stopped, so the expected positions must stay
        // in order.
        CInstance_PathStep(&follower);
        EXPECT_NEAR(follower.GetX(), e.x, 1e-3);
        EXPECT_NEAR(follower.GetY(), e.y, 1e-3);
    }
}

} // namespace
} // namespace vornak

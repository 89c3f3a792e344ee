/*
 * Runs the per-frame events of two corpse objects and of the enemy pathfinder by hand and checks
 * their effects at once, without waiting for a game step. Corpses draw through a priority queue,
 * so the tests record ds_priority_add and read the request and its priority from the recorded
 * arguments. The pathfinder tests block or clear cells of the flying path grid before the object
 * is created, since its path is decided during creation.
 */
#include <cmath>
#include <vector>

#include "tests/game/enemies/enemy_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class EnemyCorpsesTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // With the view's corner at the origin, a corpse at (100, 120) is in view and one at x
        // 5000 is not.
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
    }
    /// The draw requests the corpses queue in one step of their own.
    static std::vector<RecordedCall> QueuedBy(CInstance* corpse, void (*perFrame)(CInstance*, CInstance*)) {
        // The recorder lives for this one call, so requests from earlier frames or other corpses
        // can't mix in.
        CallRecorder recorder({"ds_priority_add"});
        perFrame(corpse, corpse);
        return recorder.CallsOf("ds_priority_add");
    }
    static CInstance* Corpse(int32_t object, double x, double y, double xscale) {
        CInstance* corpse = Instance_CreateDepth(object, static_cast<float>(x), static_cast<float>(y), 0);
        // Set after creation, so that nothing done while creating the instance can overwrite the
        // sprite, frame and facing.
        SetVariable(IdOf(corpse), var::sprite_index, kCornerSprite);
        SetVariable(IdOf(corpse), var::image_index, 2);
        SetVariable(IdOf(corpse), var::image_xscale, xscale);
        return corpse;
    }
};

TEST_F(EnemyCorpsesTest, ACorpseInViewQueuesItsStillFrameMirroredOnItsRow) {
    const struct {
        int32_t object;
        void (*perFrame)(CInstance*, CInstance*);
    } table[] = {{obj::obj_enemy_body, obj_enemy_body_Step_2}, {obj::obj_dead_body, obj_dead_body_Step_0}};
    for (const auto& row : table) {
        CInstance* corpse = Corpse(row.object, 100, 120, -1);
        EXPECT_DOUBLE_EQ(GetVariable(corpse, var::image_speed).real(), 0) << "never animated";
        const std::vector<RecordedCall> queued = QueuedBy(corpse, row.perFrame);
        ASSERT_EQ(queued.size(), 1u) << row.object;
        const Value& request = queued[0].args[1];
        // Sprite, frame 2, position and the mirrored x scale of -1 are the values given to
        // Corpse(); the rest must be passed on undistorted.
        const double expected[] = {0, kCornerSprite, 2, 100, 120, -1, 1, 0, 16777215, 1};
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_DOUBLE_EQ(request.at(i).real(), expected[i]) << i;
        // The priority is y plus x / 204.8, here 120 + 0.488, so the row decides first and x
        // separates corpses on the same row.
        EXPECT_DOUBLE_EQ(queued[0].args[2].real(), 120 + 100 / 204.8);
    }
}

TEST_F(EnemyCorpsesTest, CorpsesOnOneRowAreOrderedByX) {
    const double left =
        QueuedBy(Corpse(obj::obj_enemy_body, 100, 200, 1), obj_enemy_body_Step_2)[0].args[2].real();
    const double right =
        QueuedBy(Corpse(obj::obj_enemy_body, 300, 200, 1), obj_enemy_body_Step_2)[0].args[2].real();
    // 200 pixels apart gives 200 / 204.8 = 0.977, less than one row. Both corpses must be in view,
    // or there would be no request to read at [0].
    EXPECT_NEAR(right - left, 200 / 204.8, 1e-9);
}

TEST_F(EnemyCorpsesTest, ACorpseOutOfViewQueuesNothingUntilItComesBack) {
    CInstance* corpse = Corpse(obj::obj_enemy_body, 5000, 200, 1);
    EXPECT_TRUE(QueuedBy(corpse, obj_enemy_body_Step_2).empty());
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::shadow_inview).real(), 0);
    // The same corpse now lies 200 pixels inside the view's left edge, so visibility has to be
    // worked out anew in each frame.
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 4800, 0);
    EXPECT_EQ(QueuedBy(corpse, obj_enemy_body_Step_2).size(), 1u);
}

class EnemyPathfinderTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ClearPathGrid();
        CInstance* viewer = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
        RunAs(viewer, scr_camera_create, 0, 0, 0, 640, 360, 0, 1, 1, -10000, -10000, 10000, 10000);
    }
    static void ClearPathGrid() { CallBuiltin("mp_grid_clear_all", GetGlobal(var::path_grid_flying)); }
};

TEST_F(EnemyPathfinderTest, AnUnreachablePlayerEndsItAtOnce) {
    PlayerAt(500, 500);
    const double size = GetGlobal(var::path_grid_size).real();
    // Grid functions take cell indices, so the pixel position is divided by the cell size and
    // rounded down. Blocking the player's own cell leaves no path to it.
    CallBuiltin("mp_grid_add_cell", GetGlobal(var::path_grid_flying), std::floor(500 / size),
                std::floor(500 / size));
    Instance_CreateDepth(obj::obj_enemy_pathfinder, 200, 200, 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_pathfinder), 0);
}

TEST_F(EnemyPathfinderTest, ItWalksTowardThePlayerWithTheCameraOnIt) {
    const int32_t player = IdOf(PlayerAt(500, 200));
    CInstance* finder = Instance_CreateDepth(obj::obj_enemy_pathfinder, 200, 200, 0);
    SetVariable(IdOf(finder), var::sprite_index, kBoxSprite);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_pathfinder), 1);
    EXPECT_NE(GetVariable(finder, var::my_path).real(), -1);
    EXPECT_DOUBLE_EQ(GetVariable(finder, var::flying_enemy).real(), 1);
    for (int step = 0; step < 10; ++step) {
        // The engine sets xprevious at the start of a real step. Calling the event directly skips
        // that, so the test does it before each move.
        SetVariable(IdOf(finder), var::xprevious, GetVariable(finder, var::x).real());
        obj_enemy_pathfinder_Step_0(finder, finder);
    }
    EXPECT_GT(GetVariable(finder, var::x).real(), 200);
    EXPECT_DOUBLE_EQ(GetVariable(finder, var::image_xscale).real(), -1) << "moving right";
    EXPECT_DOUBLE_EQ(GetVariable(player, var::update_camera).real(), 0);
    // The camera takes the position from before the last move, hence the tolerance of one pixel.
    EXPECT_NEAR(GetGlobal(var::camera_unlimited_x).real(), GetVariable(finder, var::x).real(), 1)
        << "where it stood before its last step";
}

} // namespace
} // namespace vornak::game::testing

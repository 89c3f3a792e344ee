#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

class PlayerContactTest : public PlayerObjectTest {
  protected:
    /// A busy player running right at 2.7 x 1.5 from (320, 240) while the right key is held; its
    /// box reaches 19 pixels right of its origin.
    static int32_t Runner() {
        const int32_t player = MakePlayer();
        SetVariable(player, var::current_act, 2);
        SetVariable(player, var::new_action_ready, 0);
        SetVariable(player, var::move_speed, 2.7);
        SetVariable(player, var::acceleration_limit, 1.7);
        SetVariable(player, var::acceleration, 1.5);
        return player;
    }

    /// An enemy at (x, 240) with a 15 x 15 box around its origin.
    static int32_t EnemyAt(double x, bool collides, bool solid = false) {
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - 7, kBoxOrigin - 7, kBoxOrigin + 7,
                    kBoxOrigin + 7);
        const int32_t enemy = Instance_CreateDepth(obj::obj_enemy_fixture, static_cast<float>(x), 240, 0)->id;
        SetVariable(enemy, var::mask_index, kBoxSprite);
        SetVariable(enemy, var::collide_with_player, collides ? 1 : 0);
        SetVariable(enemy, var::solid, Value::Bool(solid));
        return enemy;
    }

    static double BoxEdge(const char* edge, double sprite) { return CallBuiltin(edge, sprite).real(); }
};

// The contact box is the player's grown by 12 pixels on every side, placed one step ahead (x
// 324.05, right edge 343, grown 355): an enemy box from 351 is touched only through the margin.
TEST_F(PlayerContactTest, TouchingAnEnemyCapsTheAccelerationFromTheNextStepOn) {
    struct Case {
        double enemyX;
        bool collides;
        double acceleration;
    };
    for (const Case& c : {Case{358, true, 1}, Case{358, false, 1.5}, Case{375, true, 1.5}}) {
        const int32_t enemy = EnemyAt(c.enemyX, c.collides);
        const int32_t player = Runner();
        const HeldKey right(input::kKeyD);
        StepAt(1);
        EXPECT_NEAR(GetVariable(player, var::x).real(), 320 + 2.7 * 1.5, 0.01) << "this step still runs";
        EXPECT_NEAR(GetVariable(player, var::acceleration).real(), c.acceleration, kDeltaTolerance)
            << c.enemyX;
        CallBuiltin("instance_destroy", player);
        CallBuiltin("instance_destroy", enemy);
    }
}

// The box grown is the player's collision box, its shown sprite's (it has no mask of its own),
// which every other user of that sprite shares: it is put back at once.
TEST_F(PlayerContactTest, TheGrownBoxIsPutBackAfterTheTest) {
    const int32_t player = Runner();
    {
        const HeldKey right(input::kKeyD);
        StepAt(1);
    }
    const double sprite = GetVariable(player, var::sprite_index).real();
    const char* edges[] = {"sprite_get_bbox_left", "sprite_get_bbox_top", "sprite_get_bbox_right",
                           "sprite_get_bbox_bottom"};
    double before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = BoxEdge(edges[i], sprite);
    EnemyAt(GetVariable(player, var::x).real() + 38, true);
    SetVariable(player, var::acceleration, 1.5);
    const HeldKey right(input::kKeyD);
    StepAt(1);
    ASSERT_EQ(GetVariable(player, var::sprite_index).real(), sprite);
    ASSERT_NEAR(GetVariable(player, var::acceleration).real(), 1, kDeltaTolerance)
        << "the grown box met the enemy";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BoxEdge(edges[i], sprite), before[i]) << edges[i];
}

// An enemy that blocks the player and overlaps where the step began stops being solid, so the
// player can walk out of it (until the enemy's own end step makes it solid again); a passable or
// a merely touched one keeps its flag.
TEST_F(PlayerContactTest, ABlockingEnemyOverlappingTheStartStopsBeingSolid) {
    struct Case {
        double enemyX;
        bool collides, solidAfter, moved;
    };
    for (const Case& c :
         {Case{340, true, false, true}, Case{340, false, true, false}, Case{358, true, true, true}}) {
        const int32_t enemy = EnemyAt(c.enemyX, c.collides, true);
        const int32_t player = Runner();
        RunStepEvent(player);
        EXPECT_EQ(GetVariable(player, var::x).real() > 320, c.moved)
            << c.enemyX << (c.collides ? " blocking" : " passable");
        EXPECT_EQ(static_cast<bool>(GetVariable(enemy, var::solid)), c.solidAfter)
            << c.enemyX << (c.collides ? " blocking" : " passable");
        CallBuiltin("instance_destroy", player);
        CallBuiltin("instance_destroy", enemy);
    }
}

} // namespace
} // namespace vornak::game::testing

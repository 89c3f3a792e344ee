#include <string>

#include "tests/game/enemies/gardens_guards/grey_guard_test.h"

namespace vornak::game::testing {
namespace {

using GreyGuardDecisionTest = GreyGuardTest;

TEST_F(GreyGuardDecisionTest, TheCreateEventGivesTheStartValues) {
    EXPECT_EQ(Get(var::hp), 340);
    EXPECT_EQ(Get(var::original_hp), 340);
    EXPECT_EQ(Get(var::idle_timer), 20);
    EXPECT_EQ(Get(var::attack_distance), 120);
    EXPECT_EQ(Get(var::view_size), 150);
    EXPECT_EQ(Get(var::move_speed), 1.3);
    EXPECT_EQ(Get(var::give_xp), 300);
    EXPECT_EQ(Get(var::shoot_timer), 0);
    EXPECT_EQ(Get(var::attack_width_goal), 56);
    EXPECT_EQ(Get(var::attack_height_goal), 8);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 8).real(), 1485);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 7).real(), 1481);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, 4).real(), 0.45);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 1).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 5).real(), 1);
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_id, var::animation_sounds)).real(), 5);
}

TEST_F(GreyGuardDecisionTest, TheBandsAreTriedStrikeSlashThrustThenTheShot) {
    const struct {
        std::string what;
        double dx, dy, shootTimer;
        int32_t act;
    } cases[] = {
        {"close: the double strike", 40, 10, 0, kStrike},
        {"a little farther and lower: the double slash", 60, 35, 0, kSlash},
        {"level at 90: the thrust", 90, 0, 0, kThrust},
        {"in no band, the timer out: a shot", 90, 25, 0, kShot},
        {"in no band, the timer running: a walk", 90, 25, 10, kWalk},
        {"in the strike's and the slash's bands: the strike", 45, 30, 0, kStrike},
        {"on the left, close: the strike", -40, 10, 0, kStrike},
        {"above the strike's band, in the slash's: the slash", 60, -70, 0, kSlash},
        {"just below the thrust's band: a shot", 90, 20, 0, kShot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set(var::shoot_timer, c.shootTimer);
        Set(var::image_xscale, c.dx > 0 ? 1 : -1);
        DecideWith(c.dx, c.dy);
        EXPECT_EQ(Get(var::current_act), c.act);
        if (c.act != kWalk) {
            EXPECT_EQ(Get(var::image_xscale), c.dx > 0 ? -1 : 1) << "turned to the player";
        }
    }
}

TEST_F(GreyGuardDecisionTest, AShotIsChosenJustUnder300FromItsBoxAndAWalkAt300) {
    Player(kX + 500, kY);
    const double boxGap = Get(var::bbox_right) - kX;
    const struct {
        double gap;
        int32_t act;
    } cases[] = {{299.5, kShot}, {300, kWalk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        DecideWith(boxGap + c.gap, 0);
        EXPECT_EQ(Get(var::current_act), c.act);
    }
}

TEST_F(GreyGuardDecisionTest, TheWalkAimsBesideThePlayerOnItsOwnSide) {
    Set(var::shoot_timer, 50);
    DecideWith(300, 0);
    EXPECT_EQ(Get(var::current_act), kWalk);
    const double expected = CallBuiltin("point_direction", kX, kY, kX + 300 - 56, kY - 8).real();
    EXPECT_DOUBLE_EQ(Get(var::direction), expected);
    EXPECT_EQ(Get(var::my_path), -1) << "a clear line needs no path";
}

TEST_F(GreyGuardDecisionTest, AfterAShotItWalksOnAndAfterAnyOtherAttackItIdlesTenSteps) {
    Player(kX + 90, kY);
    Enter(kShot);
    Set(var::idle_timer, 14);
    Set(var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kWalk);
    EXPECT_EQ(Get(var::idle_timer), 14) << "the walk takes what is left of the timer";
    for (const int32_t act : {kThrust, kStrike, kSlash}) {
        SCOPED_TRACE(act);
        Player(kX + 300, kY);
        Enter(act);
        Set(var::image_index, 30);
        StepEnemy();
        EXPECT_EQ(Get(var::current_act), kIdle);
        EXPECT_EQ(Get(var::idle_timer), 10);
    }
}

TEST_F(GreyGuardDecisionTest, ItWalksFasterWithFasterLegsOnceItHasSeenThePlayer) {
    const struct {
        double seen, distance, legs;
    } cases[] = {{0, 1.3 * 0.5, 0.3 * 0.5}, {1, 2.3 * 0.5, 0.4 * 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        Player(kX - 600, kY);
        Show(kWalk, 1);
        Set(var::seen_player, c.seen);
        Set(var::direction, 0);
        Set(var::idle_timer, 50);
        Set(var::x, kX);
        StepEnemy();
        EXPECT_NEAR(Get(var::x) - kX, c.distance, 1e-4);
        EXPECT_NEAR(Get(var::image_index), 1 + c.legs, 1e-4);
    }
}

TEST_F(GreyGuardDecisionTest, WithNoPlayerADecisionIsSkippedAndTriedAgainLater) {
    Set(var::seen_player, 1);
    Set(var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle);
    EXPECT_EQ(Get(var::idle_timer), 10);
}

TEST_F(GreyGuardDecisionTest, TheShotCooldownCountsOnlyOnScreen) {
    Player(kX + 1000, kY);
    Set(var::shoot_timer, 90);
    const Value camera = CallBuiltin("view_get_camera", 0);
    CallBuiltin("camera_set_view_pos", camera, 5000, 5000);
    StepEnemy();
    EXPECT_EQ(Get(var::shoot_timer), 90) << "out of view";
    CallBuiltin("camera_set_view_pos", camera, 0, 0);
    StepEnemy();
    EXPECT_EQ(Get(var::shoot_timer), 89.5);
}

} // namespace
} // namespace vornak::game::testing

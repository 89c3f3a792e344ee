#include <cmath>

#include "tests/game/enemies/grove_beasts/grove_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979 / 180;

class BroccoliTest : public GroveTest {
  protected:
    static constexpr int32_t kWalk = 1, kDying = 2, kRising = 3;

    void SetUp() override {
        GroveTest::SetUp();
        MakeSolya(obj::obj_enemy_broccoli, obj_enemy_broccoli_Step_0);
        Set(var::seen_player, 1);
    }
};

TEST_F(BroccoliTest, OnThePlayerItTouchesOnlyWhenItsTimerRunsOutThenRunsOffStraightAway) {
    Player(kX - 5, kY);
    Show(kWalk, 0);
    Set(var::direction, 90);
    Set(var::idle_timer, 10);
    StepEnemy(19);
    EXPECT_EQ(TakeDamage(), 0) << "no touch before its timer runs out";
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 10);
    EXPECT_EQ(Get(var::move_speed), 2);
    EXPECT_EQ(Get(var::idle_timer), 60);
    const double away = Get(var::direction);
    EXPECT_TRUE(away < 90 || away > 270) << "away from the player on its left: " << away;
    const double x = Get(var::x);
    StepEnemy(10);
    EXPECT_NEAR(Get(var::x) - x, 10 * std::cos(away * kRadiansPerDegree), 0.5) << "1 px a step at delta 0.5";
    EXPECT_EQ(TakeDamage(), 0);
    StepEnemy(110);
    EXPECT_EQ(Get(var::move_speed), 1.5) << "the touch after the run missed";
    EXPECT_EQ(Get(var::current_act), kWalk);
    const double back = std::atan2(Get(var::y) - kY, (kX - 5) - Get(var::x)) / kRadiansPerDegree;
    EXPECT_NEAR(Get(var::direction), back < 0 ? back + 360 : back, 1e-3) << "it heads back at the player";
}

TEST_F(BroccoliTest, AHitNeverStopsIt) {
    Player(kX - 300, kY);
    Show(kWalk, 1);
    Set(var::idle_timer, 50);
    Blow(2);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kWalk);
    EXPECT_EQ(Get(var::hp), 40);
}

TEST_F(BroccoliTest, ItRisesWithSixtyTwoAndAHalfHitPointsAndNoCorpse) {
    Player(kX + 300, kY);
    MaddenPlayer();
    Show(kDying, 7);
    Set(var::can_be_damaged, 0);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kRising);
    EXPECT_EQ(Get(var::hp), 62.5);
    EXPECT_EQ(Get(var::y), kY - 1);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
}

TEST_F(BroccoliTest, KilledWithoutTheGhostChanceItLeavesNothing) {
    Player(kX + 300, kY);
    Show(kDying, 7);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_broccoli), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
    m_enemy = nullptr;
}

} // namespace
} // namespace vornak::game::testing

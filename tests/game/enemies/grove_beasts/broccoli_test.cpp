/*
 * Takes one broccoli through its touch, the run that follows, a hit and both ways of dying. The
 * fixture marks the player as already seen, so first sight plays no part. A test puts the broccoli
 * in a state, sets its timers and steps it at delta 0.5, so a timer of 10 lasts 20 steps.
 */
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
        SetVariable(m_id, var::seen_player, 1);
    }
};

TEST_F(BroccoliTest, OnThePlayerItTouchesOnlyWhenItsTimerRunsOutThenRunsOffStraightAway) {
    Player(kX - 5, kY);
    Show(kWalk, 0);
    SetVariable(m_id, var::direction, 90);
    SetVariable(m_id, var::idle_timer, 10);
    // The timer of 10 loses 0.5 a step: 0.5 is left after these 19, and the next step brings the
    // touch.
    StepEnemy(19);
    EXPECT_EQ(TakeDamage(), 0) << "no touch before its timer runs out";
    StepEnemy();
    EXPECT_EQ(TakeDamage(), 10);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
    const double away = GetVariable(m_id, var::direction).real();
    // Direction 0 points right and 90 up, so the two ranges together are the rightward half.
    EXPECT_TRUE(away < 90 || away > 270) << "away from the player on its left: " << away;
    const double x = GetVariable(m_id, var::x).real();
    StepEnemy(10);
    EXPECT_NEAR(GetVariable(m_id, var::x).real() - x, 10 * std::cos(away * kRadiansPerDegree), 0.5)
        << "1 px a step at delta 0.5";
    EXPECT_EQ(TakeDamage(), 0);
    // With the 10 steps above this makes 120, which uses up the run's timer of 60.
    StepEnemy(110);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 1.5) << "the touch after the run missed";
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    // y grows downwards while directions turn counter-clockwise, hence the broccoli's y less the
    // player's. atan2 gives -180 to 180, so a negative angle gets 360 added below.
    const double back =
        std::atan2(GetVariable(m_id, var::y).real() - kY, (kX - 5) - GetVariable(m_id, var::x).real()) /
        kRadiansPerDegree;
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), back < 0 ? back + 360 : back, 1e-3)
        << "it heads back at the player";
}

TEST_F(BroccoliTest, AHitNeverStopsIt) {
    Player(kX - 300, kY);
    Show(kWalk, 1);
    SetVariable(m_id, var::idle_timer, 50);
    Blow(2);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 40);
}

TEST_F(BroccoliTest, ItRisesWithSixtyTwoAndAHalfHitPointsAndNoCorpse) {
    Player(kX + 300, kY);
    MaddenPlayer();
    Show(kDying, 7);
    SetVariable(m_id, var::can_be_damaged, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    // The created 50 times 1.25.
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 62.5);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 1);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
}

TEST_F(BroccoliTest, KilledWithoutTheGhostChanceItLeavesNothing) {
    Player(kX + 300, kY);
    Show(kDying, 7);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_broccoli), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
    // The step destroyed the instance, so the fixture must not keep a pointer to it.
    m_enemy = nullptr;
}

} // namespace
} // namespace vornak::game::testing

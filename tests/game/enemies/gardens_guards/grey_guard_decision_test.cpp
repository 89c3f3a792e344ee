/*
 * Drives one grey guard through single steps and reads the outcome from its instance variables:
 * which act it picks for a given player offset, how it walks, what follows an attack and when its
 * timers run. The fixture makes the guard at (400, 400); tests then force a decision with
 * DecideWith or put it into an attack with Enter. Timers lose 0.5 a step here, so an idle timer of
 * 0.25 runs out in one step. Both helpers step the guard themselves, so a value meant for the step
 * after them has to be set after the call.
 */
#include <string>

#include "tests/game/enemies/gardens_guards/grey_guard_test.h"

namespace vornak::game::testing {
namespace {

using GreyGuardDecisionTest = GreyGuardTest;

TEST_F(GreyGuardDecisionTest, TheCreateEventGivesTheStartValues) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 340);
    EXPECT_EQ(GetVariable(m_id, var::original_hp).real(), 340);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 20);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 120);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 150);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 1.3);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 300);
    EXPECT_EQ(GetVariable(m_id, var::shoot_timer).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_width_goal).real(), 56);
    EXPECT_EQ(GetVariable(m_id, var::attack_height_goal).real(), 8);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 8).real(), 1485);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 7).real(), 1481);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, 4).real(), 0.45);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 1).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 5).real(), 1);
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_id, var::animation_sounds)).real(), 5);
}

// Some offsets fit more than one rule, which pins the order: (45, 30) lies in two bands and gives
// the strike, and (90, 0) gives the thrust although the shot's timer is out.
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
        SetVariable(m_id, var::shoot_timer, c.shootTimer);
        // Starts the guard with its back to the player, as xscale -1 faces larger x. For dx 40 it
        // is set to 1 and must come out as -1, so the turn can't be left over from the case
        // before.
        SetVariable(m_id, var::image_xscale, c.dx > 0 ? 1 : -1);
        DecideWith(c.dx, c.dy);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        if (c.act != kWalk) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx > 0 ? -1 : 1)
                << "turned to the player";
        }
    }
}

TEST_F(GreyGuardDecisionTest, AShotIsChosenJustUnder300FromItsBoxAndAWalkAt300) {
    Player(kX + 500, kY);
    // The shot's limit is measured from the edge of the guard's box, not from its origin, so this
    // part is added to the gap. 299.5 still gives a shot, 300 no longer does.
    const double boxGap = GetVariable(m_id, var::bbox_right).real() - kX;
    const struct {
        double gap;
        int32_t act;
    } cases[] = {{299.5, kShot}, {300, kWalk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        DecideWith(boxGap + c.gap, 0);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

TEST_F(GreyGuardDecisionTest, TheWalkAimsBesideThePlayerOnItsOwnSide) {
    // A running timer rules out the shot that this distance would otherwise give.
    SetVariable(m_id, var::shoot_timer, 50);
    DecideWith(300, 0);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    // The guard stands left of the player, so its goal is 56 to the left and 8 up: (644, 392) for
    // a player at (700, 400).
    const double expected = CallBuiltin("point_direction", kX, kY, kX + 300 - 56, kY - 8).real();
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::direction).real(), expected);
    EXPECT_EQ(GetVariable(m_id, var::my_path).real(), -1) << "a clear line needs no path";
}

TEST_F(GreyGuardDecisionTest, AfterAShotItWalksOnAndAfterAnyOtherAttackItIdlesTenSteps) {
    Player(kX + 90, kY);
    Enter(kShot);
    // Set after Enter, whose own step runs the state's entry. The step that ends the shot doesn't
    // count the timer down either: it stays at 14, not 13.5.
    SetVariable(m_id, var::idle_timer, 14);
    SetVariable(m_id, var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 14) << "the walk takes what is left of the timer";
    for (const int32_t act : {kThrust, kStrike, kSlash}) {
        SCOPED_TRACE(act);
        Player(kX + 300, kY);
        Enter(act);
        // A frame far enough on to end these attacks in the next step.
        SetVariable(m_id, var::image_index, 30);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    }
}

TEST_F(GreyGuardDecisionTest, ItWalksFasterWithFasterLegsOnceItHasSeenThePlayer) {
    // Having seen the player adds 1 to the speed and 0.1 to the leg frames, both scaled by delta
    // 0.5: 1.15 px a step instead of 0.65.
    const struct {
        double seen, distance, legs;
    } cases[] = {{0, 1.3 * 0.5, 0.3 * 0.5}, {1, 2.3 * 0.5, 0.4 * 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen);
        Player(kX - 600, kY);
        Show(kWalk, 1);
        SetVariable(m_id, var::seen_player, c.seen);
        // The stored direction leads the walk: it goes right although the player is on the left.
        // The timer of 50 keeps a new decision from changing that.
        SetVariable(m_id, var::direction, 0);
        SetVariable(m_id, var::idle_timer, 50);
        SetVariable(m_id, var::x, kX);
        StepEnemy();
        EXPECT_NEAR(GetVariable(m_id, var::x).real() - kX, c.distance, 1e-4);
        EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), 1 + c.legs, 1e-4);
    }
}

TEST_F(GreyGuardDecisionTest, WithNoPlayerADecisionIsSkippedAndTriedAgainLater) {
    // No player is made here. The timer must come back as 10 rather than stay run out, which puts
    // the next try 20 steps later.
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

TEST_F(GreyGuardDecisionTest, TheShotCooldownCountsOnlyOnScreen) {
    Player(kX + 1000, kY);
    SetVariable(m_id, var::shoot_timer, 90);
    const Value camera = CallBuiltin("view_get_camera", 0);
    // Moves the view far away from the guard at (400, 400). With the view back at (0, 0), one step
    // takes 0.5 off the timer.
    CallBuiltin("camera_set_view_pos", camera, 5000, 5000);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::shoot_timer).real(), 90) << "out of view";
    CallBuiltin("camera_set_view_pos", camera, 0, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::shoot_timer).real(), 89.5);
}

} // namespace
} // namespace vornak::game::testing

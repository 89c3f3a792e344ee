/*
 * Checks how the operator chooses its next act, walks, rises after a death and copes without a
 * player. DecideWith lets the idle timer run out in a single step, and the act it picks is read
 * from current_act; the player's offset and the attack timers set up the outcome. The rising test
 * instead pushes the guard through dying, rising and a second death by setting hp, image_index and
 * resurrect_timer between steps.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/gardens_guards/iron_claw_test.h"

namespace vornak::game::testing {
namespace {

using IronClawDecisionTest = IronClawTest;

TEST_F(IronClawDecisionTest, TheCreateEventGivesTheStartValues) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 900);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 90);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 0.85);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 600);
    EXPECT_EQ(GetVariable(m_id, var::attack_width).real(), 120);
    EXPECT_EQ(GetVariable(m_id, var::attack_height).real(), 16);
    EXPECT_EQ(GetVariable(m_id, var::attack_width_goal).real(), 96);
    EXPECT_EQ(GetVariable(m_id, var::attack_height_goal).real(), 16);
    EXPECT_EQ(GetVariable(m_id, var::fire_image_start).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::fire_image_end).real(), 5);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 4).real(), 1473);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, 0).real(), 0.22);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_id, var::animation_sounds)).real(), 14);
}

// The two timers weigh differently: a stomp_timer of 50 doesn't stop the stomp at its feet, while
// a fire_timer of 50 turns the volley at 200 into a walk. At (100, 0) the volley's timer is out
// too, yet the claw comes first.
TEST_F(IronClawDecisionTest, TheSixRulesAreTriedInOrder) {
    const struct {
        std::string what;
        double dx, dy, stompTimer, fireTimer;
        int32_t act;
    } cases[] = {
        {"at its feet, the stomp cooling: the stomp", 60, 24, 50, 50, kStomp},
        {"100 aside, level: the claw, not the stomp", 100, 0, 0, 0, kStrike},
        {"50 above and 40 aside: the combo", 40, -50, 0, 50, kCombo},
        {"150 above: no combo, a volley", 40, -150, 50, 0, kVolley},
        {"150 above, the volley cooling: the walk", 40, -150, 50, 50, kWalk},
        {"200 away, the volley cooling: the walk", 200, 0, 0, 50, kWalk},
        {"200 away: the volley", 200, 0, 0, 0, kVolley},
        {"on the left, at its feet: the stomp", -30, 0, 50, 50, kStomp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetVariable(m_id, var::stomp_timer, c.stompTimer);
        SetVariable(m_id, var::fire_timer, c.fireTimer);
        // Facing away at the start, so the expected sign has to come from the decision.
        SetVariable(m_id, var::image_xscale, c.dx > 0 ? 1 : -1);
        DecideWith(c.dx, c.dy);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        if (c.act != kWalk) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx > 0 ? -1 : 1)
                << "turned to the player";
        }
    }
}

TEST_F(IronClawDecisionTest, WalkingStraightItDecidesAgainEveryTwentySteps) {
    // Keeps the volley out for the whole test: 1000 is far more than its 21 steps can use up.
    SetVariable(m_id, var::fire_timer, 1000);
    DecideWith(200, 0);
    ASSERT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::my_path).real(), -1) << "a clear line needs no path";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    // At 0.5 a step, 19 steps take the timer from 10 down to 0.5. The twentieth uses up the rest,
    // decides and sets 10 again.
    StepEnemy(19);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 0.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kWalk);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10) << "decided again: the walk once more";
}

TEST_F(IronClawDecisionTest, RisenItHas1125AndItsNextDeathIsFinal) {
    Player(kX + 1000, kY);
    // Set before the death, which here leads on to rising rather than to the end of the guard.
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    // Frame 11 ends the dying state. The hp given on rising, 1125, is a quarter more than the 900
    // it was made with.
    SetVariable(m_id, var::image_index, 11);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1125);
    // Cuts the wait short; the loop then gives the rising up to 60 steps to end in idle.
    SetVariable(m_id, var::resurrect_timer, 0);
    for (int i = 0; i < 60 && GetVariable(m_id, var::current_act).real() == kRising; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_ironclawoperator), 0);
    // The first death has already left its body, so a count of 1 means that the second added none.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "the ghost leaves no second corpse";
}

TEST_F(IronClawDecisionTest, WithNoPlayerADecisionIsSkipped) {
    // No player is made first. The 10 below shows that a decision came due and was put off: a
    // timer merely counted down would stand at -0.25.
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

} // namespace
} // namespace vornak::game::testing

#include <string>
#include <vector>

#include "tests/game/enemies/gardens_guards/iron_claw_test.h"

namespace vornak::game::testing {
namespace {

using IronClawDecisionTest = IronClawTest;

TEST_F(IronClawDecisionTest, TheCreateEventGivesTheStartValues) {
    EXPECT_EQ(Get(var::hp), 900);
    EXPECT_EQ(Get(var::attack_distance), 180);
    EXPECT_EQ(Get(var::view_size), 90);
    EXPECT_EQ(Get(var::move_speed), 0.85);
    EXPECT_EQ(Get(var::give_xp), 600);
    EXPECT_EQ(Get(var::attack_width), 120);
    EXPECT_EQ(Get(var::attack_height), 16);
    EXPECT_EQ(Get(var::attack_width_goal), 96);
    EXPECT_EQ(Get(var::attack_height_goal), 16);
    EXPECT_EQ(Get(var::fire_image_start), 2);
    EXPECT_EQ(Get(var::fire_image_end), 5);
    EXPECT_EQ(GetVariable(m_id, var::sprite, 4).real(), 1473);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, 0).real(), 0.22);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_id, var::animation_sounds)).real(), 14);
}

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
        Set(var::stomp_timer, c.stompTimer);
        Set(var::fire_timer, c.fireTimer);
        Set(var::image_xscale, c.dx > 0 ? 1 : -1);
        DecideWith(c.dx, c.dy);
        EXPECT_EQ(Get(var::current_act), c.act);
        if (c.act != kWalk) {
            EXPECT_EQ(Get(var::image_xscale), c.dx > 0 ? -1 : 1) << "turned to the player";
        }
    }
}

TEST_F(IronClawDecisionTest, WalkingStraightItDecidesAgainEveryTwentySteps) {
    Set(var::fire_timer, 1000);
    DecideWith(200, 0);
    ASSERT_EQ(Get(var::current_act), kWalk);
    EXPECT_EQ(Get(var::my_path), -1) << "a clear line needs no path";
    EXPECT_EQ(Get(var::idle_timer), 10);
    StepEnemy(19);
    EXPECT_EQ(Get(var::idle_timer), 0.5);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kWalk);
    EXPECT_EQ(Get(var::idle_timer), 10) << "decided again: the walk once more";
}

TEST_F(IronClawDecisionTest, RisenItHas1125AndItsNextDeathIsFinal) {
    Player(kX + 1000, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    Set(var::hp, 0);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kDying);
    Set(var::image_index, 11);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kRising);
    EXPECT_EQ(Get(var::hp), 1125);
    Set(var::resurrect_timer, 0);
    for (int i = 0; i < 60 && Get(var::current_act) == kRising; ++i)
        StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle);
    Set(var::hp, 0);
    StepEnemy();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_ironclawoperator), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "the ghost leaves no second corpse";
}

TEST_F(IronClawDecisionTest, WithNoPlayerADecisionIsSkipped) {
    Set(var::seen_player, 1);
    Set(var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle);
    EXPECT_EQ(Get(var::idle_timer), 10);
}

} // namespace
} // namespace vornak::game::testing

/*
 * Checks when the operator's attacks strike, how often and at what range. A test enters an attack,
 * usually sets image_index or attack_state by hand to just before the moment of interest, steps
 * the guard and reads the player's damage or the attack's variables. Damage and eye_frames stay on
 * the player between steps, so HealPlayer has to come before a hit that is to be counted anew.
 * Where a loop sets the guard back to idle, it does so to let the next Enter start the attack
 * afresh.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/gardens_guards/iron_claw_test.h"

namespace vornak::game::testing {
namespace {

using IronClawAttackTest = IronClawTest;

TEST_F(IronClawAttackTest, TheClawTestsOnceAtTheFirstStepAtOrPastFrameEight) {
    Player(kX - 80, kY);
    Enter(kStrike);
    // An xscale of 1 faces left, where the player stands. The attack_dir of 160 expected below
    // points left and slightly up.
    SetVariable(m_id, var::image_xscale, 1);
    SetVariable(m_id, var::image_index, 7.9);
    StepEnemy();
    EXPECT_EQ(PlayerHurt(), 0);
    SetVariable(m_id, var::image_index, 8.1);
    StepEnemy();
    EXPECT_GT(PlayerHurt(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 160);
    // Clears the player's eye_frames too. Otherwise they could mask a second claw, and the 0 below
    // would show nothing.
    HealPlayer();
    StepEnemy();
    EXPECT_EQ(PlayerHurt(), 0) << "one claw a strike";
}

TEST_F(IronClawAttackTest, TheCloseBoxFollowsOnlyASecondComboHitThatCameToNothing) {
    // The final attack_dir tells which hit ran last: 115 belongs to the second hit, 138 to the
    // close box. attack_state is 2 either way and can't tell them apart. The first player position
    // lies 100 px from the guard in direction 115, at about (358, 309).
    const struct {
        std::string what;
        double px, py, dirAfter;
    } cases[] = {
        {"hit 2 lands: no close box", kX + CallBuiltin("lengthdir_x", 100, 115).real(),
         kY + CallBuiltin("lengthdir_y", 100, 115).real(), 115},
        {"hit 2 misses: the close box", kX + 1000, kY, 138},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.px, c.py);
        HealPlayer();
        Enter(kCombo);
        SetVariable(m_id, var::image_xscale, 1);
        SetVariable(m_id, var::attack_state, 1);
        SetVariable(m_id, var::image_index, 21);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::attack_state).real(), 2);
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), c.dirAfter);
    }
}

TEST_F(IronClawAttackTest, ComboHitsTwoAndThreeFallOnDifferentStepsAtEveryDelta) {
    Player(kX + 1000, kY);
    // Multiples of 0.25 are exact in binary, so the loop does reach 1.75 itself.
    for (double delta = 0.25; delta <= 1.75; delta += 0.25) {
        SCOPED_TRACE(delta);
        SetGlobal(var::delta, delta);
        Enter(kCombo);
        SetVariable(m_id, var::attack_state, 1);
        SetVariable(m_id, var::image_index, 20.5);
        int secondAt = -1, thirdAt = -1;
        for (int step = 0; step < 20 && thirdAt < 0; ++step) {
            StepEnemy();
            // Testing for at least 2, not exactly 2, matters: if one step took the state from 1 to
            // 3, both variables would get the same step and the EXPECT_GT below would fail.
            if (secondAt < 0 && GetVariable(m_id, var::attack_state).real() >= 2) secondAt = step;
            if (GetVariable(m_id, var::attack_state).real() >= 3) thirdAt = step;
        }
        ASSERT_GE(secondAt, 0);
        EXPECT_GT(thirdAt, secondAt);
        SetVariable(m_id, var::current_act, kIdle);
        StepEnemy();
    }
}

TEST_F(IronClawAttackTest, AVolleyLobsFiveToSevenShellsEachAimedAtThePlayerOfItsStep) {
    std::vector<double> counts;
    // The number of shells is drawn at random, so up to 40 seeds are tried until three different
    // counts have turned up.
    for (int seed = 1; seed <= 40 && counts.size() < 3; ++seed) {
        CallBuiltin("random_set_seed", seed);
        for (int32_t i = InstanceCount(obj::obj_enemy_ironclawoperator_projectile); i > 0; --i)
            CallBuiltin("instance_destroy",
                        CallBuiltin("instance_find", obj::obj_enemy_ironclawoperator_projectile, 0));
        Step();
        Player(kX + 200, kY);
        SetVariable(m_id, var::image_xscale, 1);
        Enter(kVolley);
        const double amount = GetVariable(m_id, var::fire_amount).real();
        EXPECT_GE(amount, 5);
        EXPECT_LE(amount, 7);
        EXPECT_EQ(GetVariable(m_id, var::fire_timer).real(), 300);
        std::vector<int> firedAt;
        for (int step = 0; step < 400 && GetVariable(m_id, var::current_act).real() == kVolley; ++step) {
            // The player moves 1 px a step. Shells come about 30 steps apart, so one aimed at the
            // player's place at the previous shot would be some 30 px off and fail the 16 px limit
            // below.
            Player(kX + 200 + step, kY);
            const int32_t before = InstanceCount(obj::obj_enemy_ironclawoperator_projectile);
            StepEnemy();
            if (InstanceCount(obj::obj_enemy_ironclawoperator_projectile) == before + 1) {
                firedAt.push_back(step);
                // Indexes start at 0, so the count taken before the step is the index of the shell
                // just added at the end.
                const int32_t shell =
                    CallBuiltin("instance_find", obj::obj_enemy_ironclawoperator_projectile, before).int32();
                EXPECT_LE(std::abs(GetVariable(shell, var::target_x).real() - (kX + 200 + step)), 16);
                EXPECT_LE(std::abs(GetVariable(shell, var::target_y).real() - kY), 16);
                EXPECT_EQ(GetVariable(shell, var::x).real(), kX + 10) << "10 px toward larger x at xscale 1";
            }
        }
        ASSERT_EQ(firedAt.size(), amount);
        for (size_t i = 1; i < firedAt.size(); ++i)
            EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 30, 1) << "about 30 steps apart at delta 0.5";
        if (std::find(counts.begin(), counts.end(), amount) == counts.end()) counts.push_back(amount);
        SetVariable(m_id, var::current_act, kIdle);
        StepEnemy();
    }
    EXPECT_EQ(counts.size(), 3u) << "volleys of 5, 6 and 7";
}

TEST_F(IronClawAttackTest, TheStompHurtsFor15At79FromItsBoxNotAt80) {
    // The stomp's reach counts from the edge of the guard's box: a player 79 px from it loses 15,
    // one at 80 nothing.
    const double boxGap = GetVariable(m_id, var::bbox_right).real() - kX;
    const struct { double gap, hurt; } cases[] = {{79, 15}, {80, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        Player(kX + boxGap + c.gap, kY);
        HealPlayer();
        Enter(kStomp);
        EXPECT_EQ(GetVariable(m_id, var::stomp_timer).real(), 90);
        SetVariable(m_id, var::image_index, 9);
        StepEnemy();
        EXPECT_EQ(PlayerHurt(), 0) << "only past frame 9";
        SetVariable(m_id, var::image_index, 9.1);
        StepEnemy();
        EXPECT_EQ(PlayerHurt(), c.hurt);
        SetVariable(m_id, var::current_act, kIdle);
        StepEnemy();
    }
}

} // namespace
} // namespace vornak::game::testing

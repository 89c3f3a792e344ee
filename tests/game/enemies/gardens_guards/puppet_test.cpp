/*
 * Checks the bond between a puppet and its brains, and the attacks the puppet picks. Brains
 * register by way of a holder that is stepped after them; connected_brains keeps the count, and
 * once it falls back to 0, killme is set and the puppet kills itself. With a brain connected a hit
 * just knocks the puppet back, without one the first hit kills. The attack tests force a choice
 * with ChosenAt and let RunCounting play it out.
 */
#include <cmath>

#include <vector>

#include "tests/game/enemies/gardens_guards/puppet_test.h"

namespace vornak::game::testing {
namespace {

TEST_F(PuppetTest, OneBrainRegistersOnceAndAHitThenOnlyKnocksThePuppetBack) {
    Brain(200, 300);
    StepAll();
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 1)
        << "the holder ran after the brain: the same step";
    StepAll(30);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 1) << "once";
    // Damage of 500 meets an hp of 1: with a brain connected the hp stays 1 and the hit turns into
    // a push.
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 500);
    SetVariable(m_id, var::damage_direction_received, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1);
    EXPECT_EQ(Act(), kPuppetKnockedBack);
    EXPECT_EQ(GetVariable(m_id, var::follow_player).real(), 1);
    // The push starts at 5 and loses 0.075 of itself per unit of delta, so one step at 0.5 leaves
    // 5 * 0.9625 = 4.8125.
    EXPECT_EQ(GetVariable(m_id, var::actual_speed).real(), 5 * std::max(0.0, 1 - 0.075 * 0.5));
}

TEST_F(PuppetTest, HisBrainDeadThePuppetKillsItselfAtTheEndOfItsAnimation) {
    CInstance* brain = Brain(200, 300);
    StepAll();
    KillBrain(brain);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::killme).real(), 1);
    int steps = 0;
    // The puppet is stepped alone until it is gone. The limit of 600 ends the loop if it should
    // stay alive.
    while (Alive(m_id) && steps < 600) {
        StepEnemy();
        ++steps;
    }
    EXPECT_FALSE(Alive(m_id)) << "dead by its own hand";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

TEST_F(PuppetTest, WithTwoBrainsThePuppetLivesUntilTheSecondIsDead) {
    CInstance* first = Brain(200, 300);
    CInstance* second = Brain(600, 300);
    StepAll();
    ASSERT_EQ(GetVariable(m_id, var::connected_brains).real(), 2);
    KillBrain(first);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 1);
    // One brain is still connected, so killme must stay 0. The 200 steps that follow would give a
    // death time to show.
    EXPECT_EQ(GetVariable(m_id, var::killme).real(), 0);
    StepAll(200);
    EXPECT_TRUE(Alive(m_id));
    KillBrain(second);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::killme).real(), 1);
}

TEST_F(PuppetTest, WithoutABrainTheFirstHitKills) {
    // This brain doesn't register, as the count of 0 after five steps shows, so a single point of
    // damage is enough to kill.
    Brain(200, 300, false);
    StepAll(5);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 0);
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 1);
    StepEnemy();
    EXPECT_EQ(Act(), kPuppetDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
}

TEST_F(PuppetTest, ABrainWaitsForTheLoadingScreenToEndBeforeItRegisters) {
    Brain(200, 300);
    // Raised before the brain's first step. Registering then waits through ten steps and comes in
    // the first one after the flag is cleared.
    SetGlobal(var::in_loading_screen, 1);
    StepAll(10);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 0);
    SetGlobal(var::in_loading_screen, 0);
    StepAll();
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 1);
}

TEST_F(PuppetTest, ABrainKilledOnItsFirstStepStillRegistersFirst) {
    CInstance* brain = Brain(200, 300);
    SetVariable(IdOf(brain), var::damaged, 1);
    SetVariable(IdOf(brain), var::damage_received, 100);
    // Steps the three by hand in the order brain, holder, puppet. The damage is already waiting on
    // the brain, yet the count has to reach 1 first; the brain's death can then take it back to 0
    // and set killme.
    obj_enemy_puppet_brain_Step_0(brain, brain);
    StepHolder();
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 1);
    KillBrain(brain);
    EXPECT_EQ(GetVariable(m_id, var::connected_brains).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::killme).real(), 1);
}

// The two helpers work in sequence: ChosenAt leaves the puppet in the act it picked, and
// RunCounting steps that act until it changes.
class PuppetAttackTest : public PuppetTest {
  protected:
    /// The attack chosen when the chase's timer runs out with the player `dist` to the east.
    int32_t ChosenAt(double dist, double projectiles) {
        // Position and state are set anew on each call, so one test can ask for several choices in
        // a row.
        Place(m_enemy, kX, kY);
        Player(kX + dist, kY);
        SetVariable(m_id, var::follow_player, 1);
        SetVariable(m_id, var::projectiles, projectiles);
        SetVariable(m_id, var::current_act, kPuppetWalk);
        SetVariable(m_id, var::sprite_index, spr::spr_1399);
        // With no speed the puppet stays where it is, and dist still holds when the timer runs out
        // in this step.
        SetVariable(m_id, var::move_speed, 0);
        SetVariable(m_id, var::actual_speed, 0);
        SetVariable(m_id, var::attack_timer, 0.25);
        StepEnemy();
        return Act();
    }
    /// Runs the current attack to its end, counting what it creates of `object`.
    int32_t RunCounting(int32_t act, int32_t object) {
        // Counting by difference keeps objects that were already in the room out of the result.
        const int32_t before = InstanceCount(object);
        for (int i = 0; i < 600 && Act() == act; ++i)
            StepEnemy();
        EXPECT_EQ(Act(), kPuppetIdle);
        return InstanceCount(object) - before;
    }
};

TEST_F(PuppetAttackTest, ItsAttackFollowsTheDistanceAndItsOrbiters) {
    // With 4 orbiters the puppet throws its ring at 161, lunges at 119 and does neither at 130,
    // where it walks on and waits another 30. With no orbiters, 150 gives a summon.
    EXPECT_EQ(ChosenAt(161, 4), kPuppetRingVolley);
    EXPECT_EQ(GetVariable(m_id, var::attack_timer).real(), 60);
    EXPECT_EQ(ChosenAt(150, 0), kPuppetSummon);
    EXPECT_EQ(ChosenAt(119, 4), kPuppetLunge);
    EXPECT_EQ(GetVariable(m_id, var::attack_timer).real(), 20);
    EXPECT_EQ(ChosenAt(130, 4), kPuppetWalk);
    EXPECT_EQ(GetVariable(m_id, var::attack_timer).real(), 30) << "it looks again later";
}

TEST_F(PuppetAttackTest, ARingVolleyThrowsEightStraightGlobsWithoutAcidOnce) {
    ASSERT_EQ(ChosenAt(300, 4), kPuppetRingVolley);
    EXPECT_EQ(RunCounting(kPuppetRingVolley, obj::obj_enemy_greyguard_projectile), 8);
    std::vector<double> angles;
    for (const int32_t glob : All(obj::obj_enemy_greyguard_projectile)) {
        EXPECT_EQ(GetVariable(glob, var::seeking).real(), 0);
        EXPECT_EQ(GetVariable(glob, var::acid).real(), 0);
        const double angle = GetVariable(glob, var::direction).real();
        angles.push_back(angle);
    }
    // Sorted so that the order in which the globs are listed doesn't matter. Eight globs share 360
    // degrees, 45 apart.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<double>{0, 45, 90, 135, 180, 225, 270, 315}));
}

TEST_F(PuppetAttackTest, ASummonMakesFourOrbitersAndNoSecondWhileAnyLives) {
    ASSERT_EQ(ChosenAt(150, 0), kPuppetSummon);
    EXPECT_EQ(RunCounting(kPuppetSummon, obj::obj_enemy_puppet_projectile), 4);
    EXPECT_EQ(GetVariable(m_id, var::projectiles).real(), 4);
    std::vector<double> angles;
    for (const int32_t orbiter : All(obj::obj_enemy_puppet_projectile)) {
        EXPECT_EQ(GetVariable(orbiter, var::master).real(), m_id);
        angles.push_back(GetVariable(orbiter, var::current_direction).real());
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<double>{0, 90, 180, 270}));
    // Passes on the puppet's own count, now 4: the same distance of 150 that gave a summon before
    // must give something else.
    EXPECT_NE(ChosenAt(150, GetVariable(m_id, var::projectiles).real()), kPuppetSummon);
}

TEST_F(PuppetAttackTest, AKnockBackSlowsItButNeverTurnsItBackwards) {
    // At this delta one step keeps 1 - 0.075 * 1.75 = 0.86875 of the speed, so 5 becomes 4.34375.
    SetGlobal(var::delta, 1.75);
    // Without a connected brain the hit would kill the puppet instead of knocking it back.
    Brain(200, 300);
    StepAll();
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_direction_received, 0);
    StepEnemy();
    EXPECT_NEAR(GetVariable(m_id, var::actual_speed).real(), 5 * 0.86875, 1e-9);
    for (int i = 0; i < 100 && Act() == kPuppetKnockedBack; ++i) {
        StepEnemy();
        ASSERT_GE(GetVariable(m_id, var::actual_speed).real(), 0);
    }
    EXPECT_EQ(Act(), kPuppetIdle);
}

} // namespace
} // namespace vornak::game::testing

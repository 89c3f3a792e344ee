/*
 * Steps one elite demon at a time and reads back its variables, its sounds and the orbs it makes.
 * The setup first lets the shared fixture prepare the room with a plain demon, then puts an elite
 * in its place. The elite starts hidden and unaware, so a test that needs it otherwise sets the
 * flags or lands a blow. The ring test is a single chain in which each stage starts from the state
 * the one before left.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/gardens_undead/demon_test.h"

namespace vornak::game::testing {
namespace {

class EliteDemonTest : public DemonTest {
  protected:
    void SetUp() override {
        DemonTest::SetUp();
        // The destroy has to come before Make, while m_id still names the plain demon.
        CallBuiltin("instance_destroy", m_id);
        // Make is called directly because MakeDemon would set demon_visible to 1 and hide the
        // value the Create event gives.
        Make(obj::obj_enemy_elitedemon, obj_enemy_elitedemon_Step_0, kX, kY);
    }
};

TEST_F(EliteDemonTest, ItStartsHiddenWithItsOwnNumbers) {
    const std::pair<int32_t, double> values[] = {
        {var::hp, 450},          {var::full_hp, 450},       {var::attack_distance, 110},
        {var::give_xp, 350},     {var::demon_visible, 0},   {var::can_be_damaged, 1},
        {var::idle_timer, 20},   {var::attack_timer, 40},   {var::move_speed, 1.85},
        {var::attack_speed, 54}, {var::current_act, kIdle}, {var::appear_counter, 5},
    };
    for (const auto& [slot, value] : values)
        EXPECT_EQ(GetVariable(m_id, slot).real(), value) << slot;
    // Indexed by the act constants, so sprites[kLunge] is 1506; walk, idle and knockback share
    // 1509.
    const double sprites[] = {1508, 1505, 1506, 1509, 1510, 1507, 1509, 1509};
    for (int32_t act = 0; act < 8; ++act)
        EXPECT_EQ(GetVariable(m_id, var::sprite, act).real(), sprites[act]) << act;
}

TEST_F(EliteDemonTest, UnawareItRerollsItsIdleTimerButNeverMoves) {
    std::vector<double> timers;
    for (int i = 0; i < 600; ++i) {
        const double before = GetVariable(m_id, var::idle_timer).real();
        StepEnemy();
        // A reroll shows as a timer that ends the step higher than it began. One that lands no
        // higher goes uncounted, so the check below is a lower bound.
        if (GetVariable(m_id, var::idle_timer).real() > before)
            timers.push_back(GetVariable(m_id, var::idle_timer).real());
        ASSERT_EQ(Act(), kIdle);
    }
    EXPECT_GE(timers.size(), 3u);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY);
    EXPECT_EQ(GetVariable(m_id, var::appear_counter).real(), 5);
}

TEST_F(EliteDemonTest, AHitMakesItFollowStillHiddenUntilItAppears) {
    Player(kX + 2000, kY);
    Blow(0);
    // Set after the blow so that the hit is tiny against 450 hp and the demon survives it.
    SetVariable(m_id, var::damage_received, 0.1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::follow_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::demon_visible).real(), 0);
    bool appeared = false;
    for (int i = 0; i < 2000 && !appeared; ++i) {
        StepEnemy();
        appeared = Act() == kAppear;
    }
    EXPECT_TRUE(appeared);
}

TEST_F(EliteDemonTest, ItsRingIsTwelveHomingOrbsFiringFifteenStepsApart) {
    SetVariable(m_id, var::demon_visible, 1);
    SetVariable(m_id, var::follow_player, 1);
    SummonRing();
    const std::vector<int32_t> orbs = OrbsOf(m_id);
    ASSERT_EQ(orbs.size(), 12u);
    for (size_t i = 0; i < orbs.size(); ++i) {
        EXPECT_EQ(GetVariable(orbs[i], var::current_direction).real(), 30.0 * i);
        EXPECT_EQ(GetVariable(orbs[i], var::homing).real(), 1);
        // The last orb has 30 + 15 * 11 = 195, well inside the 600 steps allowed below.
        EXPECT_EQ(GetVariable(orbs[i], var::shoot_timer).real(), 30 + 15.0 * i);
    }
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 12);
    Player(kX + 2000, kY);
    // Just the orbs are stepped here, so the demon's own step has no part in what becomes of the
    // count.
    for (int i = 0; i < 600 && InstanceCount(obj::obj_enemy_demon_projectile) > 0; ++i)
        StepOrbs();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_greyguard_projectile), 12);
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 12) << "fired orbs leave the count";
    // So the loop plays on with no ring, and no new ring comes, until a vanish resets the count.
    constexpr double kShieldLoop = 190;
    const auto loops = [&] {
        // Stopped first, so that a start recorded in the next step shows the demon asking for the
        // loop again.
        CallBuiltin("audio_stop_sound", kShieldLoop);
        const std::vector<double> sounds = SoundsOfSteps();
        return std::count(sounds.begin(), sounds.end(), kShieldLoop);
    };
    EXPECT_EQ(loops(), 1);
    Show(kVanish, 0);
    // As in SummonRing, the act begins from another sprite than its own, which is 1508 for the
    // vanish.
    SetVariable(m_id, var::sprite_index, spr::spr_1509);
    for (int i = 0; i < 40 && Act() == kVanish; ++i)
        StepEnemy();
    ASSERT_EQ(Act(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 0);
    EXPECT_EQ(loops(), 0);
}

// The blast reaches a player strictly closer than 64 to its box, through the player's grace.
TEST_F(EliteDemonTest, ItsDeathTakesFiftySanityFromAPlayerCloserThan64ToItsBox) {
    for (const double gap : {63.0, 64.0}) {
        SCOPED_TRACE(gap);
        Make(obj::obj_enemy_elitedemon, obj_enemy_elitedemon_Step_0, kX, kY);
        // The gap runs from the demon's right edge to the player's x: at 63 sanity falls from 100
        // to 50, at 64 it stays 100.
        Player(GetVariable(m_id, var::bbox_right).real() + gap, kY);
        SetVariable(IdOf(m_player), var::eye_frames, 30);
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        // Less than the 0.1 damage set below, so this single step kills.
        SetVariable(m_id, var::hp, 0.05);
        Blow(0);
        SetVariable(m_id, var::damage_received, 0.1);
        StepEnemy();
        EXPECT_EQ(Act(), kDying);
        EXPECT_EQ(GetVariable(m_player, var::player_sanity).real(), gap < 64 ? 50 : 100);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_player, var::player_sanity).real(), gap < 64 ? 50 : 100) << "once";
    }
}

} // namespace
} // namespace vornak::game::testing

/*
 * Steps Bibe through the helpers of BibeTest and checks the numbers and conditions that drive his
 * fight. His health is the sum of his minions' health, the share of it that is lost sets his
 * tempo, and the tempo sets how fast the delay before the next wave runs out. The remaining tests
 * cover when the encounter starts, when he dies and what a recorded defeat leaves. Most set his
 * variables directly and then step, which reaches a late state without playing up to it.
 */
#include <utility>
#include <vector>

#include "tests/game/bosses/bibe/bibe_test.h"

namespace vornak::game::testing {
namespace {

class BibeEncounterTest : public BibeTest {
  protected:
    /// Steps him until a fire projectile is made, at most `cap` steps; how many it took.
    int StepsToAWave(int cap) {
        // Fire already in the air is left out by counting from the present number. The result
        // starts at 1 for the very next step and is -1 if no wave came within the cap.
        const double before = InstanceCount(obj::obj_fire_projectile);
        for (int i = 1; i <= cap; ++i) {
            StepEnemy();
            if (InstanceCount(obj::obj_fire_projectile) > before) return i;
        }
        return -1;
    }
};

TEST_F(BibeEncounterTest, HisCycleHoldsTheThirtyTwoWavesInOrder) {
    // Each row is a delay followed by the lanes that fire together: {60, {0, 3, 1, 2}} fires all
    // four lanes and then waits 60.
    const std::vector<std::pair<double, std::vector<int64_t>>> table{
        {100, {0, 3}},       {100, {1, 2}},      {30, {0, 3}}, {100, {1, 2}}, {60, {0, 3, 1, 2}},
        {30, {0, 3}},        {140, {1, 2}},      {30, {0}},    {30, {1}},     {30, {2}},
        {30, {3}},           {30, {2}},          {30, {1}},    {80, {0}},     {40, {0, 3, 1, 2}},
        {140, {0, 3, 1, 2}}, {60, {0, 2}},       {45, {1, 3}}, {45, {0, 2}},  {30, {1, 3}},
        {30, {0, 2}},        {140, {1, 3}},      {40, {1, 0}}, {40, {1, 0}},  {40, {1, 0}},
        {40, {2, 3}},        {40, {2, 3}},       {40, {2, 3}}, {30, {0, 3}},  {30, {1, 2}},
        {60, {1, 2}},        {140, {0, 3, 1, 2}}};
    const Value waves = GetVariable(m_id, var::waves);
    ASSERT_EQ(CallBuiltin("array_length_1d", waves).real(), 32);
    for (size_t i = 0; i < table.size(); ++i) {
        const Value wave = waves.at(static_cast<int32_t>(i));
        EXPECT_EQ(wave.at(0).real(), table[i].first) << "wave " << i;
        // In the game's array the delay sits at index 0 and the lanes follow, so lane n of the
        // table is found at n + 1 and the length is one more than the number of lanes.
        ASSERT_EQ(CallBuiltin("array_length_1d", wave).real(), table[i].second.size() + 1) << "wave " << i;
        for (size_t lane = 0; lane < table[i].second.size(); ++lane) {
            const Value got = wave.at(static_cast<int32_t>(lane + 1));
            EXPECT_EQ(got.kind(), KIND_INT64);
            EXPECT_EQ(got.int64(), table[i].second[lane]) << "wave " << i;
        }
    }
    // The x at which each lane's fire appears, indexed by the lane numbers used in the wave table.
    const double lanes[] = {822, 921, 1018, 1111};
    for (int32_t lane = 0; lane < 4; ++lane)
        EXPECT_EQ(GetVariable(m_id, var::fireball_x, lane).real(), lanes[lane]);
    EXPECT_EQ(GetVariable(m_id, var::fireball_y).real(), 654);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 4500);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 8000);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(EntryIn(kBibeAnimIntro, kBibeAnimDeath), kBibeAnimIntro);
}

TEST_F(BibeEncounterTest, AfterWaveThirtyOneTheCycleStartsOverWithItsDelayReadAfterIt) {
    Fighting();
    // 31 is the last index of the 32 waves, and a delay of 0.01 runs out in a single step. The new
    // delay of 140 is that of the wave just fired, not the 100 of wave 0 to which the number
    // returns; a wave's delay is thus the pause after it.
    SetVariable(m_id, var::current_wave_number, 31);
    SetVariable(m_id, var::wave_delay, 0.01);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_fire_projectile), 4);
    EXPECT_EQ(GetVariable(m_id, var::current_wave_number).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::wave_delay).real(), 140)
        << "what the countdown went below zero is dropped";
    for (const double lane : {822.0, 921.0, 1018.0, 1111.0}) {
        // Exactly one projectile has to match each lane, in whatever order they were made.
        // Direction 270 is straight down.
        int found = 0;
        for (double i = 0; i < 4; ++i) {
            const double fire = CallBuiltin("instance_find", obj::obj_fire_projectile, i).real();
            if (GetVariable(static_cast<int32_t>(fire), var::x).real() == lane &&
                GetVariable(static_cast<int32_t>(fire), var::y).real() == 654 &&
                GetVariable(static_cast<int32_t>(fire), var::direction).real() == 270)
                ++found;
        }
        EXPECT_EQ(found, 1) << "lane at " << lane;
    }
}

TEST_F(BibeEncounterTest, WithTheMeleeMinionDeadTheTempoRunsAtAboutOnePointFourTwo) {
    Fighting();
    CallBuiltin("instance_destroy", m_melee);
    SetVariable(m_id, var::wave_delay, 100);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1500);
    EXPECT_NEAR(GetVariable(m_id, var::damage_taken_ratio).real(), 1 - 1500.0 / 4500, 1e-9);
    // The tempo is 0.25 + 1.75 times the damage ratio. With 1500 of 4500 health left the ratio is
    // 2/3, which gives 1.4167; dividing by 0.5 turns what one step took off the delay back into
    // that tempo.
    EXPECT_NEAR((100 - GetVariable(m_id, var::wave_delay).real()) / 0.5, 0.25 + 1.75 * (2.0 / 3), 1e-9);
    EXPECT_NEAR((100 - GetVariable(m_id, var::wave_delay).real()) / 0.5, 1.42, 0.01);
}

TEST_F(BibeEncounterTest, ADelayOfAHundredTakesFourHundredStepsUnhurtAndAboutFiftyNearTheEnd) {
    SetGlobal(var::delta, 1);
    Fighting();
    // Unhurt, the tempo is 0.25 a step at a delta of 1, and 100 / 0.25 makes 400 steps.
    EXPECT_EQ(StepsToAWave(500), 400);
    // The wave that has just fired moved the number on and loaded a new delay, so both are put
    // back before the second measurement.
    SetVariable(m_id, var::current_wave_number, 0);
    SetVariable(m_id, var::wave_delay, 100);
    SetVariable(m_melee, var::hp, 0.5);
    SetVariable(m_ranged, var::hp, 0.5);
    // With a joint health of 1 the ratio is 0.9998 and the tempo just under 2, so a delay of 100
    // runs out after a little more than 50 steps.
    const int steps = StepsToAWave(100);
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 51);
}

TEST_F(BibeEncounterTest, ThroughHisOpeningNoFireFallsAndHisHealthStaysFixed) {
    Fighting();
    SetAct(kBibeIntro);
    // If his health followed the minions during the opening, this loss would show in it at once,
    // and it would speed up the countdown.
    SetVariable(m_melee, var::hp, 10);
    StepEnemy(300);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 4500);
    EXPECT_EQ(GetVariable(m_id, var::wave_delay).real(), 100);
    EXPECT_EQ(InstanceCount(obj::obj_fire_projectile), 0);
}

TEST_F(BibeEncounterTest, HeDiesOnlyOnceNeitherMinionIsLeftAndTakesTheBonesWithHim) {
    Fighting();
    // No health left is not enough: he waits until both instances are gone, which happens only
    // after their death animations. The minions are therefore removed one at a time, with a step
    // after each.
    SetVariable(m_melee, var::hp, 0);
    SetVariable(m_ranged, var::hp, 0);
    const int32_t ball = Spawn(obj::obj_bloob_bone_ball, kX, kY + 50);
    const int32_t fire = Spawn(obj::obj_fire_projectile, kX, kY + 60);
    StepEnemy();
    EXPECT_NE(Act(), kBibeDying) << "two minions still playing their deaths";
    CallBuiltin("instance_destroy", m_melee);
    StepEnemy();
    EXPECT_NE(Act(), kBibeDying) << "one still there";
    CallBuiltin("instance_destroy", m_ranged);
    StepEnemy();
    EXPECT_EQ(Act(), kBibeDying);
    EXPECT_EQ(EntryIn(kBibeAnimIntro, kBibeAnimDeath), kBibeAnimDeath);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 1);
    // The default of -1 comes back only when nothing is stored under the key, so any other result
    // proves the entry.
    EXPECT_NE(Script(scr_data_read, "enemy", "obj_boss_bibex", -1, 2).real(), -1) << "his defeat recorded";
    EXPECT_FALSE(Exists(ball)) << "bones in flight vanish";
    EXPECT_TRUE(Exists(fire)) << "falling fire keeps falling";
    EXPECT_EQ(InstanceCount(obj::obj_boss_bibe), 1) << "he stays for his death animation";
    StepEnemy();
    EXPECT_EQ(Act(), kBibeDying) << "he dies once";
}

TEST_F(BibeEncounterTest, ThePlayerComingIntoViewStartsHisEncounterOnce) {
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0) << "out of view";
    ViewAt(kX - 200, kY - 200);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 1);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    // Cleared by hand, so that a second start of the encounter would show by setting it to 1
    // again.
    SetGlobal(var::in_cutscene, 0);
    StepEnemy();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0) << "never started a second time";
}

TEST_F(BibeEncounterTest, AReloadedDefeatLeavesOnlyHisCorpseAndTouchesNothingElse) {
    // The view is on him as well, which would otherwise start the encounter; the recorded defeat
    // has to take precedence, with no cutscene and no minions.
    SetVariable(m_id, var::load_state, 1);
    ViewAt(kX - 200, kY - 200);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_bibe), 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(IdOf(FirstOf(obj::obj_enemy_body)), var::sprite_index).real(), spr::spr_1599);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_bibe_minion_melee), 0);
}

} // namespace
} // namespace vornak::game::testing

/*
 * Checks how the demon's shield_active count ties together its ring of orbs and its shield loop. A
 * summon makes eight orbs and sets the count to 8, a finished vanish sets it to 0, and each orb
 * that bursts takes one off. The count may therefore disagree with the orbs present, and both the
 * next summon and the sound go by the count.
 */
#include <algorithm>
#include <vector>

#include "tests/game/enemies/gardens_undead/demon_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kShieldLoop = 190;

TEST_F(DemonTest, ItsRingIsEightOrbsRoundItAndNoSecondComesWhileTheCountIsUp) {
    Pose(kIdle, true, true);
    SummonRing();
    const std::vector<int32_t> orbs = OrbsOf(m_id);
    ASSERT_EQ(orbs.size(), 8u);
    for (size_t i = 0; i < orbs.size(); ++i) {
        // Eight orbs 45 degrees apart close the circle: 0, 45, 90 and on to 315.
        EXPECT_EQ(GetVariable(orbs[i], var::current_direction).real(), 45.0 * i);
        EXPECT_EQ(GetVariable(orbs[i], var::x).real(), GetVariable(m_id, var::x).real())
            << "made where the demon stands";
        EXPECT_EQ(GetVariable(orbs[i], var::homing).real(), 0);
    }
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 8);
    for (int i = 0; i < 40 && Act() == kSummon; ++i)
        StepEnemy();
    EXPECT_EQ(Act(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::appear_counter).real(), 16);
    SummonRing();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_demon_projectile), 8) << "no second ring";
}

TEST_F(DemonTest, AVanishWithItsRingUpLeavesTheCountBelowZeroUntilTheNextVanish) {
    Pose(kIdle, true, true);
    SummonRing();
    Show(kVanish, 0);
    SetVariable(m_id, var::sprite_index, spr::spr_1242);
    for (int i = 0; i < 40 && Act() == kVanish; ++i)
        StepEnemy();
    // The vanish clears the count while the eight orbs still live; their bursts then take it from
    // 0 to -8.
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), 0);
    for (int i = 0; i < 120 && InstanceCount(obj::obj_enemy_demon_projectile) > 0; ++i)
        StepOrbs();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_demon_projectile), 0) << "they burst, their demon unseen";
    EXPECT_EQ(GetVariable(m_id, var::shield_active).real(), -8);
    // Made visible again, so that the negative count is what holds the ring back.
    SetVariable(m_id, var::demon_visible, 1);
    SummonRing();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_demon_projectile), 0) << "no ring below zero";
    const std::vector<double> sounds = SoundsOfSteps();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kShieldLoop), 0);
}

// The loop follows the demon's count, whether or not its orbs are there.
TEST_F(DemonTest, TheShieldLoopRestartsWhileTheCountIsUpWithOrWithoutOrbs) {
    Pose(kIdle, true, false);
    // The long timer keeps the demon idling, so no decision or summon changes the count during the
    // test.
    SetVariable(m_id, var::idle_timer, 1000);
    const auto loops = [&] {
        // The loop is stopped first; otherwise one still playing would hide whether the demon
        // starts it.
        CallBuiltin("audio_stop_sound", kShieldLoop);
        const std::vector<double> sounds = SoundsOfSteps();
        return std::count(sounds.begin(), sounds.end(), kShieldLoop);
    };
    SetVariable(m_id, var::shield_active, 8);
    EXPECT_EQ(loops(), 1) << "a count without orbs";
    EXPECT_EQ(loops(), 1) << "restarted once stopped";
    EXPECT_EQ(SoundsOfSteps().size(), 0u) << "not while it plays";
    for (const double count : {0.0, -8.0}) {
        SetVariable(m_id, var::shield_active, count);
        EXPECT_EQ(loops(), 0) << count;
    }
}

} // namespace
} // namespace vornak::game::testing

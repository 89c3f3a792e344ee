/*
 * Drives the graveslave's swipe, throw and summon by jumping the animation to chosen frames and
 * checking the blows, projectiles and timers that follow. A test usually places the player first,
 * because entering an act can already turn or aim the enemy at it. It then enters the act, writes
 * image_index and steps once, so no test has to play an animation through. Fans of projectiles are
 * compared as sorted directions, which makes the order of creation irrelevant.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/world/instances/instance_id_map.h"
#include "tests/game/enemies/gardens_undead/graveslave_test.h"

namespace vornak::game::testing {
namespace {

class GraveslaveAttackTest : public GraveslaveTest {
  protected:
    double Hurt() const { return GetVariable(m_player, var::damaged_amount).real(); }
    void Heal() const {
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
    }

    // Filled by the test from PlayerAt. Hurt and Heal need it, so a test without a player must not
    // call them.
    CInstance* m_player = nullptr;
};

// Folds angles into 0 up to but not including 360 before sorting, so that equal headings compare
// equal: -45 becomes 315 and 360 becomes 0. Input below -360 would stay negative.
std::vector<double> Sorted(std::vector<double> values) {
    for (double& v : values)
        v = std::fmod(v + 360, 360);
    std::sort(values.begin(), values.end());
    return values;
}

TEST_F(GraveslaveAttackTest, ASwipeLandsOnceAtItsFrame) {
    m_player = PlayerAt(kX - 100, kY);
    SetVariable(m_id, var::image_xscale, 1);
    Enter(kSwipe);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
    // 6.5 and then 7.2 lie on either side of the strike frame, 7.
    SetVariable(m_id, var::image_index, 6.5);
    StepSlave();
    EXPECT_EQ(Hurt(), 0) << "frame 7 not reached";
    SetVariable(m_id, var::image_index, 7.2);
    StepSlave();
    EXPECT_GT(Hurt(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 180) << "facing left";
    // Clears the first blow, so that a second one in the next step would show as damage above 0.
    Heal();
    StepSlave();
    EXPECT_EQ(Hurt(), 0) << "one blow per visit";
}

TEST_F(GraveslaveAttackTest, AThrowFansFiveLeechesFromTheHand) {
    m_player = PlayerAt(kX - 300, kY - 60); // level with the hand: aim 180
    // Faces away from the player on purpose; otherwise the turn on entry could not be seen.
    SetVariable(m_id, var::image_xscale, -1);
    Enter(kThrow);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), 1) << "turned to the player on entry";
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 5);
    // The fan opens to one side of the aim in steps of 11.25, from 180 to 180 + 4 * 11.25 = 225,
    // rather than being centred on it.
    EXPECT_EQ(Sorted(Directions(obj::obj_enemy_leech_projectile)),
              (std::vector<double>{180, 191.25, 202.5, 213.75, 225}));
    const Value first = CallBuiltin("instance_find", obj::obj_enemy_leech_projectile, 0);
    EXPECT_EQ(GetVariable(first.int32(), var::x).real(), kX - 54);
    EXPECT_EQ(GetVariable(first.int32(), var::y).real(), kY - 60);
    // The index is not moved back, so a second step in the throwing part of the animation must add
    // no leeches.
    StepSlave();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 5) << "thrown once";
    // Far enough to end the act, which starts the 120 wait before another throw and returns to act
    // 0.
    SetVariable(m_id, var::image_index, 11);
    StepSlave();
    EXPECT_EQ(GetVariable(m_id, var::throw_timer).real(), 120);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 0);
}

// The projectile parent's Draw event belongs to the draw queue: the engine's own draw pass must
// not run it on a thrown leech, whose flight sprite is the object's own.
TEST_F(GraveslaveAttackTest, ThrownLeechesCarryTheirFlightSpriteThroughAWholeFrame) {
    m_player = PlayerAt(kX - 300, kY - 60);
    Enter(kThrow);
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 5);
    const Value first = CallBuiltin("instance_find", obj::obj_enemy_leech_projectile, 0);
    EXPECT_EQ(GetVariable(first.int32(), var::sprite_index).real(), spr::spr_1334);
    try {
        Step();
    } catch (const PassEnded& ended) {
        // Turns an end of the game during the frame into a failure of this test that shows the
        // exit code.
        FAIL() << "the frame ended the game with code " << ended.code;
    }
    EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 5);
}

TEST_F(GraveslaveAttackTest, AThrowsFiveLeechesFlyAlongTheirDirectionsLandAndAreGone) {
    m_player = PlayerAt(kX - 300, kY - 60);
    Enter(kThrow);
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 5);
    // The ids are kept from the start because instance_find counts through the living leeches, and
    // its indices shift as they go.
    std::vector<int32_t> leeches;
    std::vector<double> startX, startY;
    for (int32_t i = 0; i < 5; ++i) {
        leeches.push_back(CallBuiltin("instance_find", obj::obj_enemy_leech_projectile, i).int32());
        startX.push_back(GetVariable(leeches.back(), var::x).real());
        startY.push_back(GetVariable(leeches.back(), var::y).real());
    }
    for (int step = 1; step <= 60; ++step) {
        for (const int32_t leech : leeches)
            if (CallBuiltin("instance_exists", leech).real() > 0.5)
                obj_enemy_leech_projectile_Step_0(Instance_FindById(leech), Instance_FindById(leech));
        // Flight is measured after the first step alone, since later a leech may have landed or be
        // gone and its variables unreadable.
        if (step != 1) continue;
        for (size_t i = 0; i < leeches.size(); ++i) {
            const double direction = GetVariable(leeches[i], var::direction).real() * M_PI / 180;
            EXPECT_NEAR(GetVariable(leeches[i], var::x).real() - startX[i], 5 * std::cos(direction), 1e-4);
            // The sine is negated because y grows downwards while angles turn counterclockwise: at
            // 225 a leech moves about -3.54 in x and +3.54 in y.
            EXPECT_NEAR(GetVariable(leeches[i], var::y).real() - startY[i], -5 * std::sin(direction), 1e-4);
        }
    }
    EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 0) << "each landed, splashed and went";
}

TEST_F(GraveslaveAttackTest, AThrowToTheRightAimsAQuarterFurtherFromUp) {
    m_player = PlayerAt(kX + 300, kY - 60);
    Enter(kThrow);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1);
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    // The level aim folds to 0 and sorts first; the others lie below it down to 315, mirroring the
    // 180 to 225 of a throw to the left.
    EXPECT_EQ(Sorted(Directions(obj::obj_enemy_leech_projectile)),
              (std::vector<double>{0, 315, 326.25, 337.5, 348.75}));
}

TEST_F(GraveslaveAttackTest, AThrowWithNoPlayerThrowsNothing) {
    Enter(kThrow);
    SetVariable(m_id, var::image_index, 9);
    StepSlave();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_leech_projectile), 0);
    // The throw counts as spent even though nothing was thrown.
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
}

TEST_F(GraveslaveAttackTest, TheSummonsStrikesRaiseAFanAndARing) {
    m_player = PlayerAt(kX - 300, kY);
    SetVariable(m_id, var::image_xscale, 1);
    Enter(kSummon);
    EXPECT_EQ(GetVariable(m_id, var::summon_state).real(), 0);
    const double centre = GetVariable(m_id, var::direction).real();
    EXPECT_EQ(centre, 180) << "towards 32 px short of the player";
    SetVariable(m_id, var::image_index, 3);
    StepSlave();
    EXPECT_EQ(GetVariable(m_id, var::summon_state).real(), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_graveslave_spikes), 4);
    // Four spikes 45 apart, centred on the aim of 180 with none along it: offsets of 22.5 and 67.5
    // to each side.
    EXPECT_EQ(Sorted(Directions(obj::obj_enemy_graveslave_spikes)),
              (std::vector<double>{112.5, 157.5, 202.5, 247.5}));
    const Value spike = CallBuiltin("instance_find", obj::obj_enemy_graveslave_spikes, 0);
    EXPECT_EQ(GetVariable(spike.int32(), var::master).real(), m_id);
    EXPECT_EQ(GetVariable(spike.int32(), var::spikes_left).real(), 2);
    // Skips past the frames of both remaining strikes, so one step has to catch up on them instead
    // of dropping one.
    SetVariable(m_id, var::image_index, 14);
    StepSlave();
    EXPECT_EQ(GetVariable(m_id, var::summon_state).real(), 3) << "strikes 2 and 3 in one step";
    // The 4 spikes of the first strike are still there, so 4 + 16 = 20.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_graveslave_spikes), 20)
        << "a ring of sixteen; strike 3 raises none";
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 195);
    SetVariable(m_id, var::image_index, 16);
    StepSlave();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::summon_timer).real(), 180);
    // The idle timer is checked as a range, unlike the fixed 180 of the summon timer.
    EXPECT_GE(GetVariable(m_id, var::idle_timer).real(), 19.5);
    EXPECT_LE(GetVariable(m_id, var::idle_timer).real(), 30);
}

TEST_F(GraveslaveAttackTest, TheThirdStrikeFacingRightIsNotAMirror) {
    m_player = PlayerAt(kX + 300, kY);
    SetVariable(m_id, var::image_xscale, -1);
    Enter(kSummon);
    // Goes straight from entry to 14, without a stop at the first strike.
    SetVariable(m_id, var::image_index, 14);
    StepSlave();
    // A mirror of the 195 seen facing left would be 180 - 195 = -15, that is 345; the value kept
    // here is 355.
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 355);
}

} // namespace
} // namespace vornak::game::testing

/*
 * Steps one wandering hollow through its attacks, its retreat and its death. A hit starts the
 * spike attack, a further hit during it can turn it into vomit, and both end in backing away,
 * after which the hollow returns to idle or keeps retreating. Tests place image_index just short
 * of a frame on which something happens and let the step carry it over, so the animation speed
 * matters to them. Only the hollow's own event runs, so the spikes, puddle and flora soul it makes
 * stay where they were put.
 */
#include <cmath>

#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A wandering hollow made by its own Create event at (400, 300), facing left, stepped by its own
/// Step.
class WanderingHollowTest : public EnemyObjectTest {
  protected:
    static constexpr int32_t kIdle = 0, kSpikes = 2, kVomit = 3, kDying = 4, kBackAway = 5;
    static constexpr double kX = 400, kY = 300;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_wanderinghollow, obj_enemy_wanderinghollow_Step_0, kX, kY);
        SetVariable(m_id, var::image_xscale, 1);
    }
    // Returns the i-th live spike. The fan test relies on this order being the order in which the
    // spikes were made.
    static int32_t Spike(int32_t i) {
        return CallBuiltin("instance_find", obj::obj_enemy_wanderinghollow_spikes, i).int32();
    }
};

TEST_F(WanderingHollowTest, TheCreateEventGivesItsValues) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 300);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 96);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 80);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 150);
    EXPECT_EQ(GetVariable(m_id, var::vomit_timer).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 1).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 2).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::sprite, kDying).real(), 1247);
}

TEST_F(WanderingHollowTest, StruckUnawareItRaisesTheFanAtThePlayerAtOnce) {
    Player(kX + 200, kY);
    SetVariable(m_id, var::direction, 180); // looking away from the player
    // A blow of strength 0 is still a hit: it wakes the hollow and starts the attack without
    // waiting for idle_timer.
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kSpikes);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    // The fan rises when the animation enters frame 7, so 6.9 leaves that crossing to the next
    // step.
    SetVariable(m_id, var::image_index, 6.9);
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_wanderinghollow_spikes), 8);
    for (int32_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // The fan starts 90 degrees to one side and goes on in steps of 22.5, so k = 0 is -90, k =
        // 4 points straight at the player and k = 7 is 67.5.
        const double angle = (0 - 90 + 22.5 * k) * M_PI / 180; // the player lies along 0
        const int32_t spike = Spike(k);
        EXPECT_NEAR(GetVariable(spike, var::x).real(), kX + 48 * std::cos(angle), 1e-3);
        // The sine is subtracted because y grows downward: spike 0, at -90 degrees, stands at
        // (400, 348), below the hollow, and spike 4 at (448, 300).
        EXPECT_NEAR(GetVariable(spike, var::y).real(), kY - 48 * std::sin(angle), 1e-3);
    }
    SetVariable(m_id, var::image_index, 9);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBackAway);
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 180, 1e-4) << "straight away from the player";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_wanderinghollow_spikes), 8) << "one fan per attack";
}

TEST_F(WanderingHollowTest, ASecondHitWithTheAcidReadyVomitsInsteadOfTheSpikes) {
    Player(kX - 200, kY);
    SetVariable(m_id, var::seen_player, 1);
    // The act is shown directly in place of a first hit. Frame 3 is before the fan rises, so the
    // attack can still be changed. The acid is ready because Create leaves vomit_timer at 0.
    Show(kSpikes, 3);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kVomit);
    EXPECT_EQ(GetVariable(m_id, var::vomit_timer).real(), 90);
    // The animation runs by itself here, so the puddle comes at its proper frame. The limit of 60
    // steps stops the loop if the act never ends.
    for (int i = 0; i < 60 && GetVariable(m_id, var::current_act).real() == kVomit; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBackAway);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_wanderinghollow_spikes), 0) << "the spikes never rose";
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
    const double puddleX = GetVariable(obj::obj_acid_blood_puddle, var::x).real();
    // The hollow faces left, so its front is at the smaller x: the puddle lies at (380, 320).
    EXPECT_EQ(puddleX, kX - 20) << "20 to the front";
    EXPECT_EQ(GetVariable(obj::obj_acid_blood_puddle, var::y).real(), kY + 20);
    EXPECT_EQ(GetVariable(obj::obj_acid_blood_puddle, var::duration).real(), 240);
}

TEST_F(WanderingHollowTest, TheAcidCooldownWaitsOutOfView) {
    SetVariable(m_id, var::vomit_timer, 50);
    // Far from the view the cooldown stands still. Back in place, one step takes off 0.5, so a
    // full cooldown of 90 lasts 180 steps in view.
    Place(m_enemy, 5000, 5000);
    StepEnemy(4);
    EXPECT_EQ(GetVariable(m_id, var::vomit_timer).real(), 50);
    Place(m_enemy, kX, kY);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::vomit_timer).real(), 49.5);
}

TEST_F(WanderingHollowTest, TheFloraSoulClimbsOutOnEnteringFrameNineButNotOfAShadow) {
    for (const bool shadow : {false, true}) {
        SCOPED_TRACE(shadow ? "shadow" : "first death");
        SetVariable(m_id, var::shadow_enemy, shadow ? 1 : 0);
        SetVariable(m_id, var::image_xscale, -1);
        // The dying animation gains 0.175 a step: 8.7, 8.875, 9.05, 9.225. The soul comes only in
        // the step that crosses 9, the second, and the third step checks that being past 9 does
        // not make another.
        Show(kDying, 8.7);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_florasoul), 0) << "at 8.875";
        StepEnemy();
        ASSERT_EQ(InstanceCount(obj::obj_enemy_florasoul), shadow ? 0 : 1);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_florasoul), shadow ? 0 : 1) << "once";
        if (!shadow) {
            EXPECT_EQ(GetVariable(obj::obj_enemy_florasoul, var::image_xscale).real(), -1);
            EXPECT_EQ(GetVariable(obj::obj_enemy_florasoul, var::idle_timer).real(), 1);
            // With image_xscale at -1 the hollow faces right, so its front is at the larger x.
            EXPECT_EQ(GetVariable(obj::obj_enemy_florasoul, var::x).real(), kX + 4) << "at its front";
            // The soul is removed so that the shadow round starts its count from 0.
            CallBuiltin("instance_destroy", obj::obj_enemy_florasoul);
        }
    }
    // One more step brings the frame to 12.075, past the end of the animation, and the hollow is
    // destroyed. Its pointer is then cleared, because the instance is gone.
    SetVariable(m_id, var::image_index, 11.9);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_wanderinghollow), 0) << "past its last frame it goes";
    m_enemy = nullptr;
}

TEST_F(WanderingHollowTest, BackingAwayGivesUpBeyond96AndForgetsThePlayer) {
    for (const double gap : {100.0, 50.0}) {
        SCOPED_TRACE(gap);
        // The gap is counted after the first 32 px. The player stands at 532 for a gap of 100,
        // which is over 96, and at 482 for a gap of 50, which is not.
        Player(kX + 32 + gap, kY);
        SetVariable(m_id, var::seen_player, 1);
        Show(kBackAway, 0);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepEnemy();
        if (gap > 96) {
            // Giving up also clears seen_player, so the hollow has to notice the player afresh.
            // Within 96 it keeps retreating for another 60.
            EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 90);
            EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
        } else {
            EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBackAway);
            EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
            EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        }
        // Backing away moves the hollow, so it is put back; otherwise the next gap would be
        // measured from the wrong place.
        Place(m_enemy, kX, kY);
    }
}

TEST_F(WanderingHollowTest, ItsHealthIsLookedAtOnlyInAStepWithAHit) {
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_NE(GetVariable(m_id, var::current_act).real(), kDying) << "no hit arrived";
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
    // Even a blow of strength 0 makes the step look at hp, and the hollow then dies in that same
    // step. Setting hp to 0 alone is not enough to kill it.
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
}

TEST_F(WanderingHollowTest, WithNoPlayerTheFanIsNotRaised) {
    Show(kSpikes, 6.9);
    // The attack mark is set by hand, as if the fan were still due. Crossing frame 7 spends it
    // even with no player to aim at, so no fan can follow later in the same attack.
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_wanderinghollow_spikes), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
}

} // namespace
} // namespace vornak::game::testing

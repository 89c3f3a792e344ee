/*
 * Drives one guard through its Step event to check how it blocks, strikes, recoils, rises as a
 * ghost, speeds up and finds a path. Each test writes the state, frame and timers it needs
 * straight into the instance, lets StepEnemy run the transition and reads the results back. The
 * guard persists between the passes of a loop, so whatever one pass changes has to be written
 * again or the guard remade. An image_xscale of 1 turns the guard left but the player right, so
 * with both at 1 a player on the guard's left faces it.
 */
#include <cmath>
#include <string>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class SquidGuardTest : public SolyaTest {
  protected:
    // These numbers are both written to current_act and compared with it, so they have to agree
    // with the states the guard's Step event uses.
    static constexpr int32_t kIdle = 0, kApproach = 1, kAttack = 2, kDying = 3, kBlock = 4, kRecoil = 5,
                             kRising = 6;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_squidguard, obj_enemy_squidguard_Step_0);
    }
};

TEST_F(SquidGuardTest, ItBlocksOnlyWeakBlowsFromThePlayerFacingItOutsideItsSwingsFirstFrames) {
    // Eight combinations share one guard and a single one blocks: strength 1, frame 6, player
    // turned towards it. Changing any one of the three makes the blow land, which is why frames 5
    // and 6 sit on either side of the limit.
    for (const double block : {1.0, 2.0}) {
        for (const double frame : {5.0, 6.0}) {
            for (const double playerFacing : {1.0, -1.0}) {
                SCOPED_TRACE(::testing::Message()
                             << "block " << block << ", frame " << frame << ", facing " << playerFacing);
                Player(kX - 200, kY);
                SetVariable(IdOf(m_player), var::image_xscale, playerFacing);
                // A landed blow takes 10 health, so without this reset the losses would add up
                // over the passes and the comparison with 50 would fail.
                SetVariable(m_id, var::hp, 60);
                SetVariable(m_id, var::seen_player, 1);
                Show(kAttack, frame);
                Blow(block);
                StepEnemy();
                const bool blocked = block == 1 && frame == 6 && playerFacing == 1;
                if (blocked) {
                    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kBlock);
                    EXPECT_EQ(GetVariable(m_id, var::damage_received).real(), 0);
                    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 60);
                } else {
                    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kAttack)
                        << "a blow that lands does not interrupt";
                    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 50);
                }
            }
        }
    }
}

TEST_F(SquidGuardTest, ItStrikesOncePerSwingOnFrameNineWithItsWideBox) {
    // The first three cases bracket the reach of the box between 85 and 100 pixels ahead. The last
    // repeats the 40 pixels of the first with the guard turned away.
    const struct {
        std::string what;
        double playerX, facing;
        bool hits;
    } cases[] = {{"in front", kX - 40, 1, true},
                 {"at the box's far edge", kX - 85, 1, true},
                 {"beyond the box", kX - 100, 1, false},
                 {"behind its back", kX - 40, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.playerX, kY);
        // Drops the damage and immunity left by the previous case. The later calls also clear
        // eye_frames, so a second strike in the same swing would show up instead of being hidden
        // by the player's immunity.
        TakeDamage();
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::image_xscale, c.facing);
        // Clearing the sprite along with the change of state lets the next step enter the swing
        // afresh, which is what sets attack to 1.
        SetVariable(m_id, var::sprite_index, 0);
        SetVariable(m_id, var::current_act, kAttack);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1) << "armed on entering";
        // The first step from 8.9 still tests a frame below 9 and must do nothing; the second
        // finds the frame past 9 and strikes.
        SetVariable(m_id, var::image_index, 8.9);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), 0) << "not before frame 9";
        StepEnemy();
        // The two directions mirror each other (180 - 170 = 10): each points 10 degrees above the
        // horizontal on the side the guard faces.
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), c.facing == 1 ? 170 : 10);
        EXPECT_EQ(TakeDamage() > 0, c.hits);
        StepEnemy(3);
        EXPECT_EQ(TakeDamage(), 0) << "once per swing";
        SetVariable(m_id, var::image_index, 13);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    }
}

TEST_F(SquidGuardTest, AParriedStrikeRecoilsThenIdlesThirtySteps) {
    Player(kX - 40, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1); // facing the guard on its right
    SetVariable(m_id, var::seen_player, 1);
    Show(kAttack, 9);
    // The guard is put straight on frame 9 without the entering step that arms it, so the swing is
    // armed by hand; otherwise there would be no strike to parry.
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRecoil);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1326);
    SetVariable(m_id, var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    // Three times the pause of 10 that follows a swing played to its end.
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
}

TEST_F(SquidGuardTest, TheGhostRisesWithMoreHealthBackwardsAtItsOwnPace) {
    for (const double delta : {0.5, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "delta " << delta);
        SetGlobal(var::delta, delta);
        // The pass before left a risen ghost, so the second delta needs a new guard that can die
        // again.
        Remake(obj::obj_enemy_squidguard, obj_enemy_squidguard_Step_0);
        Player(kX - 300, kY);
        MaddenPlayer();
        Show(kDying, 9);
        SetVariable(m_id, var::resurrect_timer, 1);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "the corpse stays";
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
        // A living guard starts with 60, so the ghost gains 15.
        EXPECT_EQ(GetVariable(m_id, var::hp).real(), 75);
        EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 1);
        const double frame = GetVariable(m_id, var::image_index).real();
        // This is 1 / 0.5 - 1 = 1 waiting step at delta 0.5 and 1 / 1 - 1 = 0 at delta 1. The step
        // after it moves the frame back by the same 0.4 in both cases.
        StepEnemy(static_cast<int>(1 / delta) - 1);
        EXPECT_EQ(GetVariable(m_id, var::image_index).real(), frame) << "waiting";
        StepEnemy();
        EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), frame - 0.4, 1e-5);
        EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
        // Less than one backward move of 0.4 is left, so a single step ends the rise.
        SetVariable(m_id, var::image_index, 0.3);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
        // The corpse outlives the guard, and a leftover one would make the next pass count two.
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
    }
}

TEST_F(SquidGuardTest, EachSightingSpeedsItUpItsWalkNeverPastFiveSpeedUps) {
    Player(kX - 100, kY);
    SetVariable(m_id, var::direction, 180);
    // Each sighting multiplies the walk of 1.3 by 1.8: 1.3 × 1.8 = 2.34, then 4.212, up to 1.3 ×
    // 1.8^5 = 24.564384, where it stays.
    const double expected[] = {2.34, 4.212, 7.5816, 13.64688, 24.564384, 24.564384, 24.564384};
    SetVariable(m_id, var::player_exists, 1);
    double legs = 0.4;
    for (const double speed : expected) {
        // These four values make the coming step a new sighting: the guard looks again, has not
        // seen the player yet, and its idle timer is too long to run out and change its state.
        SetVariable(m_id, var::view_timer, 0);
        SetVariable(m_id, var::seen_player, 0);
        SetVariable(m_id, var::update_distance, 0.5);
        SetVariable(m_id, var::idle_timer, 50);
        StepEnemy();
        ASSERT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        EXPECT_NEAR(GetVariable(m_id, var::move_speed).real(), speed, 1e-9);
        // The leg animation grows by a quarter each time and goes on after the walk has stopped
        // growing: 0.4 × 1.25^7 is about 1.91 at the seventh sighting.
        legs *= 1.25;
        EXPECT_NEAR(GetVariable(m_id, var::anim_speed, kApproach).real(), legs, 1e-9) << "no limit";
    }
}

// A step lands past a wall only when it clears the guard's mask and a cell at once: the walk of a
// sixth sighting does at the largest frame time, the fastest walk it keeps does not.
TEST_F(SquidGuardTest, AtItsFastestWalkAStepNeverClearsAWall) {
    const struct {
        double speed;
        bool through;
    } cases[] = {{24.564384, false}, {1.3 * std::pow(1.8, 6), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Remake(obj::obj_enemy_squidguard, obj_enemy_squidguard_Step_0);
        SetGlobal(var::delta, 1.75);
        Player(kX - 300, kY);
        // The wall is column 90, its left edge at x = 360. At delta 1.75 the two speeds come to
        // about 43 and 77 pixels a step, so even the slower one would carry the guard's origin
        // from 400 past that edge in its first step if nothing stopped it.
        const int32_t wallColumn = static_cast<int32_t>((kX - 40) / 4);
        for (int32_t row = static_cast<int32_t>(kY / 4) - 30; row <= static_cast<int32_t>(kY / 4) + 10; ++row)
            Block(var::collision_grid, wallColumn, row);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::move_speed, c.speed);
        Show(kApproach, 0);
        for (int i = 0; i < 20; ++i) {
            // State, timer and direction are written before each step so that no decision or turn
            // ends the straight walk to the left.
            SetVariable(m_id, var::current_act, kApproach);
            SetVariable(m_id, var::idle_timer, 1000);
            SetVariable(m_id, var::direction, 180);
            StepEnemy();
        }
        EXPECT_EQ(GetVariable(m_id, var::x).real() < wallColumn * 4, c.through);
    }
}

TEST_F(SquidGuardTest, AGuardAlertedByAHitKeepsItsPace) {
    Player(kX - 300, kY);
    // Strength 2 cannot be blocked, so the hit itself alerts the guard. Its speed stays at 1.3
    // instead of the 2.34 a sighting would give.
    Blow(2);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 1.3);
}

TEST_F(SquidGuardTest, WithoutAPlayerItKeepsItsStateAndBlocksNothing) {
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), GetVariable(m_id, var::update_distance).real())
        << "it decides again when the timer runs out";
    // Strength 1 is the kind a guard can block, but with no player to face it the blow lands: 60 -
    // 10 = 50.
    Blow(1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 50);
}

TEST_F(SquidGuardTest, AFinishedBlockDecidesAndAWallBetweenGivesAPath) {
    Player(kX + 200, kY);
    GridPositions(kX + 200, kY);
    // One blocked cell halfway, column 125 in row 100, is enough to break the straight line, so
    // the guard needs a path instead of walking directly.
    Block(var::collision_grid, static_cast<int32_t>((kX + 100) / 4), static_cast<int32_t>(kY / 4));
    SetVariable(m_id, var::seen_player, 1);
    // Frame 5 ends the block, and the same step already decides what comes next.
    Show(kBlock, 5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kApproach);
    EXPECT_NE(GetVariable(m_id, var::my_path).real(), -1) << "a path to the player's cell";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

} // namespace
} // namespace vornak::game::testing

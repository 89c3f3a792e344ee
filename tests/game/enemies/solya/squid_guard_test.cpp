#include <string>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

class SquidGuardTest : public SolyaTest {
  protected:
    static constexpr int32_t kIdle = 0, kApproach = 1, kAttack = 2, kDying = 3, kBlock = 4, kRecoil = 5,
                             kRising = 6;

    void SetUp() override {
        SolyaTest::SetUp();
        MakeSolya(obj::obj_enemy_squidguard, obj_enemy_squidguard_Step_0);
    }
};

TEST_F(SquidGuardTest, ItBlocksOnlyWeakBlowsFromThePlayerFacingItOutsideItsSwingsFirstFrames) {
    for (const double block : {1.0, 2.0}) {
        for (const double frame : {5.0, 6.0}) {
            for (const double playerFacing : {1.0, -1.0}) {
                SCOPED_TRACE(::testing::Message()
                             << "block " << block << ", frame " << frame << ", facing " << playerFacing);
                Player(kX - 200, kY);
                SetVariable(IdOf(m_player), var::image_xscale, playerFacing);
                Set(var::hp, 60);
                Set(var::seen_player, 1);
                Show(kAttack, frame);
                Blow(block);
                StepEnemy();
                const bool blocked = block == 1 && frame == 6 && playerFacing == 1;
                if (blocked) {
                    EXPECT_EQ(Get(var::current_act), kBlock);
                    EXPECT_EQ(Get(var::damage_received), 0);
                    EXPECT_EQ(Get(var::hp), 60);
                } else {
                    EXPECT_EQ(Get(var::current_act), kAttack) << "a blow that lands does not interrupt";
                    EXPECT_EQ(Get(var::hp), 50);
                }
            }
        }
    }
}

TEST_F(SquidGuardTest, ItStrikesOncePerSwingOnFrameNineWithItsWideBox) {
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
        TakeDamage();
        Set(var::seen_player, 1);
        Set(var::image_xscale, c.facing);
        Set(var::sprite_index, 0);
        Set(var::current_act, kAttack);
        StepEnemy();
        EXPECT_EQ(Get(var::attack), 1) << "armed on entering";
        Set(var::image_index, 8.9);
        StepEnemy();
        EXPECT_EQ(TakeDamage(), 0) << "not before frame 9";
        StepEnemy();
        EXPECT_EQ(Get(var::attack_dir), c.facing == 1 ? 170 : 10);
        EXPECT_EQ(TakeDamage() > 0, c.hits);
        StepEnemy(3);
        EXPECT_EQ(TakeDamage(), 0) << "once per swing";
        Set(var::image_index, 13);
        StepEnemy();
        EXPECT_EQ(Get(var::current_act), kIdle);
        EXPECT_EQ(Get(var::idle_timer), 10);
    }
}

TEST_F(SquidGuardTest, AParriedStrikeRecoilsThenIdlesThirtySteps) {
    Player(kX - 40, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1); // facing the guard on its right
    Set(var::seen_player, 1);
    Show(kAttack, 9);
    Set(var::attack, 1);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kRecoil);
    StepEnemy();
    EXPECT_EQ(Get(var::sprite_index), 1326);
    Set(var::image_index, 5);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle);
    EXPECT_EQ(Get(var::idle_timer), 30);
}

TEST_F(SquidGuardTest, TheGhostRisesWithMoreHealthBackwardsAtItsOwnPace) {
    for (const double delta : {0.5, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "delta " << delta);
        SetGlobal(var::delta, delta);
        Remake(obj::obj_enemy_squidguard, obj_enemy_squidguard_Step_0);
        Player(kX - 300, kY);
        MaddenPlayer();
        Show(kDying, 9);
        Set(var::resurrect_timer, 1);
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "the corpse stays";
        EXPECT_EQ(Get(var::current_act), kRising);
        EXPECT_EQ(Get(var::hp), 75);
        EXPECT_EQ(Get(var::can_be_damaged), 0);
        EXPECT_EQ(Get(var::y), kY - 1);
        const double frame = Get(var::image_index);
        StepEnemy(static_cast<int>(1 / delta) - 1);
        EXPECT_EQ(Get(var::image_index), frame) << "waiting";
        StepEnemy();
        EXPECT_NEAR(Get(var::image_index), frame - 0.4, 1e-5);
        EXPECT_EQ(Get(var::shadow_enemy), 1);
        EXPECT_EQ(Get(var::can_be_damaged), 1);
        Set(var::image_index, 0.3);
        StepEnemy();
        EXPECT_EQ(Get(var::current_act), kIdle);
        EXPECT_EQ(Get(var::idle_timer), 30);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
    }
}

TEST_F(SquidGuardTest, EachSightingSpeedsItUpButNeverPastTwoSpeedUps) {
    Player(kX - 100, kY);
    Set(var::direction, 180);
    const double expected[] = {2.34, 4.212, 4.212, 4.212, 4.212};
    Set(var::player_exists, 1);
    for (const double speed : expected) {
        Set(var::view_timer, 0);
        Set(var::seen_player, 0);
        Set(var::update_distance, 0.5);
        Set(var::idle_timer, 50);
        StepEnemy();
        ASSERT_EQ(Get(var::seen_player), 1);
        EXPECT_NEAR(Get(var::move_speed), speed, 1e-9);
    }
    EXPECT_NEAR(GetVariable(m_id, var::anim_speed, kApproach).real(), 0.625, 1e-9);
}

TEST_F(SquidGuardTest, AGuardAlertedByAHitKeepsItsPace) {
    Player(kX - 300, kY);
    Blow(2);
    StepEnemy();
    EXPECT_EQ(Get(var::seen_player), 1);
    EXPECT_EQ(Get(var::move_speed), 1.3);
}

TEST_F(SquidGuardTest, WithoutAPlayerItKeepsItsStateAndBlocksNothing) {
    Set(var::seen_player, 1);
    Set(var::idle_timer, 0.25);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kIdle);
    EXPECT_EQ(Get(var::idle_timer), Get(var::update_distance)) << "it decides again when the timer runs out";
    Blow(1);
    StepEnemy();
    EXPECT_EQ(Get(var::hp), 50);
}

TEST_F(SquidGuardTest, AFinishedBlockDecidesAndAWallBetweenGivesAPath) {
    Player(kX + 200, kY);
    GridPositions(kX + 200, kY);
    Block(var::collision_grid, static_cast<int32_t>((kX + 100) / 4), static_cast<int32_t>(kY / 4));
    Set(var::seen_player, 1);
    Show(kBlock, 5);
    StepEnemy();
    EXPECT_EQ(Get(var::current_act), kApproach);
    EXPECT_NE(Get(var::my_path), -1) << "a path to the player's cell";
    EXPECT_EQ(Get(var::idle_timer), 10);
}

} // namespace
} // namespace vornak::game::testing

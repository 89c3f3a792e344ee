/*
 * Drives one sword guard through its Step event and checks how it blocks, decides, swings, rushes
 * and dies. Blow leaves a hit that the next step either blocks or takes from hp, depending on the
 * act, the frame, the blow's strength and the player's facing. When idle_timer runs out, the guard
 * picks a swing, a walk or, with a wall between, a rush. Its acts come from sword_guard.h, and
 * tests write act and frame directly to start in the middle of one. Effects can lag a step, so
 * several tests step again before they read.
 */
#include <string>

#include "game/enemies/grove_garden/sword_guard.h"
#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A sword guard made by its own Create event at (400, 400), facing left, stepped by its own Step
/// event, and a player with a 64 px box mask.
class SwordGuardTest : public EnemyObjectTest {
  protected:
    static constexpr double kX = 400, kY = 400;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_trguard_sword, obj_enemy_trguard_sword_Step_0, kX, kY);
        SetVariable(m_id, var::image_xscale, 1);
    }
    void StepGuard(int count = 1) { StepEnemy(count); }
};

TEST_F(SwordGuardTest, TheCreateEventSetsItsPost) {
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardStand);
    EXPECT_EQ(GetVariable(m_id, var::wandering_allowed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::block_resistance).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 1.75);
    EXPECT_EQ(GetVariable(m_id, var::attack_audio).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    // The arrays are indexed by act number, so a change in the order of the acts must be made in
    // these tables too.
    EXPECT_EQ(GetVariable(m_id, var::sprite, 8).real(), 1291);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, 5).real(), 0.2);
}

// A block needs all of its conditions at once. The blow may be no stronger than block_resistance,
// which is 1, so 0 and 1 are stopped and 2 lands. The player must face the guard. During a swing
// the frame must be past 3: exactly 3 is still open, 3.5 is covered.
TEST_F(SwordGuardTest, TheBlockTestNeedsGuardStrengthSwingFrameAndFacing) {
    const struct {
        std::string what;
        double block;
        int32_t act;
        double frame, playerFacing;
        bool blocked;
    } cases[] = {
        {"standing, a blow of guard break 1", 1, kGuardStand, 0, 1, true},
        {"standing, a blow of guard break 2", 2, kGuardStand, 0, 1, false},
        {"standing, the player facing the other way", 1, kGuardStand, 0, -1, false},
        {"swinging at frame 3 exactly", 1, kGuardSwing, 3, 1, false},
        {"swinging past frame 3", 1, kGuardSwing, 3.5, 1, true},
        {"walking, a blow of guard break 0", 0, kGuardWalk, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX - 200, kY);
        SetVariable(IdOf(m_player), var::image_xscale, c.playerFacing);
        // Health is set again in each round, since a blow that landed in an earlier one has
        // lowered it.
        SetVariable(m_id, var::hp, 380);
        SetVariable(m_id, var::seen_player, 1);
        // A long wait keeps the guard from making a decision in this step, so a change of act can
        // come only from the blow.
        SetVariable(m_id, var::idle_timer, 50);
        Show(c.act, c.frame);
        Blow(c.block);
        StepGuard();
        if (c.blocked) {
            EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardBlock);
            EXPECT_EQ(GetVariable(m_id, var::hp).real(), 380);
        } else {
            EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act)
                << "a blow that lands does not interrupt";
            EXPECT_LT(GetVariable(m_id, var::hp).real(), 380);
        }
    }
}

TEST_F(SwordGuardTest, ABlowOnAnUnseenGuardTurnsItAndDecidesAtOnce) {
    Player(kX + 300, kY);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(m_id, var::idle_timer, 20);
    // Strength 2 is above what the guard can block, so the blow lands whichever way it faces.
    Blow(2);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1) << "turned to the player on its right";
    // The 20 on the timer would have held the guard back. The blow makes it decide in the same
    // step, and a player 300 away is out of reach, so it walks.
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardWalk);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 5);
}

// The limits belong to the reach. A player at (484, 424) or (316, 376) is swung at, and a
// hundredth of a pixel more on one axis makes the guard walk.
TEST_F(SwordGuardTest, ThePlayerIsInReachUpTo84AcrossAnd24UpOrDown) {
    const struct {
        double dx, dy;
        int32_t act;
    } cases[] = {
        {84, 24, kGuardSwing}, {-84, -24, kGuardSwing}, {84.01, 0, kGuardWalk}, {0, 24.01, kGuardWalk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Player(kX + c.dx, kY + c.dy);
        Show(kGuardStand, 0);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::idle_timer, 0.25);
        StepGuard();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

TEST_F(SwordGuardTest, AWallBetweenStartsARushOnAPath) {
    Player(kX + 200, kY);
    // The collision grid has cells of 4 px, so the point (500, 400), halfway to the player, is
    // cell (125, 100). One closed cell on the straight line is enough to rule out walking
    // directly.
    Block(var::collision_grid, static_cast<int32_t>((kX + 100) / 4), static_cast<int32_t>(kY / 4));
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardRushStart);
    // The choice and the new sprite fall in different steps. Only after this one does image_index
    // refer to the rush start, so the 5 written below ends the right animation.
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1287) << "the rush start shows";
    SetVariable(m_id, var::image_index, 5);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardRush);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 120);
}

TEST_F(SwordGuardTest, TheSwingLandsOnceOnFrameSeven) {
    Player(kX - 60, kY);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::current_act, kGuardSwing);
    // This step begins the swing and sets attack to 1, the mark that a blow is still to come.
    // Frame 7.1 then spends it.
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
    SetVariable(m_id, var::image_index, 7.1);
    StepGuard();
    EXPECT_GT(GetVariable(m_player, var::damaged_amount).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 170);
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetVariable(IdOf(m_player), var::eye_frames, 0);
    StepGuard();
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << "once per swing";
    // The frame is put at the end of the swing, which returns the guard to standing with a rest of
    // 30.
    SetVariable(m_id, var::image_index, 9);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardStand);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
}

TEST_F(SwordGuardTest, ARushContactThatHurtsEndsInRecoveryOneWithoutEffectGoesOn) {
    // The player is placed on the guard itself, so the first step of the rush already makes
    // contact.
    Player(kX, kY);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 100);
    SetVariable(IdOf(m_player), var::dodging, 1);
    Show(kGuardRush, 0);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardRush)
        << "a dodged contact leaves the rush going";
    // These values show that the rush really ran in this step: it moves at 5 instead of the usual
    // 1.75.
    EXPECT_EQ(GetVariable(m_id, var::update_direction).real(), 20);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 5);
    SetVariable(IdOf(m_player), var::dodging, 0);
    // The rush has moved the guard, so the player is put back on it. Without this the second
    // contact might miss, and the test would say nothing about dodging.
    Player(GetVariable(m_id, var::x).real(), GetVariable(m_id, var::y).real());
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardRecover);
    EXPECT_GT(GetVariable(m_player, var::damaged_amount).real(), 0);
}

TEST_F(SwordGuardTest, AKillingBlowIsActedOnInTheNextStep) {
    Player(kX - 300, kY);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::hp, 5);
    Blow(2);
    StepGuard();
    EXPECT_LE(GetVariable(m_id, var::hp).real(), 0);
    // The blow brings hp to 0 or below, yet the act stays the same until the next step looks at
    // the health. Code that reads the act right after a blow must allow for this.
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardStand);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    // The corpse comes at the end of the dying animation, not when the dying begins, so the frame
    // is moved on to its end.
    SetVariable(m_id, var::image_index, 9);
    StepGuard();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

TEST_F(SwordGuardTest, WithNoPlayerAnAlertedGuardMakesNoDecision) {
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 0.25);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardStand);
    // A blow of strength 1 is one a standing guard could stop, but the block also needs a player
    // who faces it, so here it lands.
    Blow(1);
    StepGuard();
    EXPECT_LT(GetVariable(m_id, var::hp).real(), 380) << "no player, no facing to block with";
}

TEST_F(SwordGuardTest, ABlockedSwingIsSilencedAtOnceAnEndedOneRingsOn) {
    Player(kX - 200, kY);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    SetVariable(m_id, var::seen_player, 1);
    SetVariable(m_id, var::idle_timer, 50);
    Show(kGuardSwing, 9);
    SetVariable(m_id, var::attack_sound, 0); // its swing sound is the one playing
    // 77 stands for a sound handle and only has to differ from -1, the value that means none is
    // held.
    SetVariable(m_id, var::attack_audio, 77);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardStand);
    EXPECT_EQ(GetVariable(m_id, var::attack_audio).real(), 77) << "standing after the swing keeps it";
    // Frame 4 is past the open part of the swing, so this blow is blocked. The block breaks the
    // swing off, and its sound must not go on without it.
    Show(kGuardSwing, 4);
    Blow(1);
    StepGuard();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kGuardBlock);
    EXPECT_EQ(GetVariable(m_id, var::attack_audio).real(), -1) << "cut in the step of the block";
}

} // namespace
} // namespace vornak::game::testing

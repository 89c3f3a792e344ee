/*
 * Plays the grey guard's attacks, its shot and its death by entering an act, setting the animation
 * frame by hand and running one step of the enemy. Hits are tied to frames, so setting image_index
 * replaces waiting for the animation. A hit leaves its direction in attack_dir and moves
 * attack_state on, and the player's reaction decides whether the guard carries on or recoils. The
 * death tests go on to the corpse and, with low sanity, to the rising and the second, final death.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/gardens_guards/grey_guard_test.h"

namespace vornak::game::testing {
namespace {

using GreyGuardAttackTest = GreyGuardTest;

// Directions are given for a guard facing left and mirrored as 180 - d facing right: 163 becomes
// 17, 123 becomes 57 and 60 becomes 120.
TEST_F(GreyGuardAttackTest, EachHitGoesItsWayOncePerAnimationMirroredFacingRight) {
    const struct {
        std::string what;
        int32_t act;
        double facing;
        std::vector<double> frames, directions;
    } cases[] = {
        {"thrust facing left", kThrust, 1, {7}, {163}},
        {"thrust facing right", kThrust, -1, {7}, {17}},
        {"strike facing left", kStrike, 1, {10, 11}, {123, 60}},
        {"strike facing right", kStrike, -1, {10, 11}, {57, 120}},
        {"slash facing left", kSlash, 1, {5, 15}, {148, 145}},
        {"slash facing right", kSlash, -1, {5, 15}, {32, 35}},
    };
    Player(kX + 1000, kY); // out of every box: each hit misses
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // -1 is no direction a hit uses, so any other value afterwards shows that a hit was made
        // in that step. It is put back after each hit for the same reason.
        SetVariable(m_id, var::attack_dir, -1);
        Enter(c.act);
        // Facing and frame are set after Enter so that nothing done on entering the act can
        // replace them.
        SetVariable(m_id, var::image_xscale, c.facing);
        SetVariable(m_id, var::image_index, c.frames[0] - 0.1);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), -1) << "not before its frame";
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SetVariable(m_id, var::image_index, c.frames[i]);
            StepEnemy();
            EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), c.directions[i]);
            SetVariable(m_id, var::attack_dir, -1);
        }
        // The frame is now at or past the last hit's frame, so only the guard's own record of hits
        // already made prevents a repeat.
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), -1) << "each hit once";
    }
}

TEST_F(GreyGuardAttackTest, AParriedStrikeOrSlashRecoilsThenIdles30) {
    const struct {
        std::string what;
        int32_t act;
        double frame, reach, dir;
    } cases[] = {{"strike", kStrike, 10, 55, 123}, {"slash", kSlash, 5, 37, 148}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the player at the centre of the first hit, 55 px away at 123 degrees for the strike
        // and 37 px at 148 for the slash. These match the first directions facing left in the
        // table above, so xscale must be 1.
        Player(kX + CallBuiltin("lengthdir_x", c.reach, c.dir).real(),
               kY + CallBuiltin("lengthdir_y", c.reach, c.dir).real());
        PlayerParries();
        Enter(c.act);
        SetVariable(m_id, var::image_xscale, 1);
        SetVariable(m_id, var::image_index, c.frame);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRecoil);
        EXPECT_EQ(GetVariable(m_id, var::attack_state).real(), 1) << "the second hit skipped";
        StepEnemy();
        // Takes the recoil to its end; the following step returns to idle with the pause of 30.
        SetVariable(m_id, var::image_index, 5);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    }
}

// Same arrangement as for the strike and slash, with the player 70 px away in the thrust's
// direction of 163. The act must still be the thrust after the hit step.
TEST_F(GreyGuardAttackTest, AParriedThrustDoesNotRecoil) {
    Player(kX + CallBuiltin("lengthdir_x", 70, 163).real(), kY + CallBuiltin("lengthdir_y", 70, 163).real());
    PlayerParries();
    Enter(kThrust);
    SetVariable(m_id, var::image_xscale, 1);
    SetVariable(m_id, var::image_index, 7);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kThrust);
}

TEST_F(GreyGuardAttackTest, AStrikeThatLandsHurtsThePlayer) {
    Player(kX + CallBuiltin("lengthdir_x", 55, 123).real(), kY + CallBuiltin("lengthdir_y", 55, 123).real());
    Enter(kStrike);
    SetVariable(m_id, var::image_xscale, 1);
    SetVariable(m_id, var::image_index, 10);
    StepEnemy();
    EXPECT_GT(PlayerHurt(), 0);
    // attack_state counts the hits made, so 1 means that a single step does not run both.
    EXPECT_EQ(GetVariable(m_id, var::attack_state).real(), 1) << "the second hit waits for a later step";
}

TEST_F(GreyGuardAttackTest, TheShotSendsOneGlobFromBeforeTheGuardAtThePlayer) {
    // Facing left (1) the glob appears on the negative side of x, facing right on the positive;
    // `side` is that sign.
    const struct { double facing, side; } cases[] = {{1, -1}, {-1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        Player(kX + 250 * c.side, kY + 40);
        Enter(kShot);
        EXPECT_EQ(GetVariable(m_id, var::shoot_timer).real(), 90);
        SetVariable(m_id, var::image_xscale, c.facing);
        SetVariable(m_id, var::image_index, 3);
        StepEnemy();
        const int32_t count = InstanceCount(obj::obj_enemy_greyguard_projectile);
        // The glob of the first case is still in the room, so the newest one is taken, at index
        // count - 1.
        const int32_t glob =
            CallBuiltin("instance_find", obj::obj_enemy_greyguard_projectile, count - 1).int32();
        const double gx = kX + 41 * c.side, gy = kY - 7;
        EXPECT_EQ(GetVariable(glob, var::x).real(), gx);
        EXPECT_EQ(GetVariable(glob, var::y).real(), gy);
        // The aim is taken from the glob's own starting point, 41 px to the side and 7 px up, and
        // not from the guard's position. The two angles differ.
        EXPECT_DOUBLE_EQ(GetVariable(glob, var::direction).real(),
                         CallBuiltin("point_direction", gx, gy, kX + 250 * c.side, kY + 40).real());
        StepEnemy();
        EXPECT_EQ(InstanceCount(obj::obj_enemy_greyguard_projectile), count) << "one glob a shot";
    }
}

TEST_F(GreyGuardAttackTest, ADeathLeavesACorpseWithTheDeathsShadow) {
    Player(kX + 1000, kY);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    // Ends the death animation at once. The guard is replaced by the corpse in the next step but
    // leaves the instance count only after the engine step below.
    SetVariable(m_id, var::image_index, 7);
    StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const int32_t corpse = CallBuiltin("instance_find", obj::obj_enemy_body, 0).int32();
    EXPECT_EQ(GetVariable(corpse, var::shadow_array, 10).real(), -14);
    EXPECT_EQ(GetVariable(corpse, var::shadow_array, 11).real(), 0);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_greyguard), 0) << "the sane player sees no ghost";
}

TEST_F(GreyGuardAttackTest, WithTheSanityLowItRisesWith425AndItsNextDeathIsFinal) {
    Player(kX + 1000, kY);
    // Sanity 0 is what turns the end of the death into a rising; the test before leaves it alone
    // and the guard is gone.
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    SetVariable(m_id, var::image_index, 7);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 425);
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 1);
    // Skips the wait before the rising. The loop then runs until the act changes, with 40 steps as
    // a limit so that a rising that never ends fails the check below instead of hanging.
    SetVariable(m_id, var::resurrect_timer, 0);
    for (int i = 0; i < 40 && GetVariable(m_id, var::current_act).real() == kRising; ++i)
        StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kIdle);
    EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    // The guard is a shadow enemy by now, so one step removes it without another dying act. The
    // single corpse counted below is the one from the first death.
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_greyguard), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "no second corpse";
}

} // namespace
} // namespace vornak::game::testing

/*
 * Checks a flying enemy's starting values, its choice between pecking, screaming and flying, the
 * two pulses of its scream, and its return after death. The choice depends on the player's
 * position and on a counter that delays the scream. During the scream the attack flag serves as a
 * count of pulses left, going from 2 to 1 to 0. Tests set these values directly, then step and
 * read what changed on the enemy and the player.
 */
#include <string>

#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// A crow made by its own Create event at (400, 300), facing left, stepped by its own Step.
class CrowTest : public EnemyObjectTest {
  protected:
    static constexpr int32_t kPerched = 0, kFlying = 1, kPeck = 2, kDying = 3, kRising = 4, kScream = 5;
    static constexpr double kX = 400, kY = 300;
    /// Its sprites' box reaches 23 pixels right of its origin.
    static constexpr double kBoxRight = 23;

    void SetUp() override {
        EnemyObjectTest::SetUp();
        Make(obj::obj_enemy_crow, obj_enemy_crow_Step_0, kX, kY);
        SetVariable(m_id, var::image_xscale, 1);
    }
    // This is the damage recorded on the player, not the health left, so 0 means unhurt and a hit
    // raises it.
    double Health() const { return GetVariable(m_player, var::damaged_amount).real(); }
    double Sanity() const { return GetVariable(m_player, var::player_sanity).real(); }
};

TEST_F(CrowTest, TheCreateEventGivesItsValues) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 100);
    EXPECT_EQ(GetVariable(m_id, var::original_hp).real(), 100);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::wandering_allowed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 2);
    // The starting count differs from one creation to the next, so only its range can be checked.
    EXPECT_GE(GetVariable(m_id, var::scream_now).real(), 0);
    EXPECT_LE(GetVariable(m_id, var::scream_now).real(), 3);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, kScream).real(), 0.25);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
}

TEST_F(CrowTest, TheDecisionPecksScreamsOrFliesBesideThePlayer) {
    const struct {
        std::string what;
        double dx, dy, screamNow;
        int32_t act;
        double screamNowAfter;
    } cases[] = {
        {"peck at 48 across and 16 down", 48, 16, 1, kPeck, 1},
        {"peck at 48 across and 16 up", -48, -16, 1, kPeck, 1},
        {"scream at a box distance of 56", kBoxRight + 56, 0, 1, kScream, 4},
        {"a middle distance counts down", kBoxRight + 56, 0, 3, kFlying, 2},
        {"beyond box distance 64 is too far", kBoxRight + 66, 0, 1, kFlying, 1},
        {"within box distance 48 is too near", kBoxRight + 47, 0, 1, kFlying, 1},
    };
    // Box distance starts at the crow's right edge: a player 79 pixels from its origin is 79 - 23
    // = 56 away. There a count of 1 lets it scream and sets the count to 4, while a count of 3
    // falls to 2 and it flies. At 47 or 66 the count is left as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX + c.dx, kY + c.dy);
        Show(kPerched, 0);
        SetVariable(m_id, var::seen_player, 1);
        SetVariable(m_id, var::idle_timer, 0.25);
        SetVariable(m_id, var::scream_now, c.screamNow);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::scream_now).real(), c.screamNowAfter);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        if (c.act == kFlying) {
            // The player is to the right in all the flying cases, so the near side is 24 less. At
            // 79 across the aim is 55 right and 8 up, about 8.3 degrees.
            const double aim = CallBuiltin("point_direction", kX, kY, kX + c.dx - 24, kY + c.dy - 8).real();
            EXPECT_NEAR(GetVariable(m_id, var::direction).real(), aim, 1e-4) << "24 beside and 8 above";
        }
    }
}

TEST_F(CrowTest, BothScreamPulsesReachThroughInvulnerableFramesButNotADodge) {
    for (const bool dodging : {false, true}) {
        SCOPED_TRACE(dodging ? "dodging" : "invulnerable frames left");
        Player(kX + 40, kY);
        SetVariable(IdOf(m_player), var::dodging, dodging ? 1 : 0);
        SetVariable(IdOf(m_player), var::player_sanity, 100);
        for (const double frame : {9.0, 13.0}) {
            // Damage is cleared before each pulse so that the second is measured by itself and
            // cannot pass on what the first one did.
            SetVariable(IdOf(m_player), var::damaged_amount, 0);
            // Thirty frames of invulnerability are granted anew for each pulse, so damage can only
            // mean that the scream ignores them.
            SetVariable(IdOf(m_player), var::eye_frames, 30);
            Show(kScream, frame);
            // The flag must match the frame: 2 while both pulses are due at frame 9, and 1 when
            // just the second is left at frame 13.
            SetVariable(m_id, var::attack, frame == 9 ? 2 : 1);
            const double sanity = Sanity();
            StepEnemy();
            EXPECT_EQ(GetVariable(m_id, var::attack).real(), frame == 9 ? 1 : 0);
            if (dodging)
                EXPECT_EQ(Health(), 0) << "pulse at " << frame;
            else
                EXPECT_GT(Health(), 0) << "pulse at " << frame;
            EXPECT_LT(Sanity(), sanity) << "the sanity drain ignores the hit's outcome";
        }
    }
}

TEST_F(CrowTest, APulseWithNoPlayerHurtsNoOne) {
    Show(kScream, 9);
    SetVariable(m_id, var::attack, 2);
    StepEnemy();
    // The pulse is used up even with nobody to hear it, so the count stays in step with the
    // animation.
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
}

TEST_F(CrowTest, TheCrowRisesWith125HitPoints) {
    Player(kX - 300, kY);
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    SetVariable(m_id, var::hp, 0);
    // On frame 7 the dying ends: one step leaves a body and starts the rising, with more hit
    // points than the 100 given at creation.
    Show(kDying, 7);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kRising);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 125);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    // Ending the wait by hand lets the forty steps below cover the whole rising. Until it is over
    // the crow cannot be damaged.
    SetVariable(m_id, var::resurrect_timer, 0);
    StepEnemy(40);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kPerched);
    EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
}

} // namespace
} // namespace vornak::game::testing

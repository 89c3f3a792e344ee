/*
 * Checks what one game step does with a blow, a pending heal, the invulnerability countdown and
 * the sanity bar. Tests write the player's variables directly, so a case can start in the middle
 * of an act without playing up to it. The hurt script only delivers the blow; the act, health and
 * meters are read after the step that follows, because that step applies it. Cases that share one
 * player must clear `eye_frames` between blows, or the invulnerability of the last blow is still
 * running.
 */
#include <vector>

#include "game/input/gamepad_handler.h"
#include "tests/game/player/actions_melee_test.h"

// The damage intake at delta 1, the pace the game's numbers are given at; the blows come from a
// fixture attacker to the player's right through the hurt script.
namespace vornak::game::testing {
namespace {

class MeleeHurtTest : public MeleeActionsTest {
  protected:
    void SetUp() override {
        MeleeActionsTest::SetUp();
        m_player = MakePlayer();
        m_attacker = Attacker(360, 240);
    }
    /// A blow of `damage`, then one step at delta 1.
    void HitAndStep(double damage) {
        // The result 1 means the blow was accepted. A failed assertion here leaves only this
        // helper, so the step is skipped but the calling test runs on.
        ASSERT_EQ(Hit(m_attacker, damage), 1);
        StepAt(1);
    }

    int32_t m_player = -1;
    int32_t m_attacker = -1;
};

// The push of the step of the blow has already decayed by a quarter.
TEST_F(MeleeHurtTest, TheBlowChoosesTheHurtActAndThePushGrowsWithTheDamageMeter) {
    struct Case {
        double damage, meter, act, push;
    };
    // Damage 14 and 15 sit on either side of the line between a flinch (act 9, no push) and a
    // knock-back (act 10). The expected pushes are three quarters of the initial ones: 4 leaves 3
    // and 15 leaves 11.25. A meter of 19 still gives the same push as an empty one.
    for (const Case& c :
         {Case{14, 0, 9, 0}, Case{15, 0, 10, 3}, Case{15, 19, 10, 3}, Case{20, 30, 10, 11.25}}) {
        SetVariable(m_player, var::damage_taken, c.meter);
        SetVariable(m_player, var::player_hp, 100);
        HitAndStep(c.damage);
        EXPECT_EQ(GetVariable(m_player, var::current_act).real(), c.act) << c.damage << " on " << c.meter;
        EXPECT_NEAR(GetVariable(m_player, var::knock_damage).real(), c.push, kDeltaTolerance)
            << c.damage << " on " << c.meter;
        EXPECT_NEAR(GetVariable(m_player, var::player_hp).real(), 100 - c.damage, kDeltaTolerance);
        EXPECT_NEAR(GetVariable(m_player, var::eye_frames).real(), 20, kDeltaTolerance);
        EXPECT_EQ(GetVariable(m_player, var::new_action_ready).real(), 0);
        EXPECT_EQ(GetVariable(m_player, var::no_damage).real(), 0);
        // The next case starts free and hittable.
        SetVariable(m_player, var::current_act, 0);
        SetVariable(m_player, var::eye_frames, 0);
        SetVariable(m_player, var::knock_damage, 0);
        SetVariable(m_player, var::new_action_ready, 1);
        StepAt(1);
    }
}

// With the pad in use the blow rumbles player one's pad, and one of the four hurt sounds plays.
TEST_F(MeleeHurtTest, ABlowRumblesThePadAndPlaysAHurtSound) {
    SetGlobal(var::input_type, 1);
    HitAndStep(10);
    // `gp_players` maps a player to a pad number, and `ElementIndex` turns that pad and a field
    // into a position in the flat `gp_data`.
    const double pad = GetVariable(obj::obj_gamepad_handler, var::gp_players).at(0).real();
    const Value data = GetVariable(obj::obj_gamepad_handler, var::gp_data);
    EXPECT_NEAR(data.at(ElementIndex(static_cast<int32_t>(pad), kPadVibration)).real(), 3, kDeltaTolerance);
    bool playing = false;
    for (const double sound : {419, 420, 421, 422})
        playing = playing || CallBuiltin("audio_is_playing", sound).real() == 1;
    EXPECT_TRUE(playing);
}

// A blow of 20 would knock a free player back, but the waiting sanity damage selects act 16
// instead and is used up by it.
TEST_F(MeleeHurtTest, ASanityShockWinsOverAKnockBack) {
    SetVariable(m_player, var::damage_taken_sanity, 1);
    HitAndStep(20);
    EXPECT_EQ(GetVariable(m_player, var::current_act).real(), 16);
    EXPECT_EQ(GetVariable(m_player, var::damage_taken_sanity).real(), 0);
}

TEST_F(MeleeHurtTest, AFlinchSparesALightAttackPastComboTimerFiveAndTheItemUse) {
    // The item use shows the item's own sprite.
    SetVariable(m_player, var::item_use_sprite, kLightSprite);
    struct Case {
        double act, comboTimer, after;
    };
    // A timer of exactly 5 already protects the light attack, while 4.9 gives way to the flinch.
    // The item use (act 12) holds even with the timer at 0.
    for (const Case& c : {Case{4, 5, 4}, Case{4, 4.9, 9}, Case{12, 0, 12}}) {
        SetVariable(m_player, var::current_act, c.act);
        SetVariable(m_player, var::new_action_ready, 0);
        SetVariable(m_player, var::combo_timer, c.comboTimer);
        SetVariable(m_player, var::player_hp, 100);
        HitAndStep(10);
        EXPECT_EQ(GetVariable(m_player, var::current_act).real(), c.after) << c.act << " at " << c.comboTimer;
        EXPECT_NEAR(GetVariable(m_player, var::player_hp).real(), 90, kDeltaTolerance)
            << "the damage lands all the same";
        SetVariable(m_player, var::eye_frames, 0);
    }
}

TEST_F(MeleeHurtTest, ABlowDuringAHurtActRenewsTheInvulnerabilityOnly) {
    HitAndStep(10);
    StepAt(1, 2);
    const double frame = GetVariable(m_player, var::image_index).real();
    // Without this the second blow would meet the invulnerability left by the first.
    SetVariable(m_player, var::eye_frames, 0);
    HitAndStep(30);
    EXPECT_EQ(GetVariable(m_player, var::current_act).real(), 9) << "no knock-back out of a flinch";
    EXPECT_NEAR(GetVariable(m_player, var::eye_frames).real(), 20, kDeltaTolerance);
    // Three steps into the flinch the frame is already above where a restarted animation would
    // stand after one step, so a larger value proves it ran on.
    EXPECT_GT(GetVariable(m_player, var::image_index).real(), frame) << "the flinch is not restarted";
}

TEST_F(MeleeHurtTest, TheHurtActEndsWithItsAnimation) {
    HitAndStep(10);
    // Starts at 1 because `HitAndStep` has already run the first step of the act. The limit of 100
    // makes an act that never ends fail the test instead of hanging it.
    int steps = 1;
    while (GetVariable(m_player, var::current_act).real() == 9 && steps < 100) {
        StepAt(1);
        ++steps;
    }
    EXPECT_EQ(GetVariable(m_player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::new_action_ready).real(), 1);
    // Six frames at 0.3 a step: the last frame is reached after 17 steps, seen in the 18th.
    EXPECT_EQ(steps, 18);
}

// A step's share is rounded up, so the steps are a hair under delta 1 (a hair over would round
// the first exact quarter, 10, up to 11).
TEST_F(MeleeHurtTest, APendingHealFlowsInAQuarterAtATimeRoundedUp) {
    constexpr int64_t kJustUnderDeltaOne = 33333;
    SetVariable(m_player, var::player_hp, 20);
    SetVariable(m_player, var::health_taken, 40);
    std::vector<double> gains;
    double before = GetVariable(m_player, var::player_hp).real();
    for (int step = 0; step < 12; ++step) {
        Step(1, kJustUnderDeltaOne);
        gains.push_back(GetVariable(m_player, var::player_hp).real() - before);
        before = GetVariable(m_player, var::player_hp).real();
    }
    // Each gain is the pending rest divided by four and rounded up: 40 gives 10, 30 gives 8 (from
    // 7.5), 22 gives 6 (from 5.5), down to single points. The gains add up to exactly 40, and
    // health ends at 60, so the full-health limit never interferes.
    const std::vector<double> expected{10, 8, 6, 4, 3, 3, 2, 1, 1, 1, 1, 0};
    ASSERT_EQ(gains.size(), expected.size());
    for (size_t i = 0; i < gains.size(); ++i)
        EXPECT_NEAR(gains[i], expected[i], kDeltaTolerance) << i;
    EXPECT_EQ(GetVariable(m_player, var::health_taken).real(), 0);
}

TEST_F(MeleeHurtTest, ASmallPendingHealEndsInOneWholeStepAndFullHealthDropsTheRest) {
    struct Case {
        double hp, pending, hpAfter;
    };
    // A rest of 0.4 still heals a whole point, 50 to 51. From 95 the first share would pass 100,
    // so health stops there and the remaining heal is discarded.
    for (const Case& c : {Case{50, 0.4, 51}, Case{95, 40, 100}}) {
        SetVariable(m_player, var::player_hp, c.hp);
        SetVariable(m_player, var::health_taken, c.pending);
        StepAt(1);
        EXPECT_NEAR(GetVariable(m_player, var::player_hp).real(), c.hpAfter, kDeltaTolerance) << c.pending;
        EXPECT_EQ(GetVariable(m_player, var::health_taken).real(), 0) << c.pending;
    }
}

// The step drains its quarter (8 of 30) before the blow, which then meets the 22 still pending.
TEST_F(MeleeHurtTest, APendingHealAbsorbsTheBlowFirst) {
    struct Case {
        double damage, pending, hpChange, meter;
    };
    // Health is 58 when the blow arrives. A blow of 20 leaves 2 of the 22 pending and touches
    // neither health nor meter; a blow of 50 uses up all 22, and the other 28 take health to 30,
    // which is 20 below the start.
    for (const Case& c : {Case{20, 2, 8, 0}, Case{50, 0, -20, 25}}) {
        SetVariable(m_player, var::player_hp, 50);
        SetVariable(m_player, var::health_taken, 30);
        SetVariable(m_player, var::damage_taken, 0);
        HitAndStep(c.damage);
        EXPECT_NEAR(GetVariable(m_player, var::health_taken).real(), c.pending, kDeltaTolerance) << c.damage;
        EXPECT_NEAR(GetVariable(m_player, var::player_hp).real(), 50 + c.hpChange, kDeltaTolerance)
            << c.damage;
        EXPECT_NEAR(GetVariable(m_player, var::damage_taken).real(), c.meter, kDeltaTolerance) << c.damage;
        SetVariable(m_player, var::current_act, 0);
        SetVariable(m_player, var::eye_frames, 0);
    }
}

TEST_F(MeleeHurtTest, TheInvulnerabilityRunsOutSlightlyBelowZero) {
    SetVariable(m_player, var::eye_frames, 0.5);
    StepAt(1);
    // The countdown takes a full step off 0.5 without stopping at zero, then rests once it is no
    // longer positive, so the second step changes nothing.
    EXPECT_NEAR(GetVariable(m_player, var::eye_frames).real(), -0.5, kDeltaTolerance);
    StepAt(1);
    EXPECT_NEAR(GetVariable(m_player, var::eye_frames).real(), -0.5, kDeltaTolerance);
}

TEST_F(MeleeHurtTest, TheSanityBarEasesTowardSanity) {
    SetVariable(m_player, var::player_sanity_current, 0);
    SetVariable(m_player, var::player_sanity, 80);
    std::vector<double> shown;
    for (int step = 0; step < 3; ++step) {
        StepAt(1);
        shown.push_back(GetVariable(m_player, var::player_sanity_current).real());
    }
    // Each step closes a tenth of the remaining gap: 8 of 80, then 7.2 of 72, then 6.48 of 64.8.
    EXPECT_NEAR(shown[0], 8, 0.01);
    EXPECT_NEAR(shown[1], 15.2, 0.01);
    EXPECT_NEAR(shown[2], 21.68, 0.01);
}

} // namespace
} // namespace vornak::game::testing

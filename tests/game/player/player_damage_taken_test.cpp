/*
 * Checks what a blow leaves behind in the player's variables. The tests of ordinary hits set a
 * block state, a facing or an immunity, let the enemy run scr_player_hurt through Hurt(), and read
 * the result back. The return value and the cost are separate: 1 means the blow was accepted, even
 * when a block absorbed it, 0 that it was refused and -1 that it was parried, while the cost waits
 * in damaged_amount. The sanity, organ and stamina tests run their scripts as the player instead.
 * Variables survive from one call to the next within a test, so the loops rewrite what their rows
 * depend on.
 */
#include <utility>

#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

/// An attacker 50 px left of the player, who faces it.
class DamageTakenTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        m_attacker = EnemyAt(250, 300);
        // A negative scale faces left, towards the attacker at x = 250. Blocks depend on this: a
        // test that wants a block to fail from behind sets the scale back to 1.
        SetVariable(IdOf(m_player), var::image_xscale, -1);
        // High enough that sanity does not ease the damage, so a plain hit of 20 stays 20.
        SetVariable(IdOf(m_player), var::player_sanity, 80);
    }
    // Runs the script as the attacker, since the blow's damage boost and knock direction come from
    // that instance. Arguments left out take the script's defaults.
    template <typename... Args> double Hurt(const Args&... arguments) const {
        return RunAs(m_attacker, scr_player_hurt, arguments...).real();
    }
    double Pending() const { return GetVariable(m_player, var::damaged_amount).real(); }

    CInstance* m_attacker = nullptr;
};

// The pending damage is not cleared between rows, yet each row expects its own value alone, so a
// new hit replaces the amount and does not add to it. Sanity 0 divides 20 by 1.5 (13.33), the
// armorer card divides it by 1.1 (18.18), and a boost of 1.5 multiplies it to 30.
TEST_F(DamageTakenTest, AnUnblockedHitIsLeftPendingEasedByLowSanityAndTheArmorer) {
    const struct {
        const char* what;
        double sanity, boost;
        bool armorer;
        double pending;
    } cases[] = {
        {"calm", 80, 1, false, 20},
        {"no sanity", 0, 1, false, 20 / 1.5},
        {"armorer", 80, 1, true, 20 / 1.1},
        {"boosted attacker", 80, 1.5, false, 30},
    };
    SetVariable(IdOf(m_player), var::image_xscale, 1); // turned away: nothing is blocked
    SetVariable(IdOf(m_player), var::block_state, 2);
    for (const auto& c : cases) {
        // Slot 0 equips the card and -1 takes it out, so the row after the armorer's is back to
        // undivided damage.
        Script(scr_data_write, "blessing", "armorerslot", c.armorer ? 0 : -1, 2);
        SetVariable(IdOf(m_player), var::player_sanity, c.sanity);
        SetVariable(IdOf(m_attacker), var::damage_boost, c.boost);
        EXPECT_EQ(Hurt(20), 1) << c.what;
        EXPECT_NEAR(Pending(), c.pending, 1e-9) << c.what;
        EXPECT_EQ(GetVariable(m_player, var::damaged).real(), 1) << c.what;
        EXPECT_EQ(GetVariable(m_player, var::melee_cooldown).real(), 20) << c.what;
        // The knock points from the attacker at x = 250 to the player on its right, which is
        // direction 0.
        EXPECT_EQ(GetVariable(m_player, var::knock_direction).real(), 0) << c.what;
    }
    // One puddle for each of the four unblocked hits.
    EXPECT_EQ(InstanceCount(obj::obj_blood_puddle), 4);
}

// At sanity 50 nothing is eased yet: 20 x 0.4 = 8. At sanity 0 the divisor is 2, where an
// unblocked hit has 1.5, so 8 becomes 4.
TEST_F(DamageTakenTest, APartialBlockCostsFortyPercentEasedTwiceAsMuchBySanity) {
    SetVariable(IdOf(m_player), var::block_state, 1);
    for (const auto& [sanity, pending] : {std::pair{50.0, 8.0}, std::pair{0.0, 4.0}}) {
        SetVariable(IdOf(m_player), var::player_sanity, sanity);
        EXPECT_EQ(Hurt(20), 1);
        EXPECT_NEAR(Pending(), pending, 1e-9) << sanity;
        EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), 45);
    }
    EXPECT_EQ(InstanceCount(obj::obj_blood_puddle), 0);
}

TEST_F(DamageTakenTest, AFullBlockCostsNothing) {
    SetVariable(IdOf(m_player), var::block_state, 2);
    // Still 1: a caller cannot tell from the result that the block took the whole blow, only from
    // damaged staying 0.
    EXPECT_EQ(Hurt(20), 1);
    EXPECT_EQ(GetVariable(m_player, var::damaged).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), 30);
}

TEST_F(DamageTakenTest, BlocksFailFromBehindAndAgainstUnblockableBlows) {
    SetVariable(IdOf(m_player), var::block_state, 2);
    // The second argument says whether the blow can be blocked; 0 lets it through a full block
    // from the front.
    EXPECT_EQ(Hurt(20, 0), 1);
    EXPECT_EQ(Pending(), 20) << "unblockable";
    // Cleared so that the 20 expected below must come from the second blow and not from the first.
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    EXPECT_EQ(Hurt(20), 1);
    EXPECT_EQ(Pending(), 20) << "from behind";
}

TEST_F(DamageTakenTest, AParryRewardsThePlayerAndNamesTheAttacker) {
    SetVariable(IdOf(m_player), var::block_state, 3);
    // A cooldown in progress, so that the 0 expected below shows the parry ending it.
    SetVariable(IdOf(m_player), var::melee_cooldown, 9);
    EXPECT_EQ(Hurt(20), -1);
    EXPECT_EQ(GetVariable(m_player, var::damaged).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::eye_frames).real(), 20);
    // Stamina starts at 100, so the parry adds 15.
    EXPECT_EQ(GetVariable(m_player, var::player_stamina).real(), 115) << "not capped at the maximum";
    EXPECT_EQ(GetVariable(m_player, var::parry_attack).real(), 1);
    EXPECT_EQ(GetVariable(m_player, var::parry_enemy).real(), IdOf(m_attacker));
    EXPECT_DOUBLE_EQ(GetVariable(m_player, var::current_zoom).real(), -0.05);
    EXPECT_EQ(GetVariable(m_player, var::melee_cooldown).real(), 0);
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 2);
    EXPECT_EQ(Hurt(20), 0) << "the eye frames refuse the next blow";
}

TEST_F(DamageTakenTest, AnUnknownBlockStateIsReportedAndCostsNothing) {
    // 7 is none of the states the other tests use. The blow is accepted, as with a full block, and
    // the message is the only sign of the bad value.
    SetVariable(IdOf(m_player), var::block_state, 7);
    EXPECT_EQ(Hurt(20), 1);
    EXPECT_EQ(GetVariable(m_player, var::damaged).real(), 0);
    EXPECT_TRUE(Logged("Block error! You should never see this mate"));
}

// One number serves for both the result and the damaged flag, because nothing blocks here: an
// accepted blow always marks the player. The third argument of Hurt() says whether a dodge helps,
// and the undodgeable row repeats the dodged one with only that changed.
TEST_F(DamageTakenTest, ImmunityComesFromDodgesEyeFramesAndCutscenes) {
    const struct {
        const char* what;
        double dodging, eyeFrames, cutscene, dodgeable, result;
    } cases[] = {
        {"dodged", 1, 0, 0, 1, 0},
        {"undodgeable", 1, 0, 0, 0, 1},
        {"eye frames", 0, 3, 0, 1, 0},
        {"cutscene", 0, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        // The undodgeable row leaves this at 1, which would spoil the refused rows after it.
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::dodging, c.dodging);
        SetVariable(IdOf(m_player), var::eye_frames, c.eyeFrames);
        SetGlobal(var::in_cutscene, c.cutscene);
        EXPECT_EQ(Hurt(20, 1, c.dodgeable), c.result) << c.what;
        EXPECT_EQ(GetVariable(m_player, var::damaged).real(), c.result) << c.what;
    }
}

TEST_F(DamageTakenTest, NoPlayerMeansNoHit) {
    // The m_player pointer must not be used after this; Hurt() only needs the attacker.
    CallBuiltin("instance_destroy", IdOf(m_player));
    EXPECT_EQ(Hurt(20), 0);
}

// The hit is a percentage of the sanity left: 25 takes 15 from 60 and 6 from 24. Where less sanity
// than the hit remains, the difference becomes pending health damage: 25 - 18 = 7, and 150 - 0 =
// 150 once sanity stops at 0. With resistance 0.5 and the card, a hit of 24 at sanity 100 costs 10
// where the resistance alone would leave 12.
TEST_F(DamageTakenTest, SanityHitsTakeAShareAndCostHealthOnceSanityIsLow) {
    const struct {
        const char* what;
        double sanity, hit, resistance;
        bool sane;
        double after, pending;
    } cases[] = {
        {"plenty left", 60, 25, 0, false, 45, 0},
        {"low", 24, 25, 0, false, 18, 7},
        {"sane card", 100, 24, 0.5, true, 90, 0},
        {"more than all", 50, 150, 0, false, 0, 150},
    };
    for (const auto& c : cases) {
        Script(scr_data_write, "blessing", "saneslot", c.sane ? 0 : -1, 2);
        SetVariable(IdOf(m_player), var::damaged, 0);
        SetVariable(IdOf(m_player), var::damaged_amount, 0);
        SetVariable(IdOf(m_player), var::damage_taken_sanity, 0);
        SetVariable(IdOf(m_player), var::player_sanity, c.sanity);
        SetVariable(IdOf(m_player), var::sanity_resistance, c.resistance);
        RunAs(m_player, scr_player_hurt_sanity, c.hit);
        EXPECT_NEAR(GetVariable(m_player, var::player_sanity).real(), c.after, 1e-9) << c.what;
        EXPECT_NEAR(Pending(), c.pending, 1e-9) << c.what;
        // Set even in the rows where no health is pending.
        EXPECT_EQ(GetVariable(m_player, var::damaged).real(), 1) << c.what;
        // A resistance of one half keeps this flag down; the rows without resistance raise it.
        EXPECT_EQ(GetVariable(m_player, var::damage_taken_sanity).real(), c.resistance < 0.5 ? 1 : 0)
            << c.what;
    }
}

TEST_F(DamageTakenTest, TheOrganCostsSanityThenHealth) {
    SetVariable(IdOf(m_player), var::player_sanity, 3);
    SetVariable(IdOf(m_player), var::player_hp, 80);
    // The parrying state, which would turn an enemy's blow into a reward, has no effect here.
    SetVariable(IdOf(m_player), var::block_state, 3);
    RunAs(m_player, scr_player_organ_take_damage);
    EXPECT_EQ(GetVariable(m_player, var::player_sanity).real(), 0);
    // The 8 is a tenth of the 80 health set above, and 1.5 is the divisor for sanity 0, the value
    // sanity has after the organ took its part.
    EXPECT_NEAR(Pending(), 8 / 1.5, 1e-9) << "neither blocked nor dodged";
    EXPECT_DOUBLE_EQ(GetVariable(m_player, var::damage_boost).real(), 0.8);
}

TEST_F(DamageTakenTest, DrainingStaminaPausesItsRegeneration) {
    RunAs(m_player, scr_player_drain_stamina, 110);
    // 100 - 110: stamina may go below zero and is not clamped.
    EXPECT_EQ(GetVariable(m_player, var::player_stamina).real(), -10);
    EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), 15);
}

} // namespace
} // namespace vornak::game::testing

#include "tests/game/player/actions_melee_test.h"

namespace vornak::game::testing {
namespace {

class MeleeParryTest : public MeleeActionsTest {
  protected:
    /// A fighter facing right whose parry is in its parrying frame, and the attacker up and to
    /// its right, at 45 degrees, whose blow it has just parried.
    struct Parried {
        int32_t player, attacker;
    };
    Parried ParriedBlow(const Weapon& weapon) {
        const int32_t player = Fighter(weapon);
        SetVariable(player, var::current_direction, 180);
        Press(input::kShoulderL);
        const int32_t attacker = Attacker(340, 220);
        EXPECT_EQ(Hit(attacker, 10), -1) << "the parry frame parries the blow";
        return {player, attacker};
    }
};

// The upkeep later in the step floors an overdrawn stamina at 0 and makes its wait a quarter longer
// (less the step's own countdown).
TEST_F(MeleeParryTest, AParryCostsFiveStaminaWithoutATestAndHoldsTheMeleeCooldown) {
    struct Case {
        double stamina, left, waitFactor;
    };
    for (const Case& c : {Case{100, 95, 1}, Case{3, 0, 1.25}}) {
        const int32_t player = Fighter(FixtureWeapon());
        SetVariable(player, var::player_stamina, c.stamina);
        SetVariable(player, var::knock_damage, 3);
        Press(input::kShoulderL);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 13);
        EXPECT_NEAR(GetVariable(player, var::player_stamina).real(), c.left, kDeltaTolerance) << c.stamina;
        EXPECT_NEAR(GetVariable(player, var::stamina_cooldown).real(),
                    GetVariable(player, var::stamina_cooldown_time).real() * c.waitFactor - 0.5,
                    kDeltaTolerance)
            << c.stamina;
        EXPECT_EQ(GetVariable(player, var::parry_buffer).real(), 0) << "the request is used up";
        EXPECT_EQ(GetVariable(player, var::knock_damage).real(), 0);
        EXPECT_EQ(GetVariable(player, var::block_state).real(), kParryState);
        EXPECT_GE(GetVariable(player, var::melee_cooldown).real(), 2);
        CallBuiltin("instance_destroy", player);
        StepAt(0.5);
    }
}

TEST_F(MeleeParryTest, TheParryEndsOnItsLastFrameAndTheBlockStateFallsToZero) {
    const int32_t player = Fighter(FixtureWeapon());
    Press(input::kShoulderL);
    StepAt(0.5, kParryFrames - 2);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 13);
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
    EXPECT_EQ(GetVariable(player, var::current_animation).real(), -1);
    EXPECT_EQ(GetVariable(player, var::block_state).real(), kParryState)
        << "the step that ends the parry keeps it";
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::block_state).real(), 0);
}

// The parry guards the side the player faces only; the damage step of the next frame turns the
// parry into a flinch.
TEST_F(MeleeParryTest, ABlowFromBehindLandsThroughTheParry) {
    const int32_t player = Fighter(FixtureWeapon());
    Press(input::kShoulderL);
    ASSERT_EQ(GetVariable(player, var::block_state).real(), kParryState);
    EXPECT_EQ(Hit(Attacker(280, 240), 10), 1);
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 9);
    EXPECT_EQ(GetVariable(player, var::parry_attack).real(), 0);
    EXPECT_NEAR(GetVariable(player, var::player_hp).real(), 90, kDeltaTolerance);
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::block_state).real(), 0) << "reset by the next step's parry section";
}

TEST_F(MeleeParryTest, ARiposteIsTheHeavyComboClosingAttackFromFrameSevenTowardALivingEnemy) {
    struct Case {
        bool enemyLives;
        double direction;
    };
    for (const Case& c : {Case{true, 45}, Case{false, 180}}) {
        const Weapon weapon = FixtureWeapon();
        const Parried parried = ParriedBlow(weapon);
        EXPECT_EQ(GetVariable(parried.player, var::parry_enemy).real(), parried.attacker);
        if (!c.enemyLives) CallBuiltin("instance_destroy", parried.attacker);
        Press(input::kFace3);
        EXPECT_EQ(GetVariable(parried.player, var::current_act).real(), 5) << c.enemyLives;
        EXPECT_EQ(GetVariable(parried.player, var::current_animation).real(), weapon.heavy[1].real());
        // Entered at frame 7 and advanced a frame in the same step.
        EXPECT_NEAR(GetVariable(parried.player, var::image_index).real(), 8, kDeltaTolerance);
        EXPECT_NEAR(GetVariable(parried.player, var::current_direction).real(), c.direction, kDeltaTolerance);
        EXPECT_EQ(GetVariable(parried.player, var::parry_enemy).real(), parried.player)
            << "a riposte uses its enemy up";
        CallBuiltin("instance_destroy", parried.player);
    }
}

TEST_F(MeleeParryTest, ARiposteInputAfterTheParryEndedDoesNothingAndTheParryLapses) {
    const Weapon weapon = FixtureWeapon();
    const Parried parried = ParriedBlow(weapon);
    StepAt(0.5, kParryFrames);
    ASSERT_EQ(GetVariable(parried.player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(parried.player, var::parry_attack).real(), 0);
    Press(input::kFace3);
    EXPECT_EQ(GetVariable(parried.player, var::current_act).real(), 4) << "a plain light attack, no riposte";
    EXPECT_EQ(GetVariable(parried.player, var::current_animation).real(), weapon.light[0].real());
}

// The closing attack of an empty heavy combo does not exist: the parry simply goes on.
TEST_F(MeleeParryTest, AWeaponWithoutAHeavyComboHasNoRiposte) {
    Weapon weapon = FixtureWeapon();
    weapon.heavy.clear();
    const Parried parried = ParriedBlow(weapon);
    Press(input::kFace3);
    EXPECT_EQ(GetVariable(parried.player, var::current_act).real(), 13);
    EXPECT_EQ(GetVariable(parried.player, var::current_animation).real(), weapon.parry.real());
    EXPECT_EQ(GetVariable(parried.player, var::parry_attack).real(), 1);
}

// A knock-back (priority 10) refuses the parry; the request waits 8 steps at delta 1 and starts
// the parry in the first step that finds the player free.
TEST_F(MeleeParryTest, ARefusedParryStaysRequestedForEightSteps) {
    struct Case {
        int knockBackEndsAfter;
        bool parries;
    };
    for (const Case& c : {Case{7, true}, Case{8, false}}) {
        const int32_t player = Fighter(FixtureWeapon());
        Hit(Attacker(360, 240), 15);
        StepAt(1);
        ASSERT_EQ(GetVariable(player, var::current_act).real(), 10);
        Press(input::kShoulderL, 1);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 10) << "refused";
        StepAt(1, c.knockBackEndsAfter - 1);
        // The knock-back's animation reaches its last frame and the act ends in the next step.
        SetVariable(player, var::image_index, GetVariable(player, var::image_number).real() - 1);
        StepAt(1);
        ASSERT_NE(GetVariable(player, var::current_act).real(), 10);
        StepAt(1);
        EXPECT_EQ(GetVariable(player, var::current_act).real() == 13, c.parries) << c.knockBackEndsAfter;
        CallBuiltin("instance_destroy", player);
        StepAt(1);
    }
}

} // namespace
} // namespace vornak::game::testing

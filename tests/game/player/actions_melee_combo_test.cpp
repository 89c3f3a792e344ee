/*
 * Plays melee attacks at half-step delta and checks how one action gives way to the next: light
 * attack to light attack, to recovery, to a heavy attack or to a roll. Each test arms a player
 * with a weapon whose animations have known lengths, so the step on which a change must happen can
 * be counted exactly. Keyframe properties on an animation open the windows in which another action
 * may cut in. The running state is read from current_animation, which is -1 when nothing plays,
 * together with the act number and the free flag.
 */
#include <vector>

#include "tests/game/player/actions_melee_test.h"

namespace vornak::game::testing {
namespace {

class MeleeComboTest : public MeleeActionsTest {
  protected:
    /// Steps at delta 0.5, pressing X every other step while `held`; each animation the player
    /// starts, with the step (counted from 0) that started it.
    struct Started {
        double animation;
        int step;
    };
    // Records a start whenever current_animation differs from the step before and is not -1. An
    // animation that restarts directly after itself is therefore not seen, and the end of an
    // attack adds no entry.
    std::vector<Started> Play(int32_t player, int steps, bool held) {
        std::vector<Started> started;
        double playing = -1;
        for (int step = 0; step < steps; ++step) {
            // Press runs a step of its own, so it takes the place of StepAt and each pass of the
            // loop counts as one step. Pressing on even steps only leaves a step between two
            // presses, so each one counts as new.
            if ((held || step == 0) && step % 2 == 0)
                Press(input::kFace3);
            else
                StepAt(0.5);
            const double now = GetVariable(player, var::current_animation).real();
            if (now != playing && now != -1) started.push_back({now, step});
            playing = now;
        }
        return started;
    }
};

TEST_F(MeleeComboTest, AHeldLightInputChainsTheAttacksInOrderWrappingToTheFirst) {
    const Weapon weapon = FixtureWeapon();
    const int32_t player = Fighter(weapon);
    // With L frames to a light attack the steps run from 0 to 4L - 2. Starts fall on 0, L - 1, 2L
    // - 1 and 3L - 1, and a fifth would come on 4L - 1, just past the end.
    const std::vector<Started> started = Play(player, 4 * kLightFrames - 1, true);
    ASSERT_EQ(started.size(), 4u);
    const Value expected[] = {weapon.light[0], weapon.light[1], weapon.light[2], weapon.light[0]};
    for (size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i].animation, expected[i].real()) << i;
        // The first starts on the press; each next one on the step the previous one ran out.
        EXPECT_EQ(started[i].step, i == 0 ? 0 : static_cast<int>(i) * kLightFrames - 1) << i;
    }
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 4);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 0);
}

TEST_F(MeleeComboTest, WithoutAFollowUpTheRecoveryPlaysAndTheAttackEndsWhenItRunsOut) {
    const Weapon weapon = FixtureWeapon();
    const int32_t player = Fighter(weapon);
    // The light attack runs out on step L - 1 and the recovery starts there. Its R frames end on
    // step L + R - 1, which is the single step taken after the checks below.
    const std::vector<Started> started = Play(player, kLightFrames + kRecoveryFrames - 1, false);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].animation, weapon.recovery.real());
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 4) << "the act stays while the recovery plays";
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 0);
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::current_animation).real(), -1);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
    EXPECT_EQ(GetVariable(player, var::combo_progress).real(), 0);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 4)
        << "the speeds of the next step choose the act";
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
}

TEST_F(MeleeComboTest, ALightInputAsTheRecoveryRunsOutContinuesTheCombo) {
    const Weapon weapon = FixtureWeapon();
    const int32_t player = Fighter(weapon);
    // Stops one step before the recovery ends, so the press lands on the very step that would
    // otherwise free the player and reset the combo to 0.
    Play(player, kLightFrames + kRecoveryFrames - 1, false);
    Press(input::kFace3);
    EXPECT_EQ(GetVariable(player, var::current_animation).real(), weapon.light[1].real());
    EXPECT_EQ(GetVariable(player, var::combo_progress).real(), 1);
}

TEST_F(MeleeComboTest, WithoutARecoveryTheAttackEndsOnTheStepItRunsOut) {
    const Weapon weapon = FixtureWeapon();
    const int32_t player = Fighter(weapon);
    // An animation of -1 means the weapon has no recovery, so nothing follows when the light
    // attack ends on step L - 1.
    SetVariable(player, var::recovery_animation, -1);
    Play(player, kLightFrames, false);
    EXPECT_EQ(GetVariable(player, var::current_animation).real(), -1);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
}

TEST_F(MeleeComboTest, AHeavyInputCutsIntoALightAttackOnlyInsideItsWindow) {
    struct Case {
        bool window;
        double act, frame;
    };
    // Inside the window the heavy attack (act 5) starts with an advantage of 5 frames and advances
    // once, to 6. Outside it the light attack (act 4) simply goes on, one frame for each of the
    // three steps, to 3.
    for (const Case& c : {Case{true, 5, 6}, Case{false, 4, 3}}) {
        Weapon weapon = FixtureWeapon();
        if (c.window) {
            // Both properties go on the first light attack, the one still playing when the heavy
            // input arrives.
            SetKeyframe(weapon.light[0], 1, keyframe_property::kHeavyAttackAllowed, 1);
            SetKeyframe(weapon.light[0], 1, keyframe_property::kHeavyAttackAdvantage, 5);
        }
        const Value marks = CallBuiltin("array_create", 0);
        // Nine frames of the heavy attack get a recorder, so frames that are jumped over can be
        // told from frames that are played. The marks 0, 5, 6 prove that 1 to 4 did not fire.
        for (int32_t frame = 0; frame < 9; ++frame)
            Script(scr_animation_add_callback, weapon.heavy[0], frame, Recorder(marks, frame));
        const int32_t player = Fighter(weapon);
        Press(input::kFace3);
        StepAt(0.5);
        Press(input::kFace2);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), c.act) << c.window;
        EXPECT_NEAR(GetVariable(player, var::image_index).real(), c.frame, kDeltaTolerance) << c.window;
        if (c.window) {
            EXPECT_EQ(GetVariable(player, var::current_animation).real(), weapon.heavy[0].real());
            // Started at its first frame, then at once at frame 5, and advanced as every step.
            EXPECT_EQ(marks.at(0).real(), 0);
            EXPECT_EQ(marks.at(1).real(), 5);
            EXPECT_EQ(marks.at(2).real(), 6);
        } else {
            EXPECT_EQ(GetVariable(player, var::current_animation).real(), weapon.light[0].real());
        }
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(MeleeComboTest, ALightInputWhileAimingStartsNothing) {
    const int32_t player = Fighter(FixtureWeapon());
    SetVariable(player, var::ranged_sprite, kLightSprite);
    PadButton(0, input::kTriggerR, 1);
    // The trigger is held for a step before the light input, so the player is already aiming when
    // it comes.
    StepAt(0.5);
    Press(input::kFace3);
    PadButton(0, input::kTriggerR, 0);
    EXPECT_EQ(GetVariable(player, var::current_animation).real(), -1);
}

// The keyboard makes the mouse's input type current; the pad's stick makes the pad's.
TEST_F(MeleeComboTest, WithTheMouseAnAttackKeepsFacingWhereItWasClicked) {
    struct Case {
        bool keyboard;
        double direction;
    };
    // Both inputs point right, which is direction 0, while the click was at 135. With the keyboard
    // the attack keeps 135, and with the pad's stick it turns to 0.
    for (const Case& c : {Case{true, 135}, Case{false, 0}}) {
        SetGlobal(var::mouse_enabled, 1);
        const int32_t player = Fighter(FixtureWeapon());
        Press(input::kFace3);
        // Set after the press, so that it replaces whatever direction the press itself stored.
        SetVariable(player, var::mouse_attack_dir, 135);
        if (c.keyboard)
            KeyDown(input::kKeyD);
        else
            PadAxis(0, input::kLeftStickX, 1);
        StepAt(0.5);
        // Both inputs are let go whichever one was used, so nothing held carries over into the
        // next case.
        KeyUp(input::kKeyD);
        PadAxis(0, input::kLeftStickX, 0);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 4);
        EXPECT_EQ(GetGlobal(var::input_type).real(), c.keyboard ? 0 : 1);
        EXPECT_NEAR(GetVariable(player, var::move).real(), c.direction, kDeltaTolerance) << c.keyboard;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(MeleeComboTest, ARollCutsIntoAnAttackOnlyInsideItsWindowAndNeverIntoAKnockBack) {
    struct Case {
        const char* name;
        bool window, knockedBack;
        double act;
    };
    // The third case has the roll window open as well, so the knock-back (act 10) alone is what
    // keeps the roll from starting.
    for (const Case& c : {Case{"inside the window", true, false, 3}, Case{"outside", false, false, 4},
                          Case{"knocked back", true, true, 10}}) {
        Weapon weapon = FixtureWeapon();
        if (c.window) SetKeyframe(weapon.light[0], 1, keyframe_property::kRollAllowed, 1);
        const int32_t player = Fighter(weapon);
        Press(input::kFace3);
        // The hit comes after the press, so it strikes a player whose attack is already under way.
        if (c.knockedBack) Hit(Attacker(360, 240), 15);
        const HeldKey right(input::kKeyD);
        StepAt(0.5);
        TapKey(static_cast<int32_t>(input::kKeySpace));
        EXPECT_EQ(GetVariable(player, var::current_act).real(), c.act) << c.name;
        if (c.act == 3) {
            EXPECT_EQ(GetVariable(player, var::current_animation).real(), -1) << "the roll ends the attack";
        }
        CallBuiltin("instance_destroy", player);
    }
}

// The bare fists' own move set from the animation database: light rows 14 to 16, heavy row 17,
// parry row 18, recovery row 19. A click plays the first swing, whose frames spend its stamina,
// and the recovery; then the player is free again.
TEST_F(MeleeComboTest, TheBareFistsSwingThroughTheStepAndRecover) {
    // The handler has to exist before the next line, which reads the rows from its table.
    CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_animation_handler);
    const Value rows = GetGlobal(var::player_animations);
    // The fields are in the order light, heavy, recovery, parry, so row 19 stands before row 18.
    const Weapon fists{{rows.at(14), rows.at(15), rows.at(16)}, {rows.at(17)}, rows.at(19), rows.at(18)};
    const int32_t player = Fighter(fists);
    SetVariable(player, var::stamina_drain, 8);
    Press(input::kFace3);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 4);
    EXPECT_EQ(GetVariable(player, var::current_animation).real(), rows.at(14).real());
    // One counter serves both loops, so the swing and the recovery together must fit into about
    // 200 steps. A stuck animation ends the loops and fails the checks.
    int steps = 0;
    while (GetVariable(player, var::current_animation).real() != rows.at(19).real() && steps++ < 200)
        StepAt(0.5);
    // One swing costs the 8 set above, and 100 - 8 = 92. A second charge, or a cost taken by the
    // recovery, would leave less.
    EXPECT_NEAR(GetVariable(player, var::player_stamina).real(), 92, kDeltaTolerance)
        << "the swing's own cost";
    while (GetVariable(player, var::current_animation).real() != -1 && steps++ < 200)
        StepAt(0.5);
    // The animation is over, but the act is only chosen again on the step after it, so one more
    // step is needed before act 0 shows.
    StepAt(0.5);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
}

} // namespace
} // namespace vornak::game::testing

/*
 * Puts a player object through single game steps under simulated keys and checks what rolling,
 * stamina, noise, quick use and facing leave in its variables. The tests share one pattern: create
 * the player, preset the variables that matter, run steps at a chosen delta, then read the
 * variables back. Keys, presets and blessing cards have to be in place before the step that should
 * see them, because that step turns them into actions. Timers run in delta units rather than
 * steps, so some cases repeat at delta 0.5.
 */
#include <utility>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

class PlayerActionsTest : public PlayerObjectTest {
  protected:
    /// A player walking right for a few steps, free to roll.
    int32_t Walker(const HeldKey&) {
        // The unnamed HeldKey parameter makes the caller hold a key first. Without one, these
        // three steps at delta 1 would leave the player standing, and a dodge from standing starts
        // no roll.
        const int32_t player = MakePlayer();
        StepAt(1, 3);
        return player;
    }
};

TEST_F(PlayerActionsTest, ADodgeWhileMovingStartsARollThatCostsStamina) {
    const HeldKey right(input::kKeyD);
    const int32_t player = Walker(right);
    TapKey(static_cast<int32_t>(input::kKeySpace));
    // TapKey runs a step itself, so the roll is already under way here: act 3, moving at the 7.5
    // that walk_speed holds for that act, with 12.5 of the 100 stamina paid.
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 3);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 0);
    EXPECT_DOUBLE_EQ(GetVariable(player, var::player_stamina).real(), 87.5);
    EXPECT_DOUBLE_EQ(GetVariable(player, var::move_speed).real(), 7.5);
    EXPECT_EQ(GetVariable(player, var::roll_frames).real(), 6);
    EXPECT_EQ(GetVariable(player, var::dodging).real(), 0) << "the roll is invulnerable from its second step";
    EXPECT_NEAR(GetVariable(player, var::stamina_cooldown).real(),
                GetVariable(player, var::stamina_cooldown_time).real() * 3 - 0.5, kDeltaTolerance)
        << "the cooldown counts down in the same step (delta 0.5)";
}

TEST_F(PlayerActionsTest, TheAcrobatCardMakesTheRollCheaper) {
    Script(scr_data_write, "blessing", "acrobatslot", 0, 2);
    Script(scr_data_write, "blessing", "acrobatlvl", 1, 2);
    const HeldKey right(input::kKeyD);
    const int32_t player = Walker(right);
    TapKey(static_cast<int32_t>(input::kKeySpace));
    // The card at level 1 divides the cost by 1.4: 12.5 / 1.4 is about 8.93, which leaves about
    // 91.07 instead of 87.5.
    EXPECT_NEAR(GetVariable(player, var::player_stamina).real(), 100 - 12.5 / 1.4, 1e-9);
}

TEST_F(PlayerActionsTest, ADodgeStandingStillStartsNoRoll) {
    const int32_t player = MakePlayer();
    TapKey(static_cast<int32_t>(input::kKeySpace));
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::dodge_buffer).real(), 0) << "only a dodge while moving is buffered";
}

TEST_F(PlayerActionsTest, TheRollIsSteeredOnlyInItsFirstSteps) {
    const HeldKey right(input::kKeyD);
    const int32_t player = Walker(right);
    TapKey(static_cast<int32_t>(input::kKeySpace));
    KeyUp(input::kKeyD);
    {
        // Down has to be held during the very next step, the roll's second. The direction then
        // turns from right (0) to down (270, as angles run counter-clockwise), and the same step
        // sets dodging.
        const HeldKey down(input::kKeyS);
        StepAt(1);
    }
    EXPECT_EQ(GetVariable(player, var::dodge_dir).real(), 270);
    EXPECT_EQ(GetVariable(player, var::current_direction).real(), 270);
    EXPECT_EQ(GetVariable(player, var::dodging).real(), 1);
}

TEST_F(PlayerActionsTest, OverdrawnStaminaWaitsLongerBeforeRegenerating) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::player_stamina, -5);
    SetVariable(player, var::stamina_cooldown, 10);
    SetVariable(player, var::stamina_cooldown_time, 40);
    StepAt(1);
    // The debt is not carried over: -5 is lifted to 0, and the penalty goes into the wait instead.
    // The cooldown of 10 gains the full cooldown time of 40 and loses this step's delta of 1,
    // giving 49.
    EXPECT_EQ(GetVariable(player, var::player_stamina).real(), 0);
    EXPECT_NEAR(GetVariable(player, var::stamina_cooldown).real(), 49, kDeltaTolerance);
    EXPECT_EQ(GetVariable(player, var::stamina_depleted_audio_played).real(), 1);
}

TEST_F(PlayerActionsTest, StaminaRegeneratesOnceTheCooldownHasRunOut) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::player_stamina, 50);
    // Half a unit of cooldown is less than the step's delta of 1, so the wait ends inside the step
    // and the same step already adds the 2 points of regeneration.
    SetVariable(player, var::stamina_cooldown, 0.5);
    SetVariable(player, var::stamina_regeneration, 2);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::player_stamina).real(), 52, kDeltaTolerance);
    SetVariable(player, var::player_stamina, 100);
    SetVariable(player, var::stamina_cooldown, 5);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::stamina_cooldown).real(), 5) << "a full stamina does not count down";
}

TEST_F(PlayerActionsTest, UnlimitedStaminaHoldsTheMaximum) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::unlimited_stamina, 1);
    // Starting at 3 tells the maximum apart from ordinary regeneration: one step has to jump
    // straight to 100.
    SetVariable(player, var::player_stamina, 3);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::player_stamina).real(), 100);
}

TEST_F(PlayerActionsTest, TheNoiseCountdownRestartsAfterItRunsOutInMovingSteps) {
    struct Case {
        double delta, restart;
    };
    // The restart value is 35 divided by the delta, so 35 at delta 1 and 70 at delta 0.5.
    for (const Case& c : {Case{1, 35}, Case{0.5, 70}}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::make_noise, 0);
        // The countdown restarts in a moving step, and no key is held here, so the acceleration is
        // preset to make the step count as one.
        SetVariable(player, var::acceleration, 1);
        StepAt(c.delta);
        EXPECT_NEAR(GetVariable(player, var::make_noise).real(), c.restart, 0.01) << c.delta;
        CallBuiltin("instance_destroy", player);
    }
}

// A listener that hears any volume: the volume of the last noise it heard, -1 for none.
TEST_F(PlayerActionsTest, MovingMakesANoiseBySpeedSneakingCardAndGround) {
    struct Case {
        bool sneaking, shadowCard;
        double material, heard;
    };
    // Plain walking on material 3 is heard at 0.27 and material 4 doubles that to 0.54. Sneaking
    // without the card is silent, so the listener keeps its -1; with the card equipped it is heard
    // again, but fainter, at 0.1125.
    for (const Case& c : {Case{false, false, 3, 0.27}, Case{true, false, 1, -1}, Case{true, true, 3, 0.1125},
                          Case{false, false, 4, 0.54}}) {
        Script(scr_data_write, "blessing", "shadowslot", c.shadowCard ? 0 : -1, 2);
        CallBuiltin("ds_grid_clear", GetGlobal(var::material_grid), c.material);
        CInstance* listener = Instance_CreateDepth(obj::obj_enemy_fixture, 100, 100, 0);
        const std::pair<int32_t, double> hearing[] = {{var::attack_distance, 1e6},
                                                      {var::use_paths, 0},
                                                      {var::seen_player, 0},
                                                      {var::original_view_timer, 45},
                                                      {var::heard_noise_volume, -1}};
        for (const auto& [slot, value] : hearing)
            SetVariable(listener->id, slot, value);
        // Busy, at walking speed 3 with the acceleration held at its limit of 1.
        const int32_t player = MakePlayer();
        // Presetting a busy player with make_noise at 0 lets one step emit the noise at a known
        // speed, without a walk-up that would change the speed and the timer.
        SetVariable(player, var::new_action_ready, 0);
        SetVariable(player, var::move_speed, 3);
        SetVariable(player, var::acceleration, 1.2);
        SetVariable(player, var::make_noise, 0);
        SetVariable(player, var::sneaking, c.sneaking ? 1 : 0);
        if (c.sneaking) KeyDown(input::kKeyLeftControl);
        StepAt(1);
        KeyUp(input::kKeyLeftControl);
        EXPECT_NEAR(GetVariable(listener->id, var::heard_noise_volume).real(), c.heard, kDeltaTolerance)
            << c.material;
        // Both instances go before the next case, so its noise meets a new listener that still
        // holds -1, and no earlier player can add a noise of its own.
        CallBuiltin("instance_destroy", player);
        CallBuiltin("instance_destroy", listener->id);
        Step();
    }
}

TEST_F(PlayerActionsTest, TheLastQuickUseKeyPressedWins) {
    const int32_t player = MakePlayer();
    // Both keys are down for the same step, so the result shows precedence and not timing. Slots
    // count from 0: key 1 would give 0, key 4 gives 3.
    KeyDown(input::kKey1);
    KeyDown(input::kKey4);
    StepAt(1);
    KeyUp(input::kKey1);
    KeyUp(input::kKey4);
    EXPECT_EQ(GetVariable(player, var::use_item).real(), 3);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::use_item).real(), -1);
    // A request of 3 from a key falls back to -1 after one step, while 4, written from outside the
    // key handling, has to survive the step.
    SetVariable(player, var::use_item, 4);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::use_item).real(), 4)
        << "the inventory window's request waits for its use";
}

TEST_F(PlayerActionsTest, AClosingDialogueSwallowsOneStepOfInput) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::exit_dialog, 1);
    // The key stays down across both steps. The first step spends itself on clearing exit_dialog,
    // and the second gains the usual 0.2 of acceleration, so the input is delayed and not lost.
    const HeldKey right(input::kKeyD);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::exit_dialog).real(), 0);
    EXPECT_EQ(GetVariable(player, var::acceleration).real(), 0);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::acceleration).real(), 0.2, kDeltaTolerance);
}

TEST_F(PlayerActionsTest, ANewFacingReachesTheSpriteOnlyAfterItHolds) {
    struct Case {
        double delta;
        int stepsBefore;
    };
    // The old facing lasts through 2 units of delta, either 2 steps of 1 or 4 steps of 0.5, and
    // the step after them adopts the new one.
    for (const Case& c : {Case{1, 2}, Case{0.5, 4}}) {
        const int32_t player = MakePlayer();
        StepAt(c.delta);
        SetVariable(player, var::vertical_dir, 0);
        StepAt(c.delta, c.stepsBefore);
        EXPECT_EQ(GetVariable(player, var::prev_vertical_dir).real(), 1) << c.delta;
        StepAt(c.delta);
        EXPECT_EQ(GetVariable(player, var::prev_vertical_dir).real(), 0) << c.delta;
        CallBuiltin("instance_destroy", player);
    }
}

} // namespace
} // namespace vornak::game::testing

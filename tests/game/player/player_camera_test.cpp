/*
 * Checks the camera side of the player's step: zoom easing, shot kick, screen shake, follow
 * position and the inventory's shift. Tests preset a variable on the player, run one or more steps
 * and read the result from the player or from the global camera position. Several of them depend
 * on order within a step, such as an offset being computed before its source decays. The last test
 * covers the loot and interaction offers, which the same step clears.
 */
#include <cmath>
#include <vector>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

using PlayerCameraTest = PlayerObjectTest;

TEST_F(PlayerCameraTest, SneakingEasesTheZoomInByAFifthOfTheGapPerStep) {
    const int32_t player = MakePlayer();
    const HeldKey sneak(input::kKeyLeftControl);
    StepAt(1);
    // The target is 0.9, so the first step covers a fifth of 0.1 and lands on 0.98. The second
    // covers a fifth of the remaining 0.08, which is 0.016, and lands on 0.964.
    EXPECT_NEAR(GetVariable(player, var::current_zoom).real(), 0.98, kDeltaTolerance);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::current_zoom).real(), 0.964, kDeltaTolerance);
    EXPECT_DOUBLE_EQ(GetVariable(player, var::new_zoom).real(), 0.9);
}

// The kick settles at 0 from both sides: a kick to the left no longer sticks at -3.
TEST_F(PlayerCameraTest, TheShotKickDecaysToZeroFromEitherSide) {
    for (const double sign : {1.0, -1.0}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::camera_angle, 10 * sign);
        std::vector<double> kicks;
        for (int i = 0; i < 7; ++i) {
            Step(1, 33334);
            // Multiplying by the sign folds the left kick onto the right one, so both runs compare
            // with one list. Rounding to thousandths absorbs the small error of the delta, and a
            // negative zero still compares equal to 0.
            kicks.push_back(std::round(GetVariable(player, var::camera_angle).real() * 1000) / 1000 * sign);
        }
        EXPECT_EQ(kicks, (std::vector<double>{7, 5, 3, 2, 1, 0, 0})) << sign;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(PlayerCameraTest, ASmallKickAtTheLargestDeltaStopsAtZero) {
    const int32_t player = MakePlayer();
    // The kick is smaller than what a step this long takes off, so without a stop at zero it would
    // swing to the other side.
    SetVariable(player, var::camera_angle, 1.25);
    Step(1, 100000);
    EXPECT_EQ(GetVariable(player, var::camera_angle).real(), 0);
}

TEST_F(PlayerCameraTest, ScreenShakeOffsetsBeforeItDecays) {
    const int32_t player = MakePlayer();
    SetVariable(player, var::horizontal_screenshake, 2);
    StepAt(1);
    // The offset is sin(shake) * sqrt(shake) with the shake from before the decay, about 1.286 for
    // 2. Decaying first would already give sin(1), about 0.841, which belongs to the second step.
    EXPECT_NEAR(GetVariable(player, var::camera_xoffset).real(), std::sin(2.0) * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(GetVariable(player, var::horizontal_screenshake).real(), 1, kDeltaTolerance);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::camera_xoffset).real(), std::sin(1.0), 1e-4);
    EXPECT_NEAR(GetVariable(player, var::horizontal_screenshake).real(), 0, kDeltaTolerance);
}

TEST_F(PlayerCameraTest, TheCameraFollowsThePlayerEightPixelsAboveItsFeet) {
    MakePlayer(300, 200);
    StepAt(1);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_x).real(), 300);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_y).real(), 192);
}

TEST_F(PlayerCameraTest, AVetoKeepsTheCameraForOneStep) {
    const int32_t player = MakePlayer(300, 200);
    // A camera position of -1 cannot come from a player at x 300, so finding it again proves that
    // the step wrote nothing.
    SetGlobal(var::camera_unlimited_x, -1);
    SetVariable(player, var::update_camera, 0);
    StepAt(1);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_x).real(), -1);
    // The step sets the flag back itself, so a veto has to be repeated for every step it should
    // cover.
    EXPECT_EQ(GetVariable(player, var::update_camera).real(), 1);
    EXPECT_GT(GetVariable(player, var::camera_extend).real(), 0) << "the easing still advances";
    StepAt(1);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_x).real(), 300);
}

TEST_F(PlayerCameraTest, AVisibleInventoryShiftsTheCameraRightAndBlocksInput) {
    const int32_t player = MakePlayer(300, 200);
    const Value window = CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_inventory_window);
    SetVariable(player, var::inventory_window, window);
    SetVariable(player, var::current_act, 18);
    SetVariable(player, var::new_action_ready, 0);
    // A pending attack and a held movement key are both set up before the step, to show that
    // stored input is cleared and live input ignored.
    SetVariable(player, var::input_attack, 7);
    const HeldKey right(input::kKeyD);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::camera_xoffset).real(), 160);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_x).real(), 460);
    EXPECT_EQ(GetVariable(player, var::input_attack).real(), 0);
    EXPECT_EQ(GetVariable(player, var::acceleration).real(), 0) << "no movement while the inventory is open";
}

TEST_F(PlayerCameraTest, OffersLastOneStepExceptATalkOfferWhileTalking) {
    struct Case {
        double act, loot, interact, kept;
    };
    // The first and third cases differ only in the loot offer and both lose the interaction, so it
    // is act 19 that keeps it and not the absence of loot.
    for (const Case& c : {Case{0, 1, 1, 0}, Case{19, 0, 1, 1}, Case{0, 0, 1, 0}}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::current_act, c.act);
        SetVariable(player, var::new_action_ready, c.act == 0 ? 1 : 0);
        SetVariable(player, var::can_loot, c.loot);
        SetVariable(player, var::can_interact, c.interact);
        StepAt(1);
        EXPECT_EQ(GetVariable(player, var::can_interact).real(), c.kept) << c.act;
        EXPECT_EQ(GetVariable(player, var::can_loot).real(), 0) << c.act;
        CallBuiltin("instance_destroy", player);
    }
}

} // namespace
} // namespace vornak::game::testing

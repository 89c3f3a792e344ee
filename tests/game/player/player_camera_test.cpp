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
    EXPECT_NEAR(Read(player, var::current_zoom), 0.98, kDeltaTolerance);
    StepAt(1);
    EXPECT_NEAR(Read(player, var::current_zoom), 0.964, kDeltaTolerance);
    EXPECT_DOUBLE_EQ(Read(player, var::new_zoom), 0.9);
}

// The kick settles at 0 from both sides: a kick to the left no longer sticks at -3.
TEST_F(PlayerCameraTest, TheShotKickDecaysToZeroFromEitherSide) {
    for (const double sign : {1.0, -1.0}) {
        const int32_t player = MakePlayer();
        Set(player, var::camera_angle, 10 * sign);
        std::vector<double> kicks;
        for (int i = 0; i < 7; ++i) {
            Step(1, 33334);
            kicks.push_back(std::round(Read(player, var::camera_angle) * 1000) / 1000 * sign);
        }
        EXPECT_EQ(kicks, (std::vector<double>{7, 5, 3, 2, 1, 0, 0})) << sign;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(PlayerCameraTest, ASmallKickAtTheLargestDeltaStopsAtZero) {
    const int32_t player = MakePlayer();
    Set(player, var::camera_angle, 1.25);
    Step(1, 100000);
    EXPECT_EQ(Read(player, var::camera_angle), 0);
}

TEST_F(PlayerCameraTest, ScreenShakeOffsetsBeforeItDecays) {
    const int32_t player = MakePlayer();
    Set(player, var::horizontal_screenshake, 2);
    StepAt(1);
    EXPECT_NEAR(Read(player, var::camera_xoffset), std::sin(2.0) * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(Read(player, var::horizontal_screenshake), 1, kDeltaTolerance);
    StepAt(1);
    EXPECT_NEAR(Read(player, var::camera_xoffset), std::sin(1.0), 1e-4);
    EXPECT_NEAR(Read(player, var::horizontal_screenshake), 0, kDeltaTolerance);
}

TEST_F(PlayerCameraTest, TheCameraFollowsThePlayerEightPixelsAboveItsFeet) {
    MakePlayer(300, 200);
    StepAt(1);
    EXPECT_EQ(Global(var::camera_unlimited_x).real(), 300);
    EXPECT_EQ(Global(var::camera_unlimited_y).real(), 192);
}

TEST_F(PlayerCameraTest, AVetoKeepsTheCameraForOneStep) {
    const int32_t player = MakePlayer(300, 200);
    SetGlobal(var::camera_unlimited_x, -1);
    Set(player, var::update_camera, 0);
    StepAt(1);
    EXPECT_EQ(Global(var::camera_unlimited_x).real(), -1);
    EXPECT_EQ(Read(player, var::update_camera), 1);
    EXPECT_GT(Read(player, var::camera_extend), 0) << "the easing still advances";
    StepAt(1);
    EXPECT_EQ(Global(var::camera_unlimited_x).real(), 300);
}

TEST_F(PlayerCameraTest, AVisibleInventoryShiftsTheCameraRightAndBlocksInput) {
    const int32_t player = MakePlayer(300, 200);
    const Value window = CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_inventory_window);
    Set(player, var::inventory_window, window);
    Set(player, var::current_act, 18);
    Set(player, var::new_action_ready, 0);
    Set(player, var::input_attack, 7);
    const HeldKey right(input::kKeyD);
    StepAt(1);
    EXPECT_EQ(Read(player, var::camera_xoffset), 160);
    EXPECT_EQ(Global(var::camera_unlimited_x).real(), 460);
    EXPECT_EQ(Read(player, var::input_attack), 0);
    EXPECT_EQ(Read(player, var::acceleration), 0) << "no movement while the inventory is open";
}

TEST_F(PlayerCameraTest, OffersLastOneStepExceptATalkOfferWhileTalking) {
    struct Case {
        double act, loot, interact, kept;
    };
    for (const Case& c : {Case{0, 1, 1, 0}, Case{19, 0, 1, 1}, Case{0, 0, 1, 0}}) {
        const int32_t player = MakePlayer();
        Set(player, var::current_act, c.act);
        Set(player, var::new_action_ready, c.act == 0 ? 1 : 0);
        Set(player, var::can_loot, c.loot);
        Set(player, var::can_interact, c.interact);
        StepAt(1);
        EXPECT_EQ(Read(player, var::can_interact), c.kept) << c.act;
        EXPECT_EQ(Read(player, var::can_loot), 0) << c.act;
        CallBuiltin("instance_destroy", player);
    }
}

} // namespace
} // namespace vornak::game::testing

/*
 * Runs whole game steps with keys held or a gliding player and checks where the player ends up,
 * its act and its facing. Each step updates the acceleration first and then moves by move_speed
 * times that value, so expected positions follow from the acceleration sequence. Tests that need
 * one exact move use Glider(), which skips the build-up, and those with a table destroy the player
 * after each case so that the next starts alone. A HeldKey releases its key at the end of its
 * scope, so its lifetime decides how long the key is down.
 */
#include <vector>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

class PlayerMovementTest : public PlayerObjectTest {
  protected:
    /// A player gliding along `direction` with no direction held: it decelerates from 1 to 0.9 in
    /// its first step and walks 2.2 x 0.9 pixels.
    int32_t Glider(double x, double y, double direction) {
        const int32_t player = MakePlayer(x, y);
        SetVariable(player, var::current_direction, direction);
        // Without some speed left, a player with no direction held would stand still and keep its
        // old facing.
        SetVariable(player, var::acceleration, 1);
        return player;
    }
};

TEST_F(PlayerMovementTest, HoldingADirectionAcceleratesAndStartsWalkingOnTheSecondStep) {
    const int32_t player = MakePlayer();
    const HeldKey right(input::kKeyD);
    // The first step gives 0.2 and later ones add 0.125. Act 1 starts at 0.325, so 0.2 is still
    // too slow to walk.
    const double accelerations[] = {0.2, 0.325, 0.45};
    const double acts[] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        StepAt(1);
        EXPECT_NEAR(GetVariable(player, var::acceleration).real(), accelerations[i], kDeltaTolerance) << i;
        EXPECT_EQ(GetVariable(player, var::current_act).real(), acts[i]) << i;
    }
    // Only the second and third steps move: 2.2 x 0.775 = 1.705 px.
    EXPECT_NEAR(GetVariable(player, var::x).real(), 320 + 2.2 * (0.325 + 0.45), 0.01)
        << "the first step is below walking speed";
}

TEST_F(PlayerMovementTest, RunningStartsOnTheTenthStepAndCostsStamina) {
    const int32_t player = MakePlayer();
    const HeldKey right(input::kKeyD);
    const HeldKey run(input::kKeyShift);
    // After nine steps the acceleration is 0.2 + 8 x 0.125 = 1.2, still not enough to run; the
    // tenth brings it to 1.325.
    StepAt(1, 9);
    EXPECT_NE(GetVariable(player, var::current_act).real(), 2);
    EXPECT_EQ(GetVariable(player, var::player_stamina).real(), 100);
    StepAt(1);
    EXPECT_NEAR(GetVariable(player, var::acceleration).real(), 1.325, kDeltaTolerance);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 2);
    // One running step costs 0.2.
    EXPECT_NEAR(GetVariable(player, var::player_stamina).real(), 99.8, kDeltaTolerance);
    EXPECT_DOUBLE_EQ(GetVariable(player, var::move_speed).real(), 2.7);
}

TEST_F(PlayerMovementTest, NoRunWithoutStamina) {
    const int32_t player = MakePlayer();
    // With unlimited stamina on, an empty bar would not prevent the run.
    SetVariable(player, var::unlimited_stamina, 0);
    const HeldKey right(input::kKeyD);
    const HeldKey run(input::kKeyShift);
    for (int i = 0; i < 12; ++i) {
        // Written before each step so that stamina regained in between cannot start a run. Twelve
        // steps go past the tenth, where running would begin.
        SetVariable(player, var::player_stamina, 0);
        StepAt(1);
    }
    EXPECT_LE(GetVariable(player, var::acceleration).real(), 1);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 1);
}

TEST_F(PlayerMovementTest, TheDirectionTravelledSetsTheCoarseFacing) {
    struct Case {
        double direction, vertical, horizontal, xscale;
    };
    // Only upward movement gives vertical 0; a level walk to the left counts as 1. Straight up or
    // down gives horizontal 0 and keeps the previous scale, which is why the player starts
    // mirrored: -1 in those rows can only be the old value.
    for (const Case& c : {Case{45, 0, 1, 1}, Case{180, 1, -1, -1}, Case{270, 1, 0, -1}, Case{90, 0, 0, -1}}) {
        const int32_t player = Glider(320, 240, c.direction);
        SetVariable(player, var::image_xscale, -1);
        StepAt(1);
        EXPECT_EQ(GetVariable(player, var::vertical_dir).real(), c.vertical) << c.direction;
        EXPECT_EQ(GetVariable(player, var::horizontal_dir).real(), c.horizontal) << c.direction;
        EXPECT_EQ(GetVariable(player, var::image_xscale).real(), c.xscale) << c.direction;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(PlayerMovementTest, AimingKeepsTheHorizontalFacing) {
    const int32_t player = Glider(320, 240, 180);
    SetVariable(player, var::current_act, 6);
    SetVariable(player, var::new_action_ready, 0);
    SetVariable(player, var::move_speed, 2);
    // The arms were solved facing right and the pad's stick rests: nothing turns them.
    SetVariable(player, var::update_arm, 0);
    SetGlobal(var::input_type, 1);
    StepAt(1);
    // Shows that the player did move left, so the facing was kept during a real move.
    EXPECT_LT(GetVariable(player, var::x).real(), 320);
    EXPECT_EQ(GetVariable(player, var::horizontal_dir).real(), 1);
    EXPECT_EQ(GetVariable(player, var::image_xscale).real(), 1);
}

TEST_F(PlayerMovementTest, ALatchedFacingSkipsOneMovingStep) {
    const int32_t player = Glider(320, 240, 180);
    // A 0 here holds the facing for one moving step. That step sets it back to 1, and the next one
    // turns the player left.
    SetVariable(player, var::update_sprite_direction, 0);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::horizontal_dir).real(), 1);
    EXPECT_EQ(GetVariable(player, var::update_sprite_direction).real(), 1);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::horizontal_dir).real(), -1);
}

TEST_F(PlayerMovementTest, NoclipPassesWallsButStaysInsideTheRoomMargins) {
    struct Case {
        double x, y, direction, clampedX, clampedY;
    };
    // One step covers 1.98 px: from 7 to 5.02, held at 6, and from 633 to 634.98, held at 634. The
    // margins are 6 px at the sides, 16 at the top and 4 at the bottom of the 640 x 480 room.
    for (const Case& c : {Case{7, 240, 180, 6, 240}, Case{633, 240, 0, 634, 240}, Case{320, 17, 90, 320, 16},
                          Case{320, 477, 270, 320, 476}}) {
        const int32_t player = Glider(c.x, c.y, c.direction);
        SetVariable(player, var::noclip, 1);
        StepAt(1);
        EXPECT_NEAR(GetVariable(player, var::x).real(), c.clampedX, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(GetVariable(player, var::y).real(), c.clampedY, 1e-6) << c.x << "," << c.y;
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(PlayerMovementTest, AWallOfBlockedCellsStopsThePlayer) {
    // The cells are 4 px wide, so 120 rows span the room's height of 480 and leave no gap to slip
    // through, and column 90 begins at x = 360.
    for (int32_t row = 0; row < 120; ++row)
        Block(var::collision_grid, 90, row);
    const int32_t player = MakePlayer(320, 240);
    const HeldKey right(input::kKeyD);
    // Unhindered, 30 steps would cover about 59 px and end near x = 379, beyond the wall. The
    // lower bound shows that the player walked up to it.
    StepAt(1, 30);
    EXPECT_GT(GetVariable(player, var::x).real(), 330);
    EXPECT_LT(GetVariable(player, var::x).real(), 360);
}

TEST_F(PlayerMovementTest, TheGridPositionIsTheFirstFreeCellAroundABlockedOne) {
    // The player at (320, 240) stands on path cell (10, 8); its right neighbour is (11, 8).
    Block(var::path_grid, 10, 8);
    const int32_t player = Glider(320, 240, 0);
    SetVariable(player, var::noclip, 1);
    StepAt(1);
    // Stored as the centre of the 32 px cell in room pixels: (368, 272).
    EXPECT_EQ(GetVariable(player, var::grid_pos_x).real(), 11 * 32 + 16);
    EXPECT_EQ(GetVariable(player, var::grid_pos_y).real(), 8 * 32 + 16);
}

TEST_F(PlayerMovementTest, AllFourNeighboursBlockedKeepTheLastCell) {
    for (const auto& [column, row] :
         std::vector<std::pair<int32_t, int32_t>>{{10, 8}, {11, 8}, {10, 6}, {10, 7}, {9, 8}, {10, 9}})
        Block(var::path_grid, column, row);
    const int32_t player = Glider(320, 240, 0);
    SetVariable(player, var::noclip, 1);
    // 5 and 6 are not cell centres, which have the form 32n + 16, so finding them afterwards
    // proves that nothing was written.
    SetVariable(player, var::grid_pos_x, 5);
    SetVariable(player, var::grid_pos_y, 6);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::grid_pos_x).real(), 5);
    EXPECT_EQ(GetVariable(player, var::grid_pos_y).real(), 6);
}

TEST_F(PlayerMovementTest, AStandingStepDoesNotMove) {
    const int32_t player = MakePlayer(320, 240);
    // Any value a step would not produce by chance; a standing step leaves it alone.
    SetVariable(player, var::make_noise, 4);
    StepAt(1, 3);
    EXPECT_EQ(GetVariable(player, var::x).real(), 320);
    EXPECT_EQ(GetVariable(player, var::make_noise).real(), 4);
}

TEST_F(PlayerMovementTest, SneakingCrouchesAndSlowsDown) {
    const int32_t player = MakePlayer();
    const HeldKey sneak(input::kKeyLeftControl);
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::sneaking).real(), 1);
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 8);
    EXPECT_DOUBLE_EQ(GetVariable(player, var::animation_speed).real(), 0.5) << "the crouch plays forward";
    // Against 2.2 when walking.
    EXPECT_DOUBLE_EQ(GetVariable(player, var::move_speed).real(), 1.4);
}

// The crouch factor is 0.75 x delta: at the largest delta it speeds the player up to 1.
TEST_F(PlayerMovementTest, TheCrouchSlowsDownAtDeltaOneAndNotAtTheLargestDelta) {
    struct Case {
        int64_t frame;
        double acceleration;
    };
    // At delta 1: 0.8 x 0.75 = 0.6, less 0.1 for slowing down, is 0.5. The frame of 100000 is
    // about three times as long, but delta stops at 1.75: the factor becomes 1.3125, 0.8 grows to
    // 1.05 and is held at 1, and 0.175 comes off, leaving 0.825.
    for (const Case& c : {Case{kDeltaOneFrame, 0.8 * 0.75 - 0.1}, Case{100000, 1 - 0.1 * 1.75}}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::acceleration, 0.8);
        {
            const HeldKey sneak(input::kKeyLeftControl);
            Step(1, c.frame);
        }
        EXPECT_NEAR(GetVariable(player, var::acceleration).real(), c.acceleration, kDeltaTolerance)
            << c.frame;
        // The key went up at the end of the scope above; this step lets the game see the release
        // before the next case presses it again.
        Step(1, c.frame);
        CallBuiltin("instance_destroy", player);
    }
}

} // namespace
} // namespace vornak::game::testing

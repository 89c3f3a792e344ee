#include <vector>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

class PlayerRollTest : public PlayerObjectTest {
  protected:
    /// A player that walked right for three steps at `delta` and started a roll in a fourth.
    int32_t Roller(double delta = 1) {
        const int32_t player = MakePlayer();
        const HeldKey right(input::kKeyD);
        StepAt(delta, 3);
        const HeldKey dodge(input::kKeySpace);
        StepAt(delta);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 3);
        return player;
    }
};

// At delta 1 the roll sprite shows 0.4 frames a step: the speed holds at 7.5 until frame 1.75,
// falls by 0.3 a step until frame 3 and by 0.45 after, is cut to 0.65 on both steps spent on
// frame 3, and is held at its floor of 7.5 - 4.75 from the step that finds it below.
TEST_F(PlayerRollTest, TheRollSpeedFollowsItsFramesAtDeltaOne) {
    const int32_t player = Roller();
    EXPECT_DOUBLE_EQ(GetVariable(player, var::move_speed).real(), 7.5);
    const double frames[] = {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2, 3.6, 4.0, 4.4};
    const double speeds[] = {
        7.5, 7.5, 7.5, 7.5, 7.2, 6.9, 6.6, (6.6 - 0.45) * 0.65, (6.15 * 0.65 - 0.45) * 0.65, 2.75, 2.75};
    const HeldKey right(input::kKeyD);
    for (size_t i = 0; i < std::size(speeds); ++i) {
        EXPECT_NEAR(GetVariable(player, var::image_index).real(), frames[i], kDeltaTolerance) << i;
        StepAt(1);
        EXPECT_NEAR(GetVariable(player, var::move_speed).real(), speeds[i], 2 * kDeltaTolerance)
            << "frame " << frames[i];
        EXPECT_EQ(GetVariable(player, var::dodging).real(), 1) << "frame " << frames[i];
    }
}

// The frame passes the last but one of the 8 frames on the roll's nineteenth step at delta 1
// (frame 7.2) and on its thirty-sixth at delta 0.5 (frame 7.0001): close in real time. Each step
// is invulnerable while the frame it starts on has not passed 6.
TEST_F(PlayerRollTest, TheRollEndsWhenItsFramePassesTheLastButOne) {
    struct Case {
        double delta;
        int steps;
    };
    for (const Case& c : {Case{1, 19}, Case{0.5, 36}}) {
        const int32_t player = Roller(c.delta);
        int steps = 1;
        while (GetVariable(player, var::current_act).real() == 3 && steps < 80) {
            const double frame = GetVariable(player, var::image_index).real();
            StepAt(c.delta);
            ++steps;
            EXPECT_EQ(GetVariable(player, var::dodging).real(), frame <= 6 + 1e-5 ? 1 : 0)
                << "frame " << frame;
        }
        EXPECT_EQ(steps, c.steps) << c.delta;
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 0) << c.delta;
        EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1) << c.delta;
        CallBuiltin("instance_destroy", player);
    }
}

// Steerable on the steps after the start while its six steps' worth of `roll_frames` last: the
// second to the seventh of the roll at delta 1, to the thirteenth at delta 0.5.
TEST_F(PlayerRollTest, ANewDirectionTurnsTheRollOnlyInItsSteeringWindow) {
    struct Case {
        double delta;
        int turningStep;
        double direction;
    };
    for (const Case& c : {Case{1, 7, 270}, Case{1, 8, 0}, Case{0.5, 13, 270}, Case{0.5, 14, 0}}) {
        const int32_t player = Roller(c.delta);
        {
            const HeldKey right(input::kKeyD);
            StepAt(c.delta, c.turningStep - 2);
        }
        const HeldKey down(input::kKeyS);
        StepAt(c.delta);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), 3) << c.delta << " " << c.turningStep;
        EXPECT_EQ(GetVariable(player, var::dodge_dir).real(), c.direction) << c.delta << " " << c.turningStep;
        EXPECT_EQ(GetVariable(player, var::current_direction).real(), c.direction)
            << c.delta << " " << c.turningStep;
        CallBuiltin("instance_destroy", player);
    }
}

// A held direction lets a roll cut into an act no harder to interrupt than the roll (priority 5):
// a flinch or a parry, not a knock-back or a sanity shock. The act is on the first of 9 frames:
// a hurt act on its last frame ends before the roll is decided and leaves the player free.
TEST_F(PlayerRollTest, ARollCutsIntoAFlinchOrAParryButNotAKnockBackOrASanityShock) {
    struct Case {
        double act, after;
    };
    for (const Case& c : {Case{9, 3}, Case{13, 3}, Case{10, 10}, Case{16, 16}}) {
        const int32_t player = MakePlayer();
        SetVariable(player, var::current_act, c.act);
        SetVariable(player, var::sprite_index, spr::spr_1137);
        SetVariable(player, var::new_action_ready, 0);
        const HeldKey right(input::kKeyD);
        {
            const HeldKey dodge(input::kKeySpace);
            StepAt(1);
        }
        EXPECT_EQ(GetVariable(player, var::current_act).real(), c.after) << c.act;
        EXPECT_EQ(GetVariable(player, var::player_stamina).real(), c.after == 3 ? 87.5 : 100) << c.act;
        CallBuiltin("instance_destroy", player);
    }
}

} // namespace
} // namespace vornak::game::testing

/*
 * Tests the lunge that starts an attack, along with the footstep frames and the wall glide.
 * scr_player_leap sends a fan of rays from (300, 284), turns the player to the enemy it picks and
 * sets move_speed and acceleration; with no target it goes straight ahead. The fixture zeroes both
 * variables first, so a value of 0 afterwards means that no lunge began.
 */
#include <cmath>
#include <numbers>

#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

class LeapTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        SetVariable(IdOf(m_player), var::acceleration, 0);
        SetVariable(IdOf(m_player), var::move_speed, 0);
    }
    /// An enemy whose centre lies `distance` px from the rays' origin (300, 284) at `angle`
    /// degrees off the attack direction.
    static CInstance* EnemyAtAngle(double angle, double distance, int32_t reach = 3) {
        const double radians = angle * std::numbers::pi / 180;
        // Room y grows downwards, so the sine is subtracted to make positive angles
        // counter-clockwise.
        return TargetAt(300 + distance * std::cos(radians), 284 - distance * std::sin(radians), reach);
    }
    double StepFrame(double sprite, double frame) const {
        // The script looks at the current sprite to know which frames are footsteps, so it must be
        // set first.
        SetVariable(IdOf(m_player), var::sprite_index, sprite);
        return RunAs(m_player, scr_player_step_frame, frame).real();
    }
};

TEST_F(LeapTest, FootstepsLandOnTheFramesOfEachSprite) {
    // Frames start at 0, so -1 never matches: it marks sprites with a single footstep, and 1127
    // with none.
    const struct {
        double sprite, frames[2];
    } cases[] = {{1105, {1, 5}}, {1104, {1, 5}}, {1120, {1, 5}},  {1110, {1, 5}},
                 {1108, {1, 6}}, {1119, {1, 6}}, {1106, {4, -1}}, {1107, {4, -1}},
                 {1116, {3, 7}}, {1117, {3, 7}}, {1767, {1, 5}},  {1127, {-1, -1}}};
    for (const auto& c : cases) {
        // Half frames show that only the exact frame counts. They are exact in binary, so
        // comparing with == is sound.
        for (double frame = 0; frame <= 8; frame += 0.5) {
            const bool footstep = frame == c.frames[0] || frame == c.frames[1];
            EXPECT_EQ(StepFrame(c.sprite, frame), footstep ? 1 : 0) << c.sprite << " frame " << frame;
        }
    }
}

TEST_F(LeapTest, WithoutATargetTheLungeGoesStraightAhead) {
    SetVariable(IdOf(m_player), var::current_direction, 30);
    RunAs(m_player, scr_player_leap, 84, 1.2, 120, 6);
    // The speed without a target is 4 times the factor: 4 x 1.2.
    EXPECT_DOUBLE_EQ(GetVariable(m_player, var::move_speed).real(), 4.8);
    EXPECT_EQ(GetVariable(m_player, var::acceleration).real(), 1);
    EXPECT_EQ(GetVariable(m_player, var::current_direction).real(), 30);
}

// The acceleration stays 0 too, so the lunge is skipped altogether and not started at speed 0.
TEST_F(LeapTest, ASpeedFactorOfZeroWithoutATargetChangesNothing) {
    RunAs(m_player, scr_player_leap, 84, 0, 120, 6);
    EXPECT_EQ(GetVariable(m_player, var::move_speed).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::acceleration).real(), 0);
}

TEST_F(LeapTest, NoRaysMeansNoTarget) {
    // Straight ahead and within reach: any ray at angle 0 would find it. With a ray count of 0 the
    // lunge still runs, at the plain speed of 4.
    EnemyAtAngle(0, 40);
    RunAs(m_player, scr_player_leap, 84, 1, 120, 0);
    EXPECT_EQ(GetVariable(m_player, var::move_speed).real(), 4);
    EXPECT_EQ(GetVariable(m_player, var::current_direction).real(), 0);
}

// Six rays over 120 degrees stand 20 apart, from -60 to +40, and are tried in that order. The one
// at -40 meets its enemy before the one at +20 does, so the enemy 70 px away wins over the one at
// 30 px: order decides, not distance.
TEST_F(LeapTest, TheMostClockwiseRayThatMeetsAnEnemyChoosesIt) {
    CInstance* near = EnemyAtAngle(20, 30);
    CInstance* clockwise = EnemyAtAngle(-40, 70);
    EnemyAtAngle(60, 40); // only a ray at +cone/2 would meet it
    RunAs(m_player, scr_player_leap, 84, 1, 120, 6, 1);
    const double tx = GetVariable(clockwise, var::x).real(), ty = GetVariable(clockwise, var::y).real();
    // The direction is taken from the player's position (300, 300), not from the rays' origin. The
    // target lies below and to the right, where point_direction gives more than 270; the script
    // keeps the short turn from 0 as a negative angle, hence the 360 taken off.
    EXPECT_NEAR(GetVariable(m_player, var::current_direction).real(),
                CallBuiltin("point_direction", 300, 300, tx, ty).real() - 360, 1e-3)
        << "turned all the way, unwrapped";
    EXPECT_GT(GetVariable(m_player, var::move_speed).real(), 0);
    EXPECT_EQ(GetVariable(near, var::damaged).real(), 0);
}

TEST_F(LeapTest, AnEnemyTooCloseTurnsThePlayerWithoutALunge) {
    // The limit is 0.15 x 84 = 12.6 px.
    EnemyAtAngle(0, 16, 8); // 11.3 px from the player's box, under 0.15 x 84
    // Gives the player the box from which that distance is measured.
    SetVariable(IdOf(m_player), var::sprite_index, kBoxSprite);
    RunAs(m_player, scr_player_leap, 84, 1, 120, 6);
    EXPECT_EQ(GetVariable(m_player, var::move_speed).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::acceleration).real(), 0);
}

TEST_F(LeapTest, TheWallGlideReportsTheNewDirection) {
    EXPECT_EQ(RunAs(m_player, scr_player_glide_wall, 10, 45).real(), 45);
    EXPECT_TRUE(Logged("New direction = 45"));
}

} // namespace
} // namespace vornak::game::testing

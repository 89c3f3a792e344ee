/*
 * Plays the aiming act from input to bullet. ArmedPlayer sets up a pad player with a plain ranged
 * weapon, PointStick sets the aim, HoldAim presses the trigger and steps into the act, and
 * ReleaseToShoot lets go and steps once, which fires the shot. The tests change weapon variables
 * on the player between these calls and then read the aim, the arm pose, the tank count and the
 * bullets. Tests that loop over cases release the trigger and destroy the player after each, so
 * that the next case starts from an idle pad.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/input/input.h"
#include "game/input/input_codes.h"
#include "tests/game/player/actions_aim_test.h"

namespace vornak::game::testing {
namespace {

// The value current_act holds while the player aims.
constexpr double kAimAct = 6;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

/// The aiming act driven by the pad: the right trigger held aims, its release shoots, and the
/// right stick points the weapon.
class ActionsAimFirearmTest : public ActionsAimTest {
  protected:
    static constexpr int32_t kRightStickX = 32787;
    static constexpr int32_t kRightStickY = 32788;

    /// A player facing right with a ranged weapon that fires one straight bullet per shot, the
    /// pad in its hands.
    int32_t ArmedPlayer() {
        PlugPad(0);
        const int32_t player = MakePlayer();
        StepAt(1);
        SetGlobal(var::input_type, 1);
        SetVariable(player, var::current_direction, 0);
        // Armed with a ranged weapon (its sprite is what the aim input asks for).
        SetVariable(player, var::ranged_sprite, spr::spr_1183);
        SetVariable(player, var::firearm_bullets_shot, 1);
        SetVariable(player, var::firearm_recoil, 0);
        SetVariable(player, var::firearm_bullet_seperation, 0);
        return player;
    }
    /// The right stick pushed fully in `direction` (degrees, counter-clockwise on screen; the
    /// harness takes up as negative).
    void PointStick(double direction) {
        PadAxis(0, kRightStickX, std::cos(Radians(direction)));
        // Screen y grows downward, so the sine is negated: a direction of 90 gives the axes (0,
        // -1), the stick pushed up.
        PadAxis(0, kRightStickY, -std::sin(Radians(direction)));
    }
    void HoldAim() {
        PadButton(0, input::kTriggerR, 1);
        StepAt(1);
    }
    void ReleaseToShoot() {
        PadButton(0, input::kTriggerR, 0);
        // The shot happens within this step, so its effects can be read as soon as the call
        // returns.
        StepAt(1);
    }
    static std::vector<int32_t> Bullets() {
        std::vector<int32_t> bullets;
        // The ids come in the order instance_find lists them, and the fan test matches that order
        // with its list of offsets.
        for (int32_t i = 0; i < InstanceCount(obj::obj_bullet); ++i)
            bullets.push_back(CallBuiltin("instance_find", obj::obj_bullet, i).int32());
        return bullets;
    }
    /// A pose table of `rows` rows of (calibration, aim offset, reach, handle, 0).
    static Value PoseTable(const std::vector<std::array<double, 4>>& rows) {
        Value table;
        for (size_t row = 0; row < rows.size(); ++row)
            for (size_t column = 0; column < 4; ++column)
                table.set(ElementIndex(static_cast<int32_t>(row), static_cast<int32_t>(column)),
                          rows[row][column]);
        return table;
    }
};

TEST_F(ActionsAimFirearmTest, AnAimFarFromTheFacingTakesTheArmsOverSnapped) {
    const int32_t player = ArmedPlayer();
    PointStick(100);
    HoldAim();
    ASSERT_EQ(GetVariable(player, var::current_act).real(), kAimAct);
    // 100 degrees points left of straight up, so the player is mirrored. Only current_aim is
    // snapped, and precise_aim keeps the stick's own angle.
    EXPECT_EQ(GetVariable(player, var::image_xscale).real(), -1);
    EXPECT_EQ(GetVariable(player, var::current_aim).real(), 90) << "100 / 22.5 = 4.44, rounded to 4 steps";
    EXPECT_NEAR(GetVariable(player, var::precise_aim).real(), 100, 1e-3);
}

TEST_F(ActionsAimFirearmTest, AnAimCloseToTheFacingLeavesTheArms) {
    const int32_t player = ArmedPlayer();
    PointStick(10);
    HoldAim();
    StepAt(1, 2);
    // 10 / 22.5 = 0.44 rounds to 0 steps, so the snapped aim stays on the facing while precise_aim
    // still follows the stick.
    EXPECT_EQ(GetVariable(player, var::current_aim).real(), 0);
    EXPECT_EQ(GetVariable(player, var::image_xscale).real(), 1);
    EXPECT_NEAR(GetVariable(player, var::precise_aim).real(), 10, 1e-3);
}

TEST_F(ActionsAimFirearmTest, TheStickAtRestAimsOnTheEllipseAlongTheFacing) {
    struct Case {
        double facing, dx, dy;
    };
    // The resting aim point lies on an ellipse with half-axes of 168 px across and 124 px up and
    // down: facing 0 puts it 168 px to the right, and facing 90 puts it 124 px above, which is
    // negative on screen.
    for (const Case& c : {Case{0, 168, 0}, Case{90, 0, -124}}) {
        const int32_t player = ArmedPlayer();
        SetVariable(player, var::current_direction, c.facing);
        HoldAim();
        EXPECT_EQ(GetVariable(player, var::current_aim).real(), c.facing);
        EXPECT_NEAR(GetVariable(player, var::aim_x).real() - GetVariable(player, var::x).real(), c.dx, 1e-3)
            << c.facing;
        EXPECT_NEAR(GetVariable(player, var::aim_y).real() - GetVariable(player, var::y).real(), c.dy, 1e-3)
            << c.facing;
        // The trigger has to be let go before the next case, or its player would start with the
        // aim already held.
        ReleaseToShoot();
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimFirearmTest, TheMouseAimsAtThePointer) {
    // The pad is not plugged in and input_type is not switched to it, so the aim comes from the
    // mouse.
    const int32_t player = MakePlayer();
    SetVariable(player, var::ranged_sprite, spr::spr_1183);
    IO_WindowMouseMove(0, 0);
    IO_WindowMouseDown(static_cast<int32_t>(input::kMouseRight), 0, 0);
    StepAt(1, 9);
    ASSERT_EQ(GetVariable(player, var::current_act).real(), kAimAct) << "a held right button aims";
    // The expected angle is worked out from the aim point the game stored, so the test needs no
    // knowledge of how window pixels map to room pixels.
    const double pointer =
        CallBuiltin("point_direction", GetVariable(player, var::x).real(), GetVariable(player, var::y).real(),
                    GetVariable(player, var::aim_x).real(), GetVariable(player, var::aim_y).real())
            .real();
    EXPECT_NEAR(GetVariable(player, var::precise_aim).real(), pointer, 1e-3);
    EXPECT_GT(pointer, 90) << "the pointer lies up and left of the player";
    // The snap is repeated here in full because the pointer's angle depends on where the player
    // stands.
    EXPECT_EQ(GetVariable(player, var::current_aim).real(), std::round(pointer / 22.5) * 22.5);
    EXPECT_EQ(GetVariable(player, var::image_xscale).real(), -1);
    // The button is released at the end so that the held state does not outlast the test.
    IO_WindowMouseUp(static_cast<int32_t>(input::kMouseRight), 0, 0);
}

// Each act is on the first of 9 frames: a flinch on its last frame ends before the aim is
// decided and leaves the player free.
TEST_F(ActionsAimFirearmTest, NoAimStartsDuringARollAFlinchACooldownOrAnotherAction) {
    struct Case {
        double act, cooldown, ready;
    };
    // The cases follow the order of the test's name: act 3 is the roll, act 9 the flinch, then a
    // free player with a melee cooldown of 5, and last act 13 with new_action_ready at 0. Each one
    // differs from a player who may aim in a single condition.
    for (const Case& c : {Case{3, 0, 1}, Case{9, 0, 1}, Case{0, 5, 1}, Case{13, 0, 0}}) {
        const int32_t player = ArmedPlayer();
        SetVariable(player, var::current_act, c.act);
        SetVariable(player, var::sprite_index, spr::spr_1137);
        SetVariable(player, var::image_index, 0);
        SetVariable(player, var::melee_cooldown, c.cooldown);
        SetVariable(player, var::new_action_ready, c.ready);
        HoldAim();
        EXPECT_NE(GetVariable(player, var::current_act).real(), kAimAct) << c.act << " " << c.cooldown;
        ReleaseToShoot();
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimFirearmTest, TheLeftHandStopsShortOfAHandleOutOfReach) {
    const int32_t player = ArmedPlayer();
    // A handle size of 30 pushes the handle far past the left arm's reach of 6 + 5 = 11.
    SetVariable(player, var::handle_size, 30);
    HoldAim();
    const Value leftArm = GetVariable(player, var::arm_data2);
    // Row 1 of the arm data holds the hand, measured from the shoulder, so the length of that pair
    // is the reach of the arm.
    const double handX = Element(leftArm, ElementIndex(1, 0)).real();
    const double handY = Element(leftArm, ElementIndex(1, 1)).real();
    const double shoulderX = GetVariable(player, var::left_pos_x).real(),
                 shoulderY = GetVariable(player, var::left_pos_y).real();
    const double handleDistance = std::hypot(GetVariable(player, var::handle_x).real() - shoulderX,
                                             GetVariable(player, var::handle_y).real() - shoulderY);
    // If the handle were within reach, the hand would simply be on it and the check below would
    // prove nothing about the limit.
    ASSERT_GT(handleDistance, 20);
    // The solver works in single precision: a stretched arm reaches 11 give or take a little.
    EXPECT_NEAR(std::hypot(handX, handY), 11, 0.2) << "upper arm 6 and forearm 5 stretched";
}

TEST_F(ActionsAimFirearmTest, AShortPoseTableEndsTheShotOnTheCountersFirstStep) {
    // One row, and no table at all: a weapon without one aims as if it had one neutral row.
    for (const Value& table : {PoseTable({{-45, 0, 9, 10}}), Value(-1)}) {
        const int32_t player = ArmedPlayer();
        SetVariable(player, var::animation_frame, table);
        SetVariable(player, var::gas_tanks, 2);
        HoldAim();
        ReleaseToShoot();
        EXPECT_EQ(GetVariable(player, var::gas_tanks).real(), 1);
        // The shot has been fired and has used its tank, but can_shoot stays 0 until the counter
        // has run past the table. With a single row, the next step does that.
        EXPECT_EQ(GetVariable(player, var::can_shoot).real(), 0);
        EXPECT_EQ(GetVariable(player, var::current_act).real(), kAimAct)
            << "the weapon holds the act until its table has run";
        StepAt(1);
        EXPECT_EQ(GetVariable(player, var::can_shoot).real(), 1);
        EXPECT_NE(GetVariable(player, var::current_act).real(), kAimAct) << "the aim input is no longer held";
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(ActionsAimFirearmTest, TheArmsFollowThePoseRowsOnePerStep) {
    const int32_t player = ArmedPlayer();
    // The rows differ in their reach, 9, 4 and 5, so arm_length tells which row is in use. Rows 0
    // and 1 share the handle size 10, which could not show it alone.
    SetVariable(player, var::animation_frame,
                PoseTable({{-45, 0, 9, 10}, {-85, 40, 4, 10}, {-70, 25, 5, 12}}));
    SetVariable(player, var::gas_tanks, 2);
    HoldAim();
    ReleaseToShoot();
    // The first step after the shot already takes row 1. Columns 0, 2 and 3 of that row become
    // arm_calibration, arm_length and handle_size.
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::animation_frame_current).real(), 1);
    EXPECT_EQ(GetVariable(player, var::arm_calibration).real(), -85);
    EXPECT_EQ(GetVariable(player, var::arm_length).real(), 4);
    EXPECT_EQ(GetVariable(player, var::handle_size).real(), 10);
    // At 0.25 rows a step a row lasts four steps. Row 1 covers the step above and these three, and
    // the next step brings row 2.
    StepAt(1, 3);
    EXPECT_EQ(GetVariable(player, var::animation_frame_current).real(), 1) << "0.25 rows a step";
    StepAt(1);
    EXPECT_EQ(GetVariable(player, var::animation_frame_current).real(), 2);
    EXPECT_EQ(GetVariable(player, var::arm_length).real(), 5);
    EXPECT_EQ(GetVariable(player, var::handle_size).real(), 12);
}

TEST_F(ActionsAimFirearmTest, TheBulletsFanOutWithoutACentreBullet) {
    const int32_t player = ArmedPlayer();
    PointStick(20);
    SetVariable(player, var::firearm_bullets_shot, 5);
    SetVariable(player, var::firearm_bullet_seperation, 5);
    SetVariable(player, var::gas_tanks, 3);
    SetVariable(player, var::firearm_screenshake, 4);
    HoldAim();
    ReleaseToShoot();
    EXPECT_EQ(GetVariable(player, var::gas_tanks).real(), 2) << "one tank a shot, whatever the bullets";
    EXPECT_GT(GetVariable(player, var::camera_angle).real(), 0) << "tilted, then eased once by the camera";
    EXPECT_LE(GetVariable(player, var::camera_angle).real(), 4);
    const std::vector<int32_t> bullets = Bullets();
    // The loop below reads five offsets by the bullet's index, so a different count has to end the
    // test here.
    ASSERT_EQ(bullets.size(), 5u);
    // The muzzle: the handle lifted by 6, then the weapon's tip (0) along the aim.
    const double muzzleX = GetVariable(player, var::x).real() + GetVariable(player, var::handle_x).real();
    const double muzzleY = GetVariable(player, var::y).real() + GetVariable(player, var::handle_y).real() - 6;
    // The middle line runs from the muzzle to the aim point. It is not the stick's 20 degrees,
    // which are measured from the player.
    const double line =
        CallBuiltin("point_direction", muzzleX, muzzleY, GetVariable(player, var::aim_x).real(),
                    GetVariable(player, var::aim_y).real())
            .real();
    // The sides alternate and the distance grows by the separation of 5 after every pair: bullets
    // 0 and 1 get -5 and 5, bullets 2 and 3 get -10 and 10. An odd count leaves the last one, -15,
    // without a partner.
    const double offsets[] = {-5, 5, -10, 10, -15};
    for (size_t i = 0; i < bullets.size(); ++i) {
        EXPECT_NEAR(GetVariable(bullets[i], var::bullet_direction).real(), line + offsets[i], 1e-3) << i;
        EXPECT_EQ(GetVariable(bullets[i], var::arrow).real(), 0) << i;
    }
}

TEST_F(ActionsAimFirearmTest, ACrossbowShootsArrowsAndAnEmptyWeaponClicks) {
    const int32_t player = ArmedPlayer();
    // The weapon's sound decides the kind of projectile: with 467 the bullets are marked as
    // arrows, while the fan test, which does not set it, expects 0.
    SetVariable(player, var::firearm_sound, 467);
    SetVariable(player, var::firearm_bullets_shot, 2);
    // Two bullets still use a single tank, so this one shot empties the weapon.
    SetVariable(player, var::gas_tanks, 1);
    HoldAim();
    ReleaseToShoot();
    ASSERT_EQ(InstanceCount(obj::obj_bullet), 2);
    for (const int32_t bullet : Bullets())
        EXPECT_EQ(GetVariable(bullet, var::arrow).real(), 1);
    // The weapon has to finish its shot before the second aim, otherwise the release would not
    // test an empty weapon that is ready.
    StepAt(1, 2);
    HoldAim();
    ASSERT_EQ(GetVariable(player, var::current_act).real(), kAimAct);
    const int32_t before = InstanceCount(obj::obj_bullet);
    ReleaseToShoot();
    EXPECT_EQ(GetVariable(player, var::gas_tanks).real(), 0);
    EXPECT_EQ(GetVariable(player, var::can_shoot).real(), 1) << "a click leaves the weapon ready";
    // With no shot to play out, nothing holds the act, so it ends in the same step as the release.
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0) << "the aim input was let go";
    // Bullets of the first shot may have gone by now, so the count may fall but must not grow.
    EXPECT_LE(InstanceCount(obj::obj_bullet), before);
}

TEST_F(ActionsAimFirearmTest, NoBulletsStillSpendATank) {
    const int32_t player = ArmedPlayer();
    // Aiming left mirrors the player, which turns the camera tilt negative.
    PointStick(180);
    SetVariable(player, var::firearm_bullets_shot, 0);
    SetVariable(player, var::firearm_screenshake, 3);
    SetVariable(player, var::gas_tanks, 1);
    HoldAim();
    ReleaseToShoot();
    EXPECT_EQ(GetVariable(player, var::gas_tanks).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_bullet), 0);
    EXPECT_LT(GetVariable(player, var::camera_angle).real(), 0) << "the tilt is mirrored with the player";
    // The screenshake of 3 limits the tilt. The camera has already eased it once in this step, so
    // the test checks a range and not an exact angle.
    EXPECT_GE(GetVariable(player, var::camera_angle).real(), -3);
}

} // namespace
} // namespace vornak::game::testing

/*
 * Calls the player's draw event directly and checks the sprite calls it makes, through a
 * CallRecorder, or the weapon angle it stores. The camera stands at (10, 20) and the player at a
 * fractional position, so expected coordinates show both the camera offset and the rounding.
 * Pose() must run before Draw() when a test needs a weapon pose; without one the event draws the
 * body alone.
 */
#include <vector>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

class PlayerDrawingTest : public PlayerObjectTest {
  protected:
    void SetUp() override {
        PlayerObjectTest::SetUp();
        // On screen this is (90.4, 180.6), which the body's draw call rounds to (90, 181).
        m_player = MakePlayer(100.4, 200.6);
        SetGlobal(var::camera_draw_x, 10);
        SetGlobal(var::camera_draw_y, 20);
    }

    // Takes the first obj_player instance as self, so a test should hold only one player.
    void Draw() { obj_player_Draw_0(Instance_Find(nullptr, nullptr, obj::obj_player, 0), nullptr); }

    /// A weapon pose: shown, at `angle`, drawn behind when `behind`, following the facing by `share`.
    void Pose(double angle, double behind, double share) {
        // The script reads the pose by position: entry 0 shows the weapon, 3 is its angle, 7 puts
        // it behind the body and 8 is the share of the facing it follows.
        const double pose[] = {1, 0, 0, angle, 0, 1, 1, behind, share};
        for (int32_t i = 0; i < 9; ++i)
            SetVariable(m_player, var::weapon_animation, pose[i], i);
        // Selects an animation; without it the pose is ignored, as in the first test.
        SetVariable(m_player, var::current_animation, 3);
    }

    int32_t m_player = -1;
};

TEST_F(PlayerDrawingTest, WithoutAnAnimationOnlyTheBodyIsDrawnAtTheRoundedPosition) {
    SetVariable(m_player, var::weapon_angle, 33);
    SetVariable(m_player, var::image_xscale, -1);
    CallRecorder recorder{"draw_sprite_ext"};
    Draw();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].Numbers(),
              (std::vector<double>{spr::spr_1138, 0, 90, 181, -1, 1, 0, 16777215, 1}));
    // The angle set above survives, so the event leaves it alone when no animation plays.
    EXPECT_EQ(GetVariable(m_player, var::weapon_angle).real(), 33);
}

// The result lies between the pose's angle and the facing, at the given share: 10 + 0.5 x (90 -
// 10) = 50. Share 0 keeps 200 whatever the facing. A player facing left is drawn mirrored, so
// direction 30 counts as 180 - 30 = 150.
TEST_F(PlayerDrawingTest, TheWeaponAngleFollowsTheMirroredFacingByItsShare) {
    struct Case {
        double angle, behind, share, xscale, direction, weaponAngle;
    };
    for (const Case& c : {Case{200, 1, 0, 1, 0, 200}, Case{200, 0, 1, -1, 30, 150}, Case{0, 0, 1, 1, 90, 90},
                          Case{10, 0, 0.5, 1, 90, 50}}) {
        Pose(c.angle, c.behind, c.share);
        SetVariable(m_player, var::image_xscale, c.xscale);
        SetVariable(m_player, var::current_direction, c.direction);
        Draw();
        EXPECT_NEAR(GetVariable(m_player, var::weapon_angle).real(), c.weaponAngle, 1e-9)
            << c.angle << " " << c.share;
    }
}

TEST_F(PlayerDrawingTest, AimingDrawsBothArmsAroundTheBodyOnePixelLowerOnFrameOne) {
    SetVariable(m_player, var::current_act, 6);
    SetVariable(m_player, var::animation_frame, -1);
    SetVariable(m_player, var::ranged_sprite, spr::spr_1183);
    for (const double frame : {0.0, 1.0}) {
        SetVariable(m_player, var::image_index, frame);
        // Made anew for each frame, so the indices below start from this draw's first call.
        CallRecorder recorder{"draw_sprite_ext"};
        Draw();
        const std::vector<RecordedCall> calls = recorder.CallsOf("draw_sprite_ext");
        ASSERT_EQ(calls.size(), 8u) << "three pieces an arm, the body and the ranged weapon";
        // Draw order is layering: calls 0 to 2 are the left arm behind the body, 3 the body, 4 the
        // weapon, and 5 to 7 the right arm in front of it.
        EXPECT_EQ(calls[0].Numbers()[0], 1763);
        EXPECT_EQ(calls[0].Numbers()[2], 90 + 6) << "the left shoulder";
        EXPECT_EQ(calls[0].Numbers()[3], 181 - 22 + frame);
        EXPECT_EQ(calls[3].Numbers()[0], spr::spr_1138);
        EXPECT_EQ(calls[3].Numbers()[3], 181) << "the body does not bob";
        EXPECT_EQ(calls[4].Numbers()[0], 1183) << "the ranged weapon, in the right hand";
        EXPECT_EQ(calls[5].Numbers()[2], 90 - 3) << "the right shoulder";
        EXPECT_EQ(calls[5].Numbers()[3], 181 - 22 + frame);
    }
}

TEST_F(PlayerDrawingTest, TheMaskOverlaySnapsToTheCellAndOutlinesTheHitbox) {
    SetVariable(m_player, var::x, 13.7);
    SetVariable(m_player, var::show_mask, 1);
    SetVariable(m_player, var::mask_index, spr::spr_1139);
    CallRecorder recorder{"draw_sprite", "draw_rectangle"};
    Draw();
    const std::vector<RecordedCall> masks = recorder.CallsOf("draw_sprite");
    ASSERT_EQ(masks.size(), 1u);
    // Both coordinates go to the next multiple of 4 before the camera is taken off: 13.7 becomes
    // 16 and 200.6 becomes 204.
    EXPECT_EQ(masks[0].Numbers(), (std::vector<double>{spr::spr_1139, 0, 16 - 10, 200 + 4 - 20}));
    const std::vector<RecordedCall> boxes = recorder.CallsOf("draw_rectangle");
    ASSERT_EQ(boxes.size(), 1u);
    // The outline uses the exact position, not the snapped one, with its corner 20 px left of and
    // 45 px above the player.
    EXPECT_NEAR(boxes[0].Numbers()[0], 13.7 - 10 - 20, 1e-4) << "drawn in single precision";
    EXPECT_NEAR(boxes[0].Numbers()[1], 200.6 - 20 - 45, 1e-4);
}

} // namespace
} // namespace vornak::game::testing

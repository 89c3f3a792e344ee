/*
 * Steps the arm rig's figure at chosen mouse directions and reads back its aim, facing, pose, arm
 * length and left arm's reach. Tests of aim and reach set the animation speed to 0, so that no
 * pose load forces a new solve or changes the arm in between. The last test covers the figure's
 * drawing surface instead.
 */
#include <cmath>

#include "game/facade/array_element.h"
#include "tests/game/devtools/console_test.h"

namespace vornak::game::testing {
namespace {

/// The arm rig's test figure in the booted game's first room, its aim driven by a mouse direction
/// the test sets through the figure's shoulder height.
class ArmIkTesterTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        HoldBoot();
        m_figure = Instance_CreateDepth(obj::obj_triangle_tester, 0, 0, 0);
    }
    /// Steps the figure placed so that the mouse lies `d` degrees from its shoulders, far off.
    void StepAt(double d) {
        const double mx = GetVariable(m_figure, var::mouse_x).real(),
                     my = GetVariable(m_figure, var::mouse_y).real();
        const double r = d * 3.14159265358979323846 / 180;
        // The figure is moved, not the mouse: it goes 1000 pixels from it, opposite to the wanted
        // direction. Since y grows downwards, 90 degrees puts it below the mouse, which then lies
        // straight above.
        SetVariable(m_figure, var::x, mx - 1000 * std::cos(r));
        // Taking off right_pos_y puts the shoulder, and not the figure's origin, at the computed
        // height.
        SetVariable(m_figure, var::y,
                    my + 1000 * std::sin(r) - GetVariable(m_figure, var::right_pos_y).real());
        obj_triangle_tester_Step_0(m_figure, m_figure);
    }
    double LeftReach() const {
        const Value arm = GetVariable(m_figure, var::arm_data2);
        return std::hypot(Element(arm, ElementIndex(1, 0)).real(), Element(arm, ElementIndex(1, 1)).real());
    }

    CInstance* m_figure = nullptr;
};

TEST_F(ArmIkTesterTest, TheAimMovesOnOnlyOutsideItsBandOrOnAPoseLoad) {
    SetVariable(m_figure, var::animation_frame_speed, 0);
    // Aims lie 22.5 degrees apart: 80 / 22.5 is about 3.6, which rounds to 4 and gives 90.
    StepAt(80);
    EXPECT_EQ(GetVariable(m_figure, var::current_aim).real(), 90) << "the first step always solves";
    EXPECT_EQ(GetVariable(m_figure, var::image_xscale).real(), 1);
    StepAt(100);
    EXPECT_EQ(GetVariable(m_figure, var::current_aim).real(), 90) << "10 degrees off stays";
    EXPECT_EQ(GetVariable(m_figure, var::image_xscale).real(), 1);
    // 12 degrees from the held aim is outside the band; 102 / 22.5 is about 4.5 and rounds up to
    // 5, so 112.5. That lies past the vertical, so the figure turns to face left.
    StepAt(102);
    EXPECT_EQ(GetVariable(m_figure, var::current_aim).real(), 112.5);
    EXPECT_EQ(GetVariable(m_figure, var::image_xscale).real(), -1);
}

TEST_F(ArmIkTesterTest, DirectionsSnapToTheNearestStep) {
    struct Case {
        double direction, aim;
    };
    SetVariable(m_figure, var::animation_frame_speed, 0);
    // 11.25 is exactly half a step and goes down to 0, 34 is just past one and a half steps and
    // goes up to 45, and 350 gives 360, which is not wrapped to 0.
    for (const Case& c : {Case{11.25, 0}, Case{34, 45}, Case{350, 360}}) {
        SCOPED_TRACE(c.direction);
        // Forces a solve, so a case does not depend on the aim left by the one before.
        SetVariable(m_figure, var::update_arm, 1);
        StepAt(c.direction);
        EXPECT_NEAR(GetVariable(m_figure, var::current_aim).real(), c.aim, 1e-9);
    }
}

TEST_F(ArmIkTesterTest, AfterTheLastPoseTheLoopRestsWithItsLength) {
    for (int i = 0; i < 40 && GetVariable(m_figure, var::animation_frame_current).real() != 4; ++i)
        StepAt(0);
    ASSERT_EQ(GetVariable(m_figure, var::animation_frame_current).real(), 4);
    EXPECT_EQ(GetVariable(m_figure, var::arm_length).real(), 8);
    // The pose now returns from 4 to 0 while the length must stay as it was.
    for (int i = 0; i < 10 && GetVariable(m_figure, var::animation_frame_current).real() != 0; ++i)
        StepAt(0);
    EXPECT_EQ(GetVariable(m_figure, var::animation_frame_current).real(), 0);
    EXPECT_EQ(GetVariable(m_figure, var::arm_length).real(), 8) << "row 4's length, not row 0's";
}

TEST_F(ArmIkTesterTest, TheLeftArmReachesNoFurtherThanItsLinks) {
    SetVariable(m_figure, var::animation_frame_speed, 0);
    // A handle far longer than the arm puts the left hand's target out of reach, so the limit of
    // 11 has to take effect.
    SetVariable(m_figure, var::handle_size, 40);
    StepAt(0);
    EXPECT_LE(LeftReach(), 11 + 1e-6);
}

// It has no destroy or clean-up event: the surface it made last outlives it.
TEST_F(ArmIkTesterTest, ALostSurfaceIsMadeAgainAndTheLastOneOutlivesTheFigure) {
    const Value surface = GetVariable(m_figure, var::player_surface);
    // Freeing the surface behind the figure's back leaves it with a dead id, which the draw event
    // must notice and replace.
    CallBuiltin("surface_free", surface);
    obj_triangle_tester_Draw_0(m_figure, m_figure);
    const Value made = GetVariable(m_figure, var::player_surface);
    EXPECT_TRUE(CallBuiltin("surface_exists", made).real());
    CallBuiltin("instance_destroy", m_figure->id);
    EXPECT_TRUE(CallBuiltin("surface_exists", made).real());
}

} // namespace
} // namespace vornak::game::testing

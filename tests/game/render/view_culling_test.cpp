/*
 * Checks the scripts that decide whether an instance is in view, and those that draw relative to
 * the view, the ground tiles and the collision mask. The tests set the variables a script reads,
 * on the viewer or on a ground handler, and then run the script as the viewer. The in-view and
 * view-centre tests compare the returned number. The drawing tests make a CallRecorder before the
 * run and compare the arguments of the recorded draw calls.
 */
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

using ViewCullingTest = ViewedGameTest;

// margins holds either nothing, which runs the script without margin arguments, or four numbers; a
// list of one to three would be indexed past its end.
struct InviewCase {
    const char* name;
    double x, y, xscale, yscale;
    std::vector<double> margins;
    double expected;
};

class InviewTest : public ViewCullingTest, public ::testing::WithParamInterface<InviewCase> {};

// An edge lying exactly on the view's border still counts as seen: x = -540 gives -540 + 640 = 100
// and is inside, -541 gives 99 and is outside. With xscale -1 the frame runs from x - 640 to x, so
// x = 99 ends one pixel short of the view. A negative yscale leaves the frame below y: at y = 99
// it still covers 99 to 459, where a mirrored frame would end at 99.
TEST_P(InviewTest, TheFrameAgainstViewZero) {
    const InviewCase& c = GetParam();
    SetVariable(m_viewer->id, var::sprite_index, kCornerSprite);
    SetVariable(m_viewer->id, var::x, c.x);
    SetVariable(m_viewer->id, var::y, c.y);
    SetVariable(m_viewer->id, var::image_xscale, c.xscale);
    SetVariable(m_viewer->id, var::image_yscale, c.yscale);
    // Margins are passed in list order. In the case that has them, the third one, 16, extends the
    // right edge from -550 + 640 = 90 to 106, past the view's left edge at 100.
    const Value inview = c.margins.empty() ? RunAs(m_viewer, scr_inview)
                                           : RunAs(m_viewer, scr_inview, c.margins[0], c.margins[1],
                                                   c.margins[2], c.margins[3]);
    EXPECT_EQ(inview.real(), c.expected);
}

// The view covers (100, 100) to (740, 460); the sprite reaches 640 right and 360 down of its origin.
INSTANTIATE_TEST_SUITE_P(
    Edges, InviewTest,
    ::testing::Values(InviewCase{"RightEdgeOnTheViewsLeftEdge", -540, 200, 1, 1, {}, 1},
                      InviewCase{"OnePixelFurtherLeft", -541, 200, 1, 1, {}, 0},
                      InviewCase{"BottomEdgeOnTheViewsTop", 200, -260, 1, 1, {}, 1},
                      InviewCase{"LeftEdgeOnTheViewsRightEdge", 740, 200, 1, 1, {}, 1},
                      InviewCase{"PastTheRightEdge", 741, 200, 1, 1, {}, 0},
                      InviewCase{"TopEdgeOnTheViewsBottom", 200, 460, 1, 1, {}, 1},
                      InviewCase{"PastTheBottom", 200, 461, 1, 1, {}, 0},
                      InviewCase{"NegativeXScaleMirrorsAboutX", 99, 200, -1, 1, {}, 0},
                      InviewCase{"PositiveXScaleAtTheSamePlace", 99, 200, 1, 1, {}, 1},
                      InviewCase{"NegativeYScaleIsNotMirrored", 200, 99, 1, -1, {}, 1},
                      InviewCase{"TenPixelsLeftWithoutMargins", -550, 200, 1, 1, {}, 0},
                      InviewCase{"TenPixelsLeftWithARightMargin", -550, 200, 1, 1, {0, 0, 16, 0}, 1}),
    [](const ::testing::TestParamInfo<InviewCase>& info) { return std::string(info.param.name); });

TEST_F(ViewCullingTest, ViewCentresOfViewZeroOrOfAGivenCamera) {
    // The centre is the corner plus half the size: 100 + 640 / 2 = 420 across and 100 + 360 / 2 =
    // 280 down.
    EXPECT_EQ(RunAs(m_viewer, scr_view_center_x).real(), 420);
    EXPECT_EQ(RunAs(m_viewer, scr_view_center_y).real(), 280);
    // A second camera with its corner at (10, 20) and a size of 100 x 50, so its centre is 10 + 50
    // = 60 across and 20 + 25 = 45 down.
    const Value other = CallBuiltin("camera_create_view", 10, 20, 100, 50);
    EXPECT_EQ(RunAs(m_viewer, scr_view_center_x, other).real(), 60);
    EXPECT_EQ(RunAs(m_viewer, scr_view_center_y, other).real(), 45);
}

TEST_F(ViewCullingTest, DrawSelfGuiPlacesTheInstanceRelativeToTheViewCorner) {
    SetVariable(m_viewer->id, var::sprite_index, spr::spr_13);
    SetVariable(m_viewer->id, var::x, 0);
    SetVariable(m_viewer->id, var::y, 5);
    CallRecorder recorder{"draw_sprite_ext"};
    RunAs(m_viewer, scr_draw_self_gui);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    const std::vector<double> call = recorder.Calls()[0].Numbers();
    // Only sprite, subimage, x and y are compared. The view corner (100, 100) is added to the
    // instance's (0, 5), which gives (100, 105).
    EXPECT_EQ(std::vector<double>(call.begin(), call.begin() + 4), (std::vector<double>{13, 0, 100, 105}));
}

class GroundDrawingTest : public ViewCullingTest {
  protected:
    /// A ground of 3 x 2 tiles, all present, tile (c, r) drawn with sprite 13 + 2c + r; eraser art
    /// only on column 1.
    CInstance* MakeGround() {
        CInstance* ground = Instance_CreateDepth(obj::obj_ground_handler, 0, 0, 0);
        // Width and height hold the last column and row index, not counts, so 2 and 1 stand for
        // the 3 columns and 2 rows that the loops fill.
        SetVariable(ground->id, var::ground_width, 2);
        SetVariable(ground->id, var::ground_height, 1);
        for (int32_t c = 0; c <= 2; ++c) {
            for (int32_t r = 0; r <= 1; ++r) {
                // The flat index of element [c, r] of a two-dimensional array, with 32000 places
                // for each first index; tile (1, 1) is at 32001.
                const int32_t cell = c * 32000 + r;
                SetVariable(ground->id, var::ground_visible, 1, cell);
                SetVariable(ground->id, var::ground_sprite, 13 + 2 * c + r, cell);
                SetVariable(ground->id, var::blood_eraser, c == 1 ? 20 : -1, cell);
            }
        }
        return ground;
    }
    static std::vector<std::vector<double>> Draws(const CallRecorder& recorder) {
        std::vector<std::vector<double>> draws;
        for (const RecordedCall& call : recorder.Calls()) {
            const std::vector<double> n = call.Numbers();
            // Sprite, x and y of a draw_sprite_ext call; argument 1, the subimage, is left out.
            draws.push_back({n[0], n[2], n[3]});
        }
        return draws;
    }
};

TEST_F(GroundDrawingTest, TilesAreDrawnColumnByColumnAtTheirRoomPlaceMovedByTheOffset) {
    MakeGround();
    CallRecorder recorder{"draw_sprite_ext"};
    RunAs(m_viewer, scr_draw_ground, -100, -50, 0, 1, 1);
    // Tiles are 2048 apart, so column 1 lands at 2048 - 100 = 1948, column 2 at 4096 - 100 = 3996
    // and row 1 at 2048 - 50 = 1998.
    const std::vector<std::vector<double>> expected{{13, -100, -50},  {14, -100, 1998}, {15, 1948, -50},
                                                    {16, 1948, 1998}, {17, 3996, -50},  {18, 3996, 1998}};
    EXPECT_EQ(Draws(recorder), expected);
    EXPECT_EQ(recorder.Calls()[0].Numbers()[8], 1) << "alpha";
}

TEST_F(GroundDrawingTest, TimesRepeatsEachTileAndHiddenTilesAreSkipped) {
    CInstance* ground = MakeGround();
    SetVariable(ground->id, var::ground_visible, 0, 0);
    CallRecorder recorder{"draw_sprite_ext"};
    RunAs(m_viewer, scr_draw_ground, 0, 0, 0, 0.5, 2);
    const std::vector<std::vector<double>> draws = Draws(recorder);
    // Five of the six tiles are present and each is drawn twice, so 5 * 2 = 10 calls.
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_EQ(draws[0], draws[1]) << "twice in a row before the next tile";
    EXPECT_EQ(draws[0][0], 14) << "tile (0, 0) is hidden";
    // The ten calls above would otherwise still be recorded, and the check that a repeat count of
    // 0 draws nothing would fail.
    recorder.Clear();
    RunAs(m_viewer, scr_draw_ground, 0, 0, 0, 1, 0);
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(GroundDrawingTest, TheBloodEraserDrawsOnlyPresentTilesWithEraserArt) {
    CInstance* ground = MakeGround();
    // Hides tile (1, 1). Column 1 is the only one with eraser art, so tile (1, 0) at x = 2048 is
    // what remains.
    SetVariable(ground->id, var::ground_visible, 0, 32000 + 1);
    CallRecorder recorder{"draw_sprite_ext"};
    RunAs(m_viewer, scr_draw_blood_eraser, 0, 0, 0, 1, 1);
    EXPECT_EQ(Draws(recorder), (std::vector<std::vector<double>>{{20, 2048, 0}}));
}

TEST_F(GroundDrawingTest, TheMaskIsTheCollisionBoxFilledMirroredWithTheScale) {
    SetVariable(m_viewer->id, var::sprite_index, kCornerSprite);
    SetVariable(m_viewer->id, var::x, 100);
    SetVariable(m_viewer->id, var::y, 200);
    // The rectangles below follow from this box: 100 + 639 = 739 across, 200 + 359 = 559 down, and
    // 100 - 639 = -539 once xscale is -1. Asserting it first makes a changed sprite stop the test
    // here.
    ASSERT_EQ(CallBuiltin("sprite_get_bbox_right", kCornerSprite).real(), 639);
    ASSERT_EQ(CallBuiltin("sprite_get_bbox_bottom", kCornerSprite).real(), 359);
    CallRecorder recorder{"draw_rectangle"};
    RunAs(m_viewer, scr_draw_mask);
    SetVariable(m_viewer->id, var::image_xscale, -1);
    RunAs(m_viewer, scr_draw_mask);
    ASSERT_EQ(recorder.Calls().size(), 2u);
    // The last 0 is the outline flag of draw_rectangle, so the box is filled.
    EXPECT_EQ(recorder.Calls()[0].Numbers(), (std::vector<double>{100, 200, 739, 559, 0}));
    EXPECT_EQ(recorder.Calls()[1].Numbers(), (std::vector<double>{100, 200, -539, 559, 0}));
}

} // namespace
} // namespace vornak::game::testing

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/hud/hud_test.h"

// The display's surfaces follow the screen: made no larger than it shows them, laid out as ever.
namespace vornak::game::testing {
namespace {

class HudCanvasTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
    }

    /// The resolution handler applies the target in the next begin step; the pool resizes the
    /// surfaces in that frame's draw-begin pass.
    void ShowAt(double width, double height) {
        SetGlobal(var::target_resolution_width, width);
        SetGlobal(var::target_resolution_height, height);
        Step();
        SetHud(var::ui_alpha, 1);
    }
    double Width(int32_t slot) const { return CallBuiltin("surface_get_width", Hud(slot)).real(); }
    double Height(int32_t slot) const { return CallBuiltin("surface_get_height", Hud(slot)).real(); }
};

TEST_F(HudCanvasTest, TheSurfacesAreNoLargerThanTheScreenShowsThem) {
    const struct {
        double width, height, panelWidth, panelHeight;
    } screens[] = {{640, 360, 640, 360}, {1280, 720, 960, 540}, {1920, 1080, 960, 540}, {640, 360, 640, 360}};
    for (const auto& s : screens) {
        ShowAt(s.width, s.height);
        EXPECT_EQ(Width(var::new_ui), s.panelWidth) << s.width;
        EXPECT_EQ(Height(var::new_ui), s.panelHeight) << s.width;
        EXPECT_EQ(Width(var::healthbar_surf), s.width);
        EXPECT_EQ(Height(var::healthbar_surf), s.height);
        const CallRecorder recorder({"draw_surface_ext"});
        RunGui();
        for (const RecordedCall& call : recorder.CallsOf("draw_surface_ext")) {
            const int32_t slot =
                call.args[0].real() == HudReal(var::new_ui) ? var::new_ui : var::healthbar_surf;
            EXPECT_DOUBLE_EQ(call.args[3].real() * Width(slot), s.width) << "the surface covers the screen";
            EXPECT_DOUBLE_EQ(call.args[4].real() * Height(slot), s.height);
        }
    }
}

// Drawn in layout units as ever: a surface smaller than its layout takes the layout's camera,
// so the layout covers it whole; one of the layout's own size draws as it always did.
TEST_F(HudCanvasTest, ASmallerSurfaceIsDrawnThroughACameraOfItsLayout) {
    const struct {
        double width, height;
        size_t cameras;
    } screens[] = {{640, 360, 2}, {1280, 720, 1}, {1920, 1080, 0}};
    for (const auto& s : screens) {
        ShowAt(s.width, s.height);
        const CallRecorder recorder({"camera_apply"});
        RunDraw();
        RunGui();
        const std::vector<RecordedCall> applied = recorder.CallsOf("camera_apply");
        ASSERT_EQ(applied.size(), s.cameras) << s.width;
        for (const RecordedCall& call : applied) {
            const double panel = GetGlobal(var::new_ui_camera).real(),
                         bars = GetGlobal(var::healthbar_camera).real();
            const double camera = call.args[0].real();
            ASSERT_TRUE(camera == panel || camera == bars);
            EXPECT_EQ(CallBuiltin("camera_get_view_width", camera).real(), camera == panel ? 960 : 1920);
            EXPECT_EQ(CallBuiltin("camera_get_view_height", camera).real(), camera == panel ? 540 : 1080);
        }
    }
}

} // namespace
} // namespace vornak::game::testing

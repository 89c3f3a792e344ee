/*
 * Runs the error marker's draw event by hand and compares the recorded drawing calls with the
 * arrow expected from the mouse towards the marker. Markers are placed relative to the mouse, so
 * the expected coordinates are built from the mouse position a marker reports, not from fixed
 * pixels.
 */
#include <vector>

#include "tests/game/editor/modifier_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

using ErrorMarkerTest = ModifierTest;

/// The marker's drawing for one draw-end pass of every marker.
std::vector<RecordedCall> DrawMarkers(std::initializer_list<CInstance*> markers) {
    // The recorder has to exist before the first marker draws, and it is given just these three
    // functions.
    const CallRecorder recorder({"draw_line_width", "draw_arrow", "draw_set_colour"});
    for (CInstance* marker : markers)
        obj_editor_in_error_Draw_73(marker, marker);
    return recorder.Calls();
}

/// A marker placed `dx`, `dy` from the mouse.
CInstance* MarkerBesideTheMouse(double dx, double dy) {
    // The mouse position is read from the marker itself, so it has to be created first and moved
    // afterwards.
    CInstance* marker = Instance_CreateDepth(obj::obj_editor_in_error, 0, 0, 0);
    SetVariable(marker, var::x, GetVariable(marker, var::mouse_x).real() + dx);
    SetVariable(marker, var::y, GetVariable(marker, var::mouse_y).real() + dy);
    return marker;
}

TEST_F(ErrorMarkerTest, WithTheMouseOnTheMarkTheRedArrowPointsRightTwelvePixels) {
    CInstance* marker = MarkerBesideTheMouse(0, 0);
    const double mx = GetVariable(marker, var::mouse_x).real();
    const double my = GetVariable(marker, var::mouse_y).real();
    const std::vector<RecordedCall> calls = DrawMarkers({marker});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "draw_set_colour");
    // Colours hold red in the lowest byte, so 255 is pure red; the last call sets 16777215, which
    // is white.
    EXPECT_EQ(calls[0].Numbers(), (std::vector<double>{255}));
    EXPECT_EQ(calls[1].Numbers(), (std::vector<double>{mx, my, mx + 12, my, 2}));
    EXPECT_EQ(calls[2].name, "draw_arrow");
    EXPECT_EQ(calls[2].Numbers(), (std::vector<double>{mx, my, mx + 12, my, 12}));
    EXPECT_EQ(calls[3].Numbers(), (std::vector<double>{16777215}));
}

TEST_F(ErrorMarkerTest, EveryMarkerDrawsItsOwnArrowFromTheMouse) {
    CInstance* left = MarkerBesideTheMouse(-100, 0);
    CInstance* below = MarkerBesideTheMouse(0, 100);
    const double mx = GetVariable(left, var::mouse_x).real();
    const double my = GetVariable(left, var::mouse_y).real();
    std::vector<std::vector<double>> arrows;
    for (const RecordedCall& call : DrawMarkers({left, below})) {
        if (call.name == "draw_arrow") arrows.push_back(call.Numbers());
    }
    // The tip stops 12 pixels short of the marker: 100 to the left gives mx - 88, and 100 below
    // gives my + 88.
    EXPECT_EQ(arrows,
              (std::vector<std::vector<double>>{{mx, my, mx - 88, my, 12}, {mx, my, mx, my + 88, 12}}));
}

} // namespace
} // namespace vornak::game::testing

/*
 * Checks how Room_FitScreenToViews works out the drawing area from a room, and that the window is
 * told of the result. Each test changes the fixture's 1000 x 700 room, calls the fit and reads the
 * area back through GR_DrawingArea. The callback installed in SetUp notes each size it is given in
 * g_adjustments, which two of the tests compare with what they expect.
 */
#include "engine/gfx/draw/drawing_area.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/world/rooms/room.h"

namespace vornak {
namespace {

// Lives at namespace scope so that the lambda in SetUp reaches it without a capture; it outlasts
// each fixture, so SetUp clears it.
std::vector<std::pair<int32_t, int32_t>> g_adjustments;

RoomViewSlot Port(bool visible, int32_t x, int32_t y, int32_t width, int32_t height) {
    RoomViewSlot view;
    view.visible = visible;
    view.xport = x;
    view.yport = y;
    view.wport = width;
    view.hport = height;
    return view;
}

class DrawingAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_adjustments.clear();
        DrawingArea_Reset();
        GR_SetWindowAdjustment(
            [](int32_t width, int32_t height) { g_adjustments.emplace_back(width, height); });
        room.width = 1000;
        room.height = 700;
    }
    void TearDown() override {
        GR_SetWindowAdjustment(nullptr);
        DrawingArea_Reset();
    }
    CRoom room;
};

TEST_F(DrawingAreaTest, AnAreaFitsTheVisibleViewPortsAndTheWindowIsAdjustedToIt) {
    room.enableViews = true;
    room.views[0] = Port(true, 0, 0, 320, 240);
    room.views[1] = Port(true, 320, 100, 200, 300);
    // Hidden, so its 2000 x 2000 must not count. The other two reach right to 320 + 200 = 520 and
    // down to 100 + 300 = 400.
    room.views[2] = Port(false, 0, 0, 2000, 2000);
    Room_FitScreenToViews(&room);
    EXPECT_EQ(GR_DrawingArea().width, 520);
    EXPECT_EQ(GR_DrawingArea().height, 400);
    EXPECT_EQ(g_adjustments, (std::vector<std::pair<int32_t, int32_t>>{{520, 400}}));
}

TEST_F(DrawingAreaTest, TinyPortsGiveAtLeastEightByEight) {
    room.enableViews = true;
    room.views[0] = Port(true, 0, 0, 2, 3);
    Room_FitScreenToViews(&room);
    EXPECT_EQ(GR_DrawingArea().width, 8);
    EXPECT_EQ(GR_DrawingArea().height, 8);
}

TEST_F(DrawingAreaTest, WithoutVisibleViewsTheAreaIsTheRoom) {
    room.enableViews = true; // but none visible
    Room_FitScreenToViews(&room);
    EXPECT_EQ(GR_DrawingArea().width, 1000);
    EXPECT_EQ(GR_DrawingArea().height, 700);
    room.enableViews = false;
    room.views[0] = Port(true, 0, 0, 320, 240);
    room.width = 640;
    Room_FitScreenToViews(&room);
    EXPECT_EQ(GR_DrawingArea().width, 640) << "views off: their ports do not count";
    Room_FitScreenToViews(nullptr);
    EXPECT_EQ(GR_DrawingArea().width, 640) << "no room: the area stays";
    // One adjustment for each of the two fits with a room; the call with null adds none.
    EXPECT_EQ(g_adjustments.size(), 2u);
}

} // namespace
} // namespace vornak

/*
 * Converts window pixels to room pixels and back in three setups: no application surface, a
 * pillar-boxed surface, and a view on that surface. The fixture opens a window and an offscreen
 * device of equal size and installs one live room and the view source. Each stage of the test adds
 * to the one before, so their order matters.
 */
#include "engine/app/frame/room_view_source.h"

#include "engine/app/window/view_ports.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "tests/engine/app/app_fixture.h"

#include <memory>
#include <vector>

namespace vornak {
namespace {

/// A 128 x 64 window over an offscreen device of the same size, a 320 x 320 room and a 32 x 32
/// application surface, which the draw pass shows pillar-boxed at (32, 0) .. (96, 64).
class RoomViewSourceTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        createWindow(128, 64);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, 128, 64};
        ASSERT_TRUE(GR_InitDisplay(config)) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
        std::vector<std::unique_ptr<CRoom>> rooms;
        rooms.push_back(std::make_unique<CRoom>());
        rooms[0]->width = rooms[0]->height = 320;
        Room_InstallLiveRooms(std::move(rooms), 0);
        RoomViewSource_Install();
    }
    // Surfaces are freed while the device still exists, and the application id goes back to -1 so
    // that no later test finds a stale one.
    void TearDown() override {
        ViewPort_ClearAll();
        Room_DiscardLiveRooms();
        Surface_FreeAll();
        Surface_SetApplicationId(-1);
        GR_Shutdown();
        AppTest::TearDown();
    }

    void MakeAppSurface() {
        const int32_t id = Surface_Create(32, 32, -1);
        ASSERT_GE(id, 0);
        Surface_SetApplicationId(id);
    }
};

TEST_F(RoomViewSourceTest, MouseConvertsThroughTheLetterboxedApplicationSurface) {
    int32_t rx = 0, ry = 0;
    // The 320 room pixels span the whole window: 48 * 320 / 128 = 120 and 16 * 320 / 64 = 80.
    Window_ToRoomCoords(48, 16, rx, ry);
    EXPECT_EQ(rx, 120) << "no surface yet: the whole window shows the room";
    EXPECT_EQ(ry, 80);

    MakeAppSurface();
    // The square surface fills the height of 64, so it is 64 wide with bars of (128 - 64) / 2 = 32
    // at each side.
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    EXPECT_EQ(rect.x0, 32);
    EXPECT_EQ(rect.x1, 96);
    EXPECT_EQ(rect.y1, 64);
    Window_ToRoomCoords(48, 16, rx, ry);
    EXPECT_EQ(rx, 80) << "16 pixels into the 64 pixels that show the 320 of the room";
    EXPECT_EQ(ry, 80);

    // View 0 shows (100, 100, 64, 64) in the surface's top-left 32 x 32: window (48, 16) is
    // surface pixel (8, 8), two room pixels each.
    CRoom& room = *Room_Current();
    room.enableViews = true;
    room.views[0].visible = true;
    // The port is 32 wide and shows 64 room pixels from 100 on, so surface pixel 8 lands on 100 +
    // 8 * 64 / 32 = 116.
    ViewPort_Set(0, {0, 0, 32, 32, 100, 100, 64, 64, 0, 0, -1});
    Window_ToRoomCoords(48, 16, rx, ry);
    EXPECT_EQ(rx, 116);
    EXPECT_EQ(ry, 116);
    const WindowPoint back = Window_RoomToWindowCoords(116, 116);
    EXPECT_EQ(back.x, 48);
    EXPECT_EQ(back.y, 16);
}

} // namespace
} // namespace vornak

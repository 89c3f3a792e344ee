/*
 * Checks the conversions between window pixels and room positions. A window point is first mapped
 * through the application surface's rectangle in the window, then from a view's port on that
 * surface to its region of the room, by scaling, rotation or a camera's inverse matrix. Without a
 * view on screen the window is scaled to the room instead. A fake view source supplies the
 * surface, room and cameras, while the port records live in the engine and are cleared for each
 * test.
 */
#include "engine/app/window/view_ports.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/input/device_mouse.h"
#include "tests/engine/app/app_fixture.h"
#include "tests/engine/app/fake_view_source.h"

#include <functional>

namespace vornak {
namespace {

// The first four numbers are the port on the surface, the next four the region of the room it
// shows. The angle is in degrees, and a camera of -1 means that the view has none.
ViewPortPlacement Placement(float px, float py, float pw, float ph, float vx, float vy, float vw, float vh,
                            float angle = 0, int32_t camera = -1) {
    return {px, py, pw, ph, vx, vy, vw, vh, angle, 0, camera};
}

/// An inverse view-projection from normalised device coordinates to a 200 x 100 region centred
/// on (500, 300).
std::array<float, 16> RegionInverse() {
    std::array<float, 16> inverse{};
    // Normalised coordinates run from -1 to 1, so the scales are half the region's sides: x covers
    // 500 - 100 to 500 + 100 and y covers 300 - 50 to 300 + 50.
    inverse[0] = 100;
    inverse[5] = 50;
    inverse[10] = inverse[15] = 1;
    inverse[12] = 500;
    inverse[13] = 300;
    return inverse;
}

class WindowCoordinatesTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        createWindow(800, 600);
        Window_SetViewSource(&source);
        // ViewPort_ClearAll also marks the source's surface as available and aspect-keeping. The
        // surface is therefore reset after it, and the source has to be set before it.
        ViewPort_ClearAll();
        source.surface = {};
    }

    /// A view drawn to the screen in slot `index`.
    void screenView(int32_t index, const ViewPortPlacement& placement) {
        ViewPort_Set(index, placement);
        source.screenViews[index] = true;
    }

    WindowPoint toRoom(int32_t wx, int32_t wy) {
        // Starts from a position no test expects, so outputs left unwritten would show.
        WindowPoint room{-999, -999};
        Window_ToRoomCoords(wx, wy, room.x, room.y);
        return room;
    }

    // The engine reads this object through the address given in SetUp, so tests change it in
    // place.
    FakeViewSource source;
};

// The expected rectangle is given by its corners, not by a corner and a size.
struct SurfaceRectCase {
    bool available, keepAspect;
    int32_t surfaceW, surfaceH;
    AppSurfaceRect expected;
};

TEST_F(WindowCoordinatesTest, AppSurfaceIsLetterOrPillarBoxed) {
    // The window is 800 x 600. A surface of 800 x 400 fits at scale 1 and leaves (600 - 400) / 2 =
    // 100 above and below. One of 300 x 600 leaves (800 - 300) / 2 = 250 on each side.
    const SurfaceRectCase cases[] = {
        {true, true, 800, 400, {0, 100, 800, 500}}, // wider than the window: bars above and below
        {true, true, 300, 600, {250, 0, 550, 600}}, // taller: bars left and right
        {true, false, 300, 600, {0, 0, 800, 600}},  // stretched
        {false, true, 300, 600, {0, 0, 800, 600}},  // drawn straight to the back buffer
        {true, true, 0, 0, {0, 0, 800, 600}},       // no surface size yet
    };
    for (const SurfaceRectCase& c : cases) {
        source.surface = {c.available, c.keepAspect, c.surfaceW, c.surfaceH};
        const AppSurfaceRect rect = Window_GetAppSurfaceRect();
        EXPECT_EQ(rect.x0, c.expected.x0) << c.surfaceW << "x" << c.surfaceH;
        EXPECT_EQ(rect.y0, c.expected.y0) << c.surfaceW << "x" << c.surfaceH;
        EXPECT_EQ(rect.x1, c.expected.x1) << c.surfaceW << "x" << c.surfaceH;
        EXPECT_EQ(rect.y1, c.expected.y1) << c.surfaceW << "x" << c.surfaceH;
    }
}

TEST_F(WindowCoordinatesTest, MouseGoesThroughAScaledViewPort) {
    source.surface = {true, false, 400, 300}; // a half-size surface stretched over the window
    screenView(0, Placement(0, 0, 400, 300, 100, 50, 200, 150));
    // Window (400, 300) is surface (200, 150). The view shows half a room unit per surface pixel,
    // which gives 100 + 100 = 200 and 50 + 75 = 125.
    const WindowPoint room = toRoom(400, 300);
    EXPECT_EQ(room.x, 200);
    EXPECT_EQ(room.y, 125);
    EXPECT_EQ(Window_ViewUnderPoint(400, 300), 0);

    WindowMessage move = Message(WindowMessageType::MouseMove);
    move.x = 800 - 1;
    move.y = 0;
    window->Inject(move);
    step();
    EXPECT_EQ(Window_GetDeviceMouseX(0), 300); // surface x 399 -> view x 100 + 199.5, rounded half up
    EXPECT_EQ(Window_GetDeviceMouseY(0), 50);
    // A device index with no mouse behind it reads as 0.
    EXPECT_EQ(Window_GetDeviceMouseX(10), 0);
}

TEST_F(WindowCoordinatesTest, HighestScreenViewContainingThePointWins) {
    screenView(0, Placement(0, 0, 800, 600, 0, 0, 800, 600));
    screenView(3, Placement(600, 0, 200, 150, 2000, 2000, 100, 75)); // a minimap in the corner
    // The point lies in both ports and the higher slot is picked. It is 100 pixels into a port of
    // 200 that shows 100 units, hence 2000 + 50.
    EXPECT_EQ(Window_ViewUnderPoint(700, 100), 3);
    EXPECT_EQ(toRoom(700, 100).x, 2050);
    EXPECT_EQ(Window_ViewUnderPoint(100, 100), 0);
    EXPECT_EQ(toRoom(100, 100).x, 100);
    source.screenViews[3] = false; // drawn to a surface: never under the mouse
    EXPECT_EQ(Window_ViewUnderPoint(700, 100), 0);
    // Without a room no view is under the mouse, even with view 0 still on screen.
    source.room = false;
    EXPECT_EQ(Window_ViewUnderPoint(100, 100), -1);
}

TEST_F(WindowCoordinatesTest, PointInTheLetterBoxIsNegativeOutsideEveryView) {
    source.surface = {true, true, 800, 400}; // bars of 100 pixels above and below
    screenView(0, Placement(0, 0, 800, 400, 0, 0, 800, 400));
    // The surface starts at y = 100, so window y 50 becomes -50. The position is still converted
    // although no view contains it.
    const WindowPoint room = toRoom(400, 50);
    EXPECT_EQ(room.x, 400);
    EXPECT_EQ(room.y, -50);
    EXPECT_EQ(Window_ViewUnderPoint(400, 50), -1);
}

TEST_F(WindowCoordinatesTest, RotatedViewTurnsAboutItsCentre) {
    screenView(0, Placement(0, 0, 100, 100, 100, 100, 200, 100, 90));
    int32_t rx = 0, ry = 0;
    // The port's corner maps to (100, 100), which is (-100, -50) from the view's centre at (200,
    // 150). The quarter turn makes that (50, -100), so the result is (250, 50).
    Window_ToViewRoomCoords(0, 0, 0, rx, ry);
    EXPECT_EQ(rx, 250);
    EXPECT_EQ(ry, 50);
}

TEST_F(WindowCoordinatesTest, CameraViewsUseTheInverseViewProjection) {
    source.cameras = true;
    source.inverseViewProjection[4] = RegionInverse();
    screenView(1, Placement(400, 300, 400, 300, 0, 0, 0, 0, 0, 4));
    // The middle of the port is (0, 0) in normalised coordinates, which the matrix sends to the
    // region's centre. The view's own rectangle is all zero and plays no part.
    const WindowPoint centre = toRoom(600, 450);
    EXPECT_EQ(centre.x, 500);
    EXPECT_EQ(centre.y, 300);
    EXPECT_EQ(Window_ViewUnderPoint(600, 450), 1);
    EXPECT_EQ(Window_ViewUnderPoint(100, 100), -1); // containment is tested on the port

    ViewPort_Set(2, Placement(0, 0, 400, 300, 0, 0, 0, 0, 0, 99));
    int32_t rx = -1, ry = -1;
    Window_ToViewRoomCoords(2, 30, 40, rx, ry);
    EXPECT_EQ(rx, 30); // without the camera the port-relative position stays
    EXPECT_EQ(ry, 40);
}

TEST_F(WindowCoordinatesTest, WithoutScreenViewsTheWindowScalesToTheRoom) {
    // The middle of the window gives the middle of the room, so the fake's room measures 1000 x
    // 500.
    const WindowPoint room = toRoom(400, 300);
    EXPECT_EQ(room.x, 500);
    EXPECT_EQ(room.y, 250);
    source.room = false;
    const WindowPoint plain = toRoom(400, 300);
    EXPECT_EQ(plain.x, 400);
    EXPECT_EQ(plain.y, 300);
}

// Converts window points to the room and back under several set-ups. With two views whose regions
// lie apart, the way back must also find the right view: window x 600 is room x 800, which belongs
// to view 1.
TEST_F(WindowCoordinatesTest, RoomToWindowUndoesTheWindowToRoomConversion) {
    struct Setup {
        const char* what;
        std::function<void()> apply;
    };
    const Setup setups[] = {
        {"no screen views", [] {}},
        {"a scaled view", [this] { screenView(0, Placement(0, 0, 800, 600, 100, 50, 400, 300)); }},
        {"a rotated view", [this] { screenView(0, Placement(0, 0, 800, 600, 100, 100, 200, 200, 90)); }},
        {"two views side by side",
         [this] {
             screenView(0, Placement(0, 0, 400, 600, 0, 0, 400, 600));
             screenView(1, Placement(400, 0, 400, 600, 600, 0, 400, 600));
         }},
        {"a camera",
         [this] {
             source.cameras = true;
             source.inverseViewProjection[4] = RegionInverse();
             screenView(1, Placement(0, 0, 800, 600, 0, 0, 0, 0, 0, 4));
         }},
    };
    for (const Setup& setup : setups) {
        // Clears the ports before replacing the source, because clearing writes to the source's
        // surface. The assignment keeps the source's address, which the engine holds.
        ViewPort_ClearAll();
        source = FakeViewSource{};
        setup.apply();
        for (const WindowPoint w :
             {WindowPoint{0, 0}, WindowPoint{123, 456}, WindowPoint{600, 300}, WindowPoint{799, 599}}) {
            const WindowPoint room = toRoom(w.x, w.y);
            const WindowPoint back = Window_RoomToWindowCoords(room.x, room.y);
            // Room positions are whole numbers, so some precision is lost on the way. In the
            // camera set-up 100 room units span 600 pixels, so one unit of rounding is worth 6
            // pixels, within the tolerance of 8.
            EXPECT_NEAR(back.x, w.x, 8) << setup.what << " at " << w.x << ", " << w.y;
            EXPECT_NEAR(back.y, w.y, 8) << setup.what << " at " << w.x << ", " << w.y;
        }
    }
}

TEST_F(WindowCoordinatesTest, InactiveOrEmptyPortsLeaveTheOutputs) {
    int32_t rx = 7, ry = 8;
    // Slot 5 was never set, 32 is past the last slot and 6 has a port of no width. Each call must
    // return without writing, so 7 and 8 survive all three.
    Window_ToViewRoomCoords(5, 10, 10, rx, ry);
    Window_ToViewRoomCoords(32, 10, 10, rx, ry);
    ViewPort_Set(6, Placement(0, 0, 0, 100, 0, 0, 10, 10));
    Window_ToViewRoomCoords(6, 10, 10, rx, ry);
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 8);
}

TEST_F(WindowCoordinatesTest, MinimisedWindowDoesNotDivideByZero) {
    Window_Destroy(); // the client area is 0 x 0
    source.backW = source.backH = 0;
    screenView(0, Placement(0, 0, 800, 600, 0, 0, 800, 600));
    EXPECT_EQ(Window_ViewUnderPoint(5, 6), 0);
    const WindowPoint room = toRoom(5, 6);
    EXPECT_EQ(room.x, 5); // unscaled rather than divided by zero
    EXPECT_EQ(room.y, 6);
    // Repeats the check on the other path, where the window would be scaled to the room.
    source.screenViews[0] = false;
    EXPECT_EQ(toRoom(5, 6).x, 5);
}

TEST_F(WindowCoordinatesTest, ViewPortRecordsKeepTheirCount) {
    ViewPort_Set(0, Placement(0, 0, 1, 1, 0, 0, 1, 1));
    // Setting an active slot again replaces its record without counting it twice. Slot 31 is the
    // last one, and 32 is ignored, so the count is 2.
    ViewPort_Set(0, Placement(0, 0, 2, 2, 0, 0, 2, 2));
    ViewPort_Set(31, Placement(0, 0, 1, 1, 0, 0, 1, 1));
    ViewPort_Set(32, Placement(0, 0, 1, 1, 0, 0, 1, 1));
    EXPECT_EQ(ViewPort_ActiveCount(), 2);
    EXPECT_EQ(ViewPort_Get(0).portWidth, 2);
    EXPECT_FALSE(ViewPort_Get(32).active);
    ViewPort_Clear(0);
    // Clearing an inactive slot must not lower the count again.
    ViewPort_Clear(0);
    EXPECT_EQ(ViewPort_ActiveCount(), 1);
    source.surface = {};
    // Besides emptying the slots, this turns the source's surface back on with its aspect kept.
    ViewPort_ClearAll();
    EXPECT_EQ(ViewPort_ActiveCount(), 0);
    EXPECT_TRUE(source.surface.available);
    EXPECT_TRUE(source.surface.keepAspect);
}

} // namespace
} // namespace vornak

/*
 * Loads a small packed game through a headless program pass, then leaves its first room live so
 * the tests can look at it through built-in variables, script functions, the window's view source
 * and the event code's room view. Data runs from the JSON text to a packed file, into the stored
 * rooms and cameras, and from there into copies that belong to the entered room. Most of what is
 * checked is that split: writes reach the live room and its camera copies while the stored ones
 * stay as loaded. Room, camera, timer and settings state is global, so teardown resets it between
 * tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/app/frame/frame_timer.h"
#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/program.h"
#include "engine/app/startup/runner.h"
#include "engine/app/window/view_source.h"
#include "engine/app/window/window_operations.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/values/value_convert.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/program_pass.h"
#include "tests/engine/gfx/builtin_caller.h"

namespace vornak {
namespace {

/// A version-2 game of three rooms. Room 0 ("room_views", 800 x 600) draws through two views:
/// view 0 (visible) shows 10,20 320 x 240 on port 0,0 640 x 480 with borders 64,48 and speeds
/// 5,6; view 1 (hidden) shows 100,50 200 x 150 on port 640,0 160 x 120. Room 1 ("room_kept")
/// is persistent with one view of 0,0 160 x 120. Room 2 ("room_plain") has no views.
/// Loading makes the stored cameras 0 and 1 (room 0) and 2 (room 1). The game runs at 50 frames
/// a second.
std::string ViewGame() {
    // The speed of 50 is what the timer must show on entry and again after a restart. Room 1 gives
    // no view position, so its camera starts at 0,0, and a moved copy is easy to tell from a fresh
    // one.
    return R"({"header": {"bytecode_version": 17, "major_version": 2, "config_name": "Default",
                          "project_name": "views", "window_width": 64, "window_height": 48,
                          "room_order": [0, 1, 2], "game_speed": 50},
               "rooms": [
                 {"name": "room_views", "width": 800, "height": 600, "views_enabled": true,
                  "views": [{"visible": true, "view_x": 10, "view_y": 20, "view_width": 320, "view_height": 240,
                             "port_x": 0, "port_y": 0, "port_width": 640, "port_height": 480,
                             "border_x": 64, "border_y": 48, "speed_x": 5, "speed_y": 6, "object": -1},
                            {"visible": false, "view_x": 100, "view_y": 50, "view_width": 200, "view_height": 150,
                             "port_x": 640, "port_y": 0, "port_width": 160, "port_height": 120}]},
                 {"name": "room_kept", "persistent": true, "views_enabled": true,
                  "views": [{"visible": true, "view_width": 160, "view_height": 120}]},
                 {"name": "room_plain"}]})";
}

/// Packs the whole JSON description into "<name>.win" beside the fixture's other files.
std::string PackDescription(const PackedFixture& files, const std::string& name, const std::string& json) {
    // A non-empty result from the write is an error text. It is turned into an empty path, which
    // SetUp refuses before a pass is started.
    const std::string path = files.Path(name + ".win");
    if (!pack::WriteFileAtomically(path, pack::PackGame(pack::ReadJsonDescription(json))).empty()) return {};
    return path;
}

// Reads a built-in variable through its table entry, with no instance behind it. An unknown name
// fails the test and gives -12345, a value no check here expects, so the table is not indexed with
// a negative id.
double Variable(const char* name, std::int32_t index = 0) {
    const std::int32_t id = Variable_BuiltIn_Find(name);
    EXPECT_GE(id, 0) << name;
    if (id < 0) return -12345;
    // The value starts as undefined and is filled by the getter. The number is taken out before
    // the value is freed.
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    g_builtinVariables[id].getter(nullptr, index, &value);
    const double number = RValue_GetReal(&value);
    RValue_Free(&value);
    return number;
}

// Runs a script function on plain numbers and returns its result as a number, so ids go in and
// come out as doubles. The result is freed here, and callers have nothing to release.
double Call(const char* name, std::vector<double> args) {
    RValue result = test::CallNumbers(name, std::move(args));
    const double number = RValue_GetReal(&result);
    RValue_Free(&result);
    return number;
}

/// Ids of every existing camera, in slot order.
std::vector<std::int32_t> CameraIds() {
    std::vector<std::int32_t> ids;
    // Free slots can lie between used ones, so the scan goes on to the capacity and does not stop
    // at the first empty slot.
    for (std::int32_t id = 0; id < CameraManager_Capacity(); ++id)
        if (CameraManager_GetCamera(id) != nullptr) ids.push_back(id);
    return ids;
}

// Camera ids of the first two view slots of the live room. It needs a current room; a slot without
// a camera gives -1.
std::array<std::int32_t, 2> ViewCameras() {
    return {Room_Current()->views[0].camera, Room_Current()->views[1].camera};
}

// Starts the view game for each test and takes the global state apart again afterwards. Tests
// begin with room 0 entered and its camera copies made.
class RoomViewsRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The previous handler is kept so TearDown can put it back. The handler set here must be
        // in place before the pass, which may ask for a process exit.
        m_previousExit = Process_SetExitHandler(ThrowOnExit);
        // The world has to be registered before the pass, because the pass enters the first room
        // through it.
        Runner_SetWorld(&m_world);
        Runner_Settings() = RunnerSettings{};
        Runner_SetExitCode(0);
        const std::string game = PackDescription(m_files, "views", ViewGame());
        ASSERT_FALSE(game.empty());
        // A headless pass ends once the first room is entered; the rooms stay for the test.
        const int exitCode = RunProgramPass({"vornak", "-headless", "-game", game});
        // Either result is accepted. Whether start-up got far enough is decided by the check for a
        // current room that follows.
        ASSERT_TRUE(exitCode == 0 || exitCode == -1);
        ASSERT_NE(Room_Current(), nullptr);
    }
    // The world frees its rooms first, while it is still registered, and is unregistered after the
    // shutdown. The version 2 flag and the frame timer are global too, and a later test in the
    // same program would start with them if they were left set.
    void TearDown() override {
        m_world.FreeRooms();
        Room_FreeAll();
        Object_FreeAll();
        CameraManager_FreeAll();
        FrameTimer_State() = FrameTimerState{};
        Runner_Shutdown();
        Run_FreeGameState();
        Layer_SetVersion2(false);
        Runner_SetWorld(nullptr);
        Runner_Settings() = RunnerSettings{};
        Process_SetExitHandler(m_previousExit);
    }

    PackedFixture m_files;
    RoomPassWorld m_world;
    ExitHandler m_previousExit = nullptr;
};

// Follows the numbers of the JSON description out through both ways of reading them, the variables
// and the view and camera functions.
TEST_F(RoomViewsRunTest, TheRoomAndViewVariablesAndBuiltinsReadTheEnteredRoom) {
    EXPECT_EQ(FrameTimer_State().rate, 50) << "the game starts at the header's game speed";
    EXPECT_EQ(Variable("room_speed"), 50);
    EXPECT_EQ(Variable("room"), 0);
    EXPECT_EQ(Variable("room_first"), 0);
    EXPECT_EQ(Variable("room_last"), 2);
    EXPECT_EQ(Variable("room_width"), 800);
    EXPECT_EQ(Variable("room_height"), 600);
    // The write goes through the same table entry as the reads. The speed is 50 before it and 45
    // after it, in the variable and in the timer alike.
    const std::int32_t speed = Variable_BuiltIn_Find("room_speed");
    RValue fortyFive = RValue_MakeReal(45);
    g_builtinVariables[speed].setter(nullptr, 0, &fortyFive);
    EXPECT_EQ(Variable("room_speed"), 45) << "version 2: the frame timer's rate";
    EXPECT_EQ(FrameTimer_State().rate, 45);
    EXPECT_EQ(Variable("view_enabled"), 1);
    EXPECT_EQ(Variable("view_visible", 0), 1);
    EXPECT_EQ(Variable("view_visible", 1), 0);
    // View 1 is hidden, yet its rectangle and port can still be read: visibility does not blank
    // the other fields.
    EXPECT_EQ(Variable("view_xview", 1), 100);
    EXPECT_EQ(Variable("view_hview", 1), 150);
    EXPECT_EQ(Variable("view_xport", 1), 640);
    EXPECT_EQ(Variable("view_wport", 1), 160);
    EXPECT_EQ(Variable("view_hborder", 0), 64);
    EXPECT_EQ(Variable("view_surface_id", 0), -1);
    EXPECT_EQ(Variable("view_camera", 2), -1) << "a slot without a stored view has no camera";

    // The variable yields a double. It is made an integer id for the comparison, then turned back
    // into a double for the calls.
    const std::int32_t camera = static_cast<std::int32_t>(Variable("view_camera", 0));
    EXPECT_EQ(Call("view_get_camera", {0}), camera);
    EXPECT_EQ(Call("view_get_hport", {1}), 120);
    EXPECT_EQ(Call("view_get_visible", {0}), 1);
    EXPECT_EQ(Call("camera_get_view_x", {double(camera)}), 10);
    EXPECT_EQ(Call("camera_get_view_y", {double(camera)}), 20);
    EXPECT_EQ(Call("camera_get_view_width", {double(camera)}), 320);
    EXPECT_EQ(Call("camera_get_view_height", {double(camera)}), 240);
    EXPECT_EQ(Call("camera_get_view_border_x", {double(camera)}), 64);
    EXPECT_EQ(Call("camera_get_view_speed_y", {double(camera)}), 6);
    EXPECT_EQ(Call("camera_get_view_target", {double(camera)}), -1);
    // The width of 200 belongs to view 1, which shows that the two views look through different
    // cameras.
    EXPECT_EQ(Call("camera_get_view_width", {Variable("view_camera", 1)}), 200);
}

// Moves the cursor, interpolation, frame rate and step counter off their starting values first, so
// a restart that skipped one of them would be caught.
TEST_F(RoomViewsRunTest, ARestartStartsAgainWithTheDefaultCursorAtTheGameSpeed) {
    Window_SetCursor(-1);
    GR_SetInterpolation(true);
    FrameTimer_SetFPS(12);
    Run_State().stepCounter = 40;
    // Starts the first room directly on the world, without another program pass, so the game data
    // loaded in SetUp is used again.
    m_world.StartFirstRoom();
    EXPECT_EQ(Window_GetCursor(), 0);
    EXPECT_FALSE(GR_GetInterpolation()) << "the header does not ask for interpolation";
    EXPECT_EQ(FrameTimer_State().rate, 50);
    EXPECT_EQ(Run_State().stepCounter, 0);
    EXPECT_EQ(Room_CurrentIndex(), 0);
}

TEST_F(RoomViewsRunTest, WritesReachTheLiveRoomAndItsViews) {
    // The reference stays good for the whole test because no room switch happens in it.
    CRoom& room = *Room_Current();
    test::CallNumbers("view_set_xport", {1, 20.5});
    // A tie goes to the even neighbour: 20.5 lies between 20 and 21 and gives 20, where rounding
    // half up would give 21.
    EXPECT_EQ(room.views[1].xport, 20) << "halves to even";
    test::CallNumbers("view_set_visible", {1, 1});
    EXPECT_TRUE(room.views[1].visible);
    test::CallNumbers("view_set_camera", {1, 0});
    // The id is stored as given. Camera 0 is one of the stored cameras, and the view takes it
    // without a copy being made.
    EXPECT_EQ(room.views[1].camera, 0);
    test::CallNumbers("view_set_surface_id", {0, 3});
    EXPECT_EQ(room.views[0].surfaceId, 3);

    // The live room and the room in the table are separate objects: after the write one is 1000
    // wide and the other is still 800.
    const std::int32_t id = Variable_BuiltIn_Find("room_width");
    RValue width = RValue_MakeReal(1000);
    g_builtinVariables[id].setter(nullptr, 0, &width);
    EXPECT_EQ(room.width, 1000);
    EXPECT_EQ(Room_Get(0)->width, 800) << "the stored room keeps its size";
}

TEST_F(RoomViewsRunTest, TheWindowConversionsSeeTheRoomsScreenViewsAndCameras) {
    ViewSource& source = Window_ViewSource();
    EXPECT_TRUE(source.hasRoom());
    EXPECT_EQ(source.roomWidth(), 800);
    EXPECT_TRUE(source.cameraMode());
    EXPECT_TRUE(source.viewDrawsToScreen(0));
    EXPECT_FALSE(source.viewDrawsToScreen(1)) << "hidden";
    // The view stays visible, so the surface id alone turns the answer to false.
    Room_Current()->views[0].surfaceId = 4;
    EXPECT_FALSE(source.viewDrawsToScreen(0)) << "draws into a surface";

    // The port's corners, in clip space, map to the corners of the camera's current rectangle.
    const std::int32_t camera = Room_Current()->views[0].camera;
    // With the size unchanged at 320 x 240, the rectangle now runs from 40,60 to 360,300.
    test::CallNumbers("camera_set_view_pos", {double(camera), 40, 60});
    std::array<float, 16> m{};
    ASSERT_TRUE(source.cameraInverseViewProjection(camera, m));
    // Applies the matrix to the clip-space point (nx, ny, 0, 1), with the translation in m[12] and
    // m[13]. There is no divide by w, which holds for a flat projection without perspective.
    auto room = [&m](float nx, float ny) {
        return std::array<float, 2>{m[0] * nx + m[4] * ny + m[12], m[1] * nx + m[5] * ny + m[13]};
    };
    // Clip -1,-1 is the top left corner here, so clip y grows in the same direction as room y.
    const std::array<float, 2> topLeft = room(-1, -1), bottomRight = room(1, 1);
    EXPECT_NEAR(topLeft[0], 40, 1e-3);
    EXPECT_NEAR(topLeft[1], 60, 1e-3);
    EXPECT_NEAR(bottomRight[0], 360, 1e-3);
    EXPECT_NEAR(bottomRight[1], 300, 1e-3);
    // Ids 0 to 4 are in use, so 99 names no camera and the conversion reports failure.
    EXPECT_FALSE(source.cameraInverseViewProjection(99, m));
}

// Checks the area the outside-view events compare with, first from the camera and then, with
// version 2 off, from the view's own fields.
TEST_F(RoomViewsRunTest, TheOutsideViewTestsSeeTheCameraRegionOrTheViewRectangle) {
    EventRoom& events = Event_Room();
    EXPECT_TRUE(events.ViewsEnabled());
    ViewArea area;
    EXPECT_FALSE(events.View(1, &area)) << "hidden";
    const std::int32_t camera = Room_Current()->views[0].camera;
    test::CallNumbers("camera_set_view_pos", {double(camera), 40, 60});
    ASSERT_TRUE(events.View(0, &area));
    EXPECT_TRUE(area.quad);
    // The corners go bottom left, bottom right, top right, top left: (40,300), (360,300),
    // (360,60), (40,60).
    const float expectedX[4] = {40, 360, 360, 40}, expectedY[4] = {300, 300, 60, 60};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(area.cornerX[c], expectedX[c], 1e-3) << c;
        EXPECT_NEAR(area.cornerY[c], expectedY[c], 1e-3) << c;
    }
    EXPECT_EQ(area.left, 40);
    EXPECT_EQ(area.bottom, 300);
    // View still returns true for a missing camera. The result tells that the view is visible, and
    // the empty area tells that nothing is shown.
    Room_Current()->views[0].camera = 99;
    ASSERT_TRUE(events.View(0, &area));
    EXPECT_FALSE(area.quad) << "a missing camera shows nothing";
    EXPECT_EQ(area.right, 0);

    // Older projects: the view's own rectangle, a quadrilateral once it is turned.
    Layer_SetVersion2(false);
    // Camera 99 is still set but no longer matters. The rectangle is 10,20 plus 320 x 240, which
    // ends at 330,260.
    ASSERT_TRUE(events.View(0, &area));
    EXPECT_FALSE(area.quad);
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.right, 330);
    EXPECT_EQ(area.bottom, 260);
    // The turn is about the centre 170,140. The half sizes 160 and 120 change places, so x runs
    // from 50 to 290 and y from -20 to 300.
    Room_Current()->views[0].angle = 90;
    ASSERT_TRUE(events.View(0, &area));
    EXPECT_TRUE(area.quad);
    EXPECT_NEAR(area.cornerX[0], 50, 1e-3);
    EXPECT_NEAR(area.cornerY[0], 300, 1e-3);
    EXPECT_NEAR(area.cornerX[2], 290, 1e-3);
    EXPECT_NEAR(area.cornerY[2], -20, 1e-3);
    // The bounds get a tolerance of a whole unit, wider than the one for the corners.
    EXPECT_NEAR(area.left, 50, 1);
    EXPECT_NEAR(area.top, -20, 1);
}

// Follows camera slots through four room switches. The ids show when copies are freed and made,
// and the moved positions show which camera a copy came from.
TEST_F(RoomViewsRunTest, RoomSwitchesEndTheRoomCopiesAndAPersistentRoomKeepsItsOwn) {
    // Stored cameras 0..2; the first room's views look through copies made after them.
    EXPECT_EQ(CameraManager_FirstRuntimeSlot(), 2);
    // The call above gives 2, the last stored id, and the copies start one above it at 3.
    EXPECT_EQ(ViewCameras(), (std::array<std::int32_t, 2>{3, 4}));
    EXPECT_EQ(CameraIds(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_NE(CameraManager_ScriptInstance(), nullptr) << "room start made the script instance";
    // A copy has its own rectangle: moving it leaves the stored camera alone.
    test::CallNumbers("camera_set_view_pos", {3, 70, 80});
    EXPECT_EQ(CameraManager_GetCamera(0)->x(), 10);

    // Slot 3 is free again because the copies of the room being left go before those of the new
    // room are made. In the other order the new copy would have landed in slot 5.
    m_world.GotoRoom(1);
    EXPECT_EQ(CameraIds(), (std::vector<std::int32_t>{0, 1, 2, 3}))
        << "room 0's copies went; room 1's copy took 3";
    EXPECT_EQ(Room_Current()->views[0].camera, 3);
    EXPECT_EQ(Call("camera_get_view_width", {3}), 160);
    // The stored camera of room 1 is at 0,0, so a position of 5,7 on return proves that the same
    // copy was kept.
    test::CallNumbers("camera_set_view_pos", {3, 5, 7});

    m_world.GotoRoom(2);
    EXPECT_EQ(CameraIds(), (std::vector<std::int32_t>{0, 1, 2, 3})) << "the persistent room's copy is kept";
    EXPECT_EQ(Variable("view_camera", 0), -1);

    m_world.GotoRoom(1);
    EXPECT_EQ(Room_Current()->views[0].camera, 3) << "the kept room is entered again with its own camera";
    EXPECT_EQ(Call("camera_get_view_x", {3}), 5);
    EXPECT_EQ(Call("camera_get_view_y", {3}), 7);

    m_world.GotoRoom(0);
    // Room 1 still holds slot 3, so the new copies take 4 and 5. Their x is 10 and not the 70 set
    // earlier, since that move went to a copy that has ended.
    EXPECT_EQ(ViewCameras(), (std::array<std::int32_t, 2>{4, 5})) << "fresh copies of the stored cameras";
    EXPECT_EQ(Call("camera_get_view_x", {4}), 10);
    EXPECT_EQ(CameraIds(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

// A duplicate made while the game runs has stored cameras in slots above the loaded ones, among
// the live copies, so a room end must tell the two kinds apart.
TEST_F(RoomViewsRunTest, ADuplicatedRoomKeepsItsCamerasPastRoomEnds) {
    const std::int32_t copy = Room_Duplicate(0);
    const std::int32_t stored = Room_Get(copy)->views[0].camera;
    // Moves the duplicate's camera away from 10,20, so a copy taken from the original room would
    // show the wrong position.
    test::CallNumbers("camera_set_view_pos", {double(stored), 33, 44});
    // Passes through two room ends, those of room 0 and room 2, before the duplicate is entered.
    m_world.GotoRoom(2);
    m_world.GotoRoom(copy);
    ASSERT_NE(CameraManager_GetCamera(stored), nullptr) << "room ends leave the duplicate's own cameras";
    const std::int32_t live = Room_Current()->views[0].camera;
    EXPECT_NE(live, stored);
    EXPECT_EQ(Call("camera_get_view_x", {double(live)}), 33) << "a copy of the duplicate's camera";
    EXPECT_EQ(Call("camera_get_view_y", {double(live)}), 44);
    m_world.GotoRoom(2);
    EXPECT_EQ(CameraManager_GetCamera(live), nullptr) << "the live copy ends with its room";
}

} // namespace
} // namespace vornak

/*
 * Checks the game camera through the view it produces and through its record in cam_mem.
 * scr_camera_create fills a view's row, scr_camera_set marks a request there, and the next end
 * step carries it out: it moves the view toward centring the target, rounds, and holds it inside
 * the limits. An instant request or a direct scr_camera_update skips that wait. Tests thus need a
 * Step between an ordinary request and a check of the view.
 */
#include <array>
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game_content.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// cam_mem is addressed as one flat array: the entry for view 1, column 3 lies at 1 * 32000 + 3 =
// 32003.
constexpr int32_t kRowStride = 32000;

/// A view rectangle: left, top, width, height.
using ViewRect = std::array<double, 4>;

class GameCameraTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        // The global pause flag as the game state keeps it; the camera reads it each end step.
        SetGlobal(var::pause, 0);
        m_caller = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
    }
    /// View 0's camera over a room of `roomWidth` x `roomHeight`, its corner at (x, y).
    void Create(double x, double y, double speed, double roomWidth = 4000, double roomHeight = 2000) {
        RunAs(m_caller, scr_camera_create, 0, x, y, 640, 360, 0, 1, speed, 0, 0, roomWidth, roomHeight);
    }
    static ViewRect View(int32_t view = 0) {
        const Value camera = CallBuiltin("view_get_camera", view);
        return {CallBuiltin("camera_get_view_x", camera).real(),
                CallBuiltin("camera_get_view_y", camera).real(),
                CallBuiltin("camera_get_view_width", camera).real(),
                CallBuiltin("camera_get_view_height", camera).real()};
    }
    // Columns read here include 0 for a pending request, 1 for the target's x, 3 for the view
    // width, 7 for the requested zoom and 8 for the speed.
    static double Record(int32_t view, int32_t column) {
        return GetVariable(obj::obj_camera, var::cam_mem, view * kRowStride + column).real();
    }

    CInstance* m_caller = nullptr;
};

TEST_F(GameCameraTest, CreateMakesTheObjectOnceAndKeepsTheRequestedZoomAndSurfaceColumns) {
    Create(100, 50, 0.5);
    ASSERT_EQ(InstanceCount(obj::obj_camera), 1);
    EXPECT_EQ(View(), (ViewRect{100, 50, 640, 360}));
    EXPECT_EQ(Record(0, 3), 640);
    EXPECT_EQ(Record(0, 8), 0.5);
    EXPECT_EQ(Record(1, 3), 480) << "other rows keep the create event's record";
    EXPECT_EQ(Record(1, 12), -1);
    // Leaves a zoom of 2 and a pending request in the row, so that the second Create shows which
    // columns it resets and which it keeps.
    RunAs(m_caller, scr_camera_set, 0, 500, 400, 0, 2);
    Create(0, 0, 1);
    EXPECT_EQ(InstanceCount(obj::obj_camera), 1);
    EXPECT_EQ(Record(0, 7), 2) << "the requested zoom stays";
    EXPECT_EQ(Record(0, 9), -1);
    EXPECT_EQ(Record(0, 8), 1);
    EXPECT_EQ(Record(0, 0), 0) << "the pending request is cleared";
}

// One camera move: the starting corner, speed and room size, the requested centre, and the view
// expected after one end step.
struct UpdateCase {
    const char* name;
    double cornerX, cornerY, speed, roomWidth, roomHeight;
    double targetX, targetY;
    ViewRect expected;
};

// Adds the parameter to the camera fixture, so the cases share its boot and helpers.
class CameraUpdateTest : public GameCameraTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(CameraUpdateTest, TheEndStepMovesTheViewTowardItsRequestInsideTheLimits) {
    const UpdateCase& c = GetParam();
    Create(c.cornerX, c.cornerY, c.speed, c.roomWidth, c.roomHeight);
    RunAs(m_caller, scr_camera_set, 0, c.targetX, c.targetY);
    // Column 0 is 1 while the request waits and returns to 0 once the end step has performed it.
    EXPECT_EQ(Record(0, 0), 1);
    Step();
    EXPECT_EQ(View(), c.expected);
    EXPECT_EQ(Record(0, 0), 0);
}

// The aim is the target minus half the view: (1000 - 320, 500 - 180) = (680, 320), and half speed
// from the origin reaches (340, 160). In the narrow room the upper limit, 500 - 640 = -140, lies
// below the lower limit 0 and wins. Rounding takes halves to the even number: 680.5 gives 680, but
// 681.5 gives 682.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraUpdateTest,
    ::testing::Values(
        UpdateCase{"SpeedOneCentres", 0, 0, 1, 4000, 2000, 1000, 500, {680, 320, 640, 360}},
        UpdateCase{"SpeedZeroOnlyPushesBackInside", -50, -20, 0, 4000, 2000, 1000, 500, {0, 0, 640, 360}},
        UpdateCase{"HalfSpeedCoversHalfTheWay", 0, 0, 0.5, 4000, 2000, 1000, 500, {340, 160, 640, 360}},
        UpdateCase{"NarrowRoomUpperLimitWins", 0, 0, 1, 500, 300, 250, 150, {-140, -60, 640, 360}},
        UpdateCase{"HalfGoesToEvenDown", 0, 0, 1, 4000, 2000, 1000.5, 500.5, {680, 320, 640, 360}},
        UpdateCase{"HalfGoesToEvenUp", 0, 0, 1, 4000, 2000, 1001.5, 501.5, {682, 322, 640, 360}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(GameCameraTest, TwoRequestsInOneStepPerformTheSecondOnce) {
    Create(0, 0, 0.5);
    RunAs(m_caller, scr_camera_set, 0, 100, 100);
    RunAs(m_caller, scr_camera_set, 0, 1000, 500);
    Step();
    // Half the way from 0 to 680 is 340. Performing the request a second time would have gone on
    // to (510, 240).
    EXPECT_EQ(View(), (ViewRect{340, 160, 640, 360}));
}

TEST_F(GameCameraTest, AnInstantRequestMovesAtOnceUnroundedAndDropsThePendingOne) {
    Create(0, 0, 1);
    RunAs(m_caller, scr_camera_set, 0, 300, 300);
    // The view moves without a step and keeps the half pixel, 1000.5 - 320 = 680.5, which an end
    // step would have rounded to 680.
    RunAs(m_caller, scr_camera_set, 0, 1000.5, 500, 0, 1, 1, 1);
    EXPECT_EQ(View(), (ViewRect{680.5, 320, 640, 360}));
    EXPECT_EQ(Record(0, 1), 300) << "the record keeps the earlier target";
    EXPECT_EQ(Record(0, 0), 0);
    // If the earlier request were still pending, this step would pull the view back toward (300,
    // 300).
    Step();
    EXPECT_EQ(View(), (ViewRect{680.5, 320, 640, 360}));
}

TEST_F(GameCameraTest, ARequestSetsTheUnlimitedTargetAndMovesTheListener) {
    Create(0, 0, 1, 500, 300);
    // Installed after Create, so only calls made by the request itself are counted.
    CallRecorder recorder{"audio_listener_position"};
    RunAs(m_caller, scr_camera_set, 0, 2500, -40);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    // The target lies far outside the 500 x 300 room, yet the listener and the globals get it as
    // given; the limits apply to the view alone.
    EXPECT_EQ(recorder.Calls()[0].Numbers(), (std::vector<double>{2500, -40, 0}));
    EXPECT_EQ(GetGlobal(var::camera_unlimited_x).real(), 2500);
    EXPECT_EQ(GetGlobal(var::camera_unlimited_y).real(), -40);
}

TEST_F(GameCameraTest, RequestsWaitWhileThePauseLasts) {
    Create(0, 0, 1);
    SetGlobal(var::pause, 1);
    RunAs(m_caller, scr_camera_set, 0, 1000, 500);
    // Two steps pass without a move, but the request is kept and is performed by the first step
    // after the pause.
    Step(2);
    EXPECT_EQ(View(), (ViewRect{0, 0, 640, 360}));
    SetGlobal(var::pause, 0);
    Step();
    EXPECT_EQ(View(), (ViewRect{680, 320, 640, 360}));
}

TEST_F(GameCameraTest, ARowWithTheCreateEventsLimitsEndsBeforeTheRoom) {
    Create(0, 0, 1);
    // Create sets up view 0 only, so view 1 needs a camera of its own here. Its 100 x 100 size
    // gives way to the record's 480 x 320.
    CallBuiltin("view_set_camera", 1, CallBuiltin("camera_create_view", 0, 0, 100, 100));
    RunAs(m_caller, scr_camera_update, 1, 100, 100, 1, 0, 1);
    // Row 1 still has upper limits of -1, so the corner is held at -1 - 480 = -481 and -1 - 320 =
    // -321, whatever the target.
    EXPECT_EQ(View(1), (ViewRect{-481, -321, 480, 320}));
}

TEST_F(GameCameraTest, AnEditTakesEffectAtTheNextUpdateAndDropsThePendingRequest) {
    Create(0, 0, 1);
    RunAs(m_caller, scr_camera_set, 0, 1000, 500);
    // The edit changes the record and clears the request but leaves the engine's camera alone, so
    // the view is still 640 x 360 after the step. The next request applies the new size: (1000 -
    // 160, 500 - 90) = (840, 410).
    RunAs(m_caller, scr_camera_edit, 0, 320, 180, 0, 1, 1, 0, 0, 4000, 2000);
    Step();
    EXPECT_EQ(View(), (ViewRect{0, 0, 640, 360})) << "the dropped request is not performed";
    RunAs(m_caller, scr_camera_set, 0, 1000, 500);
    Step();
    EXPECT_EQ(View(), (ViewRect{840, 410, 320, 180}));
}

TEST_F(GameCameraTest, WithoutTheCameraObjectSetAndUpdateDoNothing) {
    // Create is not called in this test, so there is no camera object; even the listener, which a
    // request normally moves at once, must stay untouched.
    CallRecorder recorder{"audio_listener_position", "camera_set_view_pos"};
    RunAs(m_caller, scr_camera_set, 0, 10, 10);
    RunAs(m_caller, scr_camera_update, 0, 10, 10, 1, 0, 1);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(InstanceCount(obj::obj_camera), 0);
}

TEST_F(GameCameraTest, CameraDrawMakesItsSurfaceOnceAndTheRoomEndDestroysTheCameras) {
    Create(0, 0, 1);
    CallBuiltin("view_set_camera", 1, CallBuiltin("camera_create_view", 0, 0, 100, 100));
    const Value first = RunAs(m_caller, scr_camera_draw, 1, 0, 0, 64, 32);
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", first)));
    EXPECT_EQ(CallBuiltin("surface_get_width", first).real(), 64);
    // The other size shows that an existing surface is handed back as it is; the log line, found
    // just once, confirms that no second one was made.
    const Value again = RunAs(m_caller, scr_camera_draw, 1, 0, 0, 128, 128);
    EXPECT_EQ(again.real(), first.real());
    EXPECT_EQ(CountOf(Log(), "Surface created"), 1u);

    // The id is fetched before the room change, so that afterwards the old camera itself is asked;
    // a width of -1 means that it no longer exists.
    const Value camera = CallBuiltin("view_get_camera", 0);
    CallBuiltin("room_goto", 5);
    StepWithRoomChanges();
    EXPECT_EQ(CallBuiltin("camera_get_view_width", camera).real(), -1) << "the view camera is gone";
    EXPECT_EQ(InstanceCount(obj::obj_camera), 0) << "the camera object ends with its room";
}

} // namespace
} // namespace vornak::game::testing

/*
 * Calls the camera and view built-ins by name through the function table and checks what they
 * answer and what they leave in CameraManager and the room's view slots. The fixture registers the
 * built-ins into an emptied table and installs FakeRoom as the room services, so the view tests
 * work on settings the test owns. Number suits built-ins that answer a number; matrix results come
 * back as arrays, which Entries checks, copies and frees. Wrong argument counts are caught with
 * RuntimeErrorOf and fatal reports with FatalReportOf.
 */
#include "engine/core/values/shared_array.h"
#include "engine/gfx/cameras/camera_builtins.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/world/variables/builtin_variables_init.h"
#include "engine/world/variables/variable_services.h"
#include "tests/engine/gfx/builtin_caller.h"
#include "tests/engine/io/runtime_error_trap.h"

#include <array>
#include <string>

namespace vornak::test {
namespace {

// Hands out the address of its own settings, so what a view_set_ built-in writes can be read
// straight from m_room.settings.
class FakeRoom final : public RoomVariableServices {
  public:
    RoomSettings* Room_CurrentSettings() override { return &settings; }
    RoomSettings settings;
};

/// The message of the fatal report `action` leaves behind (fatal reports end the game through
/// the error hooks, not by ending the process).
template <typename Action> std::string FatalReportOf(Action&& action) {
    // Reset beforehand, so a report left by earlier code is not taken for one made by the action.
    Error_ResetState();
    action();
    // The text is copied into a std::string before the second reset. An empty result means that
    // nothing was reported, which fails a comparison with an expected message.
    const std::string message = Error_Last() != nullptr ? ReportMessage(SharedString_Text(Error_Last())) : "";
    Error_ResetState();
    return message;
}

// Builds a one-row array from the numbers; the first write turns the undefined value into an
// array. An empty list gives no pass of the loop and leaves the value undefined.
RValue Row(std::vector<double> numbers) {
    RValue array = RValue_MakeEmpty(KIND_UNDEFINED);
    // Runs from the last index down, so the first write already brings the array to its full
    // length: 15 numbers write index 14 first, then 13 to 0. The cast comes before the
    // subtraction, so size 0 gives -1 rather than a huge unsigned number.
    for (int i = static_cast<int>(numbers.size()) - 1; i >= 0; --i)
        *Array_GetElementForWrite(&array, i) = RValue_MakeReal(numbers[static_cast<size_t>(i)]);
    return array;
}

// Takes the array over: it is freed here, so the caller must not use it afterwards. The 16 entries
// lie row by row, which makes out[12] to out[14] the x, y and z of the fourth row.
std::array<double, 16> Entries(RValue& array) {
    std::array<double, 16> out{};
    EXPECT_EQ(RValue_Kind(&array), KIND_ARRAY);
    EXPECT_EQ(array.arr->rowCount, 1);
    EXPECT_EQ(array.arr->rows[0].length, 16);
    for (int i = 0; i < 16; ++i)
        out[static_cast<size_t>(i)] = array.arr->rows[0].items[i].real;
    RValue_Free(&array);
    return out;
}

class CameraBuiltinsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Emptying the table first makes the ids start at 0, which the order test relies on.
        Function_FreeTable();
        Builtins_RegisterCamerasAndViews();
        BuiltinVariables_Init();
        // The earlier services are kept for TearDown to put back, because m_room ends with the
        // fixture and must not stay installed.
        m_previous = Variable_SetRoomServices(&m_room);
        // With no cameras left over, the first one a test creates gets id 0, which several tests
        // look up directly.
        CameraManager_FreeAll();
    }
    void TearDown() override {
        CameraManager_FreeAll();
        Variable_SetRoomServices(m_previous);
        Function_FreeTable();
    }
    static double Number(const char* name, std::vector<double> args) { return CallNumbers(name, args).real; }

    FakeRoom m_room;
    RoomVariableServices* m_previous = nullptr;
};

// The position in the list is the expected id, so inserting, dropping or moving one registration
// shifts the ids behind it and fails here. For example, camera_get_view_target must be 32 and
// view_get_camera 33.
TEST_F(CameraBuiltinsTest, RegisteredInTheirFixedOrderCamerasFirst) {
    const char* names[] = {"camera_create",
                           "camera_create_view",
                           "camera_destroy",
                           "camera_apply",
                           "camera_get_active",
                           "camera_get_default",
                           "camera_set_default",
                           "camera_set_view_mat",
                           "camera_set_proj_mat",
                           "camera_set_update_script",
                           "camera_set_begin_script",
                           "camera_set_end_script",
                           "camera_set_view_pos",
                           "camera_set_view_size",
                           "camera_set_view_speed",
                           "camera_set_view_border",
                           "camera_set_view_angle",
                           "camera_set_view_target",
                           "camera_get_view_mat",
                           "camera_get_proj_mat",
                           "camera_get_update_script",
                           "camera_get_begin_script",
                           "camera_get_end_script",
                           "camera_get_view_x",
                           "camera_get_view_y",
                           "camera_get_view_width",
                           "camera_get_view_height",
                           "camera_get_view_speed_x",
                           "camera_get_view_speed_y",
                           "camera_get_view_border_x",
                           "camera_get_view_border_y",
                           "camera_get_view_angle",
                           "camera_get_view_target",
                           "view_get_camera",
                           "view_get_visible",
                           "view_get_xport",
                           "view_get_yport",
                           "view_get_wport",
                           "view_get_hport",
                           "view_get_surface_id",
                           "view_set_camera",
                           "view_set_visible",
                           "view_set_xport",
                           "view_set_yport",
                           "view_set_wport",
                           "view_set_hport",
                           "view_set_surface_id"};
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(names)); ++i) {
        // Starts at a value that is no valid id, so an id that Function_Find did not fill in
        // cannot match.
        int32_t id = -1;
        ASSERT_TRUE(Function_Find(names[i], &id)) << names[i];
        EXPECT_EQ(id, i) << names[i];
    }
}

TEST_F(CameraBuiltinsTest, CreateViewFillsItsDefaultsAndPutsTheEyeAtTheCentre) {
    // Only the four required arguments are given: x, y, width and height. The others must take
    // their defaults.
    const double id = Number("camera_create_view", {0, 0, 320, 240});
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Number("camera_get_view_speed_x", {id}), -1);
    EXPECT_EQ(Number("camera_get_view_speed_y", {id}), -1);
    EXPECT_EQ(Number("camera_get_view_border_x", {id}), 0);
    EXPECT_EQ(Number("camera_get_view_angle", {id}), 0);
    EXPECT_EQ(Number("camera_get_view_target", {id}), -1);
    RValue view = CallNumbers("camera_get_view_mat", {id});
    const auto m = Entries(view);
    // The inverse of a pure translation: the eye is minus the fourth row.
    EXPECT_DOUBLE_EQ(m[12], -160);
    // The eye stands over the centre of the rectangle at depth -16000: 0 + 320 / 2 = 160 and 0 +
    // 240 / 2 = 120. Negating it gives -160, -120 and 16000.
    EXPECT_DOUBLE_EQ(m[13], -120);
    EXPECT_DOUBLE_EQ(m[14], 16000);

    // All ten arguments, in the order x, y, width, height, angle, target, x speed, y speed, x
    // border, y border. The values all differ, so a mix-up between two of the checked ones shows.
    const double full = Number("camera_create_view", {1, 2, 30, 40, 45, 100001, 3, 4, 5, 6});
    EXPECT_EQ(Number("camera_get_view_angle", {full}), 45);
    EXPECT_EQ(Number("camera_get_view_target", {full}), 100001);
    EXPECT_EQ(Number("camera_get_view_speed_y", {full}), 4);
    EXPECT_EQ(Number("camera_get_view_border_y", {full}), 6);
}

TEST_F(CameraBuiltinsTest, PlainCreateHasSpeedsZeroAndDefaultStartsUnset) {
    const double id = Number("camera_create", {});
    // Unlike camera_create_view, whose speeds start at -1 (no limit), a plain camera starts at 0,
    // which holds it in place when it follows a target.
    EXPECT_EQ(Number("camera_get_view_speed_x", {id}), 0);
    EXPECT_EQ(Number("camera_get_default", {}), -1);
    Number("camera_set_default", {42});
    EXPECT_EQ(Number("camera_get_default", {}), -1) << "a missing camera is not taken";
    Number("camera_set_default", {id});
    EXPECT_EQ(Number("camera_get_default", {}), id);
    EXPECT_EQ(Number("camera_get_active", {}), -1);
}

TEST_F(CameraBuiltinsTest, SetPositionIsSeenAtOnceAndRebuildsTheMatrix) {
    const double id = Number("camera_create_view", {0, 0, 320, 240});
    Number("camera_set_view_pos", {id, 100, 50});
    EXPECT_EQ(Number("camera_get_view_x", {id}), 100);
    // Reading x needs only the stored position, so the matrices are still waiting to be rebuilt at
    // this point.
    EXPECT_TRUE(CameraManager_GetCamera(0)->rebuildPending());
    // Asking for the matrix brings it up to date. The centre is now 100 + 160 = 260 and 50 + 120 =
    // 170, so the fourth row starts with -260 and -170.
    RValue view = CallNumbers("camera_get_view_mat", {id});
    const auto m = Entries(view);
    EXPECT_DOUBLE_EQ(m[12], -260);
    EXPECT_DOUBLE_EQ(m[13], -170);
    RValue projection = CallNumbers("camera_get_proj_mat", {id});
    // The expected value is worked out in float, as the matrix entries are, and only then widened;
    // a double quotient would differ in its last digits and fail the tight comparison.
    EXPECT_DOUBLE_EQ(Entries(projection)[5], -2.0f / 240) << "handed out with the vertical flip";
}

TEST_F(CameraBuiltinsTest, MatrixArraysAreCheckedBeforeAnythingIsSet) {
    const double id = Number("camera_create_view", {0, 0, 320, 240});
    // A copy, not a reference, so it still holds the old entries after the failing calls.
    const Matrix4 before = CameraManager_GetCamera(0)->view();
    EXPECT_EQ(
        FatalReportOf([&] {
            CallBuiltin("camera_set_view_mat", {RValue_MakeReal(id), Row(std::vector<double>(15, 1.0))});
        }),
        "camera_set_view_mat() - must be 16 entries in array");
    // Here the second argument is a plain number instead of an array, which is reported
    // differently from an array of the wrong length.
    EXPECT_EQ(FatalReportOf([&] {
                  CallNumbers("camera_set_proj_mat", {id, 3});
              }),
              "camera_set_proj_mat() - array invalid (has it been created properly?)");
    EXPECT_EQ(CameraManager_GetCamera(0)->view().m[12], before.m[12]);

    std::vector<double> scale(16, 0.0);
    // Twice the identity has half the identity as its inverse, so the check on inverseView shows
    // that setting the view matrix also renews its inverse.
    scale[0] = scale[5] = scale[10] = scale[15] = 2;
    CallBuiltin("camera_set_view_mat", {RValue_MakeReal(id), Row(scale)});
    EXPECT_EQ(CameraManager_GetCamera(0)->view().m[0], 2);
    EXPECT_EQ(CameraManager_GetCamera(0)->inverseView().m[0], 0.5f);
}

TEST_F(CameraBuiltinsTest, WrongCountsAreRuntimeErrorsNamingTheFunction) {
    EXPECT_EQ(RuntimeErrorOf([] { CallNumbers("camera_get_view_x", {}); }),
              "camera_get_view_x() - wrong number of arguments");
    EXPECT_EQ(RuntimeErrorOf([] { CallNumbers("camera_create", {1}); }),
              "camera_create() - doesn't take any arguments");
    EXPECT_EQ(RuntimeErrorOf([] {
                  CallNumbers("camera_create_view", {0, 0, 1});
              }),
              "camera_create_view() - must have at least 4 arguments");
    EXPECT_EQ(RuntimeErrorOf([] { CallNumbers("view_set_xport", {0}); }),
              "view_set_xport() - wrong number of arguments");
    // Slot 0 is still empty, so neither the camera_create call with an argument nor the
    // camera_create_view call with three left a camera behind.
    EXPECT_EQ(CameraManager_GetCamera(0), nullptr) << "nothing was made";
}

// No camera exists in this test. The setter and camera_destroy must pass over id 5 quietly and
// must not create a camera for it.
TEST_F(CameraBuiltinsTest, MissingCamerasChangeNothingAndAnswerMinusOne) {
    EXPECT_EQ(Number("camera_get_view_x", {5}), -1);
    Number("camera_set_view_pos", {5, 1, 1});
    Number("camera_destroy", {5});
    EXPECT_EQ(CameraManager_GetCamera(5), nullptr);
}

TEST_F(CameraBuiltinsTest, DestroyEndsTheActiveCamera) {
    const double id = Number("camera_create", {});
    // The camera is made active through the manager, so no view has to be begun.
    CameraManager_SetActive(static_cast<int32_t>(id));
    EXPECT_EQ(Number("camera_get_active", {}), id);
    Number("camera_destroy", {id});
    EXPECT_EQ(Number("camera_get_active", {}), -1);
    EXPECT_EQ(Number("camera_get_view_x", {id}), -1);
}

TEST_F(CameraBuiltinsTest, ViewsReadAndWriteTheRoomSlotsRounded) {
    // Visibility is rounded to a whole number before it is stored, so just over one half is the
    // smallest amount that switches a view on.
    Number("view_set_visible", {0, 0.5});
    EXPECT_EQ(Number("view_get_visible", {0}), 0) << "0.5 rounds to 0";
    Number("view_set_visible", {0, 0.51});
    EXPECT_EQ(Number("view_get_visible", {0}), 1);
    // Rounding halves upwards would give 11 here; 10 shows that the even neighbour is taken.
    Number("view_set_xport", {3, 10.5});
    EXPECT_EQ(m_room.settings.views[3].xport, 10) << "halves to even";
    Number("view_set_wport", {0, 77});
    EXPECT_EQ(Number("view_get_wport", {9}), 77) << "view 9 reads view 0";
    // No camera 4 exists in this test: the slot takes the id without checking it against
    // CameraManager.
    Number("view_set_camera", {2, 4});
    EXPECT_EQ(Number("view_get_camera", {2}), 4);
    EXPECT_EQ(Number("view_get_surface_id", {1}), -1);
}

} // namespace
} // namespace vornak::test

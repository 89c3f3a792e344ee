/*
 * Drives the in-game editor through simulated keys, mouse and wheel and checks what a step makes
 * of them: entering and leaving edit mode, choosing a category, zooming, panning, and moving,
 * mirroring or deleting records. The tests give input, run a step and then read variables, so
 * several inputs given before one step reach the editor together. The fixture keeps the ids of the
 * player, display and editor that the tests read from.
 */
#include <cmath>

#include "tests/game/editor/ingame_editor_test.h"

namespace vornak::game::testing {
namespace {

/// An editor in a level with a player, the heads-up display and a console that is closed.
class IngameEditorInteractionTest : public IngameEditorTest {
  protected:
    void SetUp() override {
        IngameEditorTest::SetUp();
        m_player = Create(obj::obj_player, 300, 200);
        m_ui = Create(obj::obj_UI, 0, 0, "important_instances");
        m_editor = MakeEditor();
    }
    // Edit mode is requested through the editor's visible flag, and the step lets the editor act
    // on it, so callers can read the results at once.
    void EnterEditMode() {
        SetVariable(m_editor, var::visible, Value::Bool(true));
        Step();
    }
    void LeaveEditMode() {
        SetVariable(m_editor, var::visible, Value::Bool(false));
        Step();
    }
    /// A record right under the mouse, which points at window pixel (100, 100).
    int32_t RecordUnderMouse() {
        // The room position follows the window position only after a step, so the mouse is moved
        // and stepped before it is read. Rounding gives the record a whole position, at most half
        // a pixel from the mouse on each axis.
        MouseAt(100, 100);
        Step();
        return RecordAt(std::round(MouseRoomX(m_editor)), std::round(MouseRoomY(m_editor)));
    }
    double Editor(int32_t variable) const { return GetVariable(m_editor, variable).real(); }
    double Editor(const NameIdRecord& variable) const { return GetVariable(m_editor, variable).real(); }

    int32_t m_player = -1;
    int32_t m_ui = -1;
    int32_t m_editor = -1;
};

TEST_F(IngameEditorInteractionTest, EnteringParksThePlayerHidesTheHudAndShowsTheRecords) {
    const int32_t record = RecordAt(500, 500);
    SetVariable(record, var::visible, Value::Bool(false));
    EnterEditMode();
    EXPECT_EQ(Editor(var::activated), 1);
    EXPECT_EQ(GetVariable(m_player, var::x).real(), -100);
    EXPECT_EQ(GetVariable(m_player, var::y).real(), -100);
    EXPECT_EQ(Editor(var::player_pos_x), 300);
    EXPECT_EQ(Editor(var::player_pos_y), 200);
    EXPECT_FALSE(static_cast<bool>(GetVariable(m_ui, var::visible)));
    EXPECT_TRUE(static_cast<bool>(GetVariable(record, var::visible)));
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
}

TEST_F(IngameEditorInteractionTest, LeavingPutsThePlayerAtTheFocusWithItsCameraAndTheLiveObjects) {
    const int32_t record = RecordAt(500, 500);
    EnterEditMode();
    // The editor's own position is the focus. It differs from the stored 300, 200, which shows
    // that leaving does not send the player back to where it was parked from.
    SetVariable(m_editor, var::x, 420);
    SetVariable(m_editor, var::y, 380);
    LeaveEditMode();
    EXPECT_EQ(Editor(var::activated), 0);
    EXPECT_EQ(GetVariable(m_player, var::x).real(), 420);
    EXPECT_EQ(GetVariable(m_player, var::y).real(), 380);
    EXPECT_EQ(GetVariable(m_player, var::update_camera).real(), 1);
    EXPECT_TRUE(static_cast<bool>(GetVariable(m_ui, var::visible)));
    EXPECT_FALSE(static_cast<bool>(GetVariable(record, var::visible)));
    EXPECT_TRUE(Exists(GetVariable(record, var::my_instance).int32())) << "the live object is made again";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_editor, var::alarm, 0).real(), 2) << "set after this step's alarm pass";
}

TEST_F(IngameEditorInteractionTest, ShiftWithTwoDigitsPicksTheFirst) {
    EnterEditMode();
    KeyDown(input::kKeyShift);
    KeyDown(input::kKey3);
    // Digit key codes are consecutive, so this is the 5 key. With 3 held as well, the category at
    // index 3 must win.
    KeyDown(input::kKey3 + 2);
    Step();
    KeyUp(input::kKey3);
    KeyUp(input::kKey3 + 2);
    KeyUp(input::kKeyShift);
    const Value categories = GetVariable(m_editor, var::object_list);
    EXPECT_EQ(GetVariable(m_editor, var::current_array).at(ElementIndex(0, 1)).real(),
              CallBuiltin(builtin::ds_list_find_value, categories, 3).at(ElementIndex(0, 1)).real());
    EXPECT_EQ(Editor(var::show_list), 60 - GetGlobal(var::delta).real()) << "the strip counted one step down";
}

TEST_F(IngameEditorInteractionTest, TheWheelZoomsWithinItsLimits) {
    EnterEditMode();
    struct Case {
        double from;
        bool up;
        double to;
    };
    // One notch changes the zoom by 0.25, down to raise the value and up to lower it: 1 becomes
    // 1.25 or 0.75. At the limits of 8 and 0.25 a further notch changes nothing.
    for (const Case& c :
         {Case{1, false, 1.25}, Case{1, true, 0.75}, Case{8, false, 8}, Case{0.25, true, 0.25}}) {
        SetVariable(m_editor, var::current_zoom, c.from);
        c.up ? IO_WindowWheelUp() : IO_WindowWheelDown();
        Step();
        EXPECT_EQ(Editor(var::current_zoom), c.to) << c.from;
    }
}

TEST_F(IngameEditorInteractionTest, PanningNeverRunsMoreThanTwoStepsAheadOfTheView) {
    EnterEditMode();
    KeyDown(input::kKeyD);
    double previous = Editor(var::x);
    for (int i = 0; i < 20; ++i) {
        Step();
        const Value camera = CallBuiltin(builtin::view_get_camera, 0);
        const double centre = CallBuiltin(builtin::camera_get_view_x, camera).real() +
                              CallBuiltin(builtin::camera_get_view_width, camera).real() * 0.5;
        // A step moves the focus by at most 6, so 12 is the two steps of the title, measured from
        // the view's centre. The small margin absorbs floating-point error.
        EXPECT_LE(Editor(var::x) - centre, 12 + 1e-9);
        EXPECT_LE(Editor(var::x) - previous, 6 + 1e-9);
        previous = Editor(var::x);
    }
    KeyUp(input::kKeyD);
}

TEST_F(IngameEditorInteractionTest, ARecordIsPickedUpDraggedToTheRoundedMouseAndDropped) {
    EnterEditMode();
    const int32_t record = RecordUnderMouse();
    MouseDown(input::kMouseLeft);
    Step();
    EXPECT_EQ(Editor(var::moving_object), record);
    EXPECT_TRUE(static_cast<bool>(GetVariable(record, var::selected)));
    MouseAt(130, 110);
    Step();
    EXPECT_EQ(GetVariable(record, var::x).real(), std::round(MouseRoomX(m_editor)));
    EXPECT_EQ(GetVariable(record, var::y).real(), std::round(MouseRoomY(m_editor)));
    MouseUp(input::kMouseLeft);
    Step();
    EXPECT_EQ(Editor(var::moving_object), kNoone);
    EXPECT_FALSE(static_cast<bool>(GetVariable(record, var::selected)));
    EXPECT_EQ(GetVariable(record, var::modifier).real(), 0) << "user event 1 ran on the drop";
}

TEST_F(IngameEditorInteractionTest, TheRightButtonMirrorsAndTurnsBack) {
    EnterEditMode();
    const int32_t record = RecordUnderMouse();
    for (const double expected : {-1.0, 1.0}) {
        MouseDown(input::kMouseRight);
        Step();
        // The release and its step make the next round a fresh press, so two presses take the
        // scale to -1 and back to 1.
        MouseUp(input::kMouseRight);
        Step();
        EXPECT_EQ(GetVariable(record, var::image_xscale).real(), expected);
    }
}

TEST_F(IngameEditorInteractionTest, BothButtonsTogetherPickUpAndDelete) {
    EnterEditMode();
    const int32_t record = RecordUnderMouse();
    // Both buttons go down before the same step, so picking up and deleting happen together, and
    // moving_object must not be left pointing at the deleted record.
    MouseDown(input::kMouseLeft);
    MouseDown(input::kMouseRight);
    Step();
    EXPECT_FALSE(Exists(record));
    EXPECT_EQ(Editor(var::moving_object), kNoone);
}

TEST_F(IngameEditorInteractionTest, ADropAndARightPressInOneStepDeleteNothing) {
    EnterEditMode();
    const int32_t record = RecordUnderMouse();
    MouseDown(input::kMouseLeft);
    Step();
    // The release and the right press reach the editor in one step. The drop must count, and the
    // right press must not delete the record that was held until then.
    MouseUp(input::kMouseLeft);
    MouseDown(input::kMouseRight);
    Step();
    EXPECT_TRUE(Exists(record));
    EXPECT_EQ(Editor(var::moving_object), kNoone);
}

TEST_F(IngameEditorInteractionTest, WithTheConsoleOpenNothingMovesButThePlayerStaysParked) {
    const int32_t console = Create(obj::obj_debugger, 0, 0, "debug_instances");
    SetVariable(console, var::visible, Value::Bool(true));
    EnterEditMode();
    const int32_t record = RecordUnderMouse();
    KeyDown(input::kKeyD);
    MouseDown(input::kMouseLeft);
    IO_WindowWheelDown();
    // Read after the input is given but before the step, so it is the position that the held D key
    // must leave unchanged.
    const double x = Editor(var::x);
    Step();
    KeyUp(input::kKeyD);
    EXPECT_EQ(Editor(var::x), x);
    EXPECT_EQ(Editor(var::current_zoom), 1);
    EXPECT_EQ(Editor(var::moving_object), kNoone);
    EXPECT_FALSE(static_cast<bool>(GetVariable(record, var::selected)));
    EXPECT_EQ(GetVariable(m_player, var::x).real(), -100);
}

TEST_F(IngameEditorInteractionTest, WithoutAPlayerEditModeParksAndRestoresNothing) {
    // The id in m_player no longer names a living instance, so both switches run with no player to
    // park or restore, and none may be created either.
    CallBuiltin(builtin::instance_destroy, m_player);
    EnterEditMode();
    LeaveEditMode();
    EXPECT_EQ(Editor(var::activated), 0);
    EXPECT_EQ(InstanceCount(obj::obj_player), 0);
}

} // namespace
} // namespace vornak::game::testing

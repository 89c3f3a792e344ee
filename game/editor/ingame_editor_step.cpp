/*
 * Runs one step of the level editor as a fixed sequence of small actions, each reading the input
 * it needs. The state that lasts between steps lives in the editor instance: activated remembers
 * whether edit mode has been entered, and moving_object holds the dragged record or noone.
 * Comparing activated with visible makes the enter and leave work run once per change. The later
 * actions depend on moving_object, so their order decides what a click does when several could
 * apply.
 */
#include "game/editor/editor_shared.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The editor's Step: edit mode follows the editor's `visible`; while it is on, the player is
// parked out of the level, the camera follows the editor's focus point and the placed records
// are picked up, dragged, dropped, mirrored and deleted with the mouse.
namespace vornak::game {
namespace {

// Each wheel notch changes the zoom by 0.25: from 1, one notch up gives 0.75 and one down gives
// 1.25.
constexpr double kEditorZoomStep = 0.25;
constexpr double kEditorZoomMin = 0.25;
constexpr double kEditorZoomMax = 8;
constexpr double kEditorPanSpeed = 6;
constexpr double kEditorParkedAt = -100;
// Start value of show_list, which the draw event counts down by delta.
constexpr double kEditorStripSteps = 60;
constexpr int32_t kEditorCategoryKeys = 10;
// Key code of the digit 0; adding 0 to 9 gives the codes of the ten digit keys.
constexpr double kEditorDigitZeroKey = 48;
constexpr double kEditorMouse = 0;

class EditorStep {
  public:
    explicit EditorStep(GameCode& code) : m_code(code) {}

    void Run() {
        m_code.Line(1);
        if (m_code.Global(var::pause)) return;
        m_code.Line(2);
        // Must come before the visibility test below, which ends the step for a hidden editor and
        // would leave the game in edit mode.
        if (m_code.Self(var::activated) && !m_code.Self(var::visible)) Leave();
        m_code.Line(3);
        if (!m_code.Self(var::visible)) return;
        m_code.Line(4);
        if (!m_code.Self(var::activated)) Enter();
        m_code.Line(5);
        // Must follow Enter, which saves the player's position; the other way round it would save
        // the parking spot.
        ParkPlayer();
        m_code.Line(6);
        // The player stays parked here, but the camera call and all mouse and key handling are
        // skipped, so a drag in progress keeps its record.
        if (editor::ConsoleOpen(m_code) || m_code.Self(var::disabled)) return;
        m_code.Line(7);
        // Position and zoom are read before Zoom and Pan change them, so this step's input reaches
        // the camera call one step later.
        m_code.Script(scr_camera_set, 0, m_code.Self(var::x), m_code.Self(var::y), 0,
                      m_code.Self(var::current_zoom), 1);
        m_code.Line(8);
        Zoom();
        m_code.Line(9);
        Pan();
        m_code.Line(10);
        CategoryKeys();
        m_code.Line(11);
        // A held modifier key blocks picking up and mirroring, yet a running drag goes on so that
        // its button release is not missed.
        if ((Held(input::kKeyShift) || Held(input::kKeyControl)) && !Dragging()) return;
        m_code.Line(12);
        // Comes before the drag test, so a record grabbed now follows the mouse in the same step.
        PickUp();
        m_code.Line(13);
        Mirror();
        m_code.Line(14);
        if (!Dragging()) return;
        m_code.Line(15);
        Drag();
        m_code.Line(16);
        // Runs before Delete: if the left release and a right press fall in one step,
        // moving_object is already noone and the record is kept.
        Drop();
        m_code.Line(17);
        Delete();
    }

  private:
    bool Held(double key) const { return static_cast<bool>(m_code.Call(builtin::keyboard_check, key)); }
    // Turns a key state into 1 or 0, so two opposite keys held together cancel out in Pan.
    Value HeldTerm(double key) const { return Held(key) ? Value(1) : Value(0); }
    bool Button(const NameIdRecord& check, double button) const {
        return static_cast<bool>(m_code.Call(check, kEditorMouse, button));
    }
    bool Dragging() const { return m_code.Self(var::moving_object) != kNoone; }
    bool PlayerExists() const {
        return static_cast<bool>(m_code.Call(builtin::instance_exists, obj::obj_player));
    }
    // Tests the editor's own collision mask as if it stood at the mouse position, and gives noone
    // when no record is touched.
    Value RecordUnderMouse() const {
        return m_code.Call(builtin::instance_place, m_code.Self(var::mouse_x), m_code.Self(var::mouse_y),
                           obj::obj_editor_data_holder);
    }

    /// Every record shows or hides itself and makes or removes its live object to match.
    void ShowRecords(bool shown) {
        // Inside the block Self means the record, not the editor. The flag is set before the event
        // runs, because the event acts on it.
        m_code.With(obj::obj_editor_data_holder, [&] {
            m_code.Self(var::visible) = Value::Bool(shown);
            m_code.Call(builtin::event_user, 0);
        });
    }

    void Leave() {
        m_code.Self(var::activated) = Value::Bool(false);
        m_code.Global(var::in_cutscene) = Value::Bool(false);
        if (PlayerExists()) {
            // The player comes back at the editor's focus point, not at the position saved by
            // Enter, so panning also moves the player.
            m_code.On(obj::obj_player, var::x) = m_code.Self(var::x);
            m_code.On(obj::obj_player, var::y) = m_code.Self(var::y);
            m_code.On(obj::obj_player, var::update_camera) = 1;
        }
        m_code.With(obj::obj_UI, [&] { m_code.Self(var::visible) = Value::Bool(true); });
        ShowRecords(false);
        m_code.Script(scr_editor_update_paths);
        m_code.Self(var::alarm, 0) = 2;
        // In GameMaker -1 is cr_none, which hides the pointer; the 0 in Enter is cr_default, which
        // brings it back.
        m_code.Call(builtin::window_set_cursor, -1);
        m_code.With(obj::obj_editor_in_error, [&] { m_code.Call(builtin::instance_destroy); });
    }

    void Enter() {
        m_code.Self(var::activated) = Value::Bool(true);
        m_code.Global(var::in_cutscene) = Value::Bool(true);
        // Without a player the saved position keeps its earlier value, and the focus point starts
        // from that.
        if (PlayerExists()) {
            m_code.Self(var::player_pos_x) = m_code.On(obj::obj_player, var::x);
            m_code.Self(var::player_pos_y) = m_code.On(obj::obj_player, var::y);
        }
        m_code.Self(var::x) = m_code.Self(var::player_pos_x);
        m_code.Self(var::y) = m_code.Self(var::player_pos_y);
        m_code.With(obj::obj_UI, [&] { m_code.Self(var::visible) = Value::Bool(false); });
        m_code.With(obj::obj_enemy_deactivation_handler, [&] { m_code.Self(var::alarm, 0) = 1; });
        ShowRecords(true);
        m_code.Call(builtin::window_set_cursor, 0);
    }

    void ParkPlayer() {
        if (!PlayerExists()) return;
        m_code.On(obj::obj_player, var::x) = kEditorParkedAt;
        m_code.On(obj::obj_player, var::y) = kEditorParkedAt;
        m_code.On(obj::obj_player, var::update_camera) = Value::Bool(false);
    }

    void Zoom() {
        if (Held(input::kKeyShift)) return;
        const Value up = m_code.Call(builtin::mouse_wheel_up) ? Value(1) : Value(0);
        const Value down = m_code.Call(builtin::mouse_wheel_down) ? Value(1) : Value(0);
        // Wheel up lowers the value, wheel down raises it.
        m_code.Self(var::current_zoom) -= kEditorZoomStep * (up - down);
        m_code.Self(var::current_zoom) =
            m_code.Call(builtin::clamp, m_code.Self(var::current_zoom), kEditorZoomMin, kEditorZoomMax);
    }

    void Pan() {
        // Measures from the middle of the view, since camera coordinates name its top left corner.
        const Value camera = m_code.Call(builtin::view_get_camera, 0);
        const Value cx = m_code.Call(builtin::camera_get_view_x, camera) +
                         m_code.Call(builtin::camera_get_view_width, camera) * 0.5;
        const Value cy = m_code.Call(builtin::camera_get_view_y, camera) +
                         m_code.Call(builtin::camera_get_view_height, camera) * 0.5;
        // Speed grows with the zoom value: at 2 it is 12 per step, and the focus may get at most
        // 24 from the view's middle on each axis, so it cannot run far ahead of the camera.
        const Value speed = kEditorPanSpeed * m_code.Self(var::current_zoom);
        m_code.Self(var::x) += (HeldTerm(input::kKeyD) - HeldTerm(input::kKeyA)) * speed;
        m_code.Self(var::y) += (HeldTerm(input::kKeyS) - HeldTerm(input::kKeyW)) * speed;
        const Value reach = speed * 2;
        m_code.Self(var::x) = m_code.Call(builtin::clamp, m_code.Self(var::x), cx - reach, cx + reach);
        m_code.Self(var::y) = m_code.Call(builtin::clamp, m_code.Self(var::y), cy - reach, cy + reach);
    }

    /// Shift and a digit: the first digit that went down picks its category, if there is one.
    void CategoryKeys() {
        if (!Held(input::kKeyShift)) return;
        for (int32_t i = 0; i < kEditorCategoryKeys; ++i) {
            if (!m_code.Call(builtin::keyboard_check_pressed, kEditorDigitZeroKey + i)) continue;
            const Value categories = m_code.Self(var::object_list);
            if (m_code.Call(builtin::ds_list_size, categories) > i) {
                // The old row number may not exist in the new category, so the selection starts
                // again at row 0.
                m_code.Self(var::selected_object) = 0;
                m_code.Self(var::current_array) = m_code.Call(builtin::ds_list_find_value, categories, i);
                m_code.Self(var::show_list) = kEditorStripSteps;
            }
            // Ends the search even when the digit has no category, so a second digit pressed in
            // the same step is ignored.
            return;
        }
    }

    void PickUp() {
        // Tests for a held button, not a fresh press, so moving onto a record with the button down
        // also picks it up.
        if (!Button(builtin::device_mouse_check_button, input::kMouseLeft) || Dragging()) return;
        const Value record = RecordUnderMouse();
        if (record == kNoone) return;
        m_code.On(record.int32(), var::selected) = Value::Bool(true);
        m_code.Self(var::moving_object) = record;
    }

    void Mirror() {
        // A fresh press is needed, as a held button would flip the record back and forth every
        // step. During a drag the same press deletes instead.
        if (!Button(builtin::device_mouse_check_button_pressed, input::kMouseRight) || Dragging()) return;
        const Value record = RecordUnderMouse();
        if (record != kNoone)
            m_code.On(record.int32(), var::image_xscale) = m_code.On(record.int32(), var::image_xscale) * -1;
    }

    void Drag() {
        const int32_t record = m_code.Self(var::moving_object).Get().int32();
        m_code.On(record, var::x) = m_code.Call(builtin::round, m_code.Self(var::mouse_x));
        m_code.On(record, var::y) = m_code.Call(builtin::round, m_code.Self(var::mouse_y));
    }

    void Drop() {
        if (!Button(builtin::device_mouse_check_button_released, input::kMouseLeft)) return;
        // The record is deselected before its user event 1 runs, and moving_object is cleared
        // outside the block, where Self is the editor again.
        m_code.With(m_code.Self(var::moving_object).Get().int32(), [&] {
            m_code.Self(var::selected) = Value::Bool(false);
            m_code.Call(builtin::event_user, 1);
        });
        m_code.Self(var::moving_object) = kNoone;
    }

    void Delete() {
        if (!Button(builtin::device_mouse_check_button_pressed, input::kMouseRight) || !Dragging()) return;
        m_code.With(m_code.Self(var::moving_object).Get().int32(),
                    [&] { m_code.Call(builtin::instance_destroy); });
        // Without this the next step would drag a destroyed instance.
        m_code.Self(var::moving_object) = kNoone;
    }

    GameCode& m_code;
};

} // namespace

// The step object lives for one event, so anything that must last belongs in instance variables.
void obj_ingame_editor_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ingame_editor_Step_0", self, other);
    EditorStep step(code);
    step.Run();
}

} // namespace vornak::game

/*
 * Exercises the editor's palette strip, the placing of new records and the linking of records,
 * with edit mode already on. Tests choose a category and row by writing the editor's variables,
 * then combine a held key with a click or a wheel turn, step, and read either the records or the
 * recorded drawing calls. Shift goes with placing and scrolling, Control with linking.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/editor/ingame_editor_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// An editor in edit mode with the mouse at window pixel (100, 100).
class IngameEditorToolsTest : public IngameEditorTest {
  protected:
    // The step comes last so that it both enters edit mode and brings the mouse's room position up
    // to date.
    void SetUp() override {
        IngameEditorTest::SetUp();
        m_editor = MakeEditor();
        SetVariable(m_editor, var::visible, Value::Bool(true));
        MouseAt(100, 100);
        Step();
    }
    // A test can end with a key still held, as those using Shift do, and a failed ASSERT leaves
    // early, so the keys are released here.
    void TearDown() override {
        for (const double key : {input::kKeyShift, input::kKeyControl})
            KeyUp(key);
        IngameEditorTest::TearDown();
    }
    double Editor(int32_t variable) const { return GetVariable(m_editor, variable).real(); }
    // Only the shown palette changes; the selected row stays as it was, so tests that depend on a
    // row set it themselves.
    void ShowCategory(int32_t category) const {
        SetVariable(
            m_editor, var::current_array,
            CallBuiltin(builtin::ds_list_find_value, GetVariable(m_editor, var::object_list), category));
    }
    /// The mouse's room position, whole.
    std::pair<double, double> MouseRoom() const {
        return {std::round(MouseRoomX(m_editor)), std::round(MouseRoomY(m_editor))};
    }
    /// A record under window pixel (x, y); the mouse stays there.
    int32_t RecordAtWindow(int32_t x, int32_t y) {
        MouseAt(x, y);
        Step();
        const auto [rx, ry] = MouseRoom();
        return RecordAt(rx, ry);
    }
    // Press and release each get a step, so a second click counts as a new press.
    void Click() {
        MouseDown(input::kMouseLeft);
        Step();
        MouseUp(input::kMouseLeft);
        Step();
    }
    /// The records made since `before` (by id).
    static std::vector<int32_t> RecordsAfter(int32_t before) {
        // This counts on later instances having higher ids, so the given id must be at least as
        // high as that of every older record.
        std::vector<int32_t> made;
        for (int32_t i = 0; i < InstanceCount(obj::obj_editor_data_holder); ++i) {
            const int32_t id = Instance_Find(nullptr, nullptr, obj::obj_editor_data_holder, i)->id;
            if (id > before) made.push_back(id);
        }
        return made;
    }
    /// The strip's icons of the last drawn step (drawn at y 164 and scale 2), as their x.
    static std::vector<double> StripSlots(const CallRecorder& recorder) {
        std::vector<double> xs;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            // The y position and scale tell the strip's icons from other sprites drawn in the same
            // step; the x values stay in drawing order, which the tests compare.
            if (call.args[3].real() == 164 && call.args[4].real() == 2) xs.push_back(call.args[2].real());
        }
        return xs;
    }
    /// The name drawn under the strip's middle slot, or "" when none was.
    static std::string StripName(const CallRecorder& recorder) {
        std::string name;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            if (call.args[1].real() == 164 + 32) name = call.args[2].text();
        }
        return name;
    }

    int32_t m_editor = -1;
};

TEST_F(IngameEditorToolsTest, TheStripShowsTheSlotsThatExistAndTheRowsName) {
    const double centre = GetGlobal(var::target_resolution_width).real() * 0.5;
    struct Case {
        int32_t category;
        int32_t row;
        std::vector<double> slots;
        std::string name;
    };
    // Loot row 7 holds item 5, because two rows without items come first.
    const std::string lootName = Script(scr_item_get_property, Find(5), 2, -1).text();
    // Slots are 240 apart with up to three neighbours on each side, and the middle position is
    // drawn once more at the end. Row 0 has nothing to its left and row 49 of 50 nothing to its
    // right, while row 7 fills all seven slots and gives eight values.
    for (const Case& c : std::vector<Case>{
             {1, 0, {centre, centre + 240, centre + 480, centre + 720, centre}, "obj_enemy_skullhive"},
             {1, 49, {centre - 720, centre - 480, centre - 240, centre, centre}, "obj_dead_body"},
             {4, 0, {centre, centre + 240, centre + 480, centre + 720, centre}, "spr_170"},
             {9,
              7,
              {centre - 720, centre - 480, centre - 240, centre, centre + 240, centre + 480, centre + 720,
               centre},
              lootName},
         }) {
        ShowCategory(c.category);
        SetVariable(m_editor, var::selected_object, c.row);
        SetVariable(m_editor, var::show_list, 60);
        const CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
        Step();
        EXPECT_EQ(StripSlots(recorder), c.slots) << c.category << " " << c.row;
        EXPECT_EQ(StripName(recorder), c.name) << c.category << " " << c.row;
    }
}

TEST_F(IngameEditorToolsTest, TheStripCountsBelowZeroAndThenHides) {
    // A step subtracts its delta, more than 0.25 here, so the strip ends below zero yet is still
    // drawn in that step; the next step hides it.
    SetVariable(m_editor, var::show_list, 0.25);
    CallRecorder recorder({"draw_text_transformed"});
    Step();
    const double left = Editor(var::show_list);
    EXPECT_LT(left, 0) << "a step's delta is more than the 0.25 left";
    EXPECT_NE(StripName(recorder), "");
    recorder.Clear();
    Step();
    EXPECT_EQ(Editor(var::show_list), left) << "hidden, it no longer counts";
    EXPECT_EQ(StripName(recorder), "");
}

TEST_F(IngameEditorToolsTest, ShiftAndTheWheelScrollWithinThePalette) {
    KeyDown(input::kKeyShift);
    IO_WindowWheelDown();
    Step();
    EXPECT_EQ(Editor(var::selected_object), 1);
    EXPECT_GT(Editor(var::show_list), 59);
    EXPECT_EQ(Editor(var::current_zoom), 1) << "with Shift the wheel does not zoom";
    // Row 49 is the last of the 50 enemies, so the wheel has nowhere to go and must not bring the
    // strip back either.
    SetVariable(m_editor, var::selected_object, 49);
    SetVariable(m_editor, var::show_list, 0);
    IO_WindowWheelDown();
    Step();
    EXPECT_EQ(Editor(var::selected_object), 49);
    EXPECT_EQ(Editor(var::show_list), 0);
}

TEST_F(IngameEditorToolsTest, PlacingALootRowGivesTheRecordItsOwnCopyOfThePresets) {
    ShowCategory(9);
    SetVariable(m_editor, var::selected_object, 2);
    KeyDown(input::kKeyShift);
    // No record exists yet, so the editor's own id serves as the mark that new records must
    // exceed.
    const int32_t before = Instance_Find(nullptr, nullptr, obj::obj_ingame_editor, 0)->id;
    Click();
    const std::vector<int32_t> made = RecordsAfter(before);
    ASSERT_EQ(made.size(), 1U);
    const int32_t record = made[0];
    const auto [x, y] = MouseRoom();
    EXPECT_EQ(GetVariable(record, var::x).real(), x);
    EXPECT_EQ(GetVariable(record, var::y).real(), y);
    EXPECT_EQ(GetVariable(record, var::my_object).real(), obj::obj_editor_loot);
    EXPECT_EQ(GetVariable(record, var::preset_id).real(), 0);
    // The handles must differ while the texts agree: with a shared list, changing a placed
    // record's presets would also change the palette that later records are made from.
    const Value palettePresets = GetVariable(m_editor, var::current_array).at(ElementIndex(2, 2));
    const Value copy = GetVariable(record, var::extra_data);
    EXPECT_NE(copy.real(), palettePresets.real());
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, copy, 1).text(),
              CallBuiltin(builtin::ds_list_find_value, palettePresets, 1).text());
    EXPECT_FALSE(static_cast<bool>(GetVariable(record, var::get_message)));
}

TEST_F(IngameEditorToolsTest, PlacingAModifierGivesNoPresetAndTheCommentRowAsksForText) {
    ShowCategory(0);
    KeyDown(input::kKeyShift);
    struct Case {
        int32_t row;
        bool asksForText;
    };
    // The comment row comes last because its text entry locks the editor, which would get in the
    // way of placing another record.
    for (const Case& c : {Case{2, false}, Case{0, true}}) {
        SetVariable(m_editor, var::selected_object, c.row);
        const int32_t before = InstanceCount(obj::obj_editor_data_holder) == 0
                                   ? m_editor
                                   : Instance_Find(nullptr, nullptr, obj::obj_editor_data_holder,
                                                   InstanceCount(obj::obj_editor_data_holder) - 1)
                                         ->id;
        // Click is not used, as its second step would run before the checks: get_message is read
        // straight after the placing step, and the lock is checked after one more step.
        MouseDown(input::kMouseLeft);
        Step();
        MouseUp(input::kMouseLeft);
        const std::vector<int32_t> made = RecordsAfter(before);
        ASSERT_EQ(made.size(), 1U) << c.row;
        EXPECT_EQ(GetVariable(made[0], var::preset_id).real(), -1) << c.row;
        EXPECT_EQ(GetVariable(made[0], var::extra_data).real(), -1) << c.row;
        EXPECT_EQ(static_cast<bool>(GetVariable(made[0], var::get_message)), c.asksForText) << c.row;
    }
    Step();
    EXPECT_EQ(Editor(var::disabled), 1) << "the comment's text entry locks the editor";
}

TEST_F(IngameEditorToolsTest, ControlClicksLinkOnceAndRefuseSelfAndRepeatedLinks) {
    const int32_t a = RecordAtWindow(100, 100);
    const int32_t b = RecordAtWindow(300, 200);
    // The step after moving makes the room position current before the press looks for a record
    // there.
    const auto clickOn = [&](int32_t x, int32_t y) {
        MouseAt(x, y);
        Step();
        Click();
    };
    KeyDown(input::kKeyControl);
    clickOn(100, 100);
    EXPECT_EQ(Editor(var::linked), a);
    clickOn(300, 200);
    EXPECT_EQ(Editor(var::linked), kNoone);
    const Value links = GetVariable(a, var::linked_with);
    ASSERT_EQ(CallBuiltin(builtin::ds_list_size, links).real(), 1);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, links, 0).real(), b);
    EXPECT_FALSE(Logged("[EditMode] Link refused"));
    // Each round clicks A as the source, then either A itself or B again. Both must be refused,
    // yet the pending source is cleared all the same.
    for (const int32_t target : {100, 300}) {
        clickOn(100, 100);
        clickOn(target, target == 100 ? 100 : 200);
        EXPECT_EQ(Editor(var::linked), kNoone);
    }
    EXPECT_EQ(CallBuiltin(builtin::ds_list_size, links).real(), 1) << "neither A to A nor A to B again";
    EXPECT_EQ(CallBuiltin(builtin::ds_list_size, GetVariable(b, var::linked_with)).real(), 0);
    EXPECT_TRUE(Logged("[EditMode] Link refused"));
    clickOn(100, 100);
    KeyUp(input::kKeyControl);
    Step();
    EXPECT_EQ(Editor(var::linked), kNoone) << "releasing Control forgets the source";
}

} // namespace
} // namespace vornak::game::testing

/*
 * Steps the editor's records and checks their links, their outlines and the text entry of comments
 * and presets. A CallRecorder, made just before the step, captures the draw calls that step makes.
 * For text entry, TypingRecord opens a record, Type feeds characters in, a step moves them into
 * my_message, and Enter accepts, refuses or removes. While an entry is open the editor's disabled
 * variable is 1, and the tests follow it to see when the editor is free again.
 */
#include <string>
#include <vector>

#include "tests/game/editor/ingame_editor_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

/// Records shown as in edit mode, beside an editor that their text entry locks.
class EditorRecordTest : public IngameEditorTest {
  protected:
    void SetUp() override {
        IngameEditorTest::SetUp();
        m_editor = MakeEditor();
    }
    static void Type(const std::string& text) {
        // The cast keeps a char above 127 from turning negative. Each byte is sent as one
        // character, so the texts typed here are plain ASCII.
        for (const char c : text)
            IO_WindowChar(static_cast<unsigned char>(c));
    }
    /// A record waiting for typed text, as the placement leaves it.
    static int32_t TypingRecord(double sprite, double x = 200, double y = 200) {
        const int32_t record = RecordAt(x, y);
        SetVariable(record, var::sprite_index, sprite);
        SetVariable(record, var::get_message, Value::Bool(true));
        // Characters left from earlier typing would otherwise become part of this record's text.
        IO_SetKeyboardString("");
        return record;
    }
    static double ListSize(const Value& list) { return CallBuiltin(builtin::ds_list_size, list).real(); }

    // Holds -1 until SetUp has made the editor.
    int32_t m_editor = -1;
};

TEST_F(EditorRecordTest, ALinkToAGoneRecordIsDroppedAndTheNextOneStillDrawn) {
    const int32_t source = RecordAt(100, 100);
    const std::vector<int32_t> targets{RecordAt(300, 100), RecordAt(500, 100), RecordAt(700, 160)};
    const Value links = GetVariable(source, var::linked_with);
    for (const int32_t target : targets)
        CallBuiltin(builtin::ds_list_add, links, target);
    // The middle target goes, so the walk over the links has to drop an item and still reach the
    // one that moves into its place.
    CallBuiltin(builtin::instance_destroy, targets[1]);
    const CallRecorder recorder({"draw_arrow"});
    Step();
    ASSERT_EQ(ListSize(links), 2);
    // The link to the third target has moved from index 2 to index 1.
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, links, 1).real(), targets[2]);
    std::vector<std::vector<double>> fromSource;
    for (const RecordedCall& call : recorder.CallsOf("draw_arrow")) {
        // Keeps the arrows that start at the source's position, so other arrows drawn in the step
        // do not disturb the comparison.
        if (call.Numbers()[0] == 100 && call.Numbers()[1] == 100) fromSource.push_back(call.Numbers());
    }
    EXPECT_EQ(fromSource,
              (std::vector<std::vector<double>>{{100, 100, 300, 100, 8}, {100, 100, 700, 160, 8}}));
}

TEST_F(EditorRecordTest, AModifierWhoseRecordHasGoneIsAttachedAnew) {
    const int32_t enemy = RecordAt(400, 400);
    const int32_t gone = RecordAt(420, 400);
    // Placed exactly on the enemy, while the record that goes is 20 pixels to the side, so the new
    // attachment must be the enemy.
    const int32_t modifier = RecordAt(400, 400);
    SetVariable(modifier, var::my_object, obj::obj_mod_elite);
    SetVariable(modifier, var::connected_child, gone);
    CallBuiltin(builtin::instance_destroy, gone);
    Step();
    EXPECT_EQ(GetVariable(modifier, var::connected_child).real(), enemy);
}

TEST_F(EditorRecordTest, ARecordInErrorIsOutlinedInOrange) {
    const int32_t record = RecordAt(200, 200);
    SetVariable(record, var::in_error, Value::Bool(true));
    const CallRecorder recorder({"draw_set_colour", "draw_rectangle"});
    Step();
    const std::vector<RecordedCall> colours = recorder.CallsOf("draw_set_colour");
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
                            [](const RecordedCall& call) { return call.args[0].real() == kOrange; }));
    // Orange has to replace yellow in this step and not merely be drawn as well.
    EXPECT_FALSE(std::any_of(colours.begin(), colours.end(),
                             [](const RecordedCall& call) { return call.args[0].real() == kYellow; }));
}

TEST_F(EditorRecordTest, AnEmptyTextBeingTypedShowsOnlyTheCursorAndTheHint) {
    TypingRecord(spr::spr_1699);
    const CallRecorder recorder({"draw_text_ext"});
    Step();
    const std::vector<RecordedCall> texts = recorder.CallsOf("draw_text_ext");
    // An assert, because the next line indexes the first call; argument 2 of draw_text_ext is the
    // string.
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].args[2].text(), "|\n[Press enter when you're done]");
}

TEST_F(EditorRecordTest, ATypedCommentLosesItsApostrophesAndFreesTheEditorOnEnter) {
    const int32_t record = TypingRecord(spr::spr_1699);
    Type("it's 'here'");
    // This step carries the typed characters into my_message and locks the editor; Enter is tapped
    // only after both have been checked.
    Step();
    EXPECT_EQ(GetVariable(m_editor, var::disabled).real(), 1);
    EXPECT_EQ(GetVariable(record, var::my_message).text(), "its here");
    TapKey(input::kKeyEnter);
    EXPECT_TRUE(Exists(record));
    EXPECT_FALSE(static_cast<bool>(GetVariable(record, var::get_message)));
    EXPECT_EQ(GetVariable(m_editor, var::disabled).real(), 0);
    EXPECT_EQ(GetVariable(record, var::get).real(), -1) << "no comment service is set";
}

TEST_F(EditorRecordTest, EnterOnAnEmptyTextRemovesTheRecord) {
    const int32_t record = TypingRecord(spr::spr_1699);
    // With nothing typed, Enter destroys the record, where the comment in the test before stays in
    // place. The editor is released in both cases.
    Step();
    TapKey(input::kKeyEnter);
    EXPECT_FALSE(Exists(record));
    EXPECT_EQ(GetVariable(m_editor, var::disabled).real(), 0);
}

TEST_F(EditorRecordTest, APresetNumberGoesToTheAttachedRecordAndTheModifierGoes) {
    const int32_t target = RecordAt(300, 300);
    // Made on the target's position with another sprite than the comments above; with this one,
    // Enter hands the typed number to connected_child.
    const int32_t modifier = TypingRecord(spr::spr_1696, 300, 300);
    SetVariable(modifier, var::connected_child, target);
    Type("42");
    Step();
    TapKey(input::kKeyEnter);
    EXPECT_FALSE(Exists(modifier));
    EXPECT_EQ(GetVariable(target, var::preset_id).real(), 42);
    // The number ends up in three places on the target: preset_id, the shown message and the only
    // item of extra_data.
    EXPECT_EQ(GetVariable(target, var::my_message).text(), "Preset ID: 42");
    const Value extra = GetVariable(target, var::extra_data);
    ASSERT_EQ(ListSize(extra), 1);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, extra, 0).real(), 42);
    EXPECT_EQ(GetVariable(m_editor, var::disabled).real(), 0);
}

TEST_F(EditorRecordTest, APresetThatIsNoNumberKeepsTheEntryOpen) {
    const int32_t target = RecordAt(300, 300);
    const int32_t modifier = TypingRecord(spr::spr_1696, 300, 300);
    SetVariable(modifier, var::connected_child, target);
    // "4x" starts with a digit and "inf" is a word that C's strtod reads as a number, so neither a
    // partial nor a lenient parse would pass here.
    for (const char* typed : {"4x", "inf"}) {
        // A refused entry stays open with its text, so without this the second round would read
        // "4xinf".
        IO_SetKeyboardString("");
        Type(typed);
        Step();
        TapKey(input::kKeyEnter);
        EXPECT_TRUE(Exists(modifier)) << typed;
        EXPECT_TRUE(static_cast<bool>(GetVariable(modifier, var::get_message))) << typed;
        EXPECT_EQ(GetVariable(modifier, var::my_message).text(), typed);
        EXPECT_EQ(GetVariable(target, var::preset_id).real(), -1) << typed;
    }
    EXPECT_EQ(GetVariable(m_editor, var::disabled).real(), 1);
    // Counts over the whole log: two refused texts give two lines, and a message repeated on each
    // step while the entry is open would give more.
    int refusals = 0;
    for (const std::string& line : Log())
        refusals += line.find("[EditMode] Preset ID must be a number") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refusals, 2) << "once per Enter";
}

} // namespace
} // namespace vornak::game::testing

/*
 * Checks the layout and draw state of the conversation box by recording the drawing calls its GUI
 * event makes. The layout uses the text size measured in the previous frame, which the fixture
 * sets by hand to get round numbers. A drawing then stores the newly measured size, so a second
 * one in the same test is laid out differently. Texts replays the recorded calls in order to find
 * the colour and alpha in force for each piece of text.
 */
#include "tests/game/dialogue/dialogue_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// 0xAAAAAA, the same value in all three channels, used for choices that are not selected.
constexpr double kGrey = 11184810;

/// A box on a verse "Hello" with the choices "yes" and "no", drawn by its GUI event as the test
/// calls it, with the text size the previous frame measured set by the test.
class DialogBoxDraw : public DialogueTest {
  protected:
    void SetUp() override {
        DialogueTest::SetUp();
        const Value tree = Script(scr_dialog_tree_create);
        Script(scr_dialog_tree_add_verse, tree, Verse({"Hello"}), 0, -1, -1,
               Script(scr_dialog_choice_create, "yes", 1), Script(scr_dialog_choice_create, "no", 2));
        m_box = Script(scr_dialog_active_initiate, tree).int32();
        // Has to follow the opening of the box, as these are the box's own variables.
        Measured(600, 80);
        // Off, so that the measured width of 600 decides the box's width instead of max_width.
        SetVariable(m_box, var::always_use_full_width, 0);
        // -1 reveals the whole line at once. The skip flag is left at 1 from opening, so a test
        // that wants visible text has to clear it.
        SetVariable(m_box, var::char_limit, -1);
    }
    void Measured(double width, double height) const {
        SetVariable(m_box, var::box_width, width);
        SetVariable(m_box, var::box_height, height);
    }
    void Draw() const {
        CInstance* box = Instance_Find(nullptr, nullptr, m_box, 0);
        obj_active_dialog_Draw_64(box, box);
    }
    /// The calls one drawing makes of the rectangle, the text and the draw state.
    std::vector<RecordedCall> Drawing() const {
        // The recorder is made before the drawing, since it can hold just the calls made while it
        // exists.
        CallRecorder recorder(
            {"draw_rectangle", "draw_text_transformed", "draw_set_alpha", "draw_set_colour"});
        Draw();
        return recorder.Calls();
    }
    static std::vector<RecordedCall> Of(const std::vector<RecordedCall>& calls, const std::string& name) {
        std::vector<RecordedCall> of;
        for (const RecordedCall& call : calls) {
            if (call.name == name) of.push_back(call);
        }
        return of;
    }
    /// For each piece of text drawn (the rich text draws word by word): its text, x, y, the colour
    /// and the alpha last set before it.
    struct Text {
        std::string text;
        double x;
        double y;
        double colour;
        double alpha;
    };
    static std::vector<Text> Texts(const std::vector<RecordedCall>& calls) {
        std::vector<Text> texts;
        // Colour and alpha are state that later text inherits. The -1 marks text drawn before a
        // colour was set.
        double colour = -1;
        double alpha = 1;
        for (const RecordedCall& call : calls) {
            if (call.name == "draw_set_colour") colour = call.args[0].real();
            if (call.name == "draw_set_alpha") alpha = call.args[0].real();
            // This script function takes x, y and then the text, so the text is argument 2.
            if (call.name == "draw_text_transformed")
                texts.push_back(
                    {call.args[2].text(), call.args[0].real(), call.args[1].real(), colour, alpha});
        }
        return texts;
    }
    /// The first piece of choice `number`'s row ("1.", "2.", ...).
    static Text ChoiceRow(const std::vector<Text>& texts, int32_t number) {
        // Text is drawn word by word, so the number and its point are a piece of their own and can
        // be matched whole.
        const std::string start = std::to_string(number) + ".";
        for (const Text& text : texts) {
            if (text.text == start) return text;
        }
        // Marks the test as failed without stopping it; the empty Text returned then fails the
        // caller's comparisons as well.
        ADD_FAILURE() << "no row " << start;
        return {};
    }
    void AtTheVerseEnd() const {
        // "Hello" is the verse's one line and choices follow it, so this call stops at the verse
        // end instead of closing the box. The skip flag is cleared afterwards so that the next
        // drawing shows its text.
        Script(scr_dialog_active_next, m_box);
        SetVariable(m_box, var::skip, 0);
    }

    int32_t m_box = -1;
};

TEST_F(DialogBoxDraw, TheBoxStandsOnItsAnchorWithTheLineInsideAndTheChoicesBeside) {
    AtTheVerseEnd();
    const std::vector<RecordedCall> calls = Drawing();
    const std::vector<RecordedCall> rectangles = Of(calls, "draw_rectangle");
    ASSERT_EQ(rectangles.size(), 1u);
    // The anchor is (960, 945), the middle of the bottom edge. The sides are 960 - 300 - 16 = 644
    // and 960 + 300 + 16 = 1276, and the top is 945 - 80 - 2 * 8 = 849.
    EXPECT_EQ(rectangles[0].Numbers(), (std::vector<double>{644, 849, 1276, 945, 0}));
    EXPECT_EQ(BoxReal(m_box, var::x), 960);
    EXPECT_EQ(BoxReal(m_box, var::y), 945);
    const std::vector<Text> texts = Texts(calls);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Hello");
    // The line starts inside the margins: 644 + 16 = 660 and 849 + 8 = 857.
    EXPECT_EQ(std::make_pair(texts[0].x, texts[0].y), std::make_pair(660.0, 857.0));
    EXPECT_EQ(texts[0].colour, kWhite);
    const Text selected = ChoiceRow(texts, 1);
    const Text other = ChoiceRow(texts, 2);
    // Choices stand to the right of the box, the selected one at 1276 + 8 and the other indented
    // to 1276 + 16. Rows are 24 apart: 857 + 24 = 881.
    EXPECT_EQ(std::make_pair(selected.x, selected.y), std::make_pair(1284.0, 857.0));
    EXPECT_EQ(selected.colour, kWhite);
    EXPECT_EQ(std::make_pair(other.x, other.y), std::make_pair(1292.0, 881.0));
    EXPECT_EQ(other.colour, kGrey);
    // The row's text is drawn after its number, with the blank between them as part of the piece.
    EXPECT_EQ(texts.back().text, " no");
    // The drawing has replaced the 600 set by the test with the real width of the line, ready for
    // the next frame.
    EXPECT_EQ(BoxReal(m_box, var::box_width),
              Script(scr_draw_text_colors_get_data, 0, 0, "Hello").at(1).real());
}

TEST_F(DialogBoxDraw, ChoicesWaitForTheVerseEnd) {
    // The text is made visible but the verse is not brought to its end, so a missing row cannot be
    // put down to the skipped frame.
    SetVariable(m_box, var::skip, 0);
    for (const Text& text : Texts(Drawing()))
        EXPECT_NE(text.text, "1.") << "no choice row";
}

TEST_F(DialogBoxDraw, ASkippedFrameDrawsTheBoxButHidesItsTextOnce) {
    ASSERT_EQ(BoxReal(m_box, var::skip), 1) << "every new line skips a frame";
    // The skipped frame still goes through the text at alpha 0, so that its size gets measured
    // before it is first seen.
    const std::vector<RecordedCall> calls = Drawing();
    EXPECT_EQ(Of(calls, "draw_rectangle").size(), 1u);
    for (const Text& text : Texts(calls))
        EXPECT_EQ(text.alpha, 0) << text.text;
    // The alpha is shared draw state; left at 0 it would hide whatever is drawn next.
    EXPECT_EQ(Of(calls, "draw_set_alpha").back().args[0].real(), 1) << "the alpha is restored";
    EXPECT_EQ(BoxReal(m_box, var::skip), 0);
    for (const Text& text : Texts(Drawing()))
        EXPECT_EQ(text.alpha, 1) << text.text;
}

TEST_F(DialogBoxDraw, WithoutItsBoxTheTextStaysWhereTheBoxWouldPutIt) {
    SetVariable(m_box, var::draw_box, 0);
    SetVariable(m_box, var::skip, 0);
    const std::vector<RecordedCall> calls = Drawing();
    EXPECT_TRUE(Of(calls, "draw_rectangle").empty());
    const std::vector<Text> texts = Texts(calls);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::make_pair(texts[0].x, texts[0].y), std::make_pair(660.0, 857.0));
}

TEST_F(DialogBoxDraw, AnUnknownOrientationPutsBothEdgesOnTheAnchor) {
    SetVariable(m_box, var::orientation_horizontal, 5);
    SetVariable(m_box, var::orientation_vertical, 5);
    SetVariable(m_box, var::skip, 0);
    const std::vector<RecordedCall> calls = Drawing();
    ASSERT_EQ(Of(calls, "draw_rectangle").size(), 1u);
    // With neither edge moved away from the anchor, the rectangle shrinks to the point (960, 945).
    // The text still gets its margins: 960 + 16 = 976 and 945 + 8 = 953.
    EXPECT_EQ(Of(calls, "draw_rectangle")[0].Numbers(), (std::vector<double>{960, 945, 960, 945, 0}));
    const std::vector<Text> texts = Texts(calls);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::make_pair(texts[0].x, texts[0].y), std::make_pair(976.0, 953.0));
}

TEST_F(DialogBoxDraw, ASmallerPortScalesTheLayoutButNotTheChoiceSpacing) {
    // The port is two thirds of the size the other tests draw at, so the anchor (960, 945) becomes
    // (640, 630).
    CallBuiltin("view_set_wport", 0, 1280);
    CallBuiltin("view_set_hport", 0, 720);
    AtTheVerseEnd();
    const std::vector<RecordedCall> calls = Drawing();
    EXPECT_EQ(BoxReal(m_box, var::x), 640);
    EXPECT_EQ(BoxReal(m_box, var::y), 630);
    ASSERT_EQ(Of(calls, "draw_rectangle").size(), 1u);
    const std::vector<double> rectangle = Of(calls, "draw_rectangle")[0].Numbers();
    const double marginX = 16.0 * 2 / 3;
    const double marginY = 8.0 * 2 / 3;
    // The margins shrink to two thirds, but the measured 600 by 80 is used as it stands: the left
    // edge is 640 - 300 - 10.67 = 329.33.
    EXPECT_NEAR(rectangle[0], 640 - 300 - marginX, 1e-9);
    EXPECT_NEAR(rectangle[1], 630 - 80 - 2 * marginY, 1e-9);
    EXPECT_NEAR(rectangle[2], 640 + 300 + marginX, 1e-9);
    EXPECT_EQ(rectangle[3], 630);
    const std::vector<Text> texts = Texts(calls);
    ASSERT_GE(texts.size(), 3u);
    const Text first = ChoiceRow(texts, 1);
    const Text second = ChoiceRow(texts, 2);
    EXPECT_NEAR(first.x, rectangle[2] + 8, 1e-9) << "the indents are not scaled";
    EXPECT_NEAR(second.x, rectangle[2] + 16, 1e-9);
    EXPECT_NEAR(first.y, rectangle[1] + 8, 1e-9);
    // The full choice_spacing of 24, not two thirds of it.
    EXPECT_NEAR(second.y - first.y, 24, 1e-9);
}

TEST_F(DialogBoxDraw, TheBoxTakesTheWholeLinesWidthWhileTheLineReveals) {
    const char* line = "a line long enough to show that only a part of it is revealed";
    const Value tree = OneVerseTree({line});
    const int32_t revealing = Script(scr_dialog_active_initiate, tree).int32();
    // Set after opening, so the drawing reveals four characters of the line.
    SetVariable(revealing, var::char_limit, 4);
    CInstance* box = Instance_Find(nullptr, nullptr, revealing, 0);
    obj_active_dialog_Draw_64(box, box);
    // The fifth argument of this script limits the characters measured. Without it the whole line
    // counts, which gives the width the box has to take from the start so that it does not grow as
    // the text appears.
    const double whole = Script(scr_draw_text_colors_get_data, 0, 0, line).at(1).real();
    EXPECT_EQ(BoxReal(revealing, var::box_width), whole);
    EXPECT_GT(whole, Script(scr_draw_text_colors_get_data, 0, 0, line, 4).at(1).real());
    EXPECT_EQ(BoxReal(revealing, var::in_progress), 1);
    EXPECT_LT(BoxReal(revealing, var::box_height), 80) << "the height follows the revealed part";
    // Without a limit the line is fully revealed, and it is the drawing that notices this and
    // clears in_progress.
    SetVariable(revealing, var::char_limit, -1);
    obj_active_dialog_Draw_64(box, box);
    EXPECT_EQ(BoxReal(revealing, var::in_progress), 0);
}

} // namespace
} // namespace vornak::game::testing

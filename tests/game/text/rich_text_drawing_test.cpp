/*
 * Checks what drawing rich text sends to the engine: colour changes, texts and icons, in order and
 * position. The helpers record the engine's draw calls while Draw runs, then read the colour, text
 * or coordinates from the recorded arguments. SetUp sets a known caller's colour first, so a test
 * can tell whether drawing puts it back. The last test checks that measuring makes none of these
 * calls.
 */
#include <string>
#include <vector>

#include "tests/game/text/rich_text_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kCallerColour = 255; // red
// Red is the lowest byte of a colour number, so 44DD59 is 68 + 221 * 256 + 89 * 65536 = 5889348.
constexpr double kGreen = 5889348;    // 44DD59

class RichTextDrawingTest : public RichTextTest {
  protected:
    void SetUp() override {
        RichTextTest::SetUp();
        CallBuiltin("draw_set_color", kCallerColour);
    }
    /// The drawing's colour changes and texts, in order: "colour <n>" or the text drawn.
    std::vector<std::string> Drawn(const std::string& text) const {
        CallRecorder recorder({"draw_set_color", "draw_text_transformed"});
        Draw({text});
        std::vector<std::string> drawn;
        for (const RecordedCall& call : recorder.Calls()) {
            drawn.push_back(call.name == "draw_set_color" ? "colour " + std::to_string(call.args[0].int32())
                                                          : call.args[2].text());
        }
        return drawn;
    }
    /// The y of the icon and of the text drawn for "#icon02ab" under vertical alignment `valign`.
    std::pair<double, double> IconAndTextY(double valign) const {
        // Set before the recorder starts, because the drawing takes the alignment from the draw
        // state.
        CallBuiltin("draw_set_valign", valign);
        CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
        Draw({"#icon02ab"});
        const std::vector<RecordedCall> icons = recorder.CallsOf("draw_sprite_ext");
        const std::vector<RecordedCall> texts = recorder.CallsOf("draw_text_transformed");
        EXPECT_EQ(icons.size(), 1U);
        // The zeros returned here match no expected pair, so the calling test fails as well
        // instead of reading past the end.
        if (icons.empty() || texts.size() != 2) return {};
        EXPECT_EQ(icons[0].args[1].real(), 2) << "the icon's sub-image";
        EXPECT_NEAR(icons[0].args[2].real(), 100 + m.iw * 0.5, 1e-9) << "the middle of its slot";
        EXPECT_EQ(texts[1].args[0].real(), 100 + m.iw) << "the text follows the icon";
        return {icons[0].args[3].real(), texts[1].args[1].real()};
    }
};

TEST_F(RichTextDrawingTest, ColourCodesColourTheTextAfterThemAndTheCallersColourComesBack) {
    const std::string green = "colour " + std::to_string(static_cast<int>(kGreen));
    const std::string caller = "colour " + std::to_string(static_cast<int>(kCallerColour));
    EXPECT_EQ(Drawn("ab#44DD59cd"), (std::vector<std::string>{"ab", green, "cd", caller}));
    // A text that starts with a code first draws an empty piece. After #reset! the caller's colour
    // is already back, so no further change follows "cd"; in the other cases the change back comes
    // last.
    EXPECT_EQ(Drawn("#44DD59ab#reset!cd"), (std::vector<std::string>{"", green, "ab", caller, "cd"}));
    EXPECT_EQ(Drawn("#44DD59ab\ncd ef"), (std::vector<std::string>{"", green, "ab", "cd", " ef", caller}));
    EXPECT_EQ(Drawn("ab#"), (std::vector<std::string>{"ab", "colour 0", "", caller}));
    EXPECT_EQ(CallBuiltin("draw_get_color").real(), kCallerColour);
}

TEST_F(RichTextDrawingTest, IconsSitByTheVerticalAlignmentAndTextsDoNot) {
    // Alignments 0, 1 and 2 are top, middle and bottom. The icon is placed by its middle, so it
    // moves half a line down or up from y 50; the text is always handed over at 50.
    const double top = 50 + m.h * 0.5;
    EXPECT_EQ(IconAndTextY(0), std::make_pair(top, 50.0));
    EXPECT_EQ(IconAndTextY(1), std::make_pair(50.0, 50.0));
    EXPECT_EQ(IconAndTextY(2), std::make_pair(50 - m.h * 0.5, 50.0));
}

TEST_F(RichTextDrawingTest, ACutIconPieceStillDrawsItsIcon) {
    CallRecorder recorder({"draw_sprite_ext", "draw_text_transformed"});
    // With a limit of 2, "abc" is cut to "ab". The first element is 1 for the cut, and the width
    // is that of the two characters, without the icon's.
    EXPECT_EQ(Draw({"#icon02abc", 2}), (std::array<double, 4>{1, 2 * m.w, m.h, 1}));
    EXPECT_EQ(recorder.CallsOf("draw_sprite_ext").size(), 1U);
    EXPECT_EQ(recorder.CallsOf("draw_text_transformed").back().args[2].text(), "ab");
}

TEST_F(RichTextDrawingTest, MeasuringDrawsNothingAndReadsNoDrawState) {
    CallRecorder recorder({"draw_set_color", "draw_get_color", "draw_get_valign", "draw_get_alpha",
                           "draw_sprite_ext", "draw_text_transformed"});
    // Colour codes and #reset! take no room, so the text measures the same without them; the icon
    // stays in both texts because it does.
    EXPECT_EQ(Measure({"#44DD59ab#icon01#reset!cd"}), Measure({"ab#icon01cd"}));
    EXPECT_TRUE(recorder.Calls().empty());
}

} // namespace
} // namespace vornak::game::testing

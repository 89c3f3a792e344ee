#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/text/rich_text_test.h"

namespace vornak::game::testing {
namespace {

using Metrics = std::array<double, 4>;

/// One layout: wrap width in characters and height limit in lines (-1: none), so the table
/// reads in the font's own units.
struct LayoutCase {
    const char* name;
    double language;
    std::string text;
    double charLimit;
    double wrapCharacters;
    double heightLines;
    double xScale;
    double yScale;
    std::function<Metrics(const RichTextMetrics&, double lineHeight)> expected;
};

/// Line height of a language: the English base height rescaled by the language's factor.
double LineHeightOf(const RichTextMetrics& m, double language) {
    const double factor = language == 22 || language == 23 ? 1.15 : 0.98;
    return m.h / 0.98 * factor;
}

const std::string kHundred(100, 'a');

const LayoutCase kLayoutCases[] = {
    {"empty text", 17, "", -1, -1, -1, 1, 1,
     [](auto&, double) {
         return Metrics{0, 0, 0, 0};
     }},
    {"one line without wrap", 17, "ab cd", -1, -1, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 5 * m.w, h, 0};
     }},
    {"scaled", 17, "ab cd", -1, -1, -1, 2, 3,
     [](auto& m, double h) {
         return Metrics{0, 10 * m.w, h, 0};
     }},
    {"a first word wider than the wrap leaves the first line empty", 17, "abcdef gh", -1, 3, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 7 * m.w, 3 * h, 0};
     }},
    {"Chinese places a run without marks whole", 23, "abcdef", -1, 3, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 7 * m.w, 2 * h, 0};
     }},
    {"a wrapped later word loses its space but not its width", 17, "a b", -1, 2.5, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 2 * m.w, 2 * h, 0};
     }},
    {"the space a wrapped word loses is not counted", 17, "a b", 2, 2.5, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 2 * m.w, 2 * h, 1};
     }},
    {"each wrapped word moves the cursor by its lost space too", 17, "aa bb cc dd", -1, 5, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 5 * m.w, 3 * h, 0};
     }},
    {"a line break indents by one space", 17, "ab\ncd", -1, -1, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 3 * m.w, 2 * h, 0};
     }},
    {"an icon goes before the first piece of its part", 17, "#icon03 word", -1, -1, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, m.iw + 5 * m.w, h, 0};
     }},
    {"the first word of a part that does not fit starts one space in", 17, "ab#FF0000cdef", -1, 4, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 5 * m.w, 2 * h, 0};
     }},
    {"the character limit cuts the second word to nothing", 17, "abcde fghij", 5, -1, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{1, 5 * m.w, h, 1};
     }},
    {"a character limit of 0", 17, "abc", 0, -1, -1, 1, 1,
     [](auto&, double h) {
         return Metrics{1, 0, h, 0};
     }},
    {"a character limit equal to the count", 17, "ab cd", 5, -1, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 5 * m.w, h, 1};
     }},
    {"a height limit of two lines", 17, "a\nb\nc", -1, -1, 2, 1, 1,
     [](auto& m, double h) {
         return Metrics{1, 2 * m.w, 2 * h, 0};
     }},
    {"Japanese breaks after the mark and the next word loses its space", 22, "a\u3002b", -1, 1.5, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 2 * m.w, 2 * h, 0};
     }},
    {"Japanese breaks a long word by characters", 22, kHundred, -1, 30, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 31 * m.w, 4 * h, 0};
     }},
    {"a # at the end", 17, "ab#", -1, -1, -1, 1, 1,
     [](auto& m, double h) {
         return Metrics{0, 2 * m.w, h, 0};
     }},
};

class RichTextLayoutTest : public RichTextTest {};

TEST_F(RichTextLayoutTest, LaysOutTheCasesAndDrawingAgreesWithMeasuring) {
    ASSERT_EQ(CallBuiltin("string_width", "\u3002").real(), 0) << "the mark has no glyph in the test font";
    for (const LayoutCase& c : kLayoutCases) {
        SetGlobal(var::language, c.language);
        const double lineHeight = c.text.empty() ? 0 : LineHeightOf(m, c.language) * c.yScale;
        const Call call{c.text,
                        c.charLimit,
                        c.wrapCharacters < 0 ? -1 : c.wrapCharacters * m.w,
                        c.heightLines < 0 ? -1 : c.heightLines * lineHeight,
                        c.xScale,
                        c.yScale};
        const Metrics expected = c.expected(m, lineHeight);
        const Metrics measured = Measure(call);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(measured[i], expected[i], 1e-9) << c.name << ", element " << i;
        }
        EXPECT_EQ(Draw(call), measured) << c.name;
    }
}

TEST_F(RichTextLayoutTest, JapaneseBreaksAtThirtySixtyAndNinety) {
    SetGlobal(var::language, 22);
    const std::vector<std::string> pieces = DrawnPieces({kHundred, -1, 30 * m.w});
    std::vector<size_t> lengths;
    for (const std::string& piece : pieces) {
        lengths.push_back(piece.size());
    }
    EXPECT_EQ(lengths, (std::vector<size_t>{29, 30, 30, 11}));
}

// A wrapped word starts at the left edge without its leading space, yet the cursor moves on by
// the width it was measured with: the space is left as a gap after it, and a word that would
// just fit beside a word of the same width wraps too. A line that begins after a line break
// starts one space in, and its wrapped lines start at the edge.
TEST_F(RichTextLayoutTest, AWrappedWordStartsAtTheEdgeAndLeavesItsSpaceAsAGap) {
    const double w = m.w;
    EXPECT_EQ(DrawnPiecesAt({"a b", -1, 2.5 * w}), (std::vector<DrawnPiece>{{"a", 0, 0}, {"b", 0, 1}}));
    EXPECT_EQ(DrawnPiecesAt({"aa bb cc dd", -1, 5 * w}),
              (std::vector<DrawnPiece>{{"aa", 0, 0}, {" bb", 2 * w, 0}, {"cc", 0, 1}, {"dd", 0, 2}}));
    EXPECT_EQ(DrawnPiecesAt({"aa bb cc dd", -1, 6 * w}),
              (std::vector<DrawnPiece>{{"aa", 0, 0}, {" bb", 2 * w, 0}, {"cc", 0, 1}, {" dd", 3 * w, 1}}));
    EXPECT_EQ(
        DrawnPiecesAt({"\n aa bb cc", -1, 6 * w}),
        (std::vector<DrawnPiece>{{"", 0, 0}, {"", w, 1}, {" aa", w, 1}, {"bb", 0, 2}, {" cc", 3 * w, 2}}));
    EXPECT_EQ(DrawnPiecesAt({"x\n#icon03ab cd", -1, 4 * w}),
              (std::vector<DrawnPiece>{{"x", 0, 0}, {"", w, 1}, {"ab", w + m.iw, 1}, {"cd", 0, 2}}))
        << "an icon's line wraps to the edge too";
}

TEST_F(RichTextLayoutTest, AWrapNarrowerThanOneCharacterStillEnds) {
    SetGlobal(var::language, 22);
    // Each break moves on by one character; none is made within the last two.
    EXPECT_EQ(DrawnPieces({"aaaa", -1, 0.5 * m.w}), (std::vector<std::string>{"", "a", "aaa"}));
}

TEST_F(RichTextLayoutTest, EmptyLinesAndTallIconsAreWhereDrawingAndMeasuringDiffer) {
    const Call emptyLine{"a\n\nb"};
    EXPECT_NEAR(Measure(emptyLine)[2], m.h + std::max(m.h * 0.85, m.ih + 1) + m.h, 1e-9);
    EXPECT_NEAR(Draw(emptyLine)[2], m.h + std::max(m.h * 0.9, m.ih + 1) + m.h, 1e-9);

    // An icon twice the line height, on the first line: drawing keeps that line that tall until
    // the next line is counted.
    const double tall = m_iconScale * 4;
    const double ih = m.ih * 4;
    const Call icon{"x#icon01ab\ncd"};
    EXPECT_NEAR(Run(scr_draw_text_colors_get_data, icon, tall)[2], ih + 1 + m.h, 1e-9);
    EXPECT_NEAR(Run(scr_draw_text_colors, icon, tall)[2], ih + 1 + ih, 1e-9);
}

TEST_F(RichTextLayoutTest, TooFewArgumentsNameTheMissingIndex) {
    EXPECT_EQ(ErrorOf([] { Script(scr_draw_text_colors_get_data, 0, 0); }),
              "referencing argument index out of range 2");
}

} // namespace
} // namespace vornak::game::testing

/*
 * Runs scr_string_split and scr_string_trim over tables of texts and compares the results exactly.
 * A helper turns each split case into a script call, choosing the argument count by the number of
 * marks, and the returned array is read back as a vector, so the order and number of pieces count
 * as well as their text. One further test pins the runtime error raised when the separator is left
 * out.
 */
#include <string>
#include <vector>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

using Texts = std::vector<std::string>;

struct SplitCase {
    std::string text;
    std::string separator;
    // When set, the separator stays at the head of the piece after the cut: "a,b" gives "a" and
    // ",b".
    bool keep;
    // Extra cut marks, at most two, as Split passes on no more than that.
    Texts marks;
    Texts pieces;
};

class StringSplitTest : public TextTest {
  protected:
    static Value Split(const SplitCase& c) {
        const int keep = c.keep ? 1 : 0;
        // Optional marks are left out of the call rather than passed as empty strings, because an
        // empty mark is a case of its own in the table.
        switch (c.marks.size()) {
        case 0:
            return Script(scr_string_split, c.text.c_str(), c.separator.c_str(), keep);
        case 1:
            return Script(scr_string_split, c.text.c_str(), c.separator.c_str(), keep, c.marks[0].c_str());
        default:
            return Script(scr_string_split, c.text.c_str(), c.separator.c_str(), keep, c.marks[0].c_str(),
                          c.marks[1].c_str());
        }
    }
};

TEST_F(StringSplitTest, CutsAtTheSeparatorKeepingEmptyPiecesAndTheSeparatorOnRequest) {
    // With a separator of a space and keep set, a mark gains a space behind it before the cut:
    // 雨、風！ 空 is cut as 雨、 風！  空, whose doubled space yields the piece " ". Without keep the mark
    // itself turns into a space, as in "Sword rare". Matches are taken from the left, so "a:::b"
    // leaves the third colon with the b.
    const SplitCase cases[] = {
        {"a,b,c", ",", false, {}, {"a", "b", "c"}},
        {"a,b,c", ",", true, {}, {"a", ",b", ",c"}},
        {"a,,b", ",", false, {}, {"a", "", "b"}},
        {"a,,b", ",", true, {}, {"a", ",", ",b"}},
        {",a", ",", false, {}, {"", "a"}},
        {",a", ",", true, {}, {"", ",a"}},
        {"a,", ",", false, {}, {"a", ""}},
        {"a,", ",", true, {}, {"a", ","}},
        {"abc", ",", false, {}, {"abc"}},
        {"", ",", false, {}, {""}},
        {"a,b", "", false, {}, {"a,b"}},
        {"a::b::c", "::", false, {}, {"a", "b", "c"}},
        {"a:::b", "::", false, {}, {"a", ":b"}},
        {"a b c", " ", true, {}, {"a", " b", " c"}},
        {"A。B", " ", true, {"。"}, {"A。", " B"}},
        {"A。B", " ", false, {"。"}, {"A", "B"}},
        {"雨、風！ 空", " ", true, {"、", "！"}, {"雨、", " 風！", " ", " 空"}},
        {"Sword—rare-old", "-", false, {"—"}, {"Sword rare", "old"}},
        {"a-b", "-", false, {""}, {"a", "b"}},
        {"é,ü,ß", ",", true, {}, {"é", ",ü", ",ß"}},
    };
    for (const SplitCase& c : cases) {
        // Inside the fixture Texts is the inherited function, which hides the vector alias of the
        // same name.
        EXPECT_EQ(Texts(Split(c)), c.pieces) << c.text << " at " << c.separator;
    }
}

TEST_F(StringSplitTest, TheSeparatorIsRequired) {
    // Index 1 is the separator, since the text is argument 0.
    EXPECT_EQ(ErrorOf([] { Script(scr_string_split, "a,b"); }), "referencing argument index out of range 1");
}

TEST_F(StringSplitTest, TrimRemovesOnlyNewlineReturnTabAndSpaceAtEitherEnd) {
    // The literals with hex escapes are split before the letter a, because an escape swallows
    // every hex digit that follows it.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b\t\r\n", "a b"},
        {"a ", "a"},
        {" a", "a"},
        {"", ""},
        {" \t\r\n \n", ""},
        {"#a#", "#a#"},
        {"\xC2\xA0"
         "a\xE3\x80\x80",
         "\xC2\xA0"
         "a\xE3\x80\x80"},
        {"\n é \t", "é"},
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(Script(scr_string_trim, text.c_str()).text(), trimmed) << text;
    }
}

} // namespace
} // namespace vornak::game::testing

/*
 * Checks the lookup that leads from a byte offset in compiled code to a position in the source,
 * and from there to a line number and the line's text. The first test uses a hand-made table; the
 * second covers a directive inside the source that changes the numbering.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/vm/bytecode/vm_source_lines.h"

namespace vornak::test {
namespace {

TEST(VMSourceLine, FindsPositionsAndLines) {
    const CodePosition entries[] = {{4, 0}, {12, 6}, {20, 200}};
    const CodePositionTable table{entries, 3};
    EXPECT_EQ(DebugInfo_FindPosition(&table, 0), nullptr);
    EXPECT_EQ(DebugInfo_FindPosition(nullptr, 8), nullptr);
    // An offset between two entries belongs to the earlier one, so 11 still falls to the entry at
    // 4.
    EXPECT_EQ(DebugInfo_FindPosition(&table, 11), &entries[0]);
    EXPECT_EQ(DebugInfo_FindPosition(&table, 12), &entries[1]);
    EXPECT_EQ(DebugInfo_FindPosition(&table, 400), &entries[2]);

    const char* source = "a = 1;\nb = 2;\nc = 3;";
    EXPECT_EQ(SourceLine_GetNumber(&entries[0], source, nullptr), 1);
    EXPECT_EQ(SourceLine_GetNumber(&entries[1], source, nullptr), 1);
    const CodePosition second{0, 7};
    EXPECT_EQ(SourceLine_GetNumber(&second, source, nullptr), 2);
    EXPECT_STREQ(SourceLine_GetText(&second, source), "b = 2;");
    // A position past the end is clamped to the last character.
    EXPECT_EQ(SourceLine_GetNumber(&entries[2], source, nullptr), 3);
    EXPECT_STREQ(SourceLine_GetText(&entries[2], source), "c = 3;");
    EXPECT_STREQ(SourceLine_GetText(nullptr, source), "<unknown source line>");
    EXPECT_EQ(SourceLine_GetNumber(nullptr, source, nullptr), -1);

    const std::string longLine(300, 'x');
    const CodePosition start{0, 0};
    EXPECT_EQ(std::string(SourceLine_GetText(&start, longLine.c_str())).size(), 255u);
}

TEST(VMSourceLine, LineDirectiveRenumbersAndNamesTheSource) {
    const char* source = "x\n #line other.gml 40\nthird\nfourth";
    // Position 30 lies inside "fourth", which starts at 28.
    const CodePosition fourth{0, 30};
    char* name = nullptr;
    EXPECT_EQ(SourceLine_GetNumber(&fourth, source, &name), 39);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "other.gml");
    // The name comes back as an array that the caller must free.
    delete[] name;
}

} // namespace
} // namespace vornak::test

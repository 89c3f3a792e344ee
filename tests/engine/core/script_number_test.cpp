/*
 * Checks how text becomes a script number: a table of texts for the Real option, exact integers
 * for the Int64 option, and the one NaN bit pattern that the runtime treats as its own.
 */
#include "engine/core/script_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vornak {
namespace {

// Blank text counts as 0, and surrounding white space is skipped. Hexadecimal takes no sign,
// infinity is matched by exact case, and anything left over, as in "1x", makes the whole text not
// a number. Overflow is no error: "1e400" gives infinity.
TEST(ScriptNumber, TextsConvertAsTheScriptLanguageDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double expected; // NaN: the runtime's not-a-number
    } cases[] = {
        {"12", 12},     {"  12\t", 12}, {"", 0},       {"   ", 0},        {"1.5", 1.5},
        {".5", 0.5},    {"5.", 5},      {"-5", -5},    {"+5", 5},         {"1e3", 1000},
        {"1E-2", 0.01}, {"0x1F", 31},   {"0XfF", 255}, {"Infinity", inf}, {"-Infinity", -inf},
        {"1x", NAN},    {"0x", NAN},    {"0x1G", NAN}, {"-0x10", NAN},    {"inf", NAN},
        {"nan", NAN},   {"1e", NAN},    {".", NAN},    {"1 2", NAN},      {"infinity", NAN},
        {"1e400", inf},
    };
    for (const auto& c : cases) {
        const RValue number = Text_ToScriptNumber(c.text, ScriptNumberOption::Real);
        ASSERT_EQ(RValue_Kind(&number), KIND_NUMBER) << c.text;
        // NaN compares unequal even to itself, so those rows need a test of their own.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(IsScriptNaN(number.real)) << c.text;
        } else {
            EXPECT_EQ(number.real, c.expected) << c.text;
        }
    }
    EXPECT_EQ(Text_ToScriptNumber(nullptr, ScriptNumberOption::Real).real, 0.0);
}

TEST(ScriptNumber, TheInt64OptionKeepsIntegerTextsExact) {
    // This value shows a detour through double, which would round it up to 9223372036854775808.
    // One more no longer fits and falls back to a double.
    const RValue exact = Text_ToScriptNumber(" 9223372036854775807 ", ScriptNumberOption::Int64);
    ASSERT_EQ(RValue_Kind(&exact), KIND_INT64);
    EXPECT_EQ(exact.v64, INT64_MAX);
    const RValue beyond = Text_ToScriptNumber("9223372036854775808", ScriptNumberOption::Int64);
    EXPECT_EQ(RValue_Kind(&beyond), KIND_NUMBER) << "too large for 64 bits: a double";
    const RValue fraction = Text_ToScriptNumber("2.5", ScriptNumberOption::Int64);
    EXPECT_EQ(RValue_Kind(&fraction), KIND_NUMBER);
}

TEST(ScriptNumber, OnlyTheRuntimesBitPatternCountsAsItsNotANumber) {
    EXPECT_TRUE(IsScriptNaN(ScriptNaN()));
    // An ordinary quiet NaN is refused, so the check must compare bits; std::isnan would accept
    // both.
    EXPECT_FALSE(IsScriptNaN(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsScriptNaN(1.0));
}

} // namespace
} // namespace vornak

/*
 * Pins down, character for character, the text that values of each tested kind turn into, and
 * checks the buffers and helpers that build such text. The expected strings cover braces, commas
 * and double spaces, so a change of layout shows up here first. Where a conversion is meant to
 * report an error, a SoftErrors object is made just before it, so that the call returns and its
 * fallback text can be compared too.
 */
#include "engine/core/values/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/values/value_alloc.h"
#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

TEST(ValueText, NumberLayout) {
    // A whole number that fits 64 bits prints without decimals, anything else finite with two. So
    // -0.004 keeps its sign as "-0.00", -0.0 counts as whole and gives "0", and 1e20, whole but
    // too large for 64 bits, gets ".00".
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {2.0, "2"},
        {2.5, "2.50"},
        {-0.004, "-0.00"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.33"},
        {123456789012.0, "123456789012"},
        {1e20, "100000000000000000000.00"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.number).text(), c.text) << c.number;
    }
}

TEST(ValueText, OtherKinds) {
    EXPECT_EQ(Value::Int32(-12).text(), "-12");
    EXPECT_EQ(Value::Int64(-1LL << 40).text(), "-1099511627776");
    EXPECT_EQ(Value::Bool(true).text(), "1");
    EXPECT_EQ(Value::Bool(false).text(), "0");
    EXPECT_EQ(Value("text").text(), "text");
    EXPECT_EQ(Value::Adopt(RValue_MakeEmpty(KIND_STRING)).text(), "");
    EXPECT_EQ(Value().text(), "undefined");
    EXPECT_EQ(Value::Of(KIND_NULL).text(), "");
    EXPECT_EQ(Value::Of(KIND_OBJECT).text(), "null");
    EXPECT_EQ(test::PointerValue(reinterpret_cast<void*>(0xABCDEF12)).text(), "00000000ABCDEF12");

    test::SoftErrors errors;
    EXPECT_EQ(Value::Of(KIND_UNSET).text(), "");
    EXPECT_EQ(errors.joined(), "STRING argument is unset");
}

TEST(ValueText, Arrays) {
    Value row;
    for (int i = 1; i <= 3; ++i) {
        row.set(i - 1, i);
    }
    // Each row is followed by a comma and a space, the last one too, hence the two spaces before
    // the closing brace.
    EXPECT_EQ(row.text(), "{ { 1,2,3 },  }");

    Value grid;
    // This index is row 1, column 1. Row 0 comes into being empty and column 0 of row 1 is filled
    // with 0.
    grid.set(kArrayRowStride + 1, "b");
    EXPECT_EQ(grid.text(), "{ {  }, { 0,b },  }");

    EXPECT_EQ(Value::Adopt(RValue_MakeEmpty(KIND_ARRAY)).text(), "{ undefined }");
    Value empty;
    // The write access gives the value an array record, whose row count can then be forced to
    // zero.
    Array_GetElementForWrite(empty.raw(), -1);
    empty.raw()->arr->rowCount = 0;
    EXPECT_EQ(empty.text(), "{  }");

    // The same array twice in one print is printed once, then as visited.
    Value twice;
    twice.set(0, row);
    twice.set(1, row);
    EXPECT_EQ(twice.text(), "{ { { { 1,2,3 },  },{ undefined } },  }");
    // A new print starts afresh.
    EXPECT_EQ(row.text(), "{ { 1,2,3 },  }");
}

TEST(ValueText, PrintBufferGrowsAndKeepsItsText) {
    PrintBuffer buffer;
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        PrintBuffer_Append(&buffer, "abc");
        expected += "abc";
    }
    EXPECT_EQ(std::string(buffer.text()), expected);
    EXPECT_EQ(buffer.position - buffer.base, 600);
    // The 600 characters need one more place for the terminator.
    EXPECT_GE(buffer.capacity, 601);
}

TEST(ValueText, StringBuilderAppendValue) {
    StringBuilder builder;
    StringBuilder_AppendValue(&builder, Value(1.5).raw());
    StringBuilder_AppendValue(&builder, Value(",x").raw());
    EXPECT_STREQ(builder.text(), "1.50,x");
    test::SoftErrors errors;
    StringBuilder_AppendValue(&builder, Value().raw());
    EXPECT_STREQ(builder.text(), "1.50,x");
    EXPECT_EQ(errors.joined(), "unable to add undefined to a string");
}

TEST(ValueText, ConcatAndIntegerText) {
    const struct {
        const char* a;
        const char* b;
        const char* joined;
    } cases[] = {
        {"ab", "cd", "abcd"}, {nullptr, "cd", "cd"}, {"ab", nullptr, "ab"}, {nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        char* joined = String_Concat(c.a, c.b);
        if (c.joined == nullptr) {
            EXPECT_EQ(joined, nullptr);
        } else {
            EXPECT_STREQ(joined, c.joined);
        }
        // The caller owns the joined text and hands it back here, also when two null inputs gave
        // null.
        ValueMemory_Free(joined);
    }
    // The longest result is 32 binary digits and a terminator, which fits. Base 16 shows the bit
    // pattern of -1, while base 10 writes a sign.
    char buffer[34];
    EXPECT_STREQ(Int_ToText(-255, buffer, 10), "-255");
    EXPECT_STREQ(Int_ToText(255, buffer, 16), "ff");
    EXPECT_STREQ(Int_ToText(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(Int_ToText(5, buffer, 2), "101");
    EXPECT_STREQ(Int_ToText(INT32_MIN, buffer, 10), "-2147483648");
}

} // namespace
} // namespace vornak

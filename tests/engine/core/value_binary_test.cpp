/*
 * Turns values into bytes and back and compares the results with byte sequences built by hand.
 * Write and ReadBack are the pair the round trips go through, while Fields spells out expected or
 * damaged bytes as 32-bit fields. Damaged input goes to the reader directly, since those cases
 * check its error text and the value it leaves behind.
 */
#include "engine/core/values/value_binary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/values/value_byte_stream.h"
#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

// Also holds RValue_BinarySize to the number of bytes really written, so each test that writes
// through here checks the size calculation as well.
std::vector<std::uint8_t> Write(const Value& value) {
    ValueByteWriter writer;
    EXPECT_TRUE(RValue_WriteBinary(value.raw(), &writer));
    std::size_t size = 0;
    EXPECT_TRUE(RValue_BinarySize(value.raw(), &size));
    EXPECT_EQ(size, writer.bytes().size());
    return writer.bytes();
}

Value ReadBack(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
    ValueByteReader reader(bytes);
    // Starts out holding a string, so a read has to replace old content and not just fill a blank
    // value.
    Value value("previous");
    const bool read = RValue_ReadBinary(value.raw(), &reader, error);
    // With no error string the read must succeed; with one, success must go together with an empty
    // error.
    EXPECT_EQ(read, error == nullptr || error->empty()) << (error != nullptr ? *error : "");
    return value;
}

// Builds a little-endian byte sequence from s32 fields.
std::vector<std::uint8_t> Fields(std::initializer_list<std::int32_t> fields) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t field : fields) {
        std::uint8_t raw[4];
        std::memcpy(raw, &field, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

TEST(ValueBinary, RoundTripsEveryStoredKind) {
    Value nested;
    nested.set(0, "inner");
    Value array;
    array.set(0, 1.5);
    array.set(1, nested);
    // Column 1 of row 2, so row 1 is skipped and row 2 starts with a gap: the uneven shape has to
    // survive too.
    array.set(2 * kArrayRowStride + 1, Value::Int64(-5));
    const Value cases[] = {2.25,
                           Value::Bool(true),
                           "text",
                           "",
                           Value::Int32(-7),
                           Value::Int64(1LL << 50),
                           array,
                           Value(),
                           Value::Of(KIND_NULL),
                           Value::Of(KIND_UNSET)};
    for (const Value& original : cases) {
        const Value copy = ReadBack(Write(original));
        ASSERT_EQ(copy.kind(), original.kind()) << original.typeName();
        if (original.kind() != KIND_UNSET) {
            EXPECT_EQ(copy.text(), original.text());
        }
    }
}

TEST(ValueBinary, LayoutOfAnArray) {
    Value array;
    array.set(0, Value::Int32(9));
    // Kind, row count, length of row 0, then the element as its own kind and payload: five fields,
    // 20 bytes.
    const std::vector<std::uint8_t> expected = Fields({KIND_ARRAY, 1, 1, KIND_INT32, 9});
    EXPECT_EQ(Write(array), expected);
}

TEST(ValueBinary, EmptyArrayIsKindAndZeroRows) {
    const Value nullArray = Value::Adopt(RValue_MakeEmpty(KIND_ARRAY));
    EXPECT_EQ(Write(nullArray), Fields({KIND_ARRAY, 0}));
    const Value copy = ReadBack(Fields({KIND_ARRAY, 0}));
    EXPECT_EQ(copy.kind(), KIND_ARRAY);
    // Even with zero rows the reader must create the array object and make the value its owner.
    ASSERT_NE(copy.raw()->arr, nullptr);
    EXPECT_EQ(copy.raw()->arr->rowCount, 0);
    EXPECT_EQ(copy.raw()->arr->owner, copy.raw());
}

TEST(ValueBinary, StoredPointerReadsBackAsNull) {
    int target = 0;
    // An address means nothing to whoever reads the bytes later, so only the kind survives.
    const Value copy = ReadBack(Write(test::PointerValue(&target)));
    EXPECT_EQ(copy.kind(), KIND_PTR);
    EXPECT_EQ(copy.raw()->ptr, nullptr);
    EXPECT_EQ(copy.raw()->flags, 0u);
}

TEST(ValueBinary, BadDataIsRefusedWithoutLeaks) {
    std::vector<std::uint8_t> unterminated = Fields({KIND_STRING});
    unterminated.push_back('a');
    std::vector<std::uint8_t> truncatedNumber = Fields({KIND_NUMBER, 0});
    std::vector<std::uint8_t> deep;
    // The innermost array lacks its element, yet the expected error is about nesting: the depth
    // limit has to stop the reader before it runs out of data.
    for (int i = 0; i < 600; ++i) {
        const auto level = Fields({KIND_ARRAY, 1, 1});
        deep.insert(deep.end(), level.begin(), level.end());
    }
    // The row length 5 is refused with 8 bytes left, where five element kinds alone would take 20.
    // The kind is read as a full 32-bit number, so 0x01000000 is reported as 16777216.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string error;
    } cases[] = {
        {{}, "value data ends before a value's kind"},
        {{1, 0}, "value data ends before a value's kind"},
        {Fields({15}), "value data holds an unknown kind 15"},
        {Fields({0x01000000}), "value data holds an unknown kind 16777216"},
        {truncatedNumber, "value data ends inside a number"},
        {unterminated, "value data ends inside a string"},
        {Fields({KIND_INT64, 1}), "value data ends inside an int64"},
        {Fields({KIND_ARRAY}), "value data ends before array row count"},
        {Fields({KIND_ARRAY, -1}), "value data holds an impossible array row count -1"},
        {Fields({KIND_ARRAY, 1000000}), "value data holds an impossible array row count 1000000"},
        {Fields({KIND_ARRAY, 1, 5, KIND_INT32, 1}), "value data holds an impossible array row length 5"},
        {Fields({KIND_ARRAY, 2, 1, KIND_STRING}), "value data ends inside a string"},
        {deep, "value data nests arrays too deeply"},
    };
    for (const auto& c : cases) {
        std::string error = "unset";
        ValueByteReader reader(c.bytes);
        Value value("previous");
        EXPECT_FALSE(RValue_ReadBinary(value.raw(), &reader, &error));
        EXPECT_EQ(error, c.error);
        // A failed read leaves neither the old string nor a half-built array.
        EXPECT_EQ(value.kind(), KIND_UNDEFINED);
    }
}

TEST(ValueBinary, ArrayContainingItselfIsNotWritten) {
    Value a;
    a.set(0, 1);
    // Element 1 becomes the array itself, so a writer that just followed the elements would never
    // finish.
    Array_AssignElement(a.raw(), a.raw(), 1);
    ValueByteWriter writer;
    EXPECT_FALSE(RValue_WriteBinary(a.raw(), &writer));
    // Refusal has to come before the first byte goes out, so the writer holds no partial array.
    EXPECT_TRUE(writer.bytes().empty());
    std::size_t size = 0;
    EXPECT_FALSE(RValue_BinarySize(a.raw(), &size));
    a.set(1, 0); // break the cycle so the array can go

    // The same array twice (no cycle) is fine.
    Value inner;
    inner.set(0, 2);
    Value twice;
    twice.set(0, inner);
    twice.set(1, inner);
    EXPECT_EQ(ReadBack(Write(twice)).text(), "{ { { { 2 },  },{ { 2 },  } },  }");
}

} // namespace
} // namespace vornak

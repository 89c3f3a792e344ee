/*
 * Checks two low-level helpers for container slots: the inline value copy and the scan that tells
 * whether a run of slots holds plain numbers alone. The copy is judged against RValue_Copy, byte
 * for byte and by the reference count of a shared string. The scan is judged by putting one
 * foreign value at each position of short runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/ds/ds_common.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

// The payload goes in through v64, so a pointer, an index or zero bits are stored the same way
// whatever the kind.
RValue Raw(RValueKind kind, std::uint64_t payload, std::uint32_t flags = 0) {
    RValue value = RValue_MakeEmpty(kind);
    value.v64 = static_cast<std::int64_t>(payload);
    value.flags = flags;
    return value;
}

// The inline copy of plain values against RValue_Copy, over every kind a container may hold
// that needs no object model: the same record comes out, and the same references are taken.
TEST(DsCopyValue, EveryKindCopiesAsTheGeneralCopyDoes) {
    const Value text("text");
    Value array;
    array.raw()->kind = KIND_ARRAY;
    array.raw()->arr = SharedArray_Create(array.raw());
    int pointee = 0;
    const RValue cases[] = {
        RValue_MakeReal(2.5),
        RValue_MakeReal(-0.0),
        *text.raw(),
        *array.raw(),
        RValue_MakeInt32(-7),
        RValue_MakeInt64(1LL << 40),
        RValue_MakeBool(true),
        RValue_MakeEmpty(KIND_UNDEFINED),
        RValue_MakeEmpty(KIND_NULL),
        RValue_MakeEmpty(KIND_UNSET),
        Raw(KIND_PTR, reinterpret_cast<std::uintptr_t>(&pointee), kFlagOwnedPointer),
        Raw(KIND_VEC3, 0),
        Raw(KIND_ITERATOR, 12),
        test::Marked(3, DS_MARK_MAP).Release(),
        test::Marked(4, DS_MARK_LIST).Release(),
    };
    for (const RValue& value : cases) {
        SCOPED_TRACE(test::Show(&value));
        RValue general;
        RValue inlined;
        RValue_Copy(&general, &value);
        // Read after the general copy has taken its reference, so the difference checked below
        // comes from the inline copy alone.
        const std::int32_t textCount = text.raw()->str->refcount.load();
        Ds_CopyValue(&inlined, &value);
        EXPECT_EQ(std::memcmp(&general, &inlined, sizeof(RValue)), 0);
        const bool isText = RValue_Kind(&value) == KIND_STRING;
        EXPECT_EQ(text.raw()->str->refcount.load(), textCount + (isText ? 1 : 0));
        // Only string and array copies are released. The pointer case carries the owned flag but
        // names a local int, so its copies are left alone.
        if (RValue_Kind(&value) == KIND_STRING || RValue_Kind(&value) == KIND_ARRAY) {
            RValue_Free(&general);
            RValue_Free(&inlined);
        }
    }
    // The entries in cases hold no reference of their own, so text is the sole holder again.
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
}

TEST(DsSlots, AllNumbersSeesAnyOtherKindOrAMarkInAnyPosition) {
    const RValue others[] = {RValue_MakeInt32(0), RValue_MakeBool(false), RValue_MakeEmpty(KIND_UNDEFINED),
                             test::Marked(0, DS_MARK_LIST).Release()};
    // A run of zero slots counts as all numbers.
    for (std::int32_t count = 0; count <= 9; ++count) {
        std::vector<RValue> slots(static_cast<std::size_t>(count), RValue_MakeReal(1.5));
        EXPECT_TRUE(DsSlots_AllNumbers(slots.data(), count)) << count;
        for (std::int32_t position = 0; position < count; ++position) {
            for (const RValue& other : others) {
                std::vector<RValue> mixed = slots;
                mixed[static_cast<std::size_t>(position)] = other;
                EXPECT_FALSE(DsSlots_AllNumbers(mixed.data(), count)) << count << " " << position;
            }
        }
    }
}

} // namespace
} // namespace vornak

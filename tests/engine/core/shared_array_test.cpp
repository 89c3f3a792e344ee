/*
 * Checks arrays that several values share and that are copied only on a write. Copying a value
 * shares the array and raises its count; the array also remembers one owning slot. A write through
 * the owner changes the array in place for all holders, while a write through another slot first
 * gives that slot its own copy. The later tests cover the access functions: which indexes they
 * accept, what they return or record on failure, and what happens when source and target overlap.
 */
#include "engine/core/values/shared_array.h"

#include <gtest/gtest.h>

#include "engine/core/values/value_text.h"
#include "tests/engine/core/value_test_support.h"

namespace vornak {
namespace {

// Packs row and column into the single index the array functions take. A plain -1 is row 0, column
// -1, while At(-1, 0) is a whole stride below zero and so means row -1.
constexpr std::int32_t At(std::int32_t row, std::int32_t column) {
    return row * kArrayRowStride + column;
}

// An array value [values...] in row 0, created (and so owned) by `slot`.
void Fill(RValue* slot, std::initializer_list<double> values) {
    // The first store turns the slot into an array and makes it the owner, so the later ones write
    // in place. An empty list would leave the slot as it was.
    std::int32_t column = 0;
    for (double number : values) {
        const RValue element = RValue_MakeReal(number);
        Array_AssignElement(slot, &element, column++);
    }
}

// The index must exist: a failed read returns null, which is dereferenced here. The element's kind
// is not checked either, so it has to be a number.
double Read(RValue* array, std::int32_t index) {
    return Array_GetElementForRead(array, index)->real;
}

TEST(SharedArrayCopyOnWrite, WriteThroughCopyLeavesTheOwnerUnchanged) {
    Value first;
    Fill(first.raw(), {1, 2, 3});
    Value second;
    RValue_Copy(second.raw(), first.raw());
    EXPECT_EQ(first.raw()->arr, second.raw()->arr);

    // The second value is not the owner, so this write detaches it: it gets a copy that it owns,
    // and the count of the first array falls from 2 to 1.
    Array_AssignElement(second.raw(), Value(9).raw(), 1);
    EXPECT_NE(first.raw()->arr, second.raw()->arr);
    EXPECT_EQ(Read(first.raw(), 1), 2.0);
    EXPECT_EQ(Read(second.raw(), 1), 9.0);
    EXPECT_EQ(first.raw()->arr->refcount.load(), 1);
    EXPECT_EQ(second.raw()->arr->owner, second.raw());
}

TEST(SharedArrayCopyOnWrite, WriteThroughTheOwnerChangesWhatBothSee) {
    Value first;
    Fill(first.raw(), {1, 2, 3});
    Value second;
    RValue_Copy(second.raw(), first.raw());
    // The owner writes in place even though the count is 2. The owner field decides about copying,
    // not the count.
    Array_AssignElement(first.raw(), Value(7).raw(), 0);
    EXPECT_EQ(first.raw()->arr, second.raw()->arr);
    EXPECT_EQ(Read(second.raw(), 0), 7.0);
}

TEST(SharedArrayCopyOnWrite, AfterTheOwnerIsFreedTheNextCopySourceOwns) {
    // A plain record rather than a Value, so that the test decides when the owner goes away.
    RValue owner = RValue_MakeEmpty(KIND_UNDEFINED);
    Fill(&owner, {1, 2});
    Value holder;
    RValue_Copy(holder.raw(), &owner);
    Value third;
    RValue_Copy(third.raw(), holder.raw()); // owner still set: holder does not take over
    EXPECT_EQ(holder.raw()->arr->owner, &owner);

    // Clearing the owner must reset the owner field, or the array would go on naming a slot that
    // no longer holds it. The next copy then makes its source the owner, not its target.
    RValue_Clear(&owner);
    EXPECT_EQ(holder.raw()->arr->owner, nullptr);
    Value fourth;
    RValue_Copy(fourth.raw(), holder.raw());
    EXPECT_EQ(holder.raw()->arr->owner, holder.raw());

    // The holder now owns the array, so the write happens in place and the other two see 5.
    Array_AssignElement(holder.raw(), Value(5).raw(), 0);
    EXPECT_EQ(Read(third.raw(), 0), 5.0);
    EXPECT_EQ(Read(fourth.raw(), 0), 5.0);
}

TEST(SharedArrayCopyOnWrite, NestedArraysAreSharedOneLevelDeep) {
    Value inner;
    Fill(inner.raw(), {4, 5});
    Value outer;
    Array_AssignElement(outer.raw(), inner.raw(), 0);
    EXPECT_EQ(inner.raw()->arr->refcount.load(), 2);

    Value copy;
    RValue_Copy(copy.raw(), outer.raw());
    Array_AssignElement(copy.raw(), Value(1).raw(), 1); // copies the outer array only
    EXPECT_NE(copy.raw()->arr, outer.raw()->arr);
    // Three holders: the value itself, element 0 of the outer array, and element 0 of its new
    // copy.
    EXPECT_EQ(inner.raw()->arr->refcount.load(), 3);

    // Writing into the inner array through the copy's element copies the inner array too.
    RValue* innerThroughCopy = Array_GetElementPtr(copy.raw(), 0);
    Array_AssignElement(innerThroughCopy, Value(40).raw(), 0);
    EXPECT_EQ(Read(inner.raw(), 0), 4.0);
    EXPECT_EQ(Read(innerThroughCopy, 0), 40.0);
    // The copied element now has an inner array of its own, so the count drops from 3 to 2.
    EXPECT_EQ(inner.raw()->arr->refcount.load(), 2);
}

TEST(SharedArrayCopyOnWrite, FreeingAnArrayOfArraysReleasesInnerOnesByTheirCounts) {
    Value inner;
    Fill(inner.raw(), {1});
    {
        Value outer;
        Array_AssignElement(outer.raw(), inner.raw(), 0);
        // The same array sits in two elements, so freeing the outer one must release it twice,
        // from 3 to 1.
        Array_AssignElement(outer.raw(), inner.raw(), 1);
        EXPECT_EQ(inner.raw()->arr->refcount.load(), 3);
    }
    EXPECT_EQ(inner.raw()->arr->refcount.load(), 1);
    EXPECT_EQ(Read(inner.raw(), 0), 1.0);
}

TEST(SharedArrayCopyOnWrite, StoringAnArrayIntoItselfKeepsItAlive) {
    Value a;
    Fill(a.raw(), {1});
    Array_AssignElement(a.raw(), a.raw(), 0);
    // One reference is the variable and the other is the array's own element 0. With that cycle
    // the count cannot reach zero by itself.
    EXPECT_EQ(a.raw()->arr->refcount.load(), 2);
    RValue* self = Array_GetElementForRead(a.raw(), 0);
    EXPECT_EQ(self->arr, a.raw()->arr);
    // The text conversion has to stop at the repeated array instead of recursing without end; it
    // prints undefined at that point.
    EXPECT_EQ(a.text(), "{ { { undefined } },  }");
    // Break the cycle so the array can go.
    Array_AssignElement(a.raw(), Value(0).raw(), 0);
    EXPECT_EQ(a.raw()->arr->refcount.load(), 1);
}

TEST(SharedArrayAccess, WritingTwoDimensionsIntoAnUndefinedValue) {
    Value value;
    // Writing to row 2, column 5 creates three rows. The skipped rows stay empty, and row 2 gets
    // length 6 with its first five elements filled with the number 0.
    RValue* element = Array_GetElementForWrite(value.raw(), At(2, 5));
    ASSERT_NE(element, nullptr);
    const SharedArray* array = value.raw()->arr;
    ASSERT_EQ(array->rowCount, 3);
    EXPECT_EQ(array->rows[0].length, 0);
    EXPECT_EQ(array->rows[1].length, 0);
    EXPECT_EQ(array->rows[2].length, 6);
    for (std::int32_t c = 0; c < 5; ++c) {
        EXPECT_EQ(RValue_Kind(&array->rows[2].items[c]), KIND_NUMBER);
        EXPECT_EQ(array->rows[2].items[c].real, 0.0);
    }
}

TEST(SharedArrayAccess, WritingReplacesAnyOtherKind) {
    Value value("text");
    Array_AssignElement(value.raw(), Value(1).raw(), 0);
    EXPECT_EQ(value.kind(), KIND_ARRAY);
    EXPECT_EQ(value.raw()->arr->owner, value.raw());
}

TEST(SharedArrayAccess, NegativeIndexes) {
    Value value;
    // A refused write still has an effect: the undefined value becomes an array with one empty
    // row. The negative row below adds nothing further.
    EXPECT_EQ(Array_GetElementForWrite(value.raw(), -1), nullptr);
    ASSERT_EQ(value.raw()->arr->rowCount, 1);
    EXPECT_EQ(value.raw()->arr->rows[0].length, 0);
    EXPECT_EQ(Array_GetElementForWrite(value.raw(), At(-1, 0)), nullptr);
    EXPECT_EQ(value.raw()->arr->rowCount, 1);

    test::SoftErrors errors;
    EXPECT_EQ(Array_GetElementForRead(value.raw(), -1), nullptr);
    EXPECT_EQ(errors.joined(), "second index out of bounds request 0,-1 maximum size is 0");
}

TEST(SharedArrayAccess, ReadErrors) {
    Value value;
    Fill(value.raw(), {1, 2, 3});
    const struct {
        std::int32_t index;
        std::string message;
    } cases[] = {
        {At(0, 7), "second index out of bounds request 0,7 maximum size is 3"},
        {At(1, 0), "first index out of bounds request 1 maximum size is 1"},
        {At(-1, -5), "first index out of bounds request -1 maximum size is 1"},
    };
    for (const auto& c : cases) {
        // A fresh collector for each case keeps the messages from running together.
        test::SoftErrors errors;
        EXPECT_EQ(Array_GetElementForRead(value.raw(), c.index), nullptr);
        EXPECT_EQ(errors.joined(), c.message);
    }
    test::SoftErrors errors;
    Value number = 4;
    // Indexing something that is not an array reports an error but hands back the value itself,
    // not null.
    EXPECT_EQ(Array_GetElementForRead(number.raw(), 0), number.raw());
    EXPECT_EQ(errors.joined(), "trying to index variable that is not an array");
}

TEST(SharedArrayAccess, ElementPtrReportsOnlyUnset) {
    Value value;
    Fill(value.raw(), {1});
    // A missing element or a value that is no array just gives null, so callers must test the
    // result.
    EXPECT_NE(Array_GetElementPtr(value.raw(), 0), nullptr);
    EXPECT_EQ(Array_GetElementPtr(value.raw(), 1), nullptr);
    Value number = 1;
    EXPECT_EQ(Array_GetElementPtr(number.raw(), 0), nullptr);
    Value unset = Value::Of(KIND_UNSET);
    // EXPECT_THROW checks the type alone, so the inner handler compares the message and then
    // throws again.
    EXPECT_THROW(
        {
            try {
                Array_GetElementPtr(unset.raw(), 0);
            } catch (const ValueRuntimeError& error) {
                EXPECT_STREQ(error.what(), "ARRAY argument is unset");
                throw;
            }
        },
        ValueRuntimeError);
}

TEST(SharedArrayAccess, GetIndexedFillsTheOutOfRangeRecord) {
    Value array;
    Fill(array.raw(), {1, 2, 3});
    Value dest("old");
    EXPECT_TRUE(RValue_GetIndexed(dest.raw(), array.raw(), 2));
    EXPECT_EQ(dest.text(), "3");
    EXPECT_FALSE(g_arrayOutOfRange.outOfRange);

    // On failure the old text in the target is replaced by the number 0, and the global record
    // keeps the request next to the real sizes.
    EXPECT_FALSE(RValue_GetIndexed(dest.raw(), array.raw(), At(0, 7)));
    EXPECT_EQ(dest.kind(), KIND_NUMBER);
    EXPECT_EQ(dest.raw()->real, 0.0);
    EXPECT_TRUE(g_arrayOutOfRange.outOfRange);
    EXPECT_EQ(g_arrayOutOfRange.row, 0);
    EXPECT_EQ(g_arrayOutOfRange.column, 7);
    EXPECT_EQ(g_arrayOutOfRange.rowCount, 1);
    EXPECT_EQ(g_arrayOutOfRange.rowLength, 3);

    EXPECT_FALSE(RValue_GetIndexed(dest.raw(), array.raw(), At(4, 0)));
    // Row 4 does not exist and so has no length to give; -1 marks that.
    EXPECT_EQ(g_arrayOutOfRange.rowLength, -1);

    // This index means the whole value: the target shares the array instead of receiving an
    // element.
    EXPECT_TRUE(RValue_GetIndexed(dest.raw(), array.raw(), kNoArrayIndex));
    EXPECT_EQ(dest.raw()->arr, array.raw()->arr);

    test::SoftErrors errors;
    Value number = 5;
    // A source that is no array still counts as success: it is copied whole, the index is ignored
    // and a soft error is reported.
    EXPECT_TRUE(RValue_GetIndexed(dest.raw(), number.raw(), 3));
    EXPECT_EQ(dest.text(), "5");
    EXPECT_EQ(errors.joined(), "trying to index a variable which is not an array");
}

TEST(SharedArrayAccess, GetIndexedIntoTheArrayItself) {
    Value array;
    Fill(array.raw(), {1, 2});
    // The target holds the only reference to the array being read. The element must be taken
    // before that reference is dropped, or it would be read from freed memory.
    RValue_GetIndexed(array.raw(), array.raw(), 1);
    EXPECT_EQ(array.kind(), KIND_NUMBER);
    EXPECT_EQ(array.raw()->real, 2.0);
}

TEST(SharedArrayAccess, SetIndexedCopiesOnWriteAndRecordsNegativeIndexes) {
    Value first;
    Fill(first.raw(), {1, 2});
    Value second;
    RValue_SetIndexed(second.raw(), first.raw(), kNoArrayIndex);
    EXPECT_EQ(second.raw()->arr, first.raw()->arr);

    Value nine = 9;
    // The second value does not own the shared array, so it is copied before row 1 is added, and
    // the first still has one row.
    RValue_SetIndexed(second.raw(), nine.raw(), At(1, 1));
    EXPECT_NE(second.raw()->arr, first.raw()->arr);
    EXPECT_EQ(first.raw()->arr->rowCount, 1);
    EXPECT_EQ(Read(second.raw(), At(1, 1)), 9.0);

    // The negative column goes into the same global record as failed reads, with the length 2 of
    // row 0.
    RValue_SetIndexed(second.raw(), nine.raw(), At(0, -1));
    EXPECT_TRUE(g_arrayOutOfRange.outOfRange);
    EXPECT_EQ(g_arrayOutOfRange.column, -1);
    EXPECT_EQ(g_arrayOutOfRange.rowLength, 2);
}

TEST(SharedArrayAccess, StoringAnElementOfTheSameArraySurvivesGrowth) {
    Value array;
    Fill(array.raw(), {1});
    Value text("kept");
    Array_AssignElement(array.raw(), text.raw(), 0);
    // The source element lives in the row that the store reallocates.
    Array_SetValue(array.raw(), Array_GetElementPtr(array.raw(), 0), 100);
    Array_AssignElement(array.raw(), Array_GetElementPtr(array.raw(), 0), 5000);
    EXPECT_EQ(Array_GetElementForRead(array.raw(), 100)->str, text.raw()->str);
    EXPECT_EQ(Array_GetElementForRead(array.raw(), 5000)->str, text.raw()->str);
    // Four holders: the variable and elements 0, 100 and 5000.
    EXPECT_EQ(text.raw()->str->refcount.load(), 4);
}

} // namespace
} // namespace vornak

/*
 * Implements script arrays as reference-counted tables of rows, each row with its own length,
 * addressed by one flat index that splits into row and column. A write first makes the slot's
 * array writable, which may create it or copy a shared one, and then grows it to reach the
 * element. Reads never grow an array, but they may record the reading slot as its owner. That
 * owner is a plain slot address used to decide who may write in place; it holds no reference of
 * its own.
 */
#include "engine/core/values/shared_array.h"

#include <cstring>
#include <new>

#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_alloc.h"
#include "engine/core/values/value_error.h"

namespace vornak {

ArrayOutOfRangeRecord g_arrayOutOfRange{};

namespace {

struct ArrayPosition {
    std::int32_t row;
    std::int32_t column;
};

ArrayPosition SplitIndex(std::int32_t index) {
    // Division truncates toward zero, so with a stride above 1 index -1 gives row 0, column -1.
    // The row alone looks valid, which is why columns are tested for negatives too.
    return {index / kArrayRowStride, index % kArrayRowStride};
}

// Storage added by growth is zero-filled: new rows are empty and new elements the number 0.
template <typename T> T* GrowZeroed(T* block, std::int32_t oldCount, std::int32_t newCount) {
    // The block may move, so row and element pointers taken before growth are stale afterwards.
    // The new count must be larger than the old one, as both callers check.
    auto* grown = static_cast<T*>(VALUE_REALLOC(block, sizeof(T) * static_cast<std::size_t>(newCount)));
    std::memset(static_cast<void*>(grown + oldCount), 0,
                sizeof(T) * static_cast<std::size_t>(newCount - oldCount));
    return grown;
}

void EnsureRows(SharedArray* array, std::int32_t rowCount) {
    if (rowCount > array->rowCount) {
        array->rows = GrowZeroed(array->rows, array->rowCount, rowCount);
        array->rowCount = rowCount;
    }
}

void EnsureRowLength(ArrayRow* row, std::int32_t length) {
    if (length > row->length) {
        row->items = GrowZeroed(row->items, row->length, length);
        row->length = length;
    }
}

RValue* ExistingElement(const SharedArray* array, ArrayPosition at) {
    if (array == nullptr || at.row < 0 || at.row >= array->rowCount) {
        return nullptr;
    }
    const ArrayRow& row = array->rows[at.row];
    if (at.column < 0 || at.column >= row.length) {
        return nullptr;
    }
    return &row.items[at.column];
}

void RecordOutOfRange(const SharedArray* array, ArrayPosition at) {
    const bool rowExists = array != nullptr && at.row >= 0 && at.row < array->rowCount;
    // A row length of -1 marks a row that does not exist, as distinct from 0 for an empty one.
    g_arrayOutOfRange = {true, at.row, at.column, array != nullptr ? array->rowCount : 0,
                         rowExists ? array->rows[at.row].length : -1};
}

void AdoptIfOwnerless(RValue* holder) {
    if (RValue_Kind(holder) == KIND_ARRAY && holder->arr != nullptr && holder->arr->owner == nullptr) {
        holder->arr->owner = holder;
    }
}

// Makes `value` hold an array it may write to: a new one, or a private copy of a shared one.
SharedArray* MakeWritable(RValue* value) {
    if (RValue_Kind(value) != KIND_ARRAY) {
        RValue_Free(value);
        value->v64 = 0;
        value->flags = 0;
        value->kind = KIND_ARRAY;
    }
    if (value->arr == nullptr) {
        // The owner writes in place whatever the count; another slot does so only as the sole
        // holder. With A as owner and B sharing, count 2, a write through A is seen by B, while a
        // write through B gives B its own copy and leaves A's array at count 1.
        value->arr = SharedArray_Create(value);
    } else if (value->arr->owner != value && value->arr->refcount.load(std::memory_order_relaxed) != 1) {
        value->arr = SharedArray_CopyOnWrite(value->arr, value);
    }
    return value->arr;
}

// Differs from the script: the source is copied before the destination is freed or grown, so
// growth of the array that `copy` came from cannot invalidate it. Replaces the element's
// payload by `copy`, a value already taken.
void StoreTaken(RValue* element, RValue* copy) {
    if (element == nullptr) {
        // There is no element to receive the copy, so the reference it took has to be dropped
        // here.
        RValue_Free(copy);
        return;
    }
    RValue_Free(element);
    *element = *copy;
}

} // namespace

SharedArray* SharedArray_Create(const RValue* owner) {
    void* memory = VALUE_ALLOC(sizeof(SharedArray), true);
    return new (memory) SharedArray{{1}, nullptr, owner, 0, 0, 0};
}

SharedArray* SharedArray_CopyOnWrite(SharedArray* source, const RValue* writer) {
    if (source == nullptr) {
        return nullptr;
    }
    SharedArray* copy = SharedArray_Create(writer);
    // The new rows are zeroed, so the empty source rows skipped below are already correct in the
    // copy.
    EnsureRows(copy, source->rowCount);
    for (std::int32_t r = 0; r < source->rowCount; ++r) {
        const ArrayRow& from = source->rows[r];
        if (from.length <= 0) {
            continue;
        }
        ArrayRow& to = copy->rows[r];
        to.items =
            static_cast<RValue*>(VALUE_ALLOC(sizeof(RValue) * static_cast<std::size_t>(from.length), false));
        to.length = from.length;
        for (std::int32_t c = 0; c < from.length; ++c) {
            // Nested arrays are shared, not duplicated: the copied element is one more reference
            // to the same inner array.
            RValue_Copy(&to.items[c], &from.items[c]);
        }
    }
    // Ends the writer's reference to the source, so the caller overwrites its slot with the copy
    // and must not release the source again.
    source->refcount.fetch_sub(1, std::memory_order_acq_rel);
    return copy;
}

void SharedArray_Release(RValue* holder) {
    SharedArray* array = holder->arr;
    // The slot may be about to die or be reused, and a later value at the same address must not
    // pass for the owner.
    if (array->owner == holder) {
        array->owner = nullptr;
    }
    // fetch_sub gives the count before the decrement: 2 means another holder remains, 1 means this
    // was the last and the storage goes.
    if (array->refcount.fetch_sub(1, std::memory_order_acq_rel) > 1) {
        return;
    }
    for (std::int32_t r = 0; r < array->rowCount; ++r) {
        ArrayRow& row = array->rows[r];
        for (std::int32_t c = 0; c < row.length; ++c) {
            RValue_Clear(&row.items[c]);
        }
        ValueMemory_Free(row.items);
        row.items = nullptr;
    }
    ValueMemory_Free(array->rows);
    array->~SharedArray();
    ValueMemory_Free(array);
    holder->v64 = 0;
}

RValue* Array_GetElementForRead(RValue* value, std::int32_t index) {
    if (RValue_Kind(value) != KIND_ARRAY || value->arr == nullptr) {
        Value_RuntimeError("trying to index variable that is not an array");
        // A value that is not an array is handed back itself, whereas an index out of bounds gives
        // null.
        return value;
    }
    SharedArray* array = value->arr;
    AdoptIfOwnerless(value);
    const ArrayPosition at = SplitIndex(index);
    if (at.row < 0 || at.row >= array->rowCount) {
        Value_RuntimeError("first index out of bounds request %d maximum size is %d", at.row,
                           array->rowCount);
        return nullptr;
    }
    const ArrayRow& row = array->rows[at.row];
    if (at.column < 0 || at.column >= row.length) {
        Value_RuntimeError("second index out of bounds request %d,%d maximum size is %d", at.row, at.column,
                           row.length);
        return nullptr;
    }
    return &row.items[at.column];
}

RValue* Array_GetElementForWrite(RValue* value, std::int32_t index) {
    const ArrayPosition at = SplitIndex(index);
    // Runs before the range tests, so the slot ends up holding an array even when a negative index
    // makes the result null.
    SharedArray* array = MakeWritable(value);
    if (at.row < 0) {
        return nullptr;
    }
    EnsureRows(array, at.row + 1);
    if (at.column < 0) {
        return nullptr;
    }
    ArrayRow* row = &array->rows[at.row];
    EnsureRowLength(row, at.column + 1);
    return &row->items[at.column];
}

RValue* Array_GetElementPtr(RValue* value, std::int32_t index) {
    if (RValue_Kind(value) == KIND_UNSET) {
        Value_RuntimeError("ARRAY argument is unset");
        return nullptr;
    }
    if (RValue_Kind(value) != KIND_ARRAY) {
        return nullptr;
    }
    // Neither grows nor unshares the array, so a change made through this pointer is seen by every
    // holder.
    return ExistingElement(value->arr, SplitIndex(index));
}

void Array_AssignElement(RValue* target, const RValue* value, std::int32_t index) {
    RValue copy;
    RValue_Copy(&copy, value);
    StoreTaken(Array_GetElementForWrite(target, index), &copy);
}

bool RValue_GetIndexed(RValue* dest, RValue* src, std::int32_t index) {
    g_arrayOutOfRange.outOfRange = false;
    if (RValue_Kind(src) != KIND_ARRAY) {
        if (index != kNoArrayIndex) {
            Value_RuntimeError("trying to index a variable which is not an array");
        }
        // Indexing a non-array still yields the whole value and true after the error; false is
        // kept for a missing element.
        RValue_Assign(dest, src);
        return true;
    }
    AdoptIfOwnerless(src);
    if (index == kNoArrayIndex) {
        RValue_Assign(dest, src);
        return true;
    }
    const ArrayPosition at = SplitIndex(index);
    if (const RValue* element = ExistingElement(src->arr, at)) {
        RValue_Assign(dest, element);
        return true;
    }
    // Recorded before the destination is freed, since both may be the same slot and freeing it
    // could destroy the array being described.
    RecordOutOfRange(src->arr, at);
    RValue_Free(dest);
    *dest = RValue_MakeReal(0.0);
    return false;
}

void RValue_SetIndexed(RValue* dest, RValue* value, std::int32_t index) {
    AdoptIfOwnerless(value);
    if (index == kNoArrayIndex) {
        RValue_Assign(dest, value);
        return;
    }
    MakeWritable(dest);
    Array_SetValue(dest, value, index);
}

void Array_SetValue(RValue* target, const RValue* value, std::int32_t index) {
    g_arrayOutOfRange.outOfRange = false;
    RValue copy;
    RValue_Copy(&copy, value);
    SharedArray* array = MakeWritable(target);
    const ArrayPosition at = SplitIndex(index);
    if (at.row < 0 || at.column < 0) {
        RecordOutOfRange(array, at);
        // Unlike Array_GetElementForWrite, a negative column is turned away before any row is
        // added; the copy's reference is given back.
        RValue_Free(&copy);
        return;
    }
    EnsureRows(array, at.row + 1);
    // Taken only after the row table has grown, as growth can move it. With a stride above 2,
    // writing index kArrayRowStride + 2 to an empty array gives two rows: row 0 empty, row 1 of
    // length 3.
    ArrayRow* row = &array->rows[at.row];
    EnsureRowLength(row, at.column + 1);
    StoreTaken(&row->items[at.column], &copy);
}

} // namespace vornak

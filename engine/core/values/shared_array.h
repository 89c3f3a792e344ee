#pragma once

#include <atomic>
#include <cstdint>

/// The reference-counted two-dimensional array of script values, copied on write.
/// An element is addressed by one combined index: row = index / 32000, column = index % 32000
/// (truncating). The owner is the value slot (by address) that writes in place; any other
/// holder copies the array before writing unless it holds the only reference. The owner
/// pointer is only ever compared, never followed.
namespace vornak {

struct RValue;

/// Row stride of the combined index, and the bound on an index the interpreter checks.
constexpr std::int32_t kArrayRowStride = 32000;
/// The index that means "no index" to RValue_GetIndexed and RValue_SetIndexed.
constexpr std::int32_t kNoArrayIndex = INT32_MIN;

struct ArrayRow {
    std::int32_t length;
    RValue* items;
};

struct SharedArray {
    std::atomic<std::int32_t> refcount;
    ArrayRow* rows;
    const RValue* owner;
    std::uint32_t visitStamp; ///< used by value printing to stop at cycles
    std::int32_t rowCount;
    std::uint32_t collectorEpoch; ///< the collector's epoch when it last traced the elements
};

inline void SharedArray_AddRef(SharedArray* array) {
    array->refcount.fetch_add(1, std::memory_order_relaxed);
}

/// refcount 1, no rows, the given owner.
SharedArray* SharedArray_Create(const RValue* owner);
/// A copy of `source` one level deep owned by `writer`; it takes one of the source's
/// references. Null gives null.
SharedArray* SharedArray_CopyOnWrite(SharedArray* source, const RValue* writer);
/// Releases `holder`'s reference (clearing the owner when it is `holder`); the last reference
/// frees the elements, rows and record and zeroes the payload.
void SharedArray_Release(RValue* holder);

/// Where the last RValue_GetIndexed or Array_SetValue found its index out of range.
struct ArrayOutOfRangeRecord {
    bool outOfRange;
    std::int32_t row;
    std::int32_t column;
    std::int32_t rowCount;
    std::int32_t rowLength; ///< -1 when the row does not exist
};
extern ArrayOutOfRangeRecord g_arrayOutOfRange;

/// The element for reading, or null after a reported error.
RValue* Array_GetElementForRead(RValue* value, std::int32_t index);
/// The element for writing: makes the value an array, copies a shared array and grows as
/// needed. Null for a negative row or column (a negative column may still have added rows).
RValue* Array_GetElementForWrite(RValue* value, std::int32_t index);
/// The element when it exists, else null; reports only "ARRAY argument is unset".
RValue* Array_GetElementPtr(RValue* value, std::int32_t index);
/// target[index] = value as compiled code assigns it; safe for value inside target's array.
void Array_AssignElement(RValue* target, const RValue* value, std::int32_t index);
/// Reads src[index] into dest (src itself for kNoArrayIndex); false when out of range.
bool RValue_GetIndexed(RValue* dest, RValue* src, std::int32_t index);
/// Assigns value to dest[index], or to dest itself for kNoArrayIndex.
void RValue_SetIndexed(RValue* dest, RValue* value, std::int32_t index);
/// Stores into an element of an array the caller has already made writable.
void Array_SetValue(RValue* target, const RValue* value, std::int32_t index);

} // namespace vornak

#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// Arrays by function call: creation, copying, comparison, lengths, and element access with
/// the range errors of the get and set built-ins. Access writes into the array the given value
/// refers to, never into a copy of it. Errors go through Code_RuntimeError; in soft-error mode
/// the operation returns at once.
namespace vornak {

/// The messages of one get or set built-in ("%d" placeholders: row, column, row count, row
/// length for the range message).
struct ArrayAccessMessages {
    const char* notArray;
    const char* wrongCount;
    const char* outOfRange;
};

/// The array_get and array_set messages, which the compiled-code entries share.
extern const ArrayAccessMessages kArrayGetMessages;
extern const ArrayAccessMessages kArraySetMessages;

/// What a set answers in its result.
enum class ArraySetResult { None, NewValue, OldValue };

/// A new array in `result` (free) holding `size` copies of `fill` (the number 0 when null);
/// empty for a size of 0 or less.
void Array_Create(RValue* result, int32_t size, const RValue* fill);
/// array_copy's checks: reports a destination or source that is not an array; false then.
bool Array_CheckCopy(const RValue* dest, const RValue* src);
/// Copies `length` elements between two arrays, last first, writing into the destination's
/// record; a missing source element leaves the destination element alone.
void Array_Copy(RValue* dest, int32_t destIndex, RValue* src, int32_t srcIndex, int32_t length);
/// Same shape and every element equal within MathEpsilon. Reports arguments that are not arrays
/// and answers false.
bool Array_Equals(const RValue* a, const RValue* b);
/// The length of row 0; 0 for a value that is not an array or has no rows.
int32_t Array_Length1D(const RValue* array);
/// The length of `row`; 0 for a value that is not an array or a row outside it.
int32_t Array_Length2D(const RValue* array, int32_t row);
/// The row count; 0 for a value that is not an array.
int32_t Array_Height2D(const RValue* array);

/// The combined index of a row and a column (row * 32000 + column, wrapping as 32-bit
/// arithmetic does).
int32_t Array_CombinedIndex(int32_t row, int32_t column);

/// The checks every get and set built-in makes first: the value's kind word is exactly
/// KIND_ARRAY, it has a record and `countOk` (the built-in got the argument count it requires).
/// Reports the failed check and answers false.
bool Array_CheckAccess(const RValue* array, bool countOk, const ArrayAccessMessages& messages);
/// Reads element `index` of a checked array into `result`; an index out of range is reported
/// with `messages.outOfRange`.
void Array_GetReporting(RValue* result, RValue* array, int32_t index, const ArrayAccessMessages& messages);
/// Stores a copy of `value` at `index` of a checked array; `answer` chooses what goes into
/// `result` (free). The old value is read before the store, so its range error comes first.
void Array_SetReporting(RValue* result, RValue* array, int32_t index, const RValue* value,
                        ArraySetResult answer, const ArrayAccessMessages& messages);

/// Compiled code's array_get: a value that is no array (or has no record) gives undefined
/// without an error.
RValue* Math_ArrayGet(RValue* result, RValue* array, int32_t index);
/// Compiled code's array_set, with array_set's messages.
void Math_ArraySet(RValue* array, int32_t index, const RValue* value);

} // namespace vornak

#include "engine/builtins/array_functions.h"

#include <algorithm>

#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_compare.h"

namespace vornak {

const ArrayAccessMessages kArrayGetMessages = {"array_get :: argument 0 is not an array",
                                               "array_get :: takes 2 arguments",
                                               "array_get :: Index [%d,%d] out of range [%d,%d]"};
const ArrayAccessMessages kArraySetMessages = {"array_set :: argument 0 is not an array",
                                               "array_set :: takes 3 arguments",
                                               "array_set :: variable Index [%d,%d] out of range [%d,%d]"};

namespace {

bool IsArray(const RValue* value) {
    return RValue_Kind(value) == KIND_ARRAY;
}

const SharedArray* ArrayOf(const RValue* value) {
    return IsArray(value) ? value->arr : nullptr;
}

// Keeps an access from leaving the array's owner pointing at `holder`: a built-in's argument
// is a bitwise copy of the caller's value, gone once the built-in returns, and a read of an
// ownerless array would otherwise adopt it as owner.
class OwnerKeeper {
  public:
    explicit OwnerKeeper(RValue* holder) : m_array(holder->arr), m_owner(m_array->owner) {}
    ~OwnerKeeper() { m_array->owner = m_owner; }
    OwnerKeeper(const OwnerKeeper&) = delete;
    OwnerKeeper& operator=(const OwnerKeeper&) = delete;

  private:
    SharedArray* m_array;
    const RValue* m_owner;
};

// Stores into the array record `holder` refers to, never into a copy: as the argument is not
// the owner, the store would otherwise copy the array (dropping a reference the argument never
// held), so the argument stands in as owner for the one store.
void StoreInPlace(RValue* holder, const RValue* value, int32_t index) {
    const OwnerKeeper keeper(holder);
    holder->arr->owner = holder;
    Array_SetValue(holder, value, index);
}

void ReadWithoutAdopting(RValue* result, RValue* holder, int32_t index) {
    const OwnerKeeper keeper(holder);
    RValue_GetIndexed(result, holder, index);
}

// Raises the range message of the last access; true when there was one.
bool ReportOutOfRange(const char* format) {
    const ArrayOutOfRangeRecord& record = g_arrayOutOfRange;
    if (!record.outOfRange) return false;
    Code_RuntimeError(format, record.row, record.column, record.rowCount, record.rowLength);
    return true;
}

bool RowsEqual(const ArrayRow& a, const ArrayRow& b) {
    if (a.length != b.length) return false;
    for (int32_t i = 0; i < a.length; ++i) {
        if (RValue_Compare(&a.items[i], &b.items[i], MathEpsilon, false) != 0) return false;
    }
    return true;
}

} // namespace

void Array_Create(RValue* result, int32_t size, const RValue* fill) {
    *result = RValue_MakeEmpty(KIND_ARRAY);
    result->arr = SharedArray_Create(result);
    const RValue zero = RValue_MakeReal(0.0);
    // Every element is set, the last first so each row grows once: setting only element size-1
    // would leave the rows before its own empty above 32000 elements.
    for (int32_t index = size - 1; index >= 0; --index)
        Array_SetValue(result, fill != nullptr ? fill : &zero, index);
}

bool Array_CheckCopy(const RValue* dest, const RValue* src) {
    if (!IsArray(dest)) {
        Code_RuntimeError("array_copy :: argument 0 is not an array");
        return false;
    }
    if (!IsArray(src)) {
        Code_RuntimeError("array_copy :: argument 2 is not an array");
        return false;
    }
    return true;
}

void Array_Copy(RValue* dest, int32_t destIndex, RValue* src, int32_t srcIndex, int32_t length) {
    if (!IsArray(dest) || !IsArray(src) || dest->arr == nullptr || src->arr == nullptr) return;
    // Source elements lie below rowCount * 32000; counts beyond that would find nothing.
    const int64_t sourceEnd = static_cast<int64_t>(src->arr->rowCount) * kArrayRowStride;
    const int64_t count = std::min<int64_t>(length, sourceEnd - srcIndex);
    for (int64_t k = count - 1; k >= 0; --k) {
        const int64_t from = srcIndex + k;
        const int64_t to = destIndex + k;
        if (from < 0 || to > INT32_MAX) continue;
        RValue* element = Array_GetElementPtr(src, static_cast<int32_t>(from));
        if (element != nullptr) StoreInPlace(dest, element, static_cast<int32_t>(to));
    }
}

bool Array_Equals(const RValue* a, const RValue* b) {
    if (!IsArray(a)) {
        Code_RuntimeError("array_equals :: argument 0 is not an array");
        return false;
    }
    if (!IsArray(b)) {
        Code_RuntimeError("array_equals :: argument 1 is not an array");
        return false;
    }
    const SharedArray* left = a->arr;
    const SharedArray* right = b->arr;
    const int32_t rows = left != nullptr ? left->rowCount : 0;
    if (rows != (right != nullptr ? right->rowCount : 0)) return false;
    for (int32_t row = 0; row < rows; ++row) {
        if (!RowsEqual(left->rows[row], right->rows[row])) return false;
    }
    return true;
}

int32_t Array_Length1D(const RValue* array) {
    return Array_Length2D(array, 0);
}

int32_t Array_Length2D(const RValue* array, int32_t row) {
    const SharedArray* record = ArrayOf(array);
    if (record == nullptr || row < 0 || row >= record->rowCount) return 0;
    return record->rows[row].length;
}

int32_t Array_Height2D(const RValue* array) {
    const SharedArray* record = ArrayOf(array);
    return record != nullptr ? record->rowCount : 0;
}

int32_t Array_CombinedIndex(int32_t row, int32_t column) {
    return static_cast<int32_t>(static_cast<uint32_t>(row) * static_cast<uint32_t>(kArrayRowStride) +
                                static_cast<uint32_t>(column));
}

bool Array_CheckAccess(const RValue* array, bool countOk, const ArrayAccessMessages& messages) {
    if (array->kind != KIND_ARRAY) {
        Code_RuntimeError("%s", messages.notArray);
        return false;
    }
    if (array->arr == nullptr || !countOk) {
        Code_RuntimeError("%s", messages.wrongCount);
        return false;
    }
    return true;
}

void Array_GetReporting(RValue* result, RValue* array, int32_t index, const ArrayAccessMessages& messages) {
    ReadWithoutAdopting(result, array, index);
    ReportOutOfRange(messages.outOfRange);
}

void Array_SetReporting(RValue* result, RValue* array, int32_t index, const RValue* value,
                        ArraySetResult answer, const ArrayAccessMessages& messages) {
    if (answer == ArraySetResult::OldValue) {
        ReadWithoutAdopting(result, array, index);
        if (ReportOutOfRange(messages.outOfRange)) return;
    } else if (answer == ArraySetResult::NewValue) {
        RValue_Copy(result, value);
    }
    StoreInPlace(array, value, index);
    ReportOutOfRange(messages.outOfRange);
}

RValue* Math_ArrayGet(RValue* result, RValue* array, int32_t index) {
    if (array->kind != KIND_ARRAY || array->arr == nullptr) {
        RValue_Clear(result);
        return result;
    }
    Array_GetReporting(result, array, index, kArrayGetMessages);
    return result;
}

void Math_ArraySet(RValue* array, int32_t index, const RValue* value) {
    if (!Array_CheckAccess(array, true, kArraySetMessages)) return;
    RValue unused = RValue_MakeEmpty(KIND_UNDEFINED);
    Array_SetReporting(&unused, array, index, value, ArraySetResult::None, kArraySetMessages);
}

} // namespace vornak

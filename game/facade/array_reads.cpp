#include "game/facade/array_reads.h"

#include "engine/core/values/shared_array.h"
#include "game/facade/direct_reads.h"

namespace vornak::game {
namespace {

/// The length of the array's first row, as array_length_1d measures it: 0 for what is no array
/// and for an array without rows.
int32_t FirstRowLength(const RValue* value) {
    const SharedArray* array = RValue_Kind(value) == KIND_ARRAY ? value->arr : nullptr;
    return array != nullptr && array->rowCount > 0 ? array->rows[0].length : 0;
}

} // namespace

bool ArrayReads_Length(const NameIdRecord& reference, const RValue* array, RValue* result) {
    if (!DirectReads_Allowed(reference)) return false;
    *result = RValue_MakeReal(FirstRowLength(array));
    return true;
}

} // namespace vornak::game

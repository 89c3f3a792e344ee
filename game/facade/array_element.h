#pragma once

#include <cstdint>

#include "engine/core/shared_array.h"
#include "engine/core/value.h"
#include "game/facade/record_copy.h"

namespace vornak::game {

/// array[index] as script code reads it: an index outside the array, or a value that is no
/// array, is the runtime error of the array read (in soft-error mode: undefined).
inline Value Element(const Value& array, std::int32_t index) {
    const RValue* element = Array_GetElementForRead(const_cast<RValue*>(array.raw()), index);
    if (element == nullptr || element == array.raw()) return Value();
    return Value_CopyRecord(*element);
}

/// The combined index of array[row, column].
constexpr std::int32_t ElementIndex(std::int32_t row, std::int32_t column) {
    return row * kArrayRowStride + column;
}

} // namespace vornak::game

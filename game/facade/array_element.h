#pragma once

#include <cstdint>

#include "engine/core/values/shared_array.h"
#include "engine/core/values/value.h"
#include "game/facade/record_copy.h"

namespace vornak::game {

/// array[index] as script code reads it: an index outside the array, or a value that is no
/// array, is the runtime error of the array read (in soft-error mode: undefined). An element that
/// is there, of an array with an owner (the general read would make the value its owner), is
/// copied inline: a keyframe's pose is read an element at a time.
inline Value Element(const Value& array, std::int32_t index) {
    const RValue* raw = array.raw();
    if (RValue_Kind(raw) == KIND_ARRAY && raw->arr != nullptr && raw->arr->owner != nullptr && index >= 0) {
        const SharedArray& held = *raw->arr;
        const std::int32_t row = index / kArrayRowStride;
        const std::int32_t column = index % kArrayRowStride;
        if (row < held.rowCount && column < held.rows[row].length) [[likely]]
            return Value_CopyRecord(held.rows[row].items[column]);
    }
    const RValue* element = Array_GetElementForRead(const_cast<RValue*>(raw), index);
    if (element == nullptr || element == array.raw()) return Value();
    return Value_CopyRecord(*element);
}

/// The combined index of array[row, column].
constexpr std::int32_t ElementIndex(std::int32_t row, std::int32_t column) {
    return row * kArrayRowStride + column;
}

} // namespace vornak::game

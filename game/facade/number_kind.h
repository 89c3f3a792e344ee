#pragma once

#include <cstdint>

#include "engine/core/values/value.h"

// Whether a value holds a number, the one test of the kinds game code reads as numbers.
namespace vornak::game {

/// A real, a 32-bit or a 64-bit integer.
inline bool NumberKind_IsNumber(const Value& value) {
    const uint32_t kind = value.kind();
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64;
}

/// A number or a truth value: the kinds the script's == compares as numbers.
inline bool NumberKind_IsNumberOrBool(const Value& value) {
    return NumberKind_IsNumber(value) || value.kind() == KIND_BOOL;
}

} // namespace vornak::game

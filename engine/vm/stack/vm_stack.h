#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/strings/shared_string.h"
#include "engine/core/values/rvalue.h"

/// Typed access to the interpreter stack. Values lie at 4-byte alignment only, so every access
/// copies bytes.
namespace vornak {

template <typename T> inline T VMStack_Load(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template <typename T> inline void VMStack_Store(uint8_t* at, const T& value) {
    std::memcpy(at, &value, sizeof(T));
}

inline uint8_t* VMStack_PushValue(uint8_t* sp, const RValue& value) {
    sp -= sizeof(RValue);
    VMStack_Store(sp, value);
    return sp;
}

template <typename T> inline uint8_t* VMStack_Push(uint8_t* sp, const T& value) {
    sp -= sizeof(T);
    VMStack_Store(sp, value);
    return sp;
}

/// Frees the 16-byte value at `at` (strings and arrays released, owned pointers deleted).
inline void VMStack_FreeValue(uint8_t* at) {
    // Most values hold nothing to release: their kind alone says so, without the record copied out.
    RValue value;
    value.kind = VMStack_Load<uint32_t>(at + offsetof(RValue, kind));
    if (!RValue_NeedsFree(&value)) return;
    value = VMStack_Load<RValue>(at);
    RValue_Free(&value);
}

/// Reads the value of `type` at `at` as a value record; the string of a string operand (of
/// either string table) is taken without touching its count. Types that read nothing give
/// undefined.
RValue VM_ReadTyped(const uint8_t* at, uint32_t type);
/// Releases the operand of `type` at `at` that an instruction takes off the stack: a value
/// record, or the string reference of either string type. The one rule for every handler, so
/// that none leaves a reference behind for a type whose slot it pops.
void VM_ReleaseTyped(uint8_t* at, uint32_t type);

} // namespace vornak

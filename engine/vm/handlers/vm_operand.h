#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/values/rvalue.h"

#include "engine/core/strings/shared_string.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/stack/vm_frame.h"

/// A typed operand of the arithmetic and comparison instructions, read in place and resolved
/// by kind when it is a variable.
namespace vornak {

enum class VMResolved : uint8_t { Double, Int32, Int64, Bool, String, Refused };

struct VMOperand {
    VMResolved resolved = VMResolved::Refused;
    uint32_t type = 0;   ///< the unresolved type of the instruction
    uint32_t size = 0;   ///< bytes on the stack
    double real = 0;     ///< Double
    int64_t integer = 0; ///< Int32, Int64, Bool
    SharedString* string = nullptr;
    bool fromVariable = false;
};

/// The operand messages of one instruction.
struct VMOperandMessages {
    const char* top;             ///< prefix for the top operand ("DoAdd :1: ")
    const char* second;          ///< prefix for the operand below ("DoAdd :2: ")
    const char* malformed;       ///< "Malformed variable" or "Variable is malformed"
    const char* stringFailed;    ///< a string that does not convert (converting instructions), or null
    const char* stringFailedTop; ///< the same for a string in a variable on top, or null
};

/// Reads the operand of `type` at `at`; refused kinds are reported with `messages`. A
/// converting instruction (`messages.stringFailed` set) turns strings into doubles.
VMOperand VM_ReadOperand(const uint8_t* at, uint32_t type, bool top, const VMOperandMessages& messages,
                         VMFrame* frame);

/// Parses `text` as a double from its start; false when nothing parses (0 then).
bool VM_ParseDouble(const char* text, double* value);
/// Parses `text` as a decimal 64-bit integer; false when it does not parse.
bool VM_ParseInt64(const char* text, int64_t* value);

/// The text of the operand's string record; "" when it has none.
inline const char* VMOperand_Text(const VMOperand& operand) {
    return operand.string != nullptr ? SharedString_Text(operand.string) : "";
}

/// The numeric value of an integer or double operand as a double.
inline double VMOperand_Real(const VMOperand& operand) {
    return operand.resolved == VMResolved::Double ? operand.real : static_cast<double>(operand.integer);
}
/// The numbers of a number value below a number value, an int32 or a double on top (the fast
/// arithmetic forms); false when either operand is anything else. `size` receives the top
/// operand's size.
/// VM_ReadNumberPair with the top operand's type known: `Top` is VM_TYPE_VARIABLE, VM_TYPE_INT32
/// or VM_TYPE_DOUBLE.
template <uint32_t Top>
inline bool VM_ReadNumberPairOf(const uint8_t* sp, double* left, double* right, uint32_t* size) {
    static_assert(Top == VM_TYPE_VARIABLE || Top == VM_TYPE_INT32 || Top == VM_TYPE_DOUBLE);
    RValue value;
    if constexpr (Top == VM_TYPE_VARIABLE) {
        std::memcpy(&value, sp, sizeof value);
        if (value.kind != KIND_NUMBER) return false;
        *right = value.real;
        *size = sizeof(RValue);
    } else if constexpr (Top == VM_TYPE_INT32) {
        int32_t integer;
        std::memcpy(&integer, sp, 4);
        *right = integer;
        *size = 4;
    } else {
        std::memcpy(right, sp, 8);
        *size = 8;
    }
    std::memcpy(&value, sp + *size, sizeof value);
    if (value.kind != KIND_NUMBER) return false;
    *left = value.real;
    return true;
}
inline bool VM_ReadNumberPair(uint32_t word, const uint8_t* sp, double* left, double* right, uint32_t* size) {
    switch ((word >> 16) & 0xF) {
    case VM_TYPE_VARIABLE:
        return VM_ReadNumberPairOf<VM_TYPE_VARIABLE>(sp, left, right, size);
    case VM_TYPE_INT32:
        return VM_ReadNumberPairOf<VM_TYPE_INT32>(sp, left, right, size);
    case VM_TYPE_DOUBLE:
        return VM_ReadNumberPairOf<VM_TYPE_DOUBLE>(sp, left, right, size);
    default:
        return false;
    }
}

/// Truncated toward zero to 64 bits.
int64_t VMOperand_Integer(const VMOperand& operand);
/// `real` truncated toward zero; out-of-range values saturate (NaN gives INT64_MIN) instead of
/// invoking undefined behaviour.
inline int64_t VM_TruncateReal(double real) {
    if (!(real >= -9223372036854775808.0)) return INT64_MIN;
    if (real >= 9223372036854775808.0) return INT64_MAX;
    return static_cast<int64_t>(real);
}

} // namespace vornak

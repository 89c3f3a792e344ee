#pragma once

#include <cstdint>

#include "engine/core/shared_string.h"
#include "engine/vm/vm_frame.h"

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
    const char* top;          ///< prefix for the top operand ("DoAdd :1: ")
    const char* second;       ///< prefix for the operand below ("DoAdd :2: ")
    const char* malformed;    ///< "Malformed variable" or "Variable is malformed"
    const char* stringFailed; ///< a string that does not convert (converting instructions), or null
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

/// The numeric value of an integer or double operand as a double.
inline double VMOperand_Real(const VMOperand& operand) {
    return operand.resolved == VMResolved::Double ? operand.real : static_cast<double>(operand.integer);
}
/// Truncated toward zero to 64 bits.
int64_t VMOperand_Integer(const VMOperand& operand);

} // namespace vornak

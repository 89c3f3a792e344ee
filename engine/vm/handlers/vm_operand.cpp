/*
 * Turns a value on the VM stack into a VMOperand, which the instruction handlers can compute with
 * whatever type it was stored as. VM_ReadOperand sorts by the instruction's type and, for a
 * variable, by the kind of value inside; it then converts strings to doubles if the caller
 * supplied a message for failure. Kinds that cannot take part are reported and marked Refused. The
 * two parse functions accept text that merely starts with a number.
 */
#include "engine/vm/handlers/vm_operand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/report/runtime_error.h"
#include "engine/core/values/rvalue.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

// `top` selects the prefix naming the operand's side, and the kind selects the rest. Refused is
// set after the report, so a caller that gets control back has to test for it.
void RefuseKind(VMOperand& operand, uint32_t kind, bool top, const VMOperandMessages& messages,
                VMFrame* frame) {
    const char* problem = kind == KIND_ARRAY       ? "illegal array use"
                          : kind == KIND_PTR       ? "illegal pointer use"
                          : kind == KIND_UNDEFINED ? "undefined value"
                                                   : messages.malformed;
    VM_Error(frame, "%s%s", top ? messages.top : messages.second, problem);
    operand.resolved = VMResolved::Refused;
}

void ConvertString(VMOperand& operand, bool top, const VMOperandMessages& messages, VMFrame* frame) {
    const char* text = VMOperand_Text(operand);
    // On failure the parser has stored 0, so if the reports below return, the operand goes on as
    // the double 0.
    if (!VM_ParseDouble(text, &operand.real)) {
        Code_RuntimeError("unable to convert string \"%s\" to float", text);
        const char* message = top && operand.fromVariable && messages.stringFailedTop != nullptr
                                  ? messages.stringFailedTop
                                  : messages.stringFailed;
        VM_Error(frame, "%s", message);
    }
    operand.resolved = VMResolved::Double;
}

} // namespace

bool VM_ParseDouble(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    // Only text with no leading number fails: "12abc" gives 12 and true, "abc" gives 0 and false.
    // A number too large for a double still succeeds, as infinity.
    if (end == text) {
        *value = 0;
        return false;
    }
    return true;
}

bool VM_ParseInt64(const char* text, int64_t* value) {
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an old ERANGE would make a valid number fail.
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) {
        *value = 0;
        return false;
    }
    *value = parsed;
    return true;
}

int64_t VMOperand_Integer(const VMOperand& operand) {
    return operand.resolved == VMResolved::Double ? VM_TruncateReal(operand.real) : operand.integer;
}

VMOperand VM_ReadOperand(const uint8_t* at, uint32_t type, bool top, const VMOperandMessages& messages,
                         VMFrame* frame) {
    VMOperand operand;
    operand.type = type;
    // Set before the type is examined, so even a refused operand tells the caller how many stack
    // bytes it takes.
    operand.size = VM_StackSize(type);
    switch (type) {
    case VM_TYPE_DOUBLE:
        operand.resolved = VMResolved::Double;
        operand.real = VMStack_Load<double>(at);
        break;
    case VM_TYPE_INT32:
        operand.resolved = VMResolved::Int32;
        operand.integer = VMStack_Load<int32_t>(at);
        break;
    case VM_TYPE_INT64:
        operand.resolved = VMResolved::Int64;
        operand.integer = VMStack_Load<int64_t>(at);
        break;
    case VM_TYPE_BOOL:
        operand.resolved = VMResolved::Bool;
        operand.integer = VMStack_Load<int32_t>(at);
        break;
    case VM_TYPE_STRING:
        operand.resolved = VMResolved::String;
        // Just the pointer is copied, with no reference added here, so the stack slot has to keep
        // the string alive while the operand is in use.
        operand.string = VMStack_Load<SharedString*>(at);
        break;
    case VM_TYPE_VARIABLE: {
        // ConvertString reads this to choose between its two failure messages.
        operand.fromVariable = true;
        const RValue value = VMStack_Load<RValue>(at);
        switch (RValue_Kind(&value)) {
        case KIND_NUMBER:
        // A bool inside a variable becomes a Double, whereas a bool typed by the instruction stays
        // a Bool.
        case KIND_BOOL:
            operand.resolved = VMResolved::Double;
            operand.real = value.real;
            break;
        case KIND_STRING:
            operand.resolved = VMResolved::String;
            operand.string = value.str;
            break;
        case KIND_INT32:
            operand.resolved = VMResolved::Int32;
            operand.integer = value.v32;
            break;
        case KIND_INT64:
            operand.resolved = VMResolved::Int64;
            operand.integer = value.v64;
            break;
        default:
            RefuseKind(operand, RValue_Kind(&value), top, messages, frame);
            return operand;
        }
        break;
    }
    default:
        // No error is reported here and `resolved` keeps its initial value.
        return operand; // floats and the types above 6 take part in no pair
    }
    // With a null stringFailed the operand stays a String for the caller to handle; otherwise
    // "3.5kg" leaves here as the double 3.5.
    if (operand.resolved == VMResolved::String && messages.stringFailed != nullptr)
        ConvertString(operand, top, messages, frame);
    return operand;
}

} // namespace vornak

/*
 * Negates or bitwise-inverts the value on top of the VM stack. Both handlers first send a word
 * with a non-zero mode to the script-object rules, then switch on the operand's type. Values of
 * fixed size are rewritten in place, so the stack pointer stays put, while a typed string is
 * parsed, released and replaced by a number of another size. A whole value is loaded, switched on
 * again by its kind and stored back over itself.
 */
#include <cmath>

#include "engine/core/report/runtime_error.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_operand.h"
#include "engine/vm/handlers/vm_script_ops.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// A string operand parsed as a double; reports like the converting instructions.
double ParseOperandString(const SharedString* string, const char* message, VMFrame* frame) {
    // A null string record is parsed as empty text and not dereferenced.
    const char* text = string != nullptr ? SharedString_Text(string) : "";
    double value = 0;
    // A failed parse is reported twice, first with the offending text and then with the
    // instruction's own message. If VM_Error returns, the operand counts as 0.
    if (!VM_ParseDouble(text, &value)) {
        Code_RuntimeError("unable to convert string \"%s\" to float", text);
        VM_Error(frame, "%s", message);
    }
    return value;
}

/// Parses the typed string on top and releases it.
double TakeStringOperand(const uint8_t* sp, const char* message, VMFrame* frame) {
    SharedString* string = VMStack_Load<SharedString*>(sp);
    const double value = ParseOperandString(string, message, frame);
    // The release comes last because the parse and its error report still read the text inside the
    // record.
    SharedString_ReleaseIfAny(string);
    return value;
}

const char* RefusedKind(uint32_t kind) {
    return kind == KIND_ARRAY       ? "illegal array use"
           : kind == KIND_PTR       ? "illegal pointer use"
           : kind == KIND_UNDEFINED ? "undefined value"
                                    : "Malformed variable";
}

} // namespace

VORNAK_VM_HANDLER(DoNeg) {
    (void)operand;
    if (VMWord_Mode(word) != 0) return VM_ScriptObjectOperation(word, sp, frame, false, "DoNeg");
    constexpr const char* kStringMessage = "DoNeg :: Execution Engine - Cannot operate on string type";
    switch (VMWord_Type1(word)) {
    case VM_TYPE_DOUBLE:
        VMStack_Store(sp, -VMStack_Load<double>(sp));
        return sp;
    case VM_TYPE_FLOAT:
        VMStack_Store(sp, -VMStack_Load<float>(sp));
        return sp;
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        // Unsigned subtraction wraps where signed negation of INT32_MIN would be undefined, so
        // INT32_MIN stays INT32_MIN. A typed bool shares this path: 1 becomes -1.
        VMStack_Store(sp, static_cast<int32_t>(0u - static_cast<uint32_t>(VMStack_Load<int32_t>(sp))));
        return sp;
    case VM_TYPE_INT64:
        VMStack_Store(sp, static_cast<int64_t>(0u - static_cast<uint64_t>(VMStack_Load<int64_t>(sp))));
        return sp;
    case VM_TYPE_STRING: {
        const double value = TakeStringOperand(sp, kStringMessage, frame);
        // The string pointer is stepped over before the push, because the result is a whole value
        // and not a typed double.
        return VMStack_PushValue(sp + VM_StackSize(VM_TYPE_STRING), RValue_MakeReal(-value));
    }
    case VM_TYPE_VARIABLE:
        break;
    default:
        return sp;
    }
    RValue value = VMStack_Load<RValue>(sp);
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // Just the number changes and the kind is kept, so a bool remains of kind bool.
        value.real = -value.real;
        break;
    case KIND_INT32:
        value.v32 = static_cast<int32_t>(0u - static_cast<uint32_t>(value.v32));
        break;
    case KIND_INT64:
        value.v64 = static_cast<int64_t>(0u - static_cast<uint64_t>(value.v64));
        break;
    case KIND_STRING: {
        const double parsed = ParseOperandString(value.str, kStringMessage, frame);
        // Drops the value's hold on its string before the number overwrites the pointer.
        RValue_Free(&value);
        value = RValue_MakeReal(-parsed);
        break;
    }
    default:
        VM_Error(frame, "DoNeg :1: %s", RefusedKind(RValue_Kind(&value)));
        // A refused value stays on the stack as it was, still owned by its slot.
        return sp;
    }
    VMStack_Store(sp, value);
    return sp;
}

VORNAK_VM_HANDLER(DoNot) {
    (void)operand;
    if (VMWord_Mode(word) != 0) return VM_ScriptObjectOperation(word, sp, frame, false, "DoNot");
    constexpr const char* kStringMessage = "DoNot :: Execution Engine - Cannot operate on string type";
    // Truncated through 64 bits, which saturate: reals past the integer range invert without
    // undefined behaviour.
    const auto truncate = [](double real) {
        VMOperand o;
        o.resolved = VMResolved::Double;
        o.real = real;
        return VMOperand_Integer(o);
    };
    // 5.7 truncates to 5, inverts to -6 and is stored as -6.0; -1.5 truncates to -1 and gives 0.
    const auto invert = [&](double real) { return static_cast<double>(~truncate(real)); };
    switch (VMWord_Type1(word)) {
    case VM_TYPE_DOUBLE:
        VMStack_Store(sp, invert(VMStack_Load<double>(sp)));
        return sp;
    case VM_TYPE_FLOAT:
        // A float is narrowed to 32 bits before it is inverted: 2.9 gives 2, then -3, stored as
        // -3.0.
        VMStack_Store(sp, static_cast<float>(~static_cast<int32_t>(truncate(VMStack_Load<float>(sp)))));
        return sp;
    case VM_TYPE_INT32:
        VMStack_Store(sp, ~VMStack_Load<int32_t>(sp));
        return sp;
    case VM_TYPE_INT64:
        VMStack_Store(sp, ~VMStack_Load<int64_t>(sp));
        return sp;
    case VM_TYPE_BOOL:
        // A typed bool is inverted logically: 0 gives 1 and other values give 0.
        VMStack_Store(sp, static_cast<int32_t>(VMStack_Load<int32_t>(sp) == 0 ? 1 : 0));
        return sp;
    case VM_TYPE_STRING: {
        const double value = TakeStringOperand(sp, kStringMessage, frame);
        return VMStack_Push(sp + VM_StackSize(VM_TYPE_STRING), value);
    }
    case VM_TYPE_VARIABLE:
        break;
    default:
        return sp;
    }
    RValue value = VMStack_Load<RValue>(sp);
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // The result is a number even when a bool came in, and the inversion is bitwise: 1 gives
        // -2.
        value = RValue_MakeReal(invert(value.real));
        break;
    case KIND_INT32:
        value.v32 = ~value.v32;
        break;
    case KIND_INT64:
        value.v64 = ~value.v64;
        break;
    case KIND_STRING: {
        const double parsed = ParseOperandString(value.str, kStringMessage, frame);
        RValue_Free(&value);
        value = RValue_MakeReal(parsed);
        break;
    }
    case KIND_ARRAY:
        VM_Error(frame, "DoNot :: illegal array use");
        return sp;
    default:
        VM_Error(frame, "DoNot :: Malformed variable");
        return sp;
    }
    // The new value has the size of the old one, so it overwrites the same slot.
    VMStack_Store(sp, value);
    return sp;
}

} // namespace vornak

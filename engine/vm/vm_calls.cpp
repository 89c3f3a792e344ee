/*
 * Runs the instructions that enter and leave code: calls to built-ins, extension functions,
 * scripts and function values, and the two ways a script ends. DoCall picks the callee from the
 * instruction's type and operand, while the fast handlers go straight to one kind. Built-in,
 * extension and value calls work on aligned copies of the arguments; script calls hand the
 * arguments on where they lie. The stack grows downwards, so popping raises sp. A helper that
 * refuses a call returns the sp it was given, so the values still count as on the stack.
 */
#include <cstdint>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_table.h"
#include "engine/core/values/value_convert.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/steps/vm_builtin_call.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

// The first argument lies at sp and later ones at higher addresses, so this is both the end of the
// arguments and the stack pointer once they are popped.
uint8_t* ArgumentEnd(uint8_t* sp, int32_t count) {
    return sp + sizeof(RValue) * static_cast<size_t>(count);
}

/// `count` items of T from the argument scratch area, aligned for T. They stay valid until the
/// area is released below them; the area keeps its blocks, so this allocates only to grow.
template <typename T> T* ScratchArray(int32_t count) {
    // The extra alignof(T) - 1 bytes leave room for rounding up: with alignment 8, an address
    // ending in 4 moves up 4 bytes and the array still fits.
    const auto at = reinterpret_cast<uintptr_t>(
        ArgScratch_Alloc(sizeof(T) * static_cast<size_t>(count) + alignof(T) - 1));
    return reinterpret_cast<T*>((at + alignof(T) - 1) & ~(alignof(T) - 1));
}

/// The arguments of a call, copied off the stack (where values are only 4-byte aligned) into
/// an aligned array: inline for few arguments, else in the argument scratch area, which is
/// released to where it stood when the arguments leave scope.
class AlignedArguments {
  public:
    AlignedArguments(const uint8_t* sp, int32_t count) : m_count(count) {
        if (count > kInlineCallArguments) {
            // The mark must come before the allocation, so that releasing to it also drops scratch
            // memory taken later during the call.
            m_mark = ArgScratch_Mark();
            m_values = ScratchArray<RValue>(count);
        }
        for (int32_t i = 0; i < count; ++i)
            m_values[i] = VMStack_Load<RValue>(sp + sizeof(RValue) * static_cast<size_t>(i));
    }
    // Gives back only the memory. The values themselves are freed by Free(), which error paths
    // skip because the stack slots still hold them.
    ~AlignedArguments() {
        if (m_values != m_inline) ArgScratch_Release(m_mark);
    }
    // A copy would point into the other object's inline array, or release the same scratch mark
    // twice.
    AlignedArguments(const AlignedArguments&) = delete;
    AlignedArguments& operator=(const AlignedArguments&) = delete;
    RValue* Values() { return m_values; }
    void Free() {
        for (int32_t i = 0; i < m_count; ++i)
            RValue_Free(&m_values[i]);
    }

  private:
    int32_t m_count;
    ArgScratchMark m_mark{};
    RValue m_inline[kInlineCallArguments];
    RValue* m_values = m_inline;
};

// Keeps a call from reading past the current level's values into its call record. Arguments that
// end exactly at the record are allowed.
bool ArgumentsOnStack(uint8_t* sp, int32_t count, VMFrame* frame) {
    if (ArgumentEnd(sp, count) <= frame->callRecord) return true;
    VM_Error(frame, "DoCall :: %d arguments are not on the stack", count);
    return false;
}

uint8_t* CallBuiltin(int32_t index, int32_t count, uint8_t* sp, VMFrame* frame) {
    if (!ArgumentsOnStack(sp, count, frame)) return sp;
    const BuiltinFunction* record = Function_Record(index);
    if (record == nullptr) {
        VM_Error(frame, "DoCall :: no built-in function with index %d", index);
        return sp;
    }
    AlignedArguments arguments(sp, count);
    // A null answer means that the direct path did not handle this call, and the general one then
    // makes it with the same copies.
    uint8_t* pushed = VM_AnswerDirectly(index, count, arguments.Values(), ArgumentEnd(sp, count), frame);
    if (pushed == nullptr)
        pushed = VM_CallBuiltinWith(index, count, arguments.Values(), ArgumentEnd(sp, count), frame);
    arguments.Free();
    return pushed;
}

uint8_t* CallExtension(int32_t number, int32_t count, uint8_t* sp, VMFrame* frame) {
    if (!ArgumentsOnStack(sp, count, frame)) return sp;
    const ExtensionFunctionCaller caller = Function_ExtensionCaller();
    AlignedArguments arguments(sp, count);
    RValue* inlinePointers[kInlineCallArguments];
    // For larger counts this second scratch block lies after the argument copies, and the
    // destructor of `arguments` releases both.
    RValue** pointers = count > kInlineCallArguments ? ScratchArray<RValue*>(count) : inlinePointers;
    for (int32_t i = 0; i < count; ++i)
        pointers[i] = &arguments.Values()[i];
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    if (caller == nullptr || !caller(number, count, pointers, &result)) {
        VM_Error(frame, "DoCall :: extension function %d is not available", number);
        return sp;
    }
    arguments.Free();
    return VMStack_PushValue(ArgumentEnd(sp, count), result);
}

/// callv: the function value on top, the this value below it, then the arguments.
uint8_t* CallValue(int32_t count, uint8_t* sp, VMFrame* frame) {
    // The two extra values are the function and the this value, so a call with 3 arguments needs 5
    // values on the stack.
    if (!ArgumentsOnStack(sp, count + 2, frame)) return sp;
    RValue function = VMStack_Load<RValue>(sp);
    RValue thisValue = VMStack_Load<RValue>(sp + sizeof(RValue));
    uint8_t* const argumentsAt = sp + 2 * sizeof(RValue);
    AlignedArguments arguments(argumentsAt, count);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    frame->builtinStack = ArgumentEnd(argumentsAt, count);
    switch (VM_ObjectAccess().callValue(&function, &thisValue, count, arguments.Values(), &result,
                                        VM_BadReferencesIgnored())) {
    case VMCallValueAnswer::Called:
        break;
    case VMCallValueAnswer::Thrown:
        // The function, this value and arguments are not freed here: sp has not moved past them,
        // and VM_CatchOrStop releases the level's values from sp up. Freeing them here would
        // release them twice.
        RValue_Free(&result);
        return sp;
    case VMCallValueAnswer::PassedOver:
        // The call stands for its function value, so the stack holds the one value that
        // preparation proved the code finds there.
        RValue_Free(&result);
        RValue_Free(&thisValue);
        arguments.Free();
        // The function value moves back to the stack, so unlike the others it is not freed.
        return VMStack_PushValue(ArgumentEnd(argumentsAt, count), function);
    case VMCallValueAnswer::NotCallable:
        VM_Error(frame, "Invalid callv target");
        return sp;
    case VMCallValueAnswer::NoThisObject:
        VM_Error(frame, "could not convert rvalue of kind=%d to object",
                 static_cast<int>(RValue_Kind(&thisValue)));
        return sp;
    }
    RValue_Free(&function);
    RValue_Free(&thisValue);
    arguments.Free();
    return VMStack_PushValue(ArgumentEnd(argumentsAt, count), result);
}

uint8_t* CallScriptIndex(int32_t script, int32_t count, uint8_t* sp, VMFrame* frame) {
    if (!ArgumentsOnStack(sp, count, frame)) return sp;
    CScript* record = Script_Get(script);
    if (record == nullptr || record->Code() == nullptr) {
        VM_Error(frame, "call to non-existent script\n");
        return sp;
    }
    return VM_CallScript(sp, frame, record->Code(), count);
}

} // namespace

// The operand word is the built-in's index and the low 16 bits of the instruction are the argument
// count. The type and range checks of DoCall are not repeated, so the instruction must already be
// known to be of this kind.
VORNAK_VM_HANDLER(VM_CallBuiltinFast) {
    return CallBuiltin(static_cast<int32_t>(VM_ReadWord(operand)), static_cast<int32_t>(word & 0xFFFF), sp,
                       frame);
}

VORNAK_VM_HANDLER(VM_CallScriptFast) {
    return CallScriptIndex(static_cast<int32_t>(VM_ReadWord(operand) - kVMCallOperandScriptBase),
                           static_cast<int32_t>(word & 0xFFFF), sp, frame);
}

VORNAK_VM_HANDLER(DoCall) {
    int32_t count = static_cast<int32_t>(word & 0xFFFF);
    if (VMWord_Type1(word) == VM_TYPE_VARIABLE) return CallValue(count, sp, frame);
    if (VMWord_Type1(word) != VM_TYPE_INT32 || !VMWord_HasOperand(word)) {
        VM_Error(frame, "DoCall :: Execution Engine type error");
        return sp;
    }
    const uint32_t index = VM_ReadWord(operand);
    if (index < kVMCallOperandScriptBase) return CallBuiltin(static_cast<int32_t>(index), count, sp, frame);
    // Tested before the range check below, which would otherwise take this operand for a script or
    // extension number.
    if (index == kVMCallScriptExecute) {
        if (count < 1 || sp + sizeof(RValue) > frame->callRecord) {
            VM_Error(frame, "call to non-existent script\n");
            return sp;
        }
        RValue target = VMStack_Load<RValue>(sp);
        // The target is the first argument and is not passed on: a count of 3 calls the script
        // with the 2 values above it.
        const int32_t script = static_cast<int32_t>(RValue_GetReal(&target));
        // Released after the call is made: a fatal error leaves it to the run's release.
        uint8_t* const called = CallScriptIndex(script, count - 1, sp + sizeof(RValue), frame);
        RValue_Free(&target);
        return called;
    }
    // The base itself still counts as a script operand, so extension numbers start at 1: base + 1
    // calls extension 1.
    if (index <= kVMCallExtensionBase)
        return CallScriptIndex(static_cast<int32_t>(index - kVMCallOperandScriptBase), count, sp, frame);
    return CallExtension(static_cast<int32_t>(index - kVMCallExtensionBase), count, sp, frame);
}

VORNAK_VM_HANDLER(VM_Return) {
    (void)operand;
    const uint32_t type = VMWord_Type1(word);
    // A smaller value is widened to a whole value record, so that callers always find one.
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (type == VM_TYPE_VARIABLE) {
        value = VMStack_Load<RValue>(sp);
        sp += sizeof(RValue);
    } else if (type != VM_TYPE_IMMEDIATE) {
        value = VM_ReadTyped(sp, type);
        sp += VM_StackSize(type);
    }
    return VM_ReturnValue(frame, sp, value);
}

// At the entry level, moving pc to the end of the code stops the run, and returnedValue tells
// ExecuteBuffer that a whole value lies at sp. In a called script the level is left first, so that
// the value lands on the caller's stack.
uint8_t* VM_ReturnValue(VMFrame* frame, uint8_t* sp, const RValue& value) {
    if (frame->callDepth <= 0) {
        frame->pc = frame->CodeSize();
        frame->returnedValue = true;
        return VMStack_PushValue(sp, value);
    }
    return VMStack_PushValue(VM_FrameReturn(frame, sp), value);
}

// At the entry level nothing is pushed and returnedValue stays unset, so the run's result is
// undefined. A called script gives its caller the number 0, as one that runs off its end does.
VORNAK_VM_HANDLER(VM_Exit) {
    (void)word;
    (void)operand;
    if (frame->callDepth <= 0) {
        frame->pc = frame->CodeSize();
        return sp;
    }
    return VMStack_PushValue(VM_FrameReturn(frame, sp), RValue_MakeReal(0.0));
}

} // namespace vornak

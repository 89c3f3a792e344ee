#include <vector>

#include "engine/core/arg_scratch.h"
#include "engine/core/call_path.h"
#include "engine/core/function_table.h"
#include "engine/core/script_table.h"
#include "engine/core/stack_trace.h"
#include "engine/core/value_convert.h"
#include "engine/vm/vm_execute.h"
#include "engine/vm/vm_handlers.h"
#include "engine/vm/vm_instruction.h"
#include "engine/vm/vm_stack.h"

namespace vornak {
namespace {

uint8_t* ArgumentEnd(uint8_t* sp, int32_t count) {
    return sp + sizeof(RValue) * static_cast<size_t>(count);
}

uint8_t* CallBuiltin(int32_t index, int32_t count, uint8_t* sp, VMFrame* frame) {
    if (ArgumentEnd(sp, count) > frame->callRecord) {
        VM_Error(frame, "DoCall :: %d arguments are not on the stack", count);
        return sp;
    }
    const BuiltinFunction* record = Function_Record(index);
    if (record == nullptr) {
        VM_Error(frame, "DoCall :: no built-in function with index %d", index);
        return sp;
    }
    // Arguments on the stack are only 4-byte aligned; built-ins get an aligned copy.
    RValue inlineArguments[kInlineCallArguments];
    std::vector<RValue> heapArguments;
    RValue* arguments = inlineArguments;
    if (count > kInlineCallArguments) {
        heapArguments.resize(static_cast<size_t>(count));
        arguments = heapArguments.data();
    }
    for (int32_t i = 0; i < count; ++i)
        arguments[i] = VMStack_Load<RValue>(sp + sizeof(RValue) * static_cast<size_t>(i));
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    {
        StackTraceGuard trace(record->name);
        trace.Line(-1);
        CurrentBuiltinScope running(record);
        ArgScratchScope scratch;
        frame->builtinStack = ArgumentEnd(sp, count);
        record->function(result, frame->self, frame->other, count, arguments);
    }
    for (int32_t i = 0; i < count; ++i)
        RValue_Free(&arguments[i]);
    return VMStack_PushValue(ArgumentEnd(sp, count), result);
}

uint8_t* CallScriptIndex(int32_t script, int32_t count, uint8_t* sp, VMFrame* frame) {
    if (ArgumentEnd(sp, count) > frame->callRecord) {
        VM_Error(frame, "DoCall :: %d arguments are not on the stack", count);
        return sp;
    }
    CScript* record = Script_Get(script);
    if (record == nullptr || record->Code() == nullptr) {
        VM_Error(frame, "call to non-existent script\n");
        return sp;
    }
    return VM_CallScript(sp, frame, record->Code(), count);
}

} // namespace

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
    if (VMWord_Type1(word) != VM_TYPE_INT32 || !VMWord_HasOperand(word)) {
        VM_Error(frame, "DoCall :: Execution Engine type error");
        return sp;
    }
    const uint32_t index = VM_ReadWord(operand);
    if (index < kVMCallOperandScriptBase) return CallBuiltin(static_cast<int32_t>(index), count, sp, frame);
    if (index == kVMCallScriptExecute) {
        if (count < 1 || sp + sizeof(RValue) > frame->callRecord) {
            VM_Error(frame, "call to non-existent script\n");
            return sp;
        }
        RValue target = VMStack_Load<RValue>(sp);
        const int32_t script = static_cast<int32_t>(RValue_GetReal(&target));
        RValue_Free(&target);
        return CallScriptIndex(script, count - 1, sp + sizeof(RValue), frame);
    }
    if (index <= kVMCallExtensionBase)
        return CallScriptIndex(static_cast<int32_t>(index - kVMCallOperandScriptBase), count, sp, frame);
    VM_Error(frame, "DoCall :: extension function %u is not available", index - kVMCallExtensionBase);
    return sp;
}

VORNAK_VM_HANDLER(VM_Return) {
    (void)operand;
    const uint32_t type = VMWord_Type1(word);
    // A smaller value is widened to a whole value record, so that callers always find one.
    const RValue value =
        type == VM_TYPE_IMMEDIATE ? RValue_MakeEmpty(KIND_UNDEFINED) : VM_ReadTyped(sp, type);
    if (type != VM_TYPE_IMMEDIATE) sp += VM_StackSize(type);
    if (frame->callDepth <= 0) {
        frame->pc = frame->codeSize;
        frame->returnedValue = true;
        return VMStack_PushValue(sp, value);
    }
    return VMStack_PushValue(VM_FrameReturn(frame), value);
}

VORNAK_VM_HANDLER(VM_Exit) {
    (void)word;
    (void)operand;
    if (frame->callDepth <= 0) {
        frame->pc = frame->codeSize;
        return sp;
    }
    return VMStack_PushValue(VM_FrameReturn(frame), RValue_MakeReal(0.0));
}

} // namespace vornak

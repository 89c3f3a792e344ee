#include "engine/vm/handlers/vm_script_ops.h"

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// Pops the operands (the right one on top; a one-operand instruction has only the left) and
/// has the runtime compute `result`. False when nothing is to be pushed: an exception was
/// thrown, or there is no runtime (reported).
bool Compute(uint32_t word, uint8_t*& sp, VMFrame* frame, bool twoOperands, const char* name,
             RValue* result) {
    const uint32_t topType = VMWord_Type1(word);
    RValue top = VM_ReadTyped(sp, topType);
    sp += VM_StackSize(topType);
    RValue right = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue left = top;
    if (twoOperands) {
        right = top;
        const uint32_t lowType = VMWord_Type2(word);
        left = VM_ReadTyped(sp, lowType);
        sp += VM_StackSize(lowType);
    }
    *result = RValue_MakeEmpty(KIND_UNDEFINED);
    const VMScriptOpAnswer answer = VM_ObjectAccess().arithmetic(word, &left, &right, result);
    RValue_Free(&left);
    RValue_Free(&right);
    if (answer == VMScriptOpAnswer::Done) return true;
    RValue_Free(result);
    if (answer == VMScriptOpAnswer::NoRuntime)
        VM_Error(frame, "%s :: script-object operands are not supported", name);
    return false;
}

} // namespace

uint8_t* VM_ScriptObjectOperation(uint32_t word, uint8_t* sp, VMFrame* frame, bool twoOperands,
                                  const char* name) {
    RValue result;
    if (!Compute(word, sp, frame, twoOperands, name, &result)) return sp;
    return VMStack_PushValue(sp, result);
}

uint8_t* VM_ScriptObjectConv(uint32_t word, uint8_t* sp, VMFrame* frame) {
    RValue result;
    if (!Compute(word, sp, frame, false, "DoConv", &result)) return sp;
    if ((word & kVMConvToBoolean) == 0) return VMStack_PushValue(sp, result);
    const int32_t truth = result.real != 0 ? 1 : 0;
    RValue_Free(&result);
    return VMStack_Push(sp, truth);
}

} // namespace vornak

/*
 * Maps an instruction word to the function that executes it. VM_ChooseHandler tries the
 * specialised forms first, judging by the word, its extra operand and the stack check's finding,
 * and falls back to the general handler in kSlots. VM_SlotHandler goes straight to that table, so
 * a specialised form has to give the same result as the general one it replaces.
 */
#include <array>

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_number_ops.h"

namespace vornak {
namespace {

// A handler's position is its slot number, so the order has to follow vm_slot; the last two slots
// share DoPopNull.
constexpr std::array<VMHandler, vm_slot::kCount> kSlots = {
    Push,      VM_PushLocal, VM_PushGlobal, DoPushBuiltin, VM_PushImmediate,
    Pop,       DoDup,        DoConv,        DoMul,         DoDiv,
    DoRem,     DoMod,        DoAdd,         DoSub,         DoAnd,
    DoOr,      DoXor,        DoNeg,         DoNot,         DoShl,
    DoShr,     DoSet,        VM_Branch,     VM_BranchTrue, VM_BranchFalse,
    DoCall,    VM_PushEnv,   VM_PopEnv,     VM_Return,     VM_Exit,
    DoPopNull, DoPopNull,
};

} // namespace

VMHandler VM_SlotHandler(uint32_t slot) {
    // The mask keeps the index within the 32 entries: slot 33 would read entry 1, VM_PushLocal.
    return kSlots[slot & 0x1F];
}

VMHandler VM_ChooseHandler(uint32_t word, const uint8_t* operand, bool targetCode) {
    const uint32_t slot = VMWord_Slot(word);
    // Every slot but push gets the pop form here, so `targetCode` may be set only for variable
    // pushes and pops.
    if (targetCode) return slot == vm_slot::kPush ? VM_PushTargetCode : VM_PopTargetCode;
    if (slot == vm_slot::kPop && VMWord_Type1(word) == VM_TYPE_VARIABLE &&
        VMWord_Type2(word) == VM_TYPE_VARIABLE && VMWord_Immediate(word) == vm_code::kLocal &&
        VMWord_HasOperand(word))
        return VM_PopLocalFast;
    if (slot == vm_slot::kPush && VMWord_Type1(word) == VM_TYPE_VARIABLE &&
        VMWord_Immediate(word) == vm_code::kArgument && VMWord_HasOperand(word)) {
        // Read only once VMWord_HasOperand holds, as other instructions have no operand word to
        // read.
        const uint32_t bits = VM_ReadWord(operand);
        constexpr uint32_t kPlainArgument = vm_var::kCodeInWord | vm_var::kNoIndex;
        if ((bits & (kPlainArgument | vm_var::kInstanceId)) == kPlainArgument && (bits & 0xFF00) == 0)
            return VM_PushArgumentFast;
    }
    if (slot == vm_slot::kPush && VMWord_Type1(word) == VM_TYPE_VARIABLE &&
        VMWord_Immediate(word) == vm_code::kLocal && VMWord_HasOperand(word)) {
        // kNoIndex is in the mask but has to be clear: the array index is then on the stack.
        constexpr uint32_t kForm = vm_var::kCodeInWord | vm_var::kNoIndex | vm_var::kInstanceId;
        if ((VM_ReadWord(operand) & kForm) == vm_var::kCodeInWord) return VM_PushLocalElement;
    }
    if (slot == vm_slot::kConv && VMWord_Mode(word) == 0 && ((word >> 16) & 0xFF) == 0x52)
        return VM_ConvIntToValueFast;
    if (slot == vm_slot::kConv && VMWord_Mode(word) == 0 && ((word >> 16) & 0xFF) == 0x25)
        return VM_ConvNumberToIntFast;
    if (slot == vm_slot::kCall && VMWord_Type1(word) == VM_TYPE_INT32 && VMWord_HasOperand(word)) {
        const uint32_t index = VM_ReadWord(operand);
        if (index < kVMCallOperandScriptBase) return VM_CallBuiltinFast;
        if (index > kVMCallExtensionBase || index == kVMCallScriptExecute) return DoCall;
        return VM_CallScriptFast;
    }
    const uint32_t top = VMWord_Type1(word);
    // Type2 is the left value, lower on the stack. An int64 on top stays with the general handler,
    // since a double cannot hold every 64-bit integer.
    const bool numberForm = VMWord_Type2(word) == VM_TYPE_VARIABLE &&
                            (top == VM_TYPE_VARIABLE || top == VM_TYPE_INT32 || top == VM_TYPE_DOUBLE);
    if (numberForm) {
        if (const int32_t operation = vm_number::OperationOf(word); operation >= 0)
            return VM_NumbersHandler(operation);
        if (VMWord_Opcode(word) == vm_op::kSet && VMWord_Mode(word) >= 1 && VMWord_Mode(word) <= 6)
            return VM_SetNumbersFast;
    }
    return kSlots[slot];
}

} // namespace vornak

#pragma once

#include <cstdint>

#include "engine/vm/bytecode/vm_buffer.h"

/// The instruction handlers (VMHandler form) and the choice of handler per instruction.
namespace vornak {

struct RValue;

/// The handler preparation stores for the instruction `word` with extra operand `operand`;
/// `targetCode`: the stack check proved that the instance code it pops names a target value.
VMHandler VM_ChooseHandler(uint32_t word, const uint8_t* operand, bool targetCode);
/// The general handler of a slot (the debug loop dispatches through these).
VMHandler VM_SlotHandler(uint32_t slot);

#define VORNAK_VM_HANDLER(name)                                                                              \
    uint8_t* name(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame)
VORNAK_VM_HANDLER(Push);
VORNAK_VM_HANDLER(VM_PushLocal);
VORNAK_VM_HANDLER(VM_PushGlobal);
VORNAK_VM_HANDLER(DoPushBuiltin);
VORNAK_VM_HANDLER(VM_PushImmediate);
VORNAK_VM_HANDLER(Pop);
VORNAK_VM_HANDLER(VM_PopLocalFast);
/// push.v of an argument of the current call by its number (instance code -13 in the word, no
/// array index, no scope count); an argument it cannot read goes the general way.
VORNAK_VM_HANDLER(VM_PushArgumentFast);
/// push.v of an element of a local array by the index on the stack (instance code -7 in the
/// word); an element it cannot read in place goes the general way.
VORNAK_VM_HANDLER(VM_PushLocalElement);
// Variable pushes and pops whose instance code on the stack is proven to be -9 or -10: they read
// the values below it, which the general forms refuse to do.
VORNAK_VM_HANDLER(VM_PushTargetCode);
VORNAK_VM_HANDLER(VM_PopTargetCode);
VORNAK_VM_HANDLER(DoDup);
VORNAK_VM_HANDLER(DoConv);
VORNAK_VM_HANDLER(VM_ConvIntToValueFast);
/// conv.v.i of a number value (truncated, as DoConv does); other values go to DoConv.
VORNAK_VM_HANDLER(VM_ConvNumberToIntFast);
VORNAK_VM_HANDLER(DoMul);
VORNAK_VM_HANDLER(DoDiv);
VORNAK_VM_HANDLER(DoRem);
VORNAK_VM_HANDLER(DoMod);
VORNAK_VM_HANDLER(DoAdd);
VORNAK_VM_HANDLER(DoSub);
VORNAK_VM_HANDLER(DoAnd);
VORNAK_VM_HANDLER(DoOr);
VORNAK_VM_HANDLER(DoXor);
VORNAK_VM_HANDLER(DoNeg);
VORNAK_VM_HANDLER(DoNot);
VORNAK_VM_HANDLER(DoShl);
VORNAK_VM_HANDLER(DoShr);
VORNAK_VM_HANDLER(DoSet);
VORNAK_VM_HANDLER(VM_Branch);
VORNAK_VM_HANDLER(VM_BranchTrue);
VORNAK_VM_HANDLER(VM_BranchFalse);
VORNAK_VM_HANDLER(DoCall);
VORNAK_VM_HANDLER(VM_CallBuiltinFast);
VORNAK_VM_HANDLER(VM_CallScriptFast);
VORNAK_VM_HANDLER(VM_PushEnv);
VORNAK_VM_HANDLER(VM_PopEnv);
VORNAK_VM_HANDLER(VM_Return);
VORNAK_VM_HANDLER(VM_Exit);
VORNAK_VM_HANDLER(DoPopNull);
/// The specialised form of a two-operand instruction on a number value below a number value, an
/// int32 or a double (vm_number::Operation `operation`): it takes the general handler's path for
/// any other kind, and for divisors the operation reports.
VMHandler VM_NumbersHandler(int32_t operation);
/// set (modes 1-6) of the same pairs; any other kind goes to DoSet.
VORNAK_VM_HANDLER(VM_SetNumbersFast);

/// ret of `value` with the stack at `sp` (the returned value already taken off): at a call level
/// the caller goes on with the value on its stack; at the entry level the run ends with it.
uint8_t* VM_ReturnValue(VMFrame* frame, uint8_t* sp, const RValue& value);
/// Continues at `target`; every 4096th jump lets the window handle its messages (answers
/// whether this one did).
bool VM_JumpTo(VMFrame* frame, int32_t target);

} // namespace vornak

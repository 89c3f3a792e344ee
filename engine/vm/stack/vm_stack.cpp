/*
 * Turns a stack operand into a value record, or drops the reference it holds, going by the
 * operand's type code.
 */
#include "engine/vm/stack/vm_stack.h"

#include "engine/vm/bytecode/vm_instruction.h"

namespace vornak {

RValue VM_ReadTyped(const uint8_t* at, uint32_t type) {
    switch (type) {
    case VM_TYPE_DOUBLE:
        return RValue_MakeReal(VMStack_Load<double>(at));
    case VM_TYPE_FLOAT:
        return RValue_MakeReal(VMStack_Load<float>(at));
    case VM_TYPE_INT32:
        return RValue_MakeReal(VMStack_Load<int32_t>(at));
    case VM_TYPE_INT64:
        // A double holds integers exactly up to 2 to the 53rd; beyond that the value may be
        // rounded.
        return RValue_MakeReal(static_cast<double>(VMStack_Load<int64_t>(at)));
    case VM_TYPE_BOOL:
        return RValue_MakeBool(VMStack_Load<int32_t>(at) != 0);
    case VM_TYPE_STRING:
    case VM_TYPE_TABLE_STRING: {
        RValue value = RValue_MakeEmpty(KIND_STRING);
        value.str = VMStack_Load<SharedString*>(at);
        return value;
    }
    case VM_TYPE_VARIABLE:
        // This is a byte copy: the record and the stack slot share one reference, so only one of
        // them may be freed.
        return VMStack_Load<RValue>(at);
    default:
        return RValue_MakeEmpty(KIND_UNDEFINED);
    }
}

void VM_ReleaseTyped(uint8_t* at, uint32_t type) {
    if (type == VM_TYPE_VARIABLE)
        VMStack_FreeValue(at);
    else if (type == VM_TYPE_STRING || type == VM_TYPE_TABLE_STRING)
        SharedString_ReleaseIfAny(VMStack_Load<SharedString*>(at));
}

} // namespace vornak

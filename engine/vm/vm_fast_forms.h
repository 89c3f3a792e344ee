#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"
#include "engine/vm/vm_frame.h"
#include "engine/vm/vm_instruction.h"
#include "engine/vm/vm_locals.h"
#include "engine/vm/vm_stack.h"

/// The common cases of frequent instructions, shared by their handlers (which both loops run)
/// and the plain loop's steps. Each has a handler's form and answers the new top of the stack,
/// or null when the instruction must take its handler's general path; it then has changed
/// nothing.
namespace vornak {

/// push.l.v of a local holding a number in the slot array.
inline uint8_t* VM_FastPushLocal(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    (void)word;
    const RValue* slot =
        VM_DirectLocalSlot(frame->locals, static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask));
    if (slot == nullptr || slot->kind != KIND_NUMBER) [[unlikely]]
        return nullptr;
    return VMStack_PushValue(sp, *slot);
}

/// push.v of a plain argument (VM_PushArgumentFast's form) that the call passed and that is set.
inline uint8_t* VM_FastPushArgument(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    (void)word;
    const int32_t number = static_cast<int32_t>(VM_ReadWord(operand) & 0xFF);
    if (number >= frame->argumentCount || RValue_Kind(&frame->arguments[number]) == KIND_UNSET) [[unlikely]]
        return nullptr;
    RValue value;
    RValue_Copy(&value, &frame->arguments[number]);
    return VMStack_PushValue(sp, value);
}

/// push.i of its operand.
inline uint8_t* VM_FastPushInt32(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    (void)word;
    (void)frame;
    return VMStack_Push(sp, VMStack_Load<int32_t>(operand));
}

/// pushi.e of the word's constant.
inline uint8_t* VM_FastPushImmediate(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    (void)operand;
    (void)frame;
    return VMStack_Push(sp, static_cast<int32_t>(VMWord_Immediate(word)));
}

/// popz.v, which drops the value record on top.
inline uint8_t* VM_FastPopValue(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    (void)word;
    (void)operand;
    (void)frame;
    VMStack_FreeValue(sp);
    return sp + sizeof(RValue);
}

} // namespace vornak

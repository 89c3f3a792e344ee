#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"
#include "engine/core/values/shared_array.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_compare.h"
#include "engine/vm/handlers/vm_operand.h"
#include "engine/vm/stack/vm_frame.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/stack/vm_stack.h"

/// The common cases of frequent instructions, shared by their handlers (which both loops run)
/// and the plain loop's steps. Each has a handler's form and answers the new top of the stack,
/// or null when the instruction must take its handler's general path; it then has changed
/// nothing.
namespace vornak {

/// push.l.v of a local that is set in the slot array.
inline uint8_t* VM_FastPushLocal(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    (void)word;
    const RValue* slot =
        VM_FrameLocalSlot(frame, static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask));
    if (slot == nullptr) [[unlikely]]
        return nullptr;
    if (slot->kind == KIND_NUMBER) [[likely]]
        return VMStack_PushValue(sp, *slot);
    if (RValue_Kind(slot) == KIND_UNSET) return nullptr;
    RValue value;
    RValue_Copy(&value, slot);
    return VMStack_PushValue(sp, value);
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

/// push.d or push.l of its 8-byte operand.
inline uint8_t* VM_FastPushEight(uint32_t, uint8_t* sp, const uint8_t* operand, VMFrame*) {
    return VMStack_Push(sp, VMStack_Load<uint64_t>(operand));
}

/// An element of a local array that a push reads: the local's slot, its array, the element.
struct VMLocalElement {
    RValue* slot;
    SharedArray* array;
    const RValue* element;
    /// Leaves behind what a read through the array functions leaves.
    void MarkRead() const {
        // What reading through the array functions leaves behind: no out-of-range record, an owner.
        g_arrayOutOfRange.outOfRange = false;
        if (array->owner == nullptr) array->owner = slot;
    }
};
/// The element that push.v of a local array by the index on the stack (instance code -7 in the
/// word, the variable operand at `operand`) reads, when it exists and is set.
inline bool VM_FindLocalElement(const uint8_t* sp, const uint8_t* operand, VMFrame* frame,
                                VMLocalElement* found) {
    const int32_t index = VMStack_Load<int32_t>(sp);
    RValue* const slot =
        VM_FrameLocalSlot(frame, static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask));
    SharedArray* const array = slot != nullptr && RValue_Kind(slot) == KIND_ARRAY ? slot->arr : nullptr;
    // Row 0 holds every index below the row stride.
    // One unsigned compare turns away negative indices too.
    if (array == nullptr || array->rowCount <= 0 ||
        static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->rows[0].length)) [[unlikely]]
        return false;
    const RValue* const element = &array->rows[0].items[index];
    if (RValue_Kind(element) == KIND_UNSET) [[unlikely]]
        return false;
    *found = {slot, array, element};
    return true;
}

/// push.v of an element of a local array by the index on the stack (instance code -7 in the
/// word) that exists and is set.
inline uint8_t* VM_FastPushLocalElement(uint32_t, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    VMLocalElement found;
    if (!VM_FindLocalElement(sp, operand, frame, &found)) [[unlikely]]
        return nullptr;
    found.MarkRead();
    RValue value;
    RValue_Copy(&value, found.element);
    return VMStack_PushValue(sp + 4, value);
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

/// A two-operand instruction of vm_number on a number value below a number value, an int32 or
/// a double; the result replaces both as a number value.
template <typename Op> inline uint8_t* VM_FastNumbers(uint32_t word, uint8_t* sp, const uint8_t*, VMFrame*) {
    double left;
    double right;
    uint32_t size;
    if (!VM_ReadNumberPair(word, sp, &left, &right, &size) || !Op::Takes(right)) [[unlikely]]
        return nullptr;
    uint8_t* const at = sp + size;
    VMStack_Store(at, RValue_MakeReal(Op{}(left, right)));
    return at;
}

/// set (modes 1-6) of the same pairs; the bool replaces both.
inline uint8_t* VM_FastSetNumbers(uint32_t word, uint8_t* sp, const uint8_t*, VMFrame*) {
    double left;
    double right;
    uint32_t size;
    if (!VM_ReadNumberPair(word, sp, &left, &right, &size)) [[unlikely]]
        return nullptr;
    return VMStack_Push(sp + size + sizeof(RValue),
                        static_cast<int32_t>(VM_CompareNumbers(VMWord_Mode(word), left, right) ? 1 : 0));
}

/// conv.i.v: the int32 on top becomes a number value.
inline uint8_t* VM_FastConvIntToValue(uint32_t, uint8_t* sp, const uint8_t*, VMFrame*) {
    return VMStack_PushValue(sp + 4, RValue_MakeReal(VMStack_Load<int32_t>(sp)));
}

/// conv.v.i of a number value, truncated.
inline uint8_t* VM_FastConvNumberToInt(uint32_t, uint8_t* sp, const uint8_t*, VMFrame*) {
    const RValue value = VMStack_Load<RValue>(sp);
    if (value.kind != KIND_NUMBER) [[unlikely]]
        return nullptr;
    return VMStack_Push(sp + sizeof(RValue), static_cast<int32_t>(VM_TruncateReal(value.real)));
}

/// `slot`, a local's that pop.v.v writes (null for none), when a number may go there in place:
/// it holds nothing to release and no array (which the pop would write into); null otherwise.
inline RValue* VM_NumberPopSlot(RValue* slot) {
    return slot != nullptr && !RValue_NeedsFree(slot) ? slot : nullptr;
}

/// pop.v.v of a number value into a local (instance code in the word, no index) whose slot
/// holds nothing to release and no array (which the pop would write into).
inline uint8_t* VM_FastPopLocal(uint32_t, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    const RValue value = VMStack_Load<RValue>(sp);
    RValue* const into = VM_NumberPopSlot(
        VM_FrameLocalSlot(frame, static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask)));
    if (into == nullptr || value.kind != KIND_NUMBER) [[unlikely]]
        return nullptr;
    *into = value;
    return sp + sizeof(RValue);
}

/// pop.v.v of a number value into an element of a local array by the index on top (instance
/// code in the word): an element that exists and holds nothing to release, of an array the
/// local may write without a copy. Anything else (growth, a shared array) goes the general way.
inline uint8_t* VM_FastPopLocalElement(uint32_t, uint8_t* sp, const uint8_t* operand, VMFrame* frame) {
    const int32_t index = VMStack_Load<int32_t>(sp);
    const RValue value = VMStack_Load<RValue>(sp + 4);
    RValue* const slot =
        VM_FrameLocalSlot(frame, static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask));
    if (slot == nullptr || value.kind != KIND_NUMBER || RValue_Kind(slot) != KIND_ARRAY) [[unlikely]]
        return nullptr;
    SharedArray* const array = slot->arr;
    // Row 0 holds every index below the row stride.
    if (array == nullptr || array->rowCount <= 0 || index < 0 || index >= array->rows[0].length ||
        (array->owner != slot && array->refcount.load(std::memory_order_relaxed) != 1)) [[unlikely]]
        return nullptr;
    RValue* const element = &array->rows[0].items[index];
    if (RValue_NeedsFree(element)) [[unlikely]]
        return nullptr;
    // What the array functions leave behind: no out-of-range record.
    g_arrayOutOfRange.outOfRange = false;
    *element = value;
    return sp + 4 + sizeof(RValue);
}

} // namespace vornak

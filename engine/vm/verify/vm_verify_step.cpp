/*
 * Applies one instruction to a stack shape and tells the verifier where control goes and with
 * which shape. Apply picks the work by opcode, and it is done through Pop, Take and Push, which
 * record the first fault and then refuse further work, so callers may chain them without testing
 * each result. Shapes are indices, so keeping an earlier state means keeping a number. A flow of
 * Stops ends the path without being a fault.
 */
#include "engine/vm/verify/vm_verify_step.h"

#include "engine/core/builtins/function_table.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_script_ops.h"
#include "engine/vm/verify/vm_verify.h"

namespace vornak {
namespace {

constexpr int32_t kInstanceIdBase = 100000;
/// dup copies at most this many bytes; more is a run-time error.
constexpr uint32_t kDupMostBytes = 1024 + 16;
/// The most slots a shuffle, swap or dup moves at once: all a full stack holds.
constexpr uint32_t kMovedSlots = kVMVerifiedStackBytes / 4;

// Float is not among them, so a pop that names it ends the path.
bool Storable(uint32_t type) {
    return type == VM_TYPE_DOUBLE || type == VM_TYPE_INT32 || type == VM_TYPE_INT64 || type == VM_TYPE_BOOL ||
           type == VM_TYPE_VARIABLE || type == VM_TYPE_STRING;
}

std::string Article(VMSlot slot) {
    const std::string name = VMSlot_Name(slot);
    return (name[0] == 'i' ? "an " : "a ") + name;
}

} // namespace

// Keeps the first reason, as later ones would only follow from it. The false result lets callers
// refuse and return in one statement.
bool VMStepCheck::Refuse(const std::string& why) {
    if (m_fault.empty()) m_fault = why;
    return false;
}

bool VMStepCheck::Pop(VMSlot want) {
    if (!m_fault.empty()) return false;
    if (m_shapes.IsEmpty(m_shape))
        return Refuse("stack underflow: pops " + Article(want) + " below the frame's entry");
    const VMSlot top = m_shapes.Top(m_shape);
    // Compares layouts, not kinds: popping int32 accepts a bool, while popping a double where a
    // string lies is refused. A refused pop leaves the shape as it was.
    if (VMSlot_Layout(top) != VMSlot_Layout(want))
        return Refuse("type mismatch: pops " + Article(want) + " where " + Article(top) + " lies");
    m_shape = m_shapes.Below(m_shape);
    return true;
}

// Like Pop, but reports the kind found, so that code putting the slot back does not change it. On
// an empty stack `*taken` stays unwritten and Pop words the fault.
bool VMStepCheck::Take(VMSlot want, VMSlot* taken) {
    if (!m_fault.empty() || m_shapes.IsEmpty(m_shape)) return Pop(want);
    *taken = m_shapes.Top(m_shape);
    return Pop(want);
}

// A type without a stack slot counts as popped, so false means a fault.
bool VMStepCheck::PopType(uint32_t type) {
    VMSlot slot;
    return !VMSlot_OfType(type, &slot) || Pop(slot);
}

bool VMStepCheck::Push(VMSlot slot) {
    if (!m_fault.empty()) return false;
    m_shape = m_shapes.Push(m_shape, slot);
    if (m_shapes.Bytes(m_shape) > kVMVerifiedStackBytes)
        return Refuse("stack grows past " + std::to_string(kVMVerifiedStackBytes) + " bytes");
    return true;
}

bool VMStepCheck::PushConstantInt(int32_t value) {
    // The plain push comes first for its size check; its node is then replaced by one that carries
    // the constant.
    if (!Push(VMSlot::Int32)) return false;
    m_shape = m_shapes.PushConstant(m_shapes.Below(m_shape), value);
    return true;
}

bool VMStepCheck::PushType(uint32_t type) {
    VMSlot slot;
    return !VMSlot_OfType(type, &slot) || Push(slot);
}

// Takes whole slots, top first, until exactly `bytes` are gone. Asking for 8 bytes where an int32
// lies on a value counts 4, then 20, and is refused for splitting the value. Zero bytes take
// nothing.
bool VMStepCheck::PopBytes(uint32_t bytes, VMSlot* taken, uint32_t capacity, uint32_t* count) {
    *count = 0;
    for (uint32_t popped = 0; popped < bytes; ++*count) {
        if (!m_fault.empty()) return false;
        if (m_shapes.IsEmpty(m_shape) || *count == capacity)
            return Refuse("stack underflow: moves " + std::to_string(bytes) +
                          " bytes below the frame's entry");
        taken[*count] = m_shapes.Top(m_shape);
        popped += VMSlot_Size(taken[*count]);
        if (popped > bytes) return Refuse("a stack move splits " + Article(taken[*count]));
        m_shape = m_shapes.Below(m_shape);
    }
    return m_fault.empty();
}

// Puts the top `moved` bytes below the next `over` bytes, keeping the order within both groups.
// With A on B on C, moving two values over one leaves C on A on B. The slots are pushed back
// lowest first.
bool VMStepCheck::Rotate(uint32_t moved, uint32_t over) {
    VMSlot top[kMovedSlots];
    VMSlot under[kMovedSlots];
    uint32_t topCount = 0;
    uint32_t underCount = 0;
    if (!PopBytes(moved, top, kMovedSlots, &topCount) || !PopBytes(over, under, kMovedSlots, &underCount))
        return false;
    while (topCount > 0)
        Push(top[--topCount]);
    while (underCount > 0)
        Push(under[--underCount]);
    return m_fault.empty();
}

VMFlow VMStepCheck::Apply(uint32_t word, const uint8_t* operand) {
    const uint8_t opcode = VMWord_Opcode(word);
    const uint32_t type = VMWord_Type1(word);
    VMFlow flow = VMFlow::Next;
    switch (opcode) {
    case vm_op::kPush:
    case vm_op::kPushVariable:
        flow = PushConstant(word, operand);
        break;
    case vm_op::kPushLocal:
    case vm_op::kPushGlobal:
    case vm_op::kPushBuiltin:
        Push(VMSlot::Value);
        break;
    case vm_op::kPushImmediate:
        PushConstantInt(VMWord_Immediate(word));
        break;
    case vm_op::kPop:
    case vm_op::kPopVariable:
        flow = PopVariable(word, operand);
        break;
    case vm_op::kDup:
        flow = Dup(word);
        break;
    case vm_op::kConv:
        flow = Conv(word);
        break;
    case vm_op::kNeg:
    case vm_op::kNot:
        flow = Unary(word);
        break;
    case vm_op::kSet:
        PopType(type);
        PopType(VMWord_Type2(word));
        if (VMWord_Mode(word) == 0) return VMFlow::Stops;
        Push(VMWord_Mode(word) > 6 ? VMSlot::Int32 : VMSlot::Bool);
        break;
    case vm_op::kBranch:
        flow = VMFlow::Jump;
        break;
    case vm_op::kBranchTrue:
    case vm_op::kBranchFalse:
        // Any slot of the word layout will do, so the bool a comparison leaves is accepted.
        Pop(VMSlot::Int32);
        flow = VMFlow::Both;
        break;
    case vm_op::kCall:
    case vm_op::kCallVariable:
        flow = Call(word, operand);
        break;
    case vm_op::kPushEnv:
        flow = PushEnv(word);
        break;
    case vm_op::kPopEnv:
        // Returns directly because PopEnv sets its own jump shape, which the assignment after the
        // switch would overwrite.
        return PopEnv(word);
    case vm_op::kRet:
        if (type != VM_TYPE_IMMEDIATE) PopType(type);
        return VMFlow::Stops;
    case vm_op::kExit:
        return VMFlow::Stops;
    case vm_op::kPopNull:
        // Other types are replaced by one without a stack slot, so nothing is popped for them.
        PopType(type == VM_TYPE_VARIABLE || type < VM_TYPE_TABLE_STRING ? type : VM_TYPE_UNDEFINED);
        break;
    case vm_op::kBreak:
        // The array-index check reads the index on top without popping it.
        if (VMWord_Immediate(word) == -1 && Pop(VMSlot::Int32)) Push(VMSlot::Int32);
        break;
    // Opcodes without a case are taken for two-operand arithmetic, so a new opcode with another
    // stack use needs a case of its own.
    default:
        flow = Binary(word);
        break;
    }
    m_jumpShape = m_shape;
    return flow;
}

VMFlow VMStepCheck::PushConstant(uint32_t word, const uint8_t* operand) {
    const uint32_t type = VMWord_Type1(word);
    if (type == VM_TYPE_VARIABLE) {
        PopVariableParts(word, operand);
        Push(VMSlot::Value);
    } else if (type == VM_TYPE_IMMEDIATE) {
        PushConstantInt(VMWord_Immediate(word));
    } else if (VM_StackSize(type) != 0) {
        // Without this test the word read as the constant would be the next instruction.
        if (!VMWord_HasOperand(word))
            Refuse("push of a constant without its operand");
        else if (type == VM_TYPE_INT32)
            PushConstantInt(static_cast<int32_t>(VM_ReadWord(operand)));
        else
            PushType(type);
    }
    return VMFlow::Next;
}

// Pops in a fixed order: the index, the instance code if it lies on the stack, then the values
// that code asks for. `*knownCode` is written only when the code is known.
bool VMStepCheck::PopVariableParts(uint32_t word, const uint8_t* operand, int32_t* knownCode) {
    const uint32_t bits =
        VMWord_HasOperand(word) ? VM_ReadWord(operand) : (vm_var::kCodeInWord | vm_var::kNoIndex);
    if ((bits & vm_var::kNoIndex) == 0 && !Pop(VMSlot::Int32)) return false;
    // An immediate of 5 with the kInstanceId bit gives code 100005.
    int32_t code = VMWord_Immediate(word) + ((bits & vm_var::kInstanceId) != 0 ? kInstanceIdBase : 0);
    if ((bits & vm_var::kCodeInWord) == 0) {
        // A code the stack holds is known when the code pushed it as a constant; any other is
        // known only at run time, where the handlers refuse the codes that would pop more.
        const bool known = m_shapes.Constant(m_shape, &code);
        if (!Pop(VMSlot::Int32) || !known) return m_fault.empty();
        // Set only for a code taken from the stack; one in the instruction word never marks the
        // instruction in targetCodes.
        m_targetCode = code == vm_code::kStackTarget || code == vm_code::kContainer;
    }
    if (knownCode != nullptr) *knownCode = code;
    // kContainer takes two values, kStackTarget one.
    if (code == vm_code::kContainer && !Pop(VMSlot::Value)) return false;
    if (code == vm_code::kStackTarget || code == vm_code::kContainer) return Pop(VMSlot::Value);
    return true;
}

VMFlow VMStepCheck::PopVariable(uint32_t word, const uint8_t* operand) {
    const uint32_t form = VMWord_Type1(word);
    const uint32_t type = VMWord_Type2(word);
    if (form == VM_TYPE_IMMEDIATE) return Shuffle(word);
    if (form != VM_TYPE_INT32 && form != VM_TYPE_VARIABLE) return VMFlow::Stops;
    if (type == VM_TYPE_DELETE || type == VM_TYPE_UNDEFINED) return PopNoValue(word, operand);
    // The int32 form pops the value first, the value form last.
    if (form == VM_TYPE_INT32) {
        if (!Storable(type)) return VMFlow::Stops;
        PopType(type);
    }
    PopVariableParts(word, operand);
    if (form == VM_TYPE_INT32) return VMFlow::Next;
    // Tested after the target's parts are popped, so a wrong slot there is still a fault although
    // the path ends here.
    if (!Storable(type)) return VMFlow::Stops;
    PopType(type);
    return VMFlow::Next;
}

VMFlow VMStepCheck::PopNoValue(uint32_t word, const uint8_t* operand) {
    constexpr int32_t kUnknown = INT32_MIN;
    // Keeps its value when PopVariableParts finds the code on the stack without knowing it.
    int32_t code = kUnknown;
    if (!PopVariableParts(word, operand, &code) || VMWord_Type2(word) != VM_TYPE_DELETE) return VMFlow::Next;
    // A delete answers with a value through some instance codes only, so the code must be known.
    if (code == kUnknown) {
        Refuse("a delete's instance code is not a constant");
        return VMFlow::Next;
    }
    if (vm_code::DeleteAnswers(code)) Push(VMSlot::Value);
    return VMFlow::Next;
}

VMFlow VMStepCheck::Shuffle(uint32_t word) {
    // Both bytes are signed counts of 4-byte words: 4 means 16 bytes, and 0xFF means -4 and ends
    // the path below.
    const int32_t span = static_cast<int8_t>(word & 0xFF) * 4;
    const int32_t advance = static_cast<int8_t>((word >> 8) & 0xFF) * 4;
    VMSlot moved;
    if (span < 0 || !VMSlot_OfType(VMWord_Type2(word), &moved)) return VMFlow::Stops;
    if (!Take(moved, &moved)) return VMFlow::Next;
    // The top slot goes below the span's slots; then the top advances.
    VMSlot spanned[kMovedSlots];
    uint32_t count = 0;
    if (!PopBytes(static_cast<uint32_t>(span), spanned, kMovedSlots, &count)) return VMFlow::Next;
    // With both counts 4 and value M on value V, the stack becomes V on M; the advance of 16 bytes
    // then drops V and leaves M alone.
    Push(moved);
    while (count > 0)
        Push(spanned[--count]);
    // Moving the top the other way would uncover slots whose kinds the shape does not know, so it
    // is refused.
    if (advance < 0) {
        Refuse("a stack shuffle leaves the top above the stack");
        return VMFlow::Next;
    }
    PopBytes(static_cast<uint32_t>(advance), spanned, kMovedSlots, &count);
    return VMFlow::Next;
}

VMFlow VMStepCheck::Dup(uint32_t word) {
    const uint32_t type = VMWord_Type1(word);
    const uint32_t immediate = word & 0xFFFF;
    const uint32_t size = VM_StackSize(type);
    VMSlot want;
    if (type >= VM_TYPE_TABLE_STRING || !VMSlot_OfType(type, &want)) return VMFlow::Next;
    // Any of bits 8 to 14 with bit 15 clear selects the swap. For values, 0x0121 rotates 2 * 16
    // bytes over 1 * 16.
    if ((immediate & 0xFF00) != 0 && (immediate & 0x8000) == 0) {
        // Swap mode moves whole values only; other types are reported and left as they are.
        if (type == VM_TYPE_VARIABLE) Rotate(((immediate >> 4) & 0xF) * size, (immediate & 0xF) * size);
        return VMFlow::Next;
    }
    // Bit 15 selects a copy of one slot from further down: 0x8002 with values skips 32 bytes and
    // copies the third value.
    const bool deep = (immediate & 0x8000) != 0;
    const uint32_t count = deep ? 1 : (immediate & 0x7FFF) + 1;
    // For values of 16 bytes the limit is 65 slots (1040 bytes), so an immediate of 64 passes and
    // 65 ends the path.
    if (count * size > kDupMostBytes) return VMFlow::Stops;
    // The pops below only find out the kinds; going back to this shape undoes them, constants
    // included.
    const int32_t before = m_shape;
    VMSlot taken[kMovedSlots];
    uint32_t takenCount = 0;
    if (deep && !PopBytes((immediate & 0x7FFF) * size, taken, kMovedSlots, &takenCount)) return VMFlow::Next;
    // Restarting the count overwrites the slots skipped by a deep copy, so only those to be copied
    // are pushed.
    for (takenCount = 0; takenCount < count; ++takenCount)
        if (takenCount == kMovedSlots || !Take(want, &taken[takenCount])) return VMFlow::Next;
    m_shape = before;
    // Lowest first, so the copy has the order of its source. Push records kinds only, so a copied
    // constant is no longer known.
    while (takenCount > 0)
        Push(taken[--takenCount]);
    return VMFlow::Next;
}

VMFlow VMStepCheck::Call(uint32_t word, const uint8_t* operand) {
    const uint32_t count = word & 0xFFFF;
    if (count > static_cast<uint32_t>(kVMMaxCallArguments)) {
        Refuse("call passes " + std::to_string(count) + " arguments, more than the " +
               std::to_string(kVMMaxCallArguments) + " a call may pass");
        return VMFlow::Next;
    }
    uint32_t values = count;
    if (VMWord_Type1(word) == VM_TYPE_VARIABLE) {
        values += 2; // the function value and the this value
    } else if (VMWord_Type1(word) != VM_TYPE_INT32 || !VMWord_HasOperand(word)) {
        return VMFlow::Stops;
    } else if (VM_ReadWord(operand) == kVMCallScriptExecute && count < 1) {
        return VMFlow::Stops;
    }
    // Has to look before the arguments are popped, because their nodes hold the offsets.
    if (VMWord_Type1(word) == VM_TYPE_INT32 && count == 2 && VM_IsTryHook(VM_ReadWord(operand))) TryHook();
    for (uint32_t i = 0; i < values; ++i)
        if (!Pop(VMSlot::Value)) return VMFlow::Next;
    // Taken before the result is pushed: a handler starts without the call's result.
    m_resumeShape = m_shape;
    Push(VMSlot::Value);
    return VMFlow::Next;
}

void VMStepCheck::TryHook() {
    // The first argument, the catch offset, lies on top and the finally offset below it. An empty
    // `below` covers stacks of no slot and of one.
    const int32_t below = m_shapes.IsEmpty(m_shape) ? kVMEmptyShape : m_shapes.Below(m_shape);
    if (m_shapes.IsEmpty(below) || VMSlot_Layout(m_shapes.Top(m_shape)) != VMSlotLayout::Value ||
        VMSlot_Layout(m_shapes.Top(below)) != VMSlotLayout::Value)
        return; // the pops refuse it
    if (!m_shapes.Constant(m_shape, &m_tryBlock.catchOffset) ||
        !m_shapes.Constant(below, &m_tryBlock.finallyOffset)) {
        Refuse("a try block's handler offsets are not constants");
        return;
    }
    // Set only once both offsets are known, so EntersTry never reports a half-filled block.
    m_entersTry = true;
}

VMFlow VMStepCheck::PushEnv(uint32_t word) {
    if ((word & 0x00800000) != 0) {
        Pop(VMSlot::Value);
        return VMFlow::Stops;
    }
    Pop(VMSlot::Int32);
    // The jump path gets the with record too, as Apply copies this shape for it; a popenv at the
    // target relies on finding it.
    Push(VMSlot::With);
    return VMFlow::Both;
}

VMFlow VMStepCheck::PopEnv(uint32_t word) {
    // Going round again keeps the with record for the body; leaving pops it.
    m_jumpShape = m_shape;
    Pop(VMSlot::With);
    // With 0xF0 in bits 16 to 23 there is no way back to the body, so only the shape without the
    // with record goes on.
    return ((word >> 16) & 0xFF) == 0xF0 ? VMFlow::Next : VMFlow::Both;
}

} // namespace vornak

/*
 * Works out which slot arithmetic, unary and conversion instructions leave on the stack. For two
 * typed operands, Resolve turns each type into a kind and ResultOf combines the pair by opcode; a
 * value operand skips this and gives a value. Flow Stops means that no path goes on after the
 * instruction, which is not a fault. A failed pop leaves its fault in the step, so the methods may
 * return Next after one: the verifier reads the fault before the flow.
 */
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_script_ops.h"
#include "engine/vm/verify/vm_verify_step.h"

namespace vornak {
namespace {

/// What an operand of a typed (not value) arithmetic operand resolves to; Double for the
/// strings of instructions that convert them.
enum class Resolved : uint8_t { Double, Int32, Int64, Bool, String, Refused };

Resolved Resolve(uint32_t type, bool convertsStrings) {
    switch (type) {
    case VM_TYPE_DOUBLE:
        return Resolved::Double;
    case VM_TYPE_INT32:
        return Resolved::Int32;
    case VM_TYPE_INT64:
        return Resolved::Int64;
    case VM_TYPE_BOOL:
        return Resolved::Bool;
    case VM_TYPE_STRING:
        return convertsStrings ? Resolved::Double : Resolved::String;
    // Float and value types end here too; Binary has already dealt with value operands when it
    // asks.
    default:
        return Resolved::Refused;
    }
}

bool IsNumberKind(Resolved r) {
    return r == Resolved::Double || r == Resolved::Int32 || r == Resolved::Int64;
}

// Both kinds must be numbers, or a bool would come out as Int64. Int32 with Int64 gives Int64, and
// a Double on either side gives Double.
Resolved NumericKindOf(Resolved left, Resolved right) {
    if (left == Resolved::Double || right == Resolved::Double) return Resolved::Double;
    return left == Resolved::Int32 && right == Resolved::Int32 ? Resolved::Int32 : Resolved::Int64;
}

// `left` is the lower operand and `right` the one on top, and for kAdd and kMul the order matters
// once a string is involved.
Resolved ResultOf(uint8_t opcode, Resolved left, Resolved right) {
    const bool numbers = IsNumberKind(left) && IsNumberKind(right);
    const bool bools = left == Resolved::Bool && right == Resolved::Bool;
    switch (opcode) {
    case vm_op::kAdd:
        if (numbers) return NumericKindOf(left, right);
        if (left == Resolved::String && right == Resolved::String) return Resolved::String;
        // A string on top of a number keeps the number's kind, so Int64 below String gives Int64;
        // a number on top of a string is refused.
        if (IsNumberKind(left) && right == Resolved::String) return left;
        return Resolved::Refused;
    case vm_op::kMul:
        if (numbers) return NumericKindOf(left, right);
        // An Int64 below a string is refused here, unlike in kAdd.
        if ((left == Resolved::Double || left == Resolved::Int32) && right == Resolved::String)
            return Resolved::String;
        return Resolved::Refused;
    case vm_op::kAnd:
    case vm_op::kOr:
        if (bools) return Resolved::Bool;
        // Bool mixes with Double only; Bool with Int32 is refused. A string operand has become
        // Double by now, so it mixes with Bool too.
        if ((left == Resolved::Bool && right == Resolved::Double) ||
            (left == Resolved::Double && right == Resolved::Bool))
            return Resolved::Double;
        return numbers ? NumericKindOf(left, right) : Resolved::Refused;
    case vm_op::kXor:
        if (bools) return Resolved::Bool;
        return numbers ? NumericKindOf(left, right) : Resolved::Refused;
    default:
        // Two bools are refused here. A string below an int32 gives Double, because Resolve has
        // already made the string a Double.
        return numbers ? NumericKindOf(left, right) : Resolved::Refused;
    }
}

} // namespace

// The types come top first, so the first one is the right operand. On false `*slot` is left
// unwritten.
bool VM_ArithmeticResultSlot(uint8_t opcode, uint32_t topType, uint32_t lowType, VMSlot* slot) {
    const bool convertsStrings = opcode != vm_op::kAdd && opcode != vm_op::kMul;
    const Resolved right = Resolve(topType, convertsStrings);
    const Resolved left = Resolve(lowType, convertsStrings);
    if (left == Resolved::Refused || right == Resolved::Refused) return false;
    switch (ResultOf(opcode, left, right)) {
    case Resolved::Double:
        *slot = VMSlot::Double;
        return true;
    case Resolved::Int32:
        *slot = VMSlot::Int32;
        return true;
    case Resolved::Int64:
        *slot = VMSlot::Int64;
        return true;
    case Resolved::Bool:
        *slot = VMSlot::Bool;
        return true;
    case Resolved::String:
        *slot = VMSlot::String;
        return true;
    case Resolved::Refused:
        break;
    }
    return false;
}

VMFlow VMStepCheck::Binary(uint32_t word) {
    const uint8_t opcode = VMWord_Opcode(word);
    const uint32_t topType = VMWord_Type1(word);
    const uint32_t lowType = VMWord_Type2(word);
    // Operands are read before any refusal, so they must be what the types say.
    if (!PopType(topType) || !PopType(lowType)) return VMFlow::Next;
    // Under these rules even two int32 operands leave a value. kRem ignores the mode and goes by
    // its types.
    const bool scriptObjectRules = VMWord_Mode(word) != 0 && opcode != vm_op::kRem;
    if (scriptObjectRules || topType == VM_TYPE_VARIABLE || lowType == VM_TYPE_VARIABLE) {
        Push(VMSlot::Value);
        return VMFlow::Next;
    }
    VMSlot result;
    // The operands are popped and proven by now; a refused pair only ends the path.
    if (!VM_ArithmeticResultSlot(opcode, topType, lowType, &result)) return VMFlow::Stops;
    Push(result);
    return VMFlow::Next;
}

VMFlow VMStepCheck::Unary(uint32_t word) {
    const uint32_t type = VMWord_Type1(word);
    if (VMWord_Mode(word) != 0) {
        if (PopType(type)) Push(VMSlot::Value);
        return VMFlow::Next;
    }
    VMSlot slot;
    if (type > VM_TYPE_STRING || !VMSlot_OfType(type, &slot)) return VMFlow::Next; // no effect
    // Take puts the kind really found into `slot`, so a bool popped under an int32 suffix is
    // pushed back as a bool.
    if (!Take(slot, &slot)) return VMFlow::Next;
    if (type == VM_TYPE_STRING) slot = VMWord_Opcode(word) == vm_op::kNeg ? VMSlot::Value : VMSlot::Double;
    Push(slot);
    return VMFlow::Next;
}

VMFlow VMStepCheck::Conv(uint32_t word) {
    const uint32_t from = VMWord_Type1(word);
    const uint32_t to = VMWord_Type2(word);
    // The flags decide before the target type is looked at, and with both set the boolean one
    // wins.
    if ((word & (kVMConvToBoolean | kVMConvToNumber)) != 0) {
        if (PopType(from)) Push((word & kVMConvToBoolean) != 0 ? VMSlot::Bool : VMSlot::Value);
        return VMFlow::Next;
    }
    if (from > VM_TYPE_STRING || to > VM_TYPE_STRING || VM_StackSize(from) == 0 || VM_StackSize(to) == 0)
        return VMFlow::Stops;
    int32_t constant = 0;
    // Has to be asked before the pop, which takes the node holding the constant off the shape.
    const bool known = from == VM_TYPE_INT32 && m_shapes.Constant(m_shape, &constant);
    if (!PopType(from)) return VMFlow::Next;
    // An int32 constant made a value stays known: try blocks pass their handler offsets so.
    if (known && to == VM_TYPE_VARIABLE)
        m_shape = m_shapes.PushConstant(m_shape, constant, VMSlot::Value);
    else
        PushType(to);
    return VMFlow::Next;
}

} // namespace vornak

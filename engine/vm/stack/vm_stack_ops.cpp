/*
 * Runs the instructions that branch, drop, duplicate, reorder and convert values on the
 * interpreter stack. Each handler gets the stack pointer and returns the new one; the stack grows
 * downward, so adding to it pops and subtracting pushes. Taken branches go through Jump to
 * VM_JumpTo, which sets the frame's pc. DoConv reads the source by its type, one of the From
 * functions fills a Converted, and StoreConverted writes the field that the destination type
 * needs. A slot that holds a reference owns it, so the handlers must copy, move or release it
 * exactly once.
 */
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/timing.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_text.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_operand.h"
#include "engine/vm/handlers/vm_script_ops.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/steps/vm_steps.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

// The distance counts from the branch instruction itself, not from frame->pc: offset 100 with
// distance -20 goes on at 80.
uint8_t* Jump(uint32_t word, uint8_t* sp, VMFrame* frame) {
    VM_JumpTo(frame, frame->currentOffset + VMWord_BranchDistance(word));
    return sp;
}

SharedString* Text(const std::string& text) {
    return SharedString_CreateFromBytes(text.data(), static_cast<int32_t>(text.size()));
}

std::string Format(const char* format, auto value) {
    // The longest text is the lowest int64 with its 20 characters, so 64 bytes hold every number
    // formatted here.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

/// A value converted for conv: its source resolved, then written as the destination type.
struct Converted {
    double real = 0;
    int64_t integer = 0;
    bool truth = false;
    // Set only when the destination is a string. One created for another destination would never
    // reach the stack, and nothing would release it.
    SharedString* string = nullptr;
    RValue value{};
};

// `above` is the stack position with the source already popped. The push may overwrite the
// source's bytes, so they must have been read into `c` before.
uint8_t* StoreConverted(uint8_t* above, uint32_t to, const Converted& c) {
    switch (to) {
    case VM_TYPE_DOUBLE:
        return VMStack_Push(above, c.real);
    case VM_TYPE_FLOAT:
        return VMStack_Push(above, static_cast<float>(c.real));
    case VM_TYPE_INT32:
        // Keeps the low 32 bits of a wider integer: 4294967297 becomes 1.
        return VMStack_Push(above, static_cast<int32_t>(c.integer));
    case VM_TYPE_INT64:
        return VMStack_Push(above, c.integer);
    case VM_TYPE_BOOL:
        // A bool takes a 4-byte slot holding 0 or 1, which is what the conditional branches load.
        return VMStack_Push(above, static_cast<int32_t>(c.truth ? 1 : 0));
    case VM_TYPE_STRING:
        return VMStack_Push(above, c.string);
    default:
        return VMStack_PushValue(above, c.value);
    }
}

Converted FromReal(double real, uint32_t to, bool fromFloat) {
    Converted c;
    // A float loses its fraction on the way to a double, so 2.75 arrives as 2; a value record or
    // string made from it keeps 2.75.
    c.real = fromFloat && to == VM_TYPE_DOUBLE ? std::trunc(real) : real;
    c.integer = VM_TruncateReal(real);
    // Truth starts above one half: 0.5 and all negative numbers are false, 0.6 is true.
    c.truth = real > 0.5;
    c.value = RValue_MakeReal(real);
    if (to == VM_TYPE_STRING) c.string = Text(Format("%g", real));
    return c;
}

Converted FromInteger(int64_t integer, uint32_t to, bool is64) {
    Converted c;
    c.real = static_cast<double>(integer);
    c.integer = integer;
    // Negative integers count as false, in line with the rule for reals.
    c.truth = integer > 0;
    // Only a 64-bit source keeps its integer kind in a value record; a 32-bit one becomes a real.
    c.value = is64 ? RValue_MakeInt64(integer) : RValue_MakeReal(static_cast<double>(integer));
    if (to == VM_TYPE_STRING)
        c.string = Text(is64 ? Format("%" PRId64, integer) : Format("%d", static_cast<int32_t>(integer)));
    return c;
}

Converted FromBool(bool truth, uint32_t to) {
    Converted c;
    c.real = truth ? 1 : 0;
    c.integer = truth ? 1 : 0;
    c.truth = truth;
    c.value = RValue_MakeBool(truth);
    if (to == VM_TYPE_STRING) c.string = Text(truth ? "true" : "false");
    return c;
}

/// The conversion of a string; `owned` is moved into the result when it stays a string.
Converted FromString(SharedString* owned, uint32_t to) {
    Converted c;
    const char* text = owned != nullptr ? SharedString_Text(owned) : "";
    if (to == VM_TYPE_DOUBLE || to == VM_TYPE_FLOAT) {
        if (!VM_ParseDouble(text, &c.real))
            Code_RuntimeError("unable to convert string \"%s\" to float", text);
    } else if (to == VM_TYPE_INT32 || to == VM_TYPE_INT64) {
        if (!VM_ParseInt64(text, &c.integer))
            Code_RuntimeError("unable to convert string \"%s\" to int64", text);
    } else if (to == VM_TYPE_BOOL) {
        if (!StringToBool(text, &c.truth)) Code_RuntimeError("unable to convert string \"%s\" to bool", text);
    } else {
        // Both fields carry the same pointer, but StoreConverted writes just one of them, so the
        // single reference moves to the stack and must not be released here.
        c.string = owned;
        c.value = RValue_MakeEmpty(KIND_STRING);
        c.value.str = owned;
        return c;
    }
    // The other destinations use the string up. It goes last because `text` points into it, also
    // for the error messages.
    SharedString_ReleaseIfAny(owned);
    return c;
}

} // namespace

// Returns true when this jump also pumped the window's messages, false when it only set the pc.
bool VM_JumpTo(VMFrame* frame, int32_t target) {
    frame->pc = target;
    // Long loops keep the window responsive. After the jump, so that an error reported while
    // pumping still stops the frame.
    if (!VM_CountJump()) return false;
    Timing_PumpMessages();
    return true;
}

VORNAK_VM_HANDLER(VM_Branch) {
    (void)operand;
    return Jump(word, sp, frame);
}

VORNAK_VM_HANDLER(VM_BranchTrue) {
    (void)operand;
    // The 4-byte condition is popped whether or not the branch is taken; when it is not, the pc
    // stays as it is.
    const int32_t truth = VMStack_Load<int32_t>(sp);
    return truth != 0 ? Jump(word, sp + 4, frame) : sp + 4;
}

VORNAK_VM_HANDLER(VM_BranchFalse) {
    (void)operand;
    const int32_t truth = VMStack_Load<int32_t>(sp);
    return truth == 0 ? Jump(word, sp + 4, frame) : sp + 4;
}

VORNAK_VM_HANDLER(DoPopNull) {
    (void)operand;
    // Words with a top byte of 0xFF carry an extended operation in their immediate and pop
    // nothing. Operation -1 checks the array index on top of the stack: 0 to 31999 pass, 32000 is
    // an error.
    if (word > 0xFEFFFFFFu) {
        const int32_t operation = VMWord_Immediate(word);
        if (operation == -1) {
            const int32_t index = VMStack_Load<int32_t>(sp);
            if (index < 0) VM_Error(frame, "Array index must be positive");
            if (index > 31999) VM_Error(frame, "Array index must be < %d", 32000);
        }
        return sp;
    }
    const uint32_t type = VMWord_Type1(word);
    if (type == VM_TYPE_VARIABLE) {
        VM_ReleaseTyped(sp, type);
        return sp + sizeof(RValue);
    }
    if (type >= VM_TYPE_TABLE_STRING) return sp;
    // The reference must go before the slot is given up, as nothing finds it once the stack
    // pointer has moved past.
    VM_ReleaseTyped(sp, type);
    return sp + VM_StackSize(type);
}

VORNAK_VM_HANDLER(DoDup) {
    (void)operand;
    const uint32_t type = VMWord_Type1(word);
    const uint32_t immediate = word & 0xFFFF;
    const uint32_t size = VM_StackSize(type);
    if (type >= VM_TYPE_TABLE_STRING || size == 0) return sp;
    // Bit 15 clear with any of bits 8 to 14 set selects the swap mode, which reorders values
    // instead of copying them.
    if ((immediate & 0xFF00) != 0 && (immediate & 0x8000) == 0) {
        if (type != VM_TYPE_VARIABLE) {
            Code_RuntimeError("Argument type %d currently unhandled by DoDup swap mode",
                              static_cast<int32_t>(type));
            return sp;
        }
        // Bits 4 to 7 count the values that move down, bits 0 to 3 those they move below. With
        // 0x0121 a stack of a, b, c from the top becomes c, a, b.
        const uint32_t moved = ((immediate >> 4) & 0xF) * size;
        const uint32_t over = (immediate & 0xF) * size;
        // The level's own values end at its call record; reaching past it would shuffle the
        // record's bytes.
        if (sp + moved + over > frame->callRecord) {
            VM_Error(frame, "DoDup :: stack underflow");
            return sp;
        }
        // The count has 4 bits, so at most 15 values of 16 bytes are saved. Moving raw bytes
        // leaves each reference in exactly one slot, so no counts change.
        uint8_t saved[16 * 16];
        std::memcpy(saved, sp, moved);
        std::memmove(sp, sp + moved, over);
        std::memcpy(sp + over, saved, moved);
        return sp;
    }
    const bool deep = (immediate & 0x8000) != 0;
    // With bit 15 set, one value is copied from that many places below the top: 0x8002 copies the
    // third. Otherwise the top values are copied as a group, one more than the immediate: 0 copies
    // one, 1 copies two.
    const uint32_t count = deep ? 1 : (immediate & 0x7FFF) + 1;
    const uint8_t* from = deep ? sp + (immediate & 0x7FFF) * size : sp;
    if (from + count * size > frame->callRecord || count * size > 1024 + 16) {
        VM_Error(frame, "DoDup :: stack underflow");
        return sp;
    }
    const uint8_t* source = from;
    uint8_t* to = sp - count * size;
    // The copies must leave at least 1024 bytes free at the low end of the block.
    if (to - frame->stackBlock < 1024) {
        VM_Error(frame, "DoDup :: stack overflow");
        return sp;
    }
    for (uint32_t i = 0; i < count; ++i, source += size) {
        uint8_t* at = to + i * size;
        if (type == VM_TYPE_VARIABLE) {
            RValue copy;
            const RValue original = VMStack_Load<RValue>(source);
            // Both slots are released on their own later, so the copy needs a reference of its
            // own; equal bytes alone would share one.
            RValue_Copy(&copy, &original);
            VMStack_Store(at, copy);
        } else if (type == VM_TYPE_STRING) {
            const SharedString* s = VMStack_Load<SharedString*>(source);
            // The copy is a new string made from the text, independent of the original's count.
            VMStack_Store(at, SharedString_CreateFromText(s != nullptr ? SharedString_Text(s) : nullptr));
        } else {
            std::memmove(at, source, size);
        }
    }
    return to;
}

VORNAK_VM_HANDLER(VM_ConvIntToValueFast) {
    (void)word;
    (void)operand;
    (void)frame;
    // Gives the same result as DoConv for an int32 going to a value record, without its type
    // checks. 4 bytes come off and 16 go on, so the stack pointer drops by 12.
    const int32_t number = VMStack_Load<int32_t>(sp);
    return VMStack_PushValue(sp + 4, RValue_MakeReal(number));
}

VORNAK_VM_HANDLER(VM_ConvNumberToIntFast) {
    const RValue value = VMStack_Load<RValue>(sp);
    // Other kinds may own a reference or need an error, so DoConv takes them with the stack still
    // untouched. A plain number owns nothing, and its slot can simply be overwritten.
    if (value.kind != KIND_NUMBER) [[unlikely]]
        return DoConv(word, sp, operand, frame);
    return VMStack_Push(sp + sizeof(RValue), static_cast<int32_t>(VM_TruncateReal(value.real)));
}

VORNAK_VM_HANDLER(DoConv) {
    (void)operand;
    if ((word & (kVMConvToBoolean | kVMConvToNumber)) != 0) return VM_ScriptObjectConv(word, sp, frame);
    const uint32_t from = VMWord_Type1(word);
    const uint32_t to = VMWord_Type2(word);
    // The result is pushed down from where the source ends, whatever the two sizes: a double at
    // 100 ends at 108, and an int32 result lies at 104.
    uint8_t* const above = sp + VM_StackSize(from);
    if (VM_StackSize(to) == 0 || (to > VM_TYPE_STRING) || VM_StackSize(from) == 0 || from > VM_TYPE_STRING) {
        // The stack pointer goes back unchanged, so VM_ReleaseLevelValues can still match the
        // stack that the instruction found.
        VM_Error(frame, "DoConv :: Execution Error");
        return sp;
    }
    switch (from) {
    case VM_TYPE_DOUBLE:
        return StoreConverted(above, to, FromReal(VMStack_Load<double>(sp), to, false));
    case VM_TYPE_FLOAT: {
        const float real = VMStack_Load<float>(sp);
        Converted c = FromReal(real, to, true);
        return StoreConverted(above, to, c);
    }
    case VM_TYPE_INT32:
        return StoreConverted(above, to, FromInteger(VMStack_Load<int32_t>(sp), to, false));
    case VM_TYPE_INT64:
        return StoreConverted(above, to, FromInteger(VMStack_Load<int64_t>(sp), to, true));
    case VM_TYPE_BOOL:
        return StoreConverted(above, to, FromBool(VMStack_Load<int32_t>(sp) != 0, to));
    case VM_TYPE_STRING:
        return StoreConverted(above, to, FromString(VMStack_Load<SharedString*>(sp), to));
    default:
        break;
    }
    // The source is now a value record, converted by the kind it holds at run time.
    RValue value = VMStack_Load<RValue>(sp);
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
        return StoreConverted(above, to, FromReal(value.real, to, false));
    case KIND_BOOL:
        // A bool in a record stays a bool only when the result is a record too. Elsewhere it
        // counts as a real, so its string is "1", while a bool operand gives "true".
        return StoreConverted(above, to,
                              to == VM_TYPE_VARIABLE ? FromBool(value.real != 0, to)
                                                     : FromReal(value.real, to, false));
    case KIND_INT32:
        return StoreConverted(above, to, FromInteger(value.v32, to, false));
    case KIND_INT64:
        return StoreConverted(above, to, FromInteger(value.v64, to, true));
    case KIND_STRING:
        return StoreConverted(above, to, FromString(value.str, to));
    case KIND_UNDEFINED:
    case KIND_NULL:
        // Undefined and null have one legal conversion, to false.
        if (to == VM_TYPE_BOOL) return StoreConverted(above, to, FromBool(false, to));
        VM_Error(frame, "DoConv :1: illegal undefined/null use");
        break;
    case KIND_ARRAY:
        VM_Error(frame, "DoConv :1: illegal array use");
        break;
    case KIND_PTR:
        VM_Error(frame, "DoConv :1: illegal pointer use");
        break;
    case KIND_UNSET:
        VM_Error(frame, "DoConv :1: Could not find variable");
        return sp;
    default:
        VM_Error(frame, "DoConv :1: Malformed variable");
        break;
    }
    // After an error a record destination keeps the record it found, which has the right size
    // already.
    if (to == VM_TYPE_VARIABLE) return sp;
    // A value that does not resolve converts through the value accessors.
    Converted c;
    c.real = RValue_GetReal(&value);
    c.integer = VM_TruncateReal(c.real);
    c.truth = c.real > 0.5;
    if (to == VM_TYPE_STRING) c.string = Text(RValue_ToStdString(&value));
    // Freed only after the accessors have read it; its slot is then overwritten or popped, so this
    // is its one release.
    RValue_Free(&value);
    return StoreConverted(above, to, c);
}

} // namespace vornak

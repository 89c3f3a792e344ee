/*
 * Runs the set instruction, which compares the two operands on top of the stack and replaces them
 * with an int32 1 or 0. DoSet reads each operand into a Side, a common form for typed stack slots
 * and value records, and Compare picks a rule from the two kinds. Kinds above 6 go to the object
 * access functions through ScriptObjectSet. Operands are released only after the comparison,
 * because a Side borrows its text from them. VM_SetNumbersFast tries a short path for number pairs
 * before DoSet.
 */
#include <cmath>
#include <cstring>

#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_compare.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_compare.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "engine/vm/handlers/vm_operand.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

// Float is kept apart from Real and IsNumeric leaves it out, so a float operand reaches the last
// rule of Compare, where only != holds.
enum class Comparable : uint8_t { Real, Integer, String, Undefined, Float, None };

// One operand ready for comparison. `kind` tells which of the other fields counts, `text` is
// borrowed and never freed here, and `size` is how far to step to reach what lies beyond the
// operand.
struct Side {
    Comparable kind = Comparable::None;
    double real = 0;
    int64_t integer = 0;
    const char* text = "";
    uint32_t size = 0;
};

// Takes no reference and releases nothing. An unknown type comes back as None with its size set,
// so the caller can still step over it; `top` only chooses the wording of the error.
Side ReadSide(const uint8_t* at, uint32_t type, bool top, VMFrame* frame) {
    Side side;
    side.size = VM_StackSize(type);
    switch (type) {
    case VM_TYPE_DOUBLE:
        side.kind = Comparable::Real;
        side.real = VMStack_Load<double>(at);
        return side;
    case VM_TYPE_FLOAT:
        side.kind = Comparable::Float;
        side.real = VMStack_Load<float>(at);
        return side;
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        side.kind = Comparable::Integer;
        side.integer = VMStack_Load<int32_t>(at);
        return side;
    case VM_TYPE_INT64:
        side.kind = Comparable::Integer;
        side.integer = VMStack_Load<int64_t>(at);
        return side;
    case VM_TYPE_STRING: {
        const SharedString* s = VMStack_Load<SharedString*>(at);
        side.kind = Comparable::String;
        // A null string pointer reads as the empty string, so strcmp gets a valid pointer.
        side.text = s != nullptr ? SharedString_Text(s) : "";
        return side;
    }
    case VM_TYPE_VARIABLE:
        break;
    default:
        return side;
    }
    const RValue value = VMStack_Load<RValue>(at);
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        side.kind = Comparable::Real;
        side.real = value.real;
        break;
    case KIND_STRING:
        side.kind = Comparable::String;
        side.text = RValue_GetCString(&value);
        break;
    case KIND_INT32:
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_OBJECT:
        side.kind = Comparable::Integer;
        side.integer = value.v32; // references compare by identity
        break;
    case KIND_INT64:
        side.kind = Comparable::Integer;
        side.integer = value.v64;
        break;
    case KIND_UNDEFINED:
        side.kind = Comparable::Undefined;
        side.integer = value.v32;
        break;
    default:
        // Kinds without a case, unset among them, leave the side as None after the report.
        VM_Error(frame, top ? "DoSet :1: Malformed variable" : "DoSet :2: Malformed variable");
        break;
    }
    return side;
}

bool IsNumeric(const Side& s) {
    return s.kind == Comparable::Real || s.kind == Comparable::Integer;
}

bool Compare(uint32_t kind, const Side& left, const Side& right) {
    if (left.kind == Comparable::String && right.kind == Comparable::String) {
        const int order = std::strcmp(left.text, right.text);
        // strcmp promises only the sign of its answer, so that is turned into -1, 0 or 1 for the
        // judge. Strings are ordered by bytes: "10" comes before "9".
        return VM_JudgeDifference(kind, order < 0 ? -1.0 : order > 0 ? 1.0 : 0.0);
    }
    if ((left.kind == Comparable::String && IsNumeric(right)) ||
        (IsNumeric(left) && right.kind == Comparable::String)) {
        const Side& text = left.kind == Comparable::String ? left : right;
        double parsed = 0;
        if (!VM_ParseDouble(text.text, &parsed)) {
            // Text that is not a number is simply unequal to a number: == answers false and !=
            // answers true. The ordering comparisons have no such answer and report an error.
            if (kind == 3 || kind == 4) return kind == 4;
            Code_RuntimeError("unable to convert string \"%s\" to float", text.text);
        }
        // The parsed number takes the string's place on its own side, so the direction is kept:
        // "10" > 9 judges 10 - 9 = 1 and is true.
        const double l = left.kind == Comparable::String ? parsed
                         : left.kind == Comparable::Real ? left.real
                                                         : static_cast<double>(left.integer);
        const double r = right.kind == Comparable::String ? parsed
                         : right.kind == Comparable::Real ? right.real
                                                          : static_cast<double>(right.integer);
        return VM_JudgeDifference(kind, l - r);
    }
    // Subtracting as integers before converting keeps differences that doubles would lose:
    // 9007199254740993 and 9007199254740992 differ by 1 here, but would be equal as doubles.
    if (left.kind == Comparable::Integer && right.kind == Comparable::Integer)
        return VM_JudgeDifference(
            kind, static_cast<double>(static_cast<int64_t>(static_cast<uint64_t>(left.integer) -
                                                           static_cast<uint64_t>(right.integer))));
    if (IsNumeric(left) && IsNumeric(right)) {
        const double l = left.kind == Comparable::Real ? left.real : static_cast<double>(left.integer);
        const double r = right.kind == Comparable::Real ? right.real : static_cast<double>(right.integer);
        return VM_CompareNumbers(kind, l, r);
    }
    if (left.kind == Comparable::Undefined && right.kind == Comparable::Undefined)
        return VM_JudgeDifference(kind, static_cast<double>(left.integer - right.integer));
    // Pairs that match no rule, such as undefined beside a number, count as different: != is true
    // and the other comparisons are false.
    return kind == 4;
}

/// Kinds 7-15 take their operands as values, unset ones included (the runtime reports those).
uint8_t* ScriptObjectSet(uint32_t kind, uint8_t* sp, uint32_t topType, uint32_t lowType) {
    uint8_t* const lowAt = sp + VM_StackSize(topType);
    uint8_t* const above = lowAt + VM_StackSize(lowType);
    const RValue right = VM_ReadTyped(sp, topType);
    const RValue left = VM_ReadTyped(lowAt, lowType);
    // `left` is the lower operand and goes first. Both are released after the call, so they are
    // still held while it runs.
    const int32_t truth = VM_ObjectAccess().compare(kind, &left, &right) ? 1 : 0;
    VM_ReleaseTyped(sp, topType);
    VM_ReleaseTyped(lowAt, lowType);
    return VMStack_Push(above, truth);
}

} // namespace

VORNAK_VM_HANDLER(DoSet) {
    (void)operand;
    const uint32_t kind = VMWord_Mode(word);
    const uint32_t topType = VMWord_Type1(word);
    const uint32_t lowType = VMWord_Type2(word);
    if (kind > 6) return ScriptObjectSet(kind, sp, topType, lowType);
    const Side right = ReadSide(sp, topType, true, frame);
    uint8_t* const lowAt = sp + right.size;
    const Side left = ReadSide(lowAt, lowType, false, frame);
    uint8_t* const above = lowAt + left.size;
    // Kind 0 has no comparison: both operands are dropped, the error is reported and no truth
    // value is pushed.
    if (kind == 0) {
        VM_ReleaseTyped(sp, topType);
        VM_ReleaseTyped(lowAt, lowType);
        VM_Error(frame, "DoSet :: script-object comparisons are not supported");
        return above;
    }
    const int32_t truth = Compare(kind, left, right) ? 1 : 0;
    VM_ReleaseTyped(sp, topType);
    VM_ReleaseTyped(lowAt, lowType);
    return VMStack_Push(above, truth);
}

} // namespace vornak

namespace vornak {

// For kinds 1 to 6, the ones VM_FastSetNumbers is written for; kind 0 and those above 6 need
// DoSet's own branches. A null answer leaves the stack as it was, so DoSet reads the same operands
// again.
VORNAK_VM_HANDLER(VM_SetNumbersFast) {
    if (uint8_t* const out = VM_FastSetNumbers(word, sp, operand, frame)) [[likely]]
        return out;
    return DoSet(word, sp, operand, frame);
}

} // namespace vornak

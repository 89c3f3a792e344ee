/*
 * Runs the VM's two-operand arithmetic, bitwise and shift instructions. RunBinary reads the right
 * operand from the top of the stack and the left from below it, hands both to the instruction's
 * compute function, releases them and stores the result so that it ends where they ended. The
 * compute functions get no stack pointer: they answer a VMResult, and a default one refuses the
 * pair of types. Handlers made by VM_BINARY_HANDLER send words with mode bits to the script-object
 * path first. NumbersHandler puts a quick number form in front of a handler, and VM_NumbersHandler
 * looks those up by operation number.
 */
#include <cmath>
#include <string>

#include "engine/core/report/runtime_error.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_number_ops.h"
#include "engine/vm/handlers/vm_operand.h"
#include "engine/vm/handlers/vm_script_ops.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

/// The value an instruction computed; Refused when the pair has no result.
struct VMResult {
    // Starts as Refused, so a compute function refuses a pair simply by returning {}.
    VMResolved resolved = VMResolved::Refused;
    double real = 0;
    // Holds the result for Int32, Int64 and Bool alike; `resolved` decides how many of its bits
    // reach the stack.
    int64_t integer = 0;
    // WriteResult stores this pointer on the stack without releasing it here, so the reference
    // made by the compute function passes to the stack slot.
    SharedString* string = nullptr;
    bool written = true; ///< false: a divide by zero wrote no result
};

VMResult MakeReal(double value) {
    VMResult r;
    r.resolved = VMResolved::Double;
    r.real = value;
    return r;
}

// Int32 results are cut to 32 bits and sign-extended again, which is what makes int32 arithmetic
// wrap: 2147483647 + 1 arrives as 2147483648 and is kept as -2147483648.
VMResult MakeInteger(VMResolved kind, int64_t value) {
    VMResult r;
    r.resolved = kind;
    r.integer = kind == VMResolved::Int32 ? static_cast<int32_t>(value) : value;
    return r;
}

// Bools are not numbers here, so a bool operand makes the arithmetic and shift functions refuse;
// only Bitwise has rules for it.
bool IsNumber(const VMOperand& o) {
    return o.resolved == VMResolved::Double || o.resolved == VMResolved::Int32 ||
           o.resolved == VMResolved::Int64;
}

/// The numeric rule: a double anywhere gives a double, two int32 an int32, other integers int64.
VMResolved NumericKind(const VMOperand& left, const VMOperand& right) {
    // Expects two operands that passed IsNumber: anything that is neither a double nor an int32
    // pair falls through to Int64, a string or bool included.
    if (left.resolved == VMResolved::Double || right.resolved == VMResolved::Double)
        return VMResolved::Double;
    if (left.resolved == VMResolved::Int32 && right.resolved == VMResolved::Int32) return VMResolved::Int32;
    return VMResolved::Int64;
}

// Applies one of two lambdas according to NumericKind. Both operands must have passed IsNumber.
// The integer lambda sees the full int64 values even for an int32 pair, and MakeInteger does the
// narrowing afterwards.
template <typename RealOp, typename IntOp>
VMResult Numeric(const VMOperand& left, const VMOperand& right, RealOp realOp, IntOp intOp) {
    const VMResolved kind = NumericKind(left, right);
    if (kind == VMResolved::Double) return MakeReal(realOp(VMOperand_Real(left), VMOperand_Real(right)));
    // Wrap-around arithmetic: computed on unsigned 64 bits, then narrowed for int32 results.
    return MakeInteger(kind, intOp(left.integer, right.integer));
}

// Joins in a std::string first, so the new SharedString is built from its own copy of the bytes
// and does not depend on the operands, which RunBinary releases later.
VMResult Concatenate(const VMOperand& left, const VMOperand& right) {
    std::string joined = VMOperand_Text(left);
    joined += VMOperand_Text(right);
    VMResult r;
    r.resolved = VMResolved::String;
    r.string = SharedString_CreateFromBytes(joined.data(), static_cast<int32_t>(joined.size()));
    return r;
}

// Number plus number adds, string plus string joins, and a number on the left of a string parses
// the string. A string on the left of a number matches no branch and is refused.
VMResult Add(const VMOperand& left, const VMOperand& right, VMFrame*) {
    if (IsNumber(left) && IsNumber(right))
        return Numeric(
            left, right, [](double a, double b) { return a + b; },
            [](int64_t a, int64_t b) {
                // Adding as unsigned keeps overflow defined; signed overflow would be undefined
                // behaviour in C++.
                return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
            });
    if (left.resolved == VMResolved::String && right.resolved == VMResolved::String)
        return Concatenate(left, right);
    if (IsNumber(left) && right.resolved == VMResolved::String) {
        const char* text = VMOperand_Text(right);
        // The type of the left number picks the parser. With a double on the left the parsed text
        // loses its fraction before the sum: 1.5 + "2.7" is 1.5 + 2, which gives 3.5.
        if (left.resolved == VMResolved::Double) {
            double parsed = 0;
            if (!VM_ParseDouble(text, &parsed))
                Code_RuntimeError("unable to convert string \"%s\" to float", text);
            return MakeReal(left.real + std::trunc(parsed));
        }
        int64_t parsed = 0;
        if (!VM_ParseInt64(text, &parsed))
            Code_RuntimeError("unable to convert string \"%s\" to int64", text);
        // The result keeps the left operand's type, so an int32 5 + "7" gives an int32 12, and a
        // sum too large for 32 bits wraps in MakeInteger.
        return MakeInteger(left.resolved, static_cast<int64_t>(static_cast<uint64_t>(left.integer) +
                                                               static_cast<uint64_t>(parsed)));
    }
    return {};
}

VMResult Sub(const VMOperand& left, const VMOperand& right, VMFrame*) {
    if (!IsNumber(left) || !IsNumber(right)) return {};
    return Numeric(
        left, right, [](double a, double b) { return a - b; },
        [](int64_t a, int64_t b) {
            return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
        });
}

VMResult Mul(const VMOperand& left, const VMOperand& right, VMFrame*) {
    if (IsNumber(left) && IsNumber(right))
        return Numeric(
            left, right, [](double a, double b) { return a * b; },
            [](int64_t a, int64_t b) {
                return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
            });
    // A double or int32 on the left of a string repeats the string: 3 * "ab" gives "ababab". An
    // int64 on the left, or the string on the left, is refused.
    if ((left.resolved == VMResolved::Double || left.resolved == VMResolved::Int32) &&
        right.resolved == VMResolved::String) {
        const int64_t times = VMOperand_Integer(left);
        const std::string piece = VMOperand_Text(right);
        std::string repeated;
        // A zero or negative count skips the loop and yields an empty string, not an error.
        for (int64_t i = 0; i < times; ++i)
            repeated += piece;
        VMResult r;
        r.resolved = VMResolved::String;
        r.string = SharedString_CreateFromBytes(repeated.data(), static_cast<int32_t>(repeated.size()));
        return r;
    }
    return {};
}

// Reports the error itself and answers a result that is not Refused but has `written` false.
// RunBinary therefore raises no second error, still releases both operands, and pushes nothing.
VMResult DivideByZero(VMFrame* frame, const char* message) {
    VM_Error(frame, "%s", message);
    VMResult r = MakeReal(0);
    r.written = false;
    return r;
}

VMResult Div(const VMOperand& left, const VMOperand& right, VMFrame* frame) {
    if (!IsNumber(left) || !IsNumber(right)) return {};
    const VMResolved kind = NumericKind(left, right);
    // Only integer pairs are checked for zero. With a double on either side the floating-point
    // division runs as it is, so 1.0 / 0 gives infinity and 0.0 / 0 gives NaN.
    if (kind == VMResolved::Double) return MakeReal(VMOperand_Real(left) / VMOperand_Real(right));
    if (right.integer == 0) return DivideByZero(frame, "DoDiv :: Divide by zero");
    // The smallest int64 divided by -1 does not fit in an int64 and can trap, so the quotient is
    // made by unsigned negation, which wraps. For int32, -2147483648 / -1 becomes 2147483648 and
    // MakeInteger narrows it back to -2147483648.
    if (right.integer == -1)
        return MakeInteger(kind, static_cast<int64_t>(0 - static_cast<uint64_t>(left.integer)));
    return MakeInteger(kind, left.integer / right.integer);
}

// Answers the whole-number quotient of the two operands, not what is left over: 7 and 2 give 3.
// Doubles are converted to integers before dividing, and the quotient goes back to a double if
// either side was one, so 7.0 and 2 give 3.0.
VMResult Rem(const VMOperand& left, const VMOperand& right, VMFrame* frame) {
    if (!IsNumber(left) || !IsNumber(right)) return {};
    const int64_t a = VMOperand_Integer(left);
    const int64_t b = VMOperand_Integer(right);
    // Tested after the conversion to integer, so unlike Div this also catches a double divisor
    // whose integer form is 0.
    if (b == 0) return DivideByZero(frame, "DoRem :: Divide by zero");
    const int64_t quotient = b == -1 ? static_cast<int64_t>(0 - static_cast<uint64_t>(a)) : a / b;
    const VMResolved kind = NumericKind(left, right);
    return kind == VMResolved::Double ? MakeReal(static_cast<double>(quotient)) : MakeInteger(kind, quotient);
}

VMResult Mod(const VMOperand& left, const VMOperand& right, VMFrame* frame) {
    if (!IsNumber(left) || !IsNumber(right)) return {};
    const VMResolved kind = NumericKind(left, right);
    if (kind == VMResolved::Double) {
        const double divisor = VMOperand_Real(right);
        // A double divisor counts as zero within 1e-10 of it, while an integer divisor beside a
        // double must be exactly 0.
        if (right.resolved == VMResolved::Double ? std::fabs(divisor) < 1e-10 : right.integer == 0)
            return DivideByZero(frame, "DoMod :: Divide by zero");
        // fmod takes the sign of the dividend, as the integer % below does: -7.5 mod 2 gives -1.5,
        // and -7 mod 2 gives -1.
        return MakeReal(std::fmod(VMOperand_Real(left), divisor));
    }
    if (right.integer == 0) return DivideByZero(frame, "DoMod :: Divide by zero");
    // Any integer leaves 0 over when divided by -1. Answering that directly avoids the smallest
    // int64 % -1, which is undefined behaviour and can trap.
    if (right.integer == -1) return MakeInteger(kind, 0);
    return MakeInteger(kind, left.integer % right.integer);
}

// Shared by And, Or and Xor. Two bools give a bool; a bool beside a double gives a double, but
// only where `boolWithReal` allows it; two numbers are combined as int64 and returned in their
// NumericKind, so 6.0 & 3 gives 2.0. A bool beside an int32 or int64 is refused.
template <typename BitOp>
VMResult Bitwise(const VMOperand& left, const VMOperand& right, BitOp op, bool boolWithReal) {
    if (left.resolved == VMResolved::Bool && right.resolved == VMResolved::Bool) {
        VMResult r;
        r.resolved = VMResolved::Bool;
        // Both bools are brought to 0 or 1 before the operation. Stored values such as 2 and 1
        // would otherwise give 0 under a bitwise and, although both are true.
        r.integer = op(left.integer != 0 ? 1 : 0, right.integer != 0 ? 1 : 0) != 0 ? 1 : 0;
        return r;
    }
    const bool mixedBool = (left.resolved == VMResolved::Bool && right.resolved == VMResolved::Double) ||
                           (left.resolved == VMResolved::Double && right.resolved == VMResolved::Bool);
    if (mixedBool && boolWithReal) {
        const int64_t a = left.resolved == VMResolved::Bool ? left.integer : VMOperand_Integer(left);
        const int64_t b = right.resolved == VMResolved::Bool ? right.integer : VMOperand_Integer(right);
        return MakeReal(static_cast<double>(op(a, b)));
    }
    if (!IsNumber(left) || !IsNumber(right)) return {};
    const VMResolved kind = NumericKind(left, right);
    const int64_t value = op(VMOperand_Integer(left), VMOperand_Integer(right));
    return kind == VMResolved::Double ? MakeReal(static_cast<double>(value)) : MakeInteger(kind, value);
}

VMResult And(const VMOperand& l, const VMOperand& r, VMFrame*) {
    return Bitwise(
        l, r, [](int64_t a, int64_t b) { return a & b; }, true);
}
VMResult Or(const VMOperand& l, const VMOperand& r, VMFrame*) {
    // A bool beside a double counts as 1 only when it holds exactly 1.
    VMOperand left = l;
    // The operands arrive as const references, so the adjustment below is made on copies;
    // RunBinary's own operands stay as they were read.
    VMOperand right = r;
    if (left.resolved == VMResolved::Bool && right.resolved == VMResolved::Double)
        left.integer = left.integer == 1;
    if (right.resolved == VMResolved::Bool && left.resolved == VMResolved::Double)
        right.integer = right.integer == 1;
    return Bitwise(
        left, right, [](int64_t a, int64_t b) { return a | b; }, true);
}
VMResult Xor(const VMOperand& l, const VMOperand& r, VMFrame*) {
    // This looks at the operand's stack type as well as its resolved kind: a bool is refused
    // beside a variable even when that variable holds a bool too. Two operands of plain bool type
    // still reach Bitwise.
    const bool boolBesideVariable = (l.resolved == VMResolved::Bool && r.type == VM_TYPE_VARIABLE) ||
                                    (r.resolved == VMResolved::Bool && l.type == VM_TYPE_VARIABLE);
    if (boolBesideVariable) return {};
    return Bitwise(
        l, r, [](int64_t a, int64_t b) { return a ^ b; }, false);
}

// Looks at stack types, not at what the variable holds. A typed int64 beside a variable is refused
// by both shifts, while two variables that hold int64 values are let through.
bool Int64BesideVariable(const VMOperand& l, const VMOperand& r) {
    return (l.type == VM_TYPE_INT64 && r.type == VM_TYPE_VARIABLE) ||
           (r.type == VM_TYPE_INT64 && l.type == VM_TYPE_VARIABLE);
}

// The left operand's width sets the rule for the count. An int32 shifted by an int32 or a double
// uses the low five bits of the count, so 1 by 33 gives 2. Otherwise the shift is 64 bits wide and
// a count outside 0 to 63 gives 0, so an int64 1 by 33 gives 8589934592 and by 64 gives 0.
VMResult Shl(const VMOperand& l, const VMOperand& r, VMFrame*) {
    if (!IsNumber(l) || !IsNumber(r) || Int64BesideVariable(l, r)) return {};
    const int64_t count = VMOperand_Integer(r);
    const VMResolved kind = NumericKind(l, r);
    if (kind == VMResolved::Double) {
        if (l.resolved == VMResolved::Int32)
            return MakeReal(
                static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(l.integer) << (count & 31))));
        // The shift is done on unsigned bits so that negative left values are well defined; the
        // cast back to int64 restores the sign for the double.
        const uint64_t value = static_cast<uint64_t>(VMOperand_Integer(l));
        return MakeReal(
            static_cast<double>(static_cast<int64_t>(count < 0 || count >= 64 ? 0 : value << count)));
    }
    if (kind == VMResolved::Int32)
        return MakeInteger(kind, static_cast<int32_t>(static_cast<uint32_t>(l.integer) << (count & 31)));
    return MakeInteger(
        kind, static_cast<int64_t>(count < 0 || count >= 64 ? 0 : static_cast<uint64_t>(l.integer) << count));
}

// Takes `clearTop` where the other compute functions take the frame, so it does not fit
// BinaryInstruction::compute and RunBinary calls it by name. The shift itself copies the sign bit
// downwards, and `clearTop` then clears the top bit alone: an int32 -8 by 1 is -4, or 2147483644
// with the top bit cleared.
VMResult Shr(const VMOperand& l, const VMOperand& r, bool clearTop) {
    if (!IsNumber(l) || !IsNumber(r) || Int64BesideVariable(l, r)) return {};
    const int64_t count = VMOperand_Integer(r);
    const VMResolved kind = NumericKind(l, r);
    const auto shift64 = [&](int64_t value) {
        // A count that C++ could not shift by acts like a shift past the last bit: -5 by 70 gives
        // -1 and 5 by 70 gives 0.
        const int64_t shifted = count < 0 || count >= 64 ? (value < 0 ? -1 : 0) : value >> count;
        return static_cast<uint64_t>(shifted) & (clearTop ? 0x7FFFFFFFFFFFFFFFull : ~0ull);
    };
    const auto shift32 = [&](int32_t value) {
        const int32_t shifted = value >> (count & 31);
        return static_cast<uint32_t>(shifted) & (clearTop ? 0x7FFFFFFFu : ~0u);
    };
    if (kind == VMResolved::Double) {
        if (l.resolved == VMResolved::Int32)
            return MakeReal(static_cast<double>(shift32(static_cast<int32_t>(l.integer))));
        return MakeReal(static_cast<double>(shift64(VMOperand_Integer(l))));
    }
    if (kind == VMResolved::Int32)
        return MakeInteger(kind, static_cast<int32_t>(shift32(static_cast<int32_t>(l.integer))));
    // An int64 shifted by an int32 count keeps the low 32 bits of the shifted value, with zeros
    // above them: -1 by 4 gives 4294967295. The other integer mixes keep all 64 bits.
    if (l.resolved == VMResolved::Int64 && r.resolved == VMResolved::Int32)
        return MakeInteger(VMResolved::Int64, static_cast<int64_t>(shift64(l.integer) & 0xFFFFFFFFull));
    return MakeInteger(VMResolved::Int64, static_cast<int64_t>(shift64(l.integer)));
}

// What RunBinary needs for one instruction: the texts for reading operands, the text for a refused
// pair, and the function. A null `compute` stands for Shr.
struct BinaryInstruction {
    VMOperandMessages messages;
    const char* refused;
    VMResult (*compute)(const VMOperand& left, const VMOperand& right, VMFrame* frame);
};

// Builds the operand messages from the handler's name by joining literals, so `name` must be a
// string literal. `converting` decides whether there is a text about string operands or null.
#define VM_MESSAGES(name, converting, stringTop)                                                             \
    {                                                                                                        \
        name " :1: ", name " :2: ", "Malformed variable",                                                    \
            converting ? name " :: Execution Engine - Cannot operate on string type" : nullptr, stringTop    \
    }

const BinaryInstruction kAdd{VM_MESSAGES("DoAdd", false, nullptr), "DoAdd :: Execution Error", Add};
const BinaryInstruction kSub{VM_MESSAGES("DoSub", true, nullptr), "DoSub:: Execution Error", Sub};
// Written out by hand because its prefixes are empty and its wording differs from what VM_MESSAGES
// produces.
const BinaryInstruction kMul{
    {"", "", "Variable is malformed", nullptr, nullptr}, "DoMul :: Execution Error", Mul};
const BinaryInstruction kDiv{
    VM_MESSAGES("DoDiv", true, "DoDiv :1: Execution Engine - Cannot operate on string type"),
    "DoDiv :: Execution Error", Div};
const BinaryInstruction kRem{
    VM_MESSAGES("DoRem", true, "DoRem :1: Execution Engine - Cannot operate on string type"),
    "DoRem :: Execution Error", Rem};
const BinaryInstruction kMod{VM_MESSAGES("DoMod", true, nullptr), "DoMod :: Execution Error", Mod};
const BinaryInstruction kAnd{VM_MESSAGES("DoAnd", true, nullptr), "DoAnd :: Execution Error", And};
const BinaryInstruction kOr{VM_MESSAGES("DoOr", true, nullptr), "DoOr :: Execution Error", Or};
const BinaryInstruction kXor{VM_MESSAGES("DoXor", true, nullptr), "DoXor :: Execution Error", Xor};
const BinaryInstruction kShl{{"DoShl :: ", "DoShl :2: ", "Malformed variable",
                              "DoShl :: Execution Engine - Cannot operate on string type", nullptr},
                             "DoShl :: Execution Error",
                             Shl};
// No compute function here, because Shr needs a bit of the instruction word that `compute` is not
// given.
const BinaryInstruction kShr{VM_MESSAGES("DoShr", true, nullptr), "DoShr :: Execution Error", nullptr};

#undef VM_MESSAGES

// Sizes for results stored without a value record. The default covers Int32 and Bool, which both
// take a 4-byte slot.
uint32_t ResultSize(VMResolved kind) {
    switch (kind) {
    case VMResolved::Double:
    case VMResolved::Int64:
        return 8;
    case VMResolved::String:
        return sizeof(SharedString*);
    default:
        return 4;
    }
}

// Stores the result just below `above`, the address where the left operand ended, and answers the
// new top. `wide` asks for a whole RValue. Its slot overlaps the operands' bytes, so they must be
// released before this runs.
uint8_t* WriteResult(uint8_t* above, const VMResult& result, bool wide) {
    const uint32_t size = wide ? sizeof(RValue) : ResultSize(result.resolved);
    uint8_t* at = above - size;
    if (wide) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        switch (result.resolved) {
        case VMResolved::Double:
            value = RValue_MakeReal(result.real);
            break;
        case VMResolved::Int32:
            value = RValue_MakeInt32(static_cast<int32_t>(result.integer));
            break;
        case VMResolved::Int64:
            value = RValue_MakeInt64(result.integer);
            break;
        case VMResolved::Bool:
            value = RValue_MakeBool(result.integer != 0);
            break;
        case VMResolved::String:
            value = RValue_MakeEmpty(KIND_STRING);
            value.str = result.string;
            break;
        case VMResolved::Refused:
            break;
        }
        VMStack_Store(at, value);
        return at;
    }
    switch (result.resolved) {
    case VMResolved::Double:
        VMStack_Store(at, result.real);
        break;
    case VMResolved::Int64:
        VMStack_Store(at, result.integer);
        break;
    case VMResolved::String:
        VMStack_Store(at, result.string);
        break;
    default:
        VMStack_Store(at, static_cast<int32_t>(result.integer));
        break;
    }
    return at;
}

// Both operands are popped on every path that returns; a result is pushed only if the pair was
// accepted and no division by zero was reported.
uint8_t* RunBinary(const BinaryInstruction& instruction, uint32_t word, uint8_t* sp, VMFrame* frame) {
    const uint32_t topType = VMWord_Type1(word);
    const uint32_t lowType = VMWord_Type2(word);
    const VMOperand right = VM_ReadOperand(sp, topType, true, instruction.messages, frame);
    // The stack grows downwards, so the operand below the top one starts `right.size` bytes
    // higher.
    uint8_t* const lowAt = sp + right.size;
    const VMOperand left = VM_ReadOperand(lowAt, lowType, false, instruction.messages, frame);
    uint8_t* const above = lowAt + left.size;
    VMResult result;
    // If either operand could not be read, `result` stays at its Refused default and the
    // instruction's own error is reported without computing.
    if (right.resolved != VMResolved::Refused && left.resolved != VMResolved::Refused)
        result = instruction.compute != nullptr ? instruction.compute(left, right, frame)
                                                : Shr(left, right, (word & 0x8000) != 0);
    // Reported before the operands are released: a fatal error leaves them to the run's release.
    if (result.resolved == VMResolved::Refused) VM_Error(frame, "%s", instruction.refused);
    // The release reads the operands' bytes, so it comes after compute, which may still use their
    // strings, and before WriteResult, which overwrites them.
    VM_ReleaseTyped(sp, topType);
    VM_ReleaseTyped(lowAt, lowType);
    if (result.resolved == VMResolved::Refused) return above;
    // The frame a division by zero stopped keeps no result slot: its bytes would be what is left
    // of the operands, which the release of the stack would read as a value.
    if (!result.written) return above;
    // One variable operand is enough to make the result a value record: an int32 plus a variable
    // pushes an RValue, while two int32 push 4 bytes.
    return WriteResult(above, result, topType == VM_TYPE_VARIABLE || lowType == VM_TYPE_VARIABLE);
}

} // namespace

// Defines a handler that chooses between the script-object operation, for nonzero mode bits, and
// RunBinary. The handler's own name is passed along as text.
#define VM_BINARY_HANDLER(handler, instruction)                                                              \
    VORNAK_VM_HANDLER(handler) {                                                                             \
        (void)operand;                                                                                       \
        if (VMWord_Mode(word) != 0) return VM_ScriptObjectOperation(word, sp, frame, true, #handler);        \
        return RunBinary(instruction, word, sp, frame);                                                      \
    }

VM_BINARY_HANDLER(DoAdd, kAdd)
VM_BINARY_HANDLER(DoSub, kSub)
VM_BINARY_HANDLER(DoMul, kMul)
VM_BINARY_HANDLER(DoDiv, kDiv)
// rem has no script-object form: its mode bits are not read.
VORNAK_VM_HANDLER(DoRem) {
    (void)operand;
    return RunBinary(kRem, word, sp, frame);
}
VM_BINARY_HANDLER(DoMod, kMod)
VM_BINARY_HANDLER(DoAnd, kAnd)
VM_BINARY_HANDLER(DoOr, kOr)
VM_BINARY_HANDLER(DoXor, kXor)
VM_BINARY_HANDLER(DoShl, kShl)
VM_BINARY_HANDLER(DoShr, kShr)

#undef VM_BINARY_HANDLER

} // namespace vornak

namespace vornak {
namespace {

/// The number handler of `Op`; `General` takes other operands, and divisors `Op` cannot take.
template <typename Op, VMHandler General> VORNAK_VM_HANDLER(NumbersHandler) {
    // A null answer means the quick form changed nothing, so General can start over from the same
    // `sp` and operand bytes.
    if (uint8_t* const out = VM_FastNumbers<Op>(word, sp, operand, frame)) [[likely]]
        return out;
    return General(word, sp, operand, frame);
}

// Indexed directly by operation number, so the order of the entries matters: moving one would run
// another operation for the same number. DoRem has no entry.
constexpr VMHandler kNumberHandlers[vm_number::kOperationCount] = {
    NumbersHandler<vm_number::Add, DoAdd>, NumbersHandler<vm_number::Sub, DoSub>,
    NumbersHandler<vm_number::Mul, DoMul>, NumbersHandler<vm_number::Div, DoDiv>,
    NumbersHandler<vm_number::Mod, DoMod>, NumbersHandler<vm_number::And, DoAnd>,
    NumbersHandler<vm_number::Or, DoOr>,   NumbersHandler<vm_number::Xor, DoXor>,
    NumbersHandler<vm_number::Shl, DoShl>, NumbersHandler<vm_number::Shr, DoShr>,
};

} // namespace

// `operation` must lie between 0 and kOperationCount - 1, since it indexes the table as it is.
VMHandler VM_NumbersHandler(int32_t operation) {
    return kNumberHandlers[operation];
}

} // namespace vornak

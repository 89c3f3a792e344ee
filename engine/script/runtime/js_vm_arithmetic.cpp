/*
 * Performs the interpreter's arithmetic, bitwise, shift, negation and conversion instructions
 * under ECMAScript's conversion rules. JS_ArithmeticForInterpreter decodes the opcode and sends it
 * to Unary or Binary, which pick the error texts and the operation. The shared helpers then check
 * for unset operands, convert the values and store the result. Each helper answers false once an
 * operand is refused or a conversion fails, and that false travels up unchanged to become Thrown.
 * The result is written only when the operation succeeds.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/strings/shared_string.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/convert/js_compare.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/runtime/js_vm_access.h"
#include "engine/vm/bytecode/vm_instruction.h"

namespace vornak {
namespace {

/// The texts of one two-operand instruction under script-object rules. A null `unsetAfter`
/// means an unset right operand is not checked.
struct BinaryTexts {
    const char* unsetBefore;
    const char* unsetAfter;
    const char* leftNotNumber;
    const char* rightNotNumber;
};

/// Operand conversion for the integer instructions.
enum class IntegerForm { Int32, Uint32 };

// The constant false lets a caller raise the error and leave in one return statement.
bool ThrowReference(const char* message) {
    JS_ThrowReferenceError(message);
    return false;
}

bool ThrowType(const char* message) {
    JS_ThrowTypeError(message);
    return false;
}

bool Unset(const RValue* value) {
    return RValue_Kind(value) == KIND_UNSET;
}

bool CheckUnset(const BinaryTexts& texts, const RValue* left, const RValue* right) {
    // The left operand is checked first, so its text is the one used when both are unset.
    if (Unset(left)) return ThrowReference(texts.unsetBefore);
    if (texts.unsetAfter != nullptr && Unset(right)) return ThrowReference(texts.unsetAfter);
    return true;
}

/// ToNumber of `value` into `number`; a TypeError with `message` when it fails.
bool ToNumber(const RValue* value, const char* message, double* number) {
    RValue converted = RValue_MakeEmpty(KIND_UNDEFINED);
    const int answer = JS_ToNumber(&converted, value, false);
    // An exception raised during the conversion, for instance by a script's valueOf, is left as it
    // is; the TypeError below is only for a failure that raised none.
    if (answer == JS_ANSWER_EXCEPTION) return false;
    if (answer != JS_ANSWER_OK) return ThrowType(message);
    *number = JS_NumericValue(&converted);
    RValue_Free(&converted);
    return true;
}

bool ToInteger32(const RValue* value, IntegerForm form, const char* message, double* number) {
    // The 32-bit result travels back as a double, which holds each 32-bit integer exactly. An
    // operand of -1 stays -1 in the Int32 form and becomes 4294967295 in the Uint32 form.
    if (!ToNumber(value, message, number)) return false;
    *number = form == IntegerForm::Int32 ? static_cast<double>(Number_ToInt32(*number))
                                         : static_cast<double>(Number_ToUint32(*number));
    return true;
}

/// ECMAScript's remainder: NaN for a NaN operand, an infinite dividend or a zero divisor; the
/// dividend for an infinite divisor or a zero dividend.
double Remainder(double dividend, double divisor) {
    if (std::isnan(dividend) || std::isnan(divisor) || std::isinf(dividend) || divisor == 0)
        return std::nan("");
    // 5 % Infinity is 5, and a dividend of -0 is returned with its sign.
    if (std::isinf(divisor) || dividend == 0) return dividend;
    // fmod truncates towards zero and the result takes the sign of the dividend: -7 % 3 gives -1.
    return std::fmod(dividend, divisor);
}

constexpr BinaryTexts kSub{"could not find variable before '-'", "could not find variable after '-'",
                           "Could not convert left-hand-side of subtraction operator to a number",
                           "Could not convert right-hand-side of subtraction operator to a number"};
// With no right-hand text, as also for division and remainder, an unset right operand goes
// straight to ToNumber, which decides the outcome.
constexpr BinaryTexts kMul{"could not find lhs variable on multiply", nullptr,
                           "Could not convert left-hand-side of '*' operator to a number",
                           "Could not convert right-hand-side of '*' operator to a number"};
constexpr BinaryTexts kDiv{"could not find lhs variable on div", nullptr,
                           "Could not convert left-hand-side of '/' operator to a number",
                           "Could not convert right-hand-side of '/' operator to a number"};
constexpr BinaryTexts kMod{"could not find lhs variable on mod", nullptr,
                           "Could not convert left-hand-side of '%' operator to a number",
                           "Could not convert right-hand-side of '%' operator to a number"};
constexpr BinaryTexts kAnd{"could not find variable before '&'", "could not find variable after '&'",
                           "DoAnd - could not convert lhs expr to a number",
                           "DoAnd - could not convert rhs expr to a number"};
constexpr BinaryTexts kOr{"could not find variable before '|'", "could not find variable after '|'",
                          "DoOr - could not convert lhs expr to a number",
                          "DoOr - could not convert rhs expr to a number"};
constexpr BinaryTexts kXor{"could not find variable before '^'", "could not find variable after '^'",
                           "DoXor - could not convert lhs expr to a number",
                           "DoXor - could not convert rhs expr to a number"};
constexpr BinaryTexts kShl{"could not find variable before '<<'", "could not find variable after '<<'",
                           "DoShl - could not convert lhs expr to a number",
                           "DoShl - could not convert rhs expr to a number"};
constexpr BinaryTexts kShr{"could not find variable before '>>'", "could not find variable after '>>'",
                           "DoShr - could not convert lhs expr to a number",
                           "DoShr - could not convert rhs expr to a number"};
// Used for add in modes other than 1; mode 1 has its own texts inside Add.
constexpr BinaryTexts kAddNumbers{"could not find variable before '+'", "could not find variable after '+'",
                                  "Could not convert left-hand-side of add operator to a number # 2",
                                  "Could not convert right-hand-side of add operator to a number # 2"};

/// add in mode 1: a concatenation when either primitive is a string, else a sum.
bool Add(const RValue* left, const RValue* right, RValue* result) {
    if (Unset(left)) return ThrowReference("could not find variable before '+' operator");
    if (Unset(right)) return ThrowReference("could not find variable after '+' operator");
    // Both start as undefined, so the two frees at the end are valid however early the conversions
    // stop.
    RValue primitives[2] = {RValue_MakeEmpty(KIND_UNDEFINED), RValue_MakeEmpty(KIND_UNDEFINED)};
    bool done = false;
    // The left operand is converted first, and the right one only if that succeeds. Scripts can
    // observe this order, because converting an object may run its methods.
    if (F_JS_ToPrimitive(&primitives[0], left, 0) != JS_ANSWER_OK) {
        JS_ThrowTypeError("Could not convert left-hand-side of add operator to a primitive");
    } else if (F_JS_ToPrimitive(&primitives[1], right, 0) != JS_ANSWER_OK) {
        JS_ThrowTypeError("Could not convert right-hand-side of add operator to a primitive");
    } else if (RValue_Kind(&primitives[0]) == KIND_STRING || RValue_Kind(&primitives[1]) == KIND_STRING) {
        // The choice is made on the primitives, not the operands, so an object whose primitive is
        // a string concatenates too. 1 + "2" becomes "1" and "2" and gives "12", while 1 + true
        // takes the numeric branch and gives 2.
        RValue texts[2];
        // The conversions are nested so that each text is freed only if it was made.
        if (JS_ToString(&texts[0], &primitives[0]) == JS_ANSWER_OK) {
            if (JS_ToString(&texts[1], &primitives[1]) == JS_ANSWER_OK) {
                const std::string joined =
                    std::string(RValue_GetCString(&texts[0])) + RValue_GetCString(&texts[1]);
                RValue_InitString(result, joined.c_str());
                done = true;
                RValue_Free(&texts[1]);
            }
            RValue_Free(&texts[0]);
        }
    } else {
        double a = 0;
        double b = 0;
        // The short circuit keeps the right primitive from being converted after the left one has
        // failed, so only the first error is raised.
        done = ToNumber(&primitives[0], "Could not convert left-hand-side of add operator to a number", &a) &&
               ToNumber(&primitives[1], "Could not convert right-hand-side of add operator to a number", &b);
        if (done) *result = RValue_MakeReal(a + b);
    }
    RValue_Free(&primitives[0]);
    RValue_Free(&primitives[1]);
    return done;
}

/// The two-operand number instructions: unset checks, ToNumber of both, the operation.
template <typename Operation>
bool Numbers(const BinaryTexts& texts, const RValue* left, const RValue* right, RValue* result,
             Operation operation) {
    double a = 0;
    double b = 0;
    // Both unset checks come before any conversion, so where the right operand is checked, a
    // missing one throws before the left operand's conversion can run script code. The conversions
    // then go left to right and stop at the first failure.
    if (!CheckUnset(texts, left, right) || !ToNumber(left, texts.leftNotNumber, &a) ||
        !ToNumber(right, texts.rightNotNumber, &b))
        return false;
    *result = RValue_MakeReal(operation(a, b));
    return true;
}

/// The integer instructions: unset checks, the 32-bit conversions, the operation.
template <typename Operation>
bool Integers(const BinaryTexts& texts, IntegerForm leftForm, IntegerForm rightForm, const RValue* left,
              const RValue* right, RValue* result, Operation operation) {
    double a = 0;
    double b = 0;
    // Each side has its own form because a shift may take a signed left operand but an unsigned
    // count.
    if (!CheckUnset(texts, left, right) || !ToInteger32(left, leftForm, texts.leftNotNumber, &a) ||
        !ToInteger32(right, rightForm, texts.rightNotNumber, &b))
        return false;
    *result = RValue_MakeReal(operation(a, b));
    return true;
}

bool Binary(std::uint8_t opcode, std::uint32_t word, const RValue* left, const RValue* right,
            RValue* result) {
    constexpr IntegerForm kInt = IntegerForm::Int32;
    constexpr IntegerForm kUint = IntegerForm::Uint32;
    // Integers has already brought the operands into the Int32 range, so this cast loses nothing.
    const auto int32 = [](double value) { return static_cast<std::int32_t>(value); };
    switch (opcode) {
    case vm_op::kAdd:
        // Only mode 1 can concatenate. "2" + 3 gives "23" there, but 5 in other modes, where both
        // sides go through ToNumber.
        if (VMWord_Mode(word) == 1) return Add(left, right, result);
        return Numbers(kAddNumbers, left, right, result, [](double a, double b) { return a + b; });
    case vm_op::kSub:
        return Numbers(kSub, left, right, result, [](double a, double b) { return a - b; });
    case vm_op::kMul:
        return Numbers(kMul, left, right, result, [](double a, double b) { return a * b; });
    case vm_op::kDiv:
        // There is no check for a zero divisor: under IEEE arithmetic 1 / 0 gives Infinity and 0 /
        // 0 gives NaN.
        return Numbers(kDiv, left, right, result, [](double a, double b) { return a / b; });
    case vm_op::kMod:
        return Numbers(kMod, left, right, result, Remainder);
    case vm_op::kAnd:
        // The operation is done on 32-bit integers and the outcome stored as a real: 6 & 3 gives
        // 2.
        return Integers(kAnd, kInt, kInt, left, right, result,
                        [&](double a, double b) { return int32(a) & int32(b); });
    case vm_op::kOr:
        return Integers(kOr, kInt, kInt, left, right, result,
                        [&](double a, double b) { return int32(a) | int32(b); });
    case vm_op::kXor:
        return Integers(kXor, kInt, kInt, left, right, result,
                        [&](double a, double b) { return int32(a) ^ int32(b); });
    case vm_op::kShl:
        // The shift is done on unsigned bits, because shifting into or past the sign bit of a
        // signed integer was undefined before C++20. The bits are then read back as signed, so 1
        // << 31 gives -2147483648. The count keeps its low five bits, as ECMAScript requires: 1 <<
        // 33 shifts by 1 and gives 2.
        return Integers(kShl, kInt, kUint, left, right, result, [](double a, double b) {
            const std::uint32_t shifted = static_cast<std::uint32_t>(static_cast<std::int32_t>(a))
                                          << (static_cast<std::uint32_t>(b) & 31);
            return static_cast<double>(static_cast<std::int32_t>(shifted));
        });
    case vm_op::kShr:
        // This bit of the instruction word selects the unsigned shift, ECMAScript's >>>.
        if ((word & 0x8000) != 0)
            return Integers(kShr, kUint, kUint, left, right, result, [](double a, double b) {
                // Zeros come in from the left, so the result is never negative: -1 arrives as
                // 4294967295, and shifted by 28 it gives 15.
                return static_cast<double>(static_cast<std::uint32_t>(a) >>
                                           (static_cast<std::uint32_t>(b) & 31));
            });
        // The signed shift keeps the sign, so -8 >> 1 gives -4.
        return Integers(kShr, kInt, kUint, left, right, result, [](double a, double b) {
            return static_cast<double>(static_cast<std::int32_t>(a) >> (static_cast<std::uint32_t>(b) & 31));
        });
    default:
        return false;
    }
}

/// conv's forms: bit 8 ToBoolean, bit 9 ToNumber.
bool Conv(std::uint32_t word, const RValue* operand, RValue* result) {
    if (Unset(operand)) return ThrowReference("could not find lhs variable on conv");
    // Bit 8 decides alone: when it is set the answer is a bool whatever bit 9 holds, and when it
    // is clear the operand goes through ToNumber.
    if ((word & 0x100) != 0) {
        *result = RValue_MakeBool(JS_ToBoolean(operand));
        return true;
    }
    double number = 0;
    if (!ToNumber(operand, "DoConv - could not convert expr to a number", &number)) return false;
    *result = RValue_MakeReal(number);
    return true;
}

bool Unary(std::uint8_t opcode, std::uint32_t word, const RValue* operand, RValue* result) {
    // Handled before the mode is read, since conv chooses its form by flag bits.
    if (opcode == vm_op::kConv) return Conv(word, operand, result);
    // The mode picks between two operations per opcode: mode 1 is negation or logical not, other
    // modes are plain ToNumber or bitwise not.
    const bool firstMode = VMWord_Mode(word) == 1;
    double number = 0;
    if (opcode == vm_op::kNeg) {
        if (Unset(operand))
            return ThrowReference(firstMode ? "could not find lhs variable in unary-"
                                            : "could not find lhs variable in unary - #2");
        // An operand of "3" gives -3 in mode 1 and 3 in the other modes.
        if (!ToNumber(operand, "Unary - could not convert expr to a number", &number)) return false;
        *result = RValue_MakeReal(firstMode ? -number : number);
        return true;
    }
    // Only not reaches this point, because the caller sends no opcode here besides neg, not and
    // conv.
    if (firstMode) {
        // Apart from this check logical not has no error path, as ToBoolean has no failure answer.
        if (Unset(operand)) return ThrowReference("could not find lhs variable in logical not");
        *result = RValue_MakeBool(!JS_ToBoolean(operand));
        return true;
    }
    if (Unset(operand)) return ThrowReference("could not find lhs variable in binary not");
    // The operand is reduced to 32 bits before its bits are inverted: 5 gives -6, and 4294967295
    // becomes -1 and gives 0.
    if (!ToInteger32(operand, IntegerForm::Int32, "Unary ~ could not convert expr to a number", &number))
        return false;
    *result = RValue_MakeReal(~static_cast<std::int32_t>(number));
    return true;
}

} // namespace

VMScriptOpAnswer JS_ArithmeticForInterpreter(std::uint32_t word, const RValue* left, const RValue* right,
                                             RValue* result) {
    const std::uint8_t opcode = VMWord_Opcode(word);
    // An opcode missing from this list is treated as binary, so a new one-operand instruction has
    // to be added here as well as in Unary. For the unary ones `right` is not looked at.
    const bool unary = opcode == vm_op::kNeg || opcode == vm_op::kNot || opcode == vm_op::kConv;
    const bool done = unary ? Unary(opcode, word, left, result) : Binary(opcode, word, left, right, result);
    return done ? VMScriptOpAnswer::Done : VMScriptOpAnswer::Thrown;
}

} // namespace vornak

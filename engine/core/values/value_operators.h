#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The arithmetic operators of compiled game code. The assigning forms change `left` in place
/// and return it; the others write into `result`, a free slot, and leave their operands alone.
/// Mixed kinds follow the script rules: numbers and booleans are doubles (a boolean left keeps
/// its kind), int32 and int64 keep their width where both sides allow it, strings concatenate,
/// repeat or parse. Every other pair is the runtime error
/// "invalid type for <op> lhs=<text> (type=<kind>), rhs=<text> (type=<kind>)".
namespace vornak {

RValue* RValue_AddAssignSlow(RValue* left, const RValue* right);
RValue* RValue_SubAssignSlow(RValue* left, const RValue* right);
RValue* RValue_MulAssignSlow(RValue* left, const RValue* right);
RValue* RValue_DivAssignSlow(RValue* left, const RValue* right);

// Both operands plain numbers: the one case compiled code meets most, done inline.
inline bool BothNumbers(const RValue* left, const RValue* right) {
    return ((left->kind | right->kind) & kKindMask) == KIND_NUMBER;
}

inline RValue* RValue_AddAssign(RValue* left, const RValue* right) {
    if (BothNumbers(left, right)) {
        left->real += right->real;
        return left;
    }
    return RValue_AddAssignSlow(left, right);
}

inline RValue* RValue_SubAssign(RValue* left, const RValue* right) {
    if (BothNumbers(left, right)) {
        left->real -= right->real;
        return left;
    }
    return RValue_SubAssignSlow(left, right);
}

inline RValue* RValue_MulAssign(RValue* left, const RValue* right) {
    if (BothNumbers(left, right)) {
        left->real *= right->real;
        return left;
    }
    return RValue_MulAssignSlow(left, right);
}

inline RValue* RValue_DivAssign(RValue* left, const RValue* right) {
    if (BothNumbers(left, right)) {
        left->real /= right->real;
        return left;
    }
    return RValue_DivAssignSlow(left, right);
}

RValue* RValue_ModAssign(RValue* left, const RValue* right);
RValue* RValue_AddAssignInt(RValue* left, std::int32_t right);
RValue* RValue_AddAssignDouble(RValue* left, double right);
RValue* RValue_AddAssignInt64(RValue* left, std::int64_t right);
RValue* RValue_AddAssignCString(RValue* left, const char* right);
RValue* RValue_XorAssignInt(RValue* left, std::int32_t right);
/// result (a free slot) = copy of left, then left += 1.
RValue* RValue_PostIncrement(RValue* left, RValue* result);
/// left becomes right's text repeated GetInt32(left) times (empty for n <= 0).
void RValue_RepeatString(RValue* left, const RValue* right);

/// The bitwise operators of hand-written code, extending the rule of RValue_XorAssignInt: a
/// number or boolean on either side gives a number computed on the operands truncated to 64
/// bits, two int32 give an int32, other integer pairs an int64. Shift counts outside the
/// operand's width give 0 (left) or the sign (right). A left operand of another kind is an
/// operand error naming the operator.
enum class BitOp { And, Or, Xor, ShiftLeft, ShiftRight };
RValue* RValue_BitAssign(RValue* left, const RValue* right, BitOp op);
/// Bitwise not in place, by the same kind rule.
RValue* RValue_BitNot(RValue* value);
/// Integer division (the script's div): both operands truncated toward zero to 64 bits; the
/// quotient is a number when either side is a number or boolean, an int32 for two int32, else
/// an int64. A zero divisor reports "Divide by zero" and gives the number 0.
RValue* RValue_IntDiv(RValue* result, const RValue* a, const RValue* b);

RValue* RValue_Add(RValue* result, const RValue* a, const RValue* b);
RValue* RValue_AddInt(RValue* result, const RValue* a, std::int32_t b);
RValue* RValue_AddDouble(RValue* result, const RValue* a, double b);
RValue* RValue_AddFloat(RValue* result, const RValue* a, float b);
RValue* RValue_AddInt64(RValue* result, const RValue* a, std::int64_t b);
RValue* RValue_IntAdd(RValue* result, std::int32_t a, const RValue* b);
RValue* RValue_DoubleAdd(RValue* result, double a, const RValue* b);
RValue* RValue_FloatAdd(RValue* result, float a, const RValue* b);
RValue* RValue_Sub(RValue* result, const RValue* a, const RValue* b);
RValue* RValue_SubInt(RValue* result, const RValue* a, std::int32_t b);
RValue* RValue_SubDouble(RValue* result, const RValue* a, double b);
RValue* RValue_SubInt64(RValue* result, const RValue* a, std::int64_t b);
RValue* RValue_IntSub(RValue* result, std::int32_t a, const RValue* b);
RValue* RValue_DoubleSub(RValue* result, double a, const RValue* b);
RValue* RValue_Mul(RValue* result, const RValue* a, const RValue* b);
RValue* RValue_MulInt(RValue* result, const RValue* a, std::int32_t b);
RValue* RValue_MulDouble(RValue* result, const RValue* a, double b);
RValue* RValue_IntMul(RValue* result, std::int32_t a, const RValue* b);
RValue* RValue_DoubleMul(RValue* result, double a, const RValue* b);
RValue* RValue_FloatMul(RValue* result, float a, const RValue* b);
RValue* RValue_Div(RValue* result, const RValue* a, const RValue* b);
RValue* RValue_DivDouble(RValue* result, const RValue* a, double b);
RValue* RValue_DoubleDiv(RValue* result, double a, const RValue* b);
RValue* RValue_Mod(RValue* result, const RValue* a, const RValue* b);
RValue* RValue_ModInt(RValue* result, const RValue* a, std::int32_t b);

} // namespace vornak

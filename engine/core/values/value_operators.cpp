/*
 * Carries out the script language's arithmetic and bitwise operators on tagged values. The
 * assigning forms switch on the left operand's kind, convert the right one through value_convert
 * and rewrite left in place, which may change its kind. The non-assigning forms run an assigning
 * form on a temporary copy and then move that into the result; several forms with a scalar operand
 * wrap it as a value first. Refused operands go to Value_RuntimeError, whose handler may return,
 * so every path must leave a usable value behind.
 */
#include "engine/core/values/value_operators.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/report/process_exit.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_error.h"
#include "engine/core/values/value_text.h"

namespace vornak {

namespace {

// Both builders must live until the message is formatted, as text() is read during that call.
// Value_RuntimeError cuts the message at 1023 bytes, so a long left text can push the right one
// out.
void OperandError(const char* op, const RValue* left, const RValue* right) {
    StringBuilder leftText;
    StringBuilder rightText;
    StringBuilder_AppendValue(&leftText, left);
    StringBuilder_AppendValue(&rightText, right);
    Value_RuntimeError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", op, leftText.text(),
                       static_cast<int>(RValue_Kind(left)), rightText.text(),
                       static_cast<int>(RValue_Kind(right)));
}

// Takes the value by copy so that callers can pass a freshly made scalar; its address stays valid
// for the whole call.
void OperandError(const char* op, const RValue* left, RValue right) {
    OperandError(op, left, &right);
}

// Integer arithmetic of the script language wraps around.
template <typename T> T WrapAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    // Signed overflow is undefined in C++, unsigned overflow is not: INT32_MAX + 1 becomes
    // INT32_MIN this way.
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <typename T> T WrapSub(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <typename T> T WrapMul(T a, T b) {
    using U = std::make_unsigned_t<T>;
    // T must be at least as wide as int. A 16-bit unsigned type would be promoted to signed int,
    // and the product could overflow again.
    return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}

// Differs from the script: the smallest value divided by -1 wraps and % -1 gives 0 instead of
// trapping. Integer division and remainder: a zero divisor is reported and nothing is computed.
template <typename T> bool IntegerDivide(T a, T b, T* quotient) {
    // False means *quotient was not written. Division truncates toward zero, so 7 / -2 gives -3,
    // and INT32_MIN / -1 comes back as INT32_MIN.
    if (b == 0) {
        Value_RuntimeError("Divide by zero");
        return false;
    }
    *quotient = b == -1 ? WrapSub<T>(0, a) : a / b;
    return true;
}
// The remainder takes the dividend's sign, so -7 % 3 gives -1.
template <typename T> bool IntegerRemainder(T a, T b, T* remainder) {
    if (b == 0) {
        Value_RuntimeError("Divide by zero");
        return false;
    }
    *remainder = b == -1 ? 0 : a % b;
    return true;
}

// Numbers skip the conversion call. Other kinds follow RValue_GetReal, so a string is parsed, and
// an unreadable one is reported and counts as 0.
double RealOf(const RValue* value) {
    return RValue_Kind(value) == KIND_NUMBER ? value->real : RValue_GetReal(value);
}

// Frees nothing and leaves the flags alone, so a string held by the value must be released first,
// as StringToNumberInPlace does.
void SetNumber(RValue* value, double number) {
    value->real = number;
    value->kind = KIND_NUMBER;
}

void SetInt64(RValue* value, std::int64_t number) {
    value->v64 = number;
    value->kind = KIND_INT64;
}

// Subtraction, division and remainder first turn a string left operand into its number.
void StringToNumberInPlace(RValue* left) {
    // The number has to be read before RValue_Free, which gives up the text it is parsed from.
    // Unreadable text turns left into 0 if the error handler returns.
    const double number = RValue_GetReal(left);
    RValue_Free(left);
    SetNumber(left, number);
}

double CheckedFmod(double dividend, double divisor) {
    if (divisor == 0.0) {
        // If the handler returns, fmod by zero yields NaN, which becomes the result.
        Value_RuntimeError("unable to mod by 0");
    }
    return std::fmod(dividend, divisor);
}

// A text longer than a string record can say is out of memory, as a failed allocation is.
std::int32_t CheckedTextLength(std::int64_t length) {
    // The length arrives in 64 bits so that a sum or product of int32 lengths cannot wrap before
    // this test. The longest text that passes is 2147483646 bytes.
    if (length > std::numeric_limits<std::int32_t>::max() - 1) {
        Process_Exit(-1);
    }
    return static_cast<std::int32_t>(length);
}

// Trusts the length stored in the record instead of scanning the text; a null record or text
// counts as 0.
std::int32_t TextLength(const SharedString* record) {
    return record != nullptr && record->text != nullptr ? record->length : 0;
}

// Both texts are copied into the new record before left gives up its own, so left and right may be
// the same value. For "ab" and "cde" the record gets 5 bytes, with the second copy at offset 2.
void ConcatInPlace(RValue* left, const RValue* right) {
    const std::int32_t leftLength = TextLength(left->str);
    const std::int32_t rightLength = TextLength(right->str);
    SharedString* joined =
        SharedString_CreateSized(CheckedTextLength(std::int64_t{leftLength} + rightLength));
    std::memcpy(joined->text, SharedString_Text(left->str), static_cast<std::size_t>(leftLength));
    std::memcpy(joined->text + leftLength, SharedString_Text(right->str),
                static_cast<std::size_t>(rightLength));
    RValue_TakeString(left, joined);
}

void AddNumberToString() {
    Value_RuntimeError("unable to add a number to string");
}

// The cases every scalar addition shares: a number or boolean adds the scalar, a string
// refuses it. False for the other kinds.
bool AddToNumberOrRefuseString(RValue* left, double right) {
    switch (RValue_Kind(left)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // Only the payload changes, so a boolean keeps its kind even when the sum is neither 0 nor
        // 1.
        left->real += right;
        return true;
    // A refusal counts as handled: the caller returns left unchanged instead of reporting a second
    // error.
    case KIND_STRING:
        AddNumberToString();
        return true;
    default:
        return false;
    }
}

// Writes a + op(b) into result through a temporary, as every non-assigning form does.
template <typename Assign> RValue* IntoResult(RValue* result, const RValue& left, Assign assign) {
    // The result is written only after the operands have been read, so it may be the same slot as
    // one of them. If the error handler throws, the result still holds what it had.
    Value temp = Value::CopyOf(left);
    assign(temp.raw());
    *result = temp.Release();
    return result;
}

using BinaryForm = RValue* (*)(RValue*, const RValue*, const RValue*);

// A scalar operand is wrapped as a number value, as compiled code passes it.
template <BinaryForm Form> RValue* WithRightNumber(RValue* result, const RValue* a, double b) {
    // The wrapped operand lives only during this call, so Form must not keep its address. Its kind
    // is number even when the scalar began as an integer, which decides the branch Form takes.
    const RValue right = RValue_MakeReal(b);
    return Form(result, a, &right);
}
template <BinaryForm Form> RValue* WithLeftNumber(RValue* result, double a, const RValue* b) {
    const RValue left = RValue_MakeReal(a);
    return Form(result, &left, b);
}

} // namespace

// The left kind picks the operation, and a number on the right turns an integer into a number:
// int32 3 plus 0.5 gives 3.5. Otherwise an integer keeps its width, so int32 plus int64 stays
// int32 and wraps.
RValue* RValue_AddAssignSlow(RValue* left, const RValue* right) {
    switch (RValue_Kind(left)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // A string on the right is parsed here, so 1 += "5" gives 6, while "5" += 1 is refused in
        // the string case.
        left->real += RealOf(right);
        break;
    case KIND_STRING:
        if (RValue_Kind(right) == KIND_STRING) {
            ConcatInPlace(left, right);
        } else {
            AddNumberToString();
        }
        break;
    case KIND_INT32:
        if (RValue_Kind(right) == KIND_NUMBER) {
            SetNumber(left, left->v32 + right->real);
        } else {
            left->v32 = WrapAdd(left->v32, RValue_GetInt32(right));
        }
        break;
    case KIND_INT64:
        if (RValue_Kind(right) == KIND_NUMBER) {
            SetNumber(left, static_cast<double>(left->v64) + right->real);
        } else {
            left->v64 = WrapAdd(left->v64, RValue_GetInt64(right));
        }
        break;
    default:
        OperandError("+=", left, right);
        break;
    }
    return left;
}

RValue* RValue_SubAssignSlow(RValue* left, const RValue* right) {
    switch (RValue_Kind(left)) {
    case KIND_STRING:
        // Left is a number from here on, which the shared case below relies on: "9" -= 4 gives the
        // number 5. Converting first also covers left and right being the same value, since RealOf
        // then reads the converted number.
        StringToNumberInPlace(left);
        [[fallthrough]];
    case KIND_NUMBER:
    case KIND_BOOL:
        left->real -= RealOf(right);
        break;
    case KIND_INT32:
        // As in addition, a number on the right widens left to a double, while other kinds are
        // converted to left's integer width.
        if (RValue_Kind(right) == KIND_NUMBER) {
            SetNumber(left, left->v32 - right->real);
        } else {
            left->v32 = WrapSub(left->v32, RValue_GetInt32(right));
        }
        break;
    case KIND_INT64:
        if (RValue_Kind(right) == KIND_NUMBER) {
            SetNumber(left, static_cast<double>(left->v64) - right->real);
        } else {
            left->v64 = WrapSub(left->v64, RValue_GetInt64(right));
        }
        break;
    default:
        OperandError("-=", left, right);
        break;
    }
    return left;
}

RValue* RValue_MulAssignSlow(RValue* left, const RValue* right) {
    const std::uint32_t kind = RValue_Kind(left);
    const bool numericLeft =
        kind == KIND_NUMBER || kind == KIND_BOOL || kind == KIND_INT32 || kind == KIND_INT64;
    // A string on the right means repetition and is not parsed: 3 *= "ab" turns left into
    // "ababab". The test must come before the switch, whose cases would read the string as a
    // number.
    if (numericLeft && RValue_Kind(right) == KIND_STRING) {
        RValue_RepeatString(left, right);
        return left;
    }
    switch (kind) {
    case KIND_NUMBER:
    case KIND_BOOL:
        left->real *= RealOf(right);
        break;
    case KIND_INT32:
        // Unlike addition, multiplying an int32 by an int64 widens left to int64.
        if (RValue_Kind(right) == KIND_INT64) {
            SetInt64(left, WrapMul<std::int64_t>(left->v32, right->v64));
        } else if (RValue_Kind(right) == KIND_INT32) {
            left->v32 = WrapMul(left->v32, right->v32);
        } else {
            // Kinds other than the two integers multiply as doubles, so int32 times a boolean
            // gives a number.
            SetNumber(left, left->v32 * RealOf(right));
        }
        break;
    case KIND_INT64:
        if (RValue_Kind(right) == KIND_INT64 || RValue_Kind(right) == KIND_INT32) {
            left->v64 = WrapMul<std::int64_t>(left->v64, RValue_GetInt64(right));
        } else {
            SetNumber(left, static_cast<double>(left->v64) * RealOf(right));
        }
        break;
    // Strings on the left end here too: repetition needs the count on the left.
    default:
        OperandError("*=", left, right);
        break;
    }
    return left;
}

namespace {

// Division and remainder share one dispatch: `integerOp` for integer pairs (reporting a zero
// divisor and leaving left alone), `realOp` for everything read as a double.
template <typename IntegerOp, typename RealOp>
RValue* DivisionAssign(RValue* left, const RValue* right, const char* opText, IntegerOp integerOp,
                       RealOp realOp) {
    // The result kind follows the pair: two int32 stay int32, an int32 with an int64 gives int64,
    // and an integer beside another accepted kind gives a number. So 7 /= 2 is 3 for integers and
    // 3.5 when the 2 is a number.
    const std::uint32_t rightKind = RValue_Kind(right);
    switch (RValue_Kind(left)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        if (rightKind == KIND_PTR) {
            OperandError(opText, left, right);
        } else {
            left->real = realOp(left->real, RealOf(right));
        }
        break;
    case KIND_STRING:
        // The text is replaced by its number even if the operation then reports an error and the
        // handler returns.
        StringToNumberInPlace(left);
        left->real = realOp(left->real, RealOf(right));
        break;
    case KIND_INT32: {
        // Both stay uninitialized until integerOp returns true, so they may be read only inside
        // those branches.
        std::int64_t wide;
        std::int32_t narrow;
        if (rightKind == KIND_INT64) {
            if (integerOp(std::int64_t{left->v32}, right->v64, &wide)) {
                SetInt64(left, wide);
            }
        } else if (rightKind == KIND_INT32) {
            if (integerOp(left->v32, right->v32, &narrow)) {
                left->v32 = narrow;
            }
        } else {
            SetNumber(left, realOp(left->v32, RealOf(right)));
        }
        break;
    }
    case KIND_INT64: {
        std::int64_t wide;
        if (rightKind == KIND_PTR) {
            OperandError(opText, left, right);
        } else if (rightKind == KIND_INT64 || rightKind == KIND_INT32) {
            // An int32 divisor is widened to 64 bits, keeping left an int64.
            if (integerOp(left->v64, RValue_GetInt64(right), &wide)) {
                left->v64 = wide;
            }
        } else {
            SetNumber(left, realOp(static_cast<double>(left->v64), RealOf(right)));
        }
        break;
    }
    default:
        OperandError(opText, left, right);
        break;
    }
    return left;
}

} // namespace

// The lambda is generic because it is called with both 32-bit and 64-bit pairs. Only integer pairs
// report a zero divisor: the number 1 divided by 0 gives infinity with no error.
RValue* RValue_DivAssignSlow(RValue* left, const RValue* right) {
    return DivisionAssign(
        left, right, "/=", [](auto a, auto b, auto* out) { return IntegerDivide(a, b, out); },
        [](double a, double b) { return a / b; });
}

// Here a zero divisor is reported for doubles as well, by CheckedFmod. After that report integer
// pairs keep left, while doubles become NaN.
RValue* RValue_ModAssign(RValue* left, const RValue* right) {
    return DivisionAssign(
        left, right, "%=", [](auto a, auto b, auto* out) { return IntegerRemainder(a, b, out); },
        CheckedFmod);
}

RValue* RValue_XorAssignInt(RValue* left, std::int32_t right) {
    switch (RValue_Kind(left)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // The fraction is lost on the way through int64: 5.9 ^= 1 gives 4. Results beyond 2^53 may
        // be rounded when stored as a double.
        left->real = static_cast<double>(TruncateToInt64(left->real) ^ std::int64_t{right});
        break;
    case KIND_INT32:
        left->v32 ^= right;
        break;
    case KIND_INT64:
        // The widening extends the sign, so a right operand of -1 flips all 64 bits.
        left->v64 ^= std::int64_t{right};
        break;
    default:
        OperandError("^=", left, RValue_MakeReal(right));
        break;
    }
    return left;
}

// Integers keep their kind and wrap, while numbers and booleans add in double. Strings are refused
// by the shared helper before the switch.
RValue* RValue_AddAssignInt(RValue* left, std::int32_t right) {
    if (AddToNumberOrRefuseString(left, right)) {
        return left;
    }
    switch (RValue_Kind(left)) {
    case KIND_INT32:
        left->v32 = WrapAdd(left->v32, right);
        break;
    case KIND_INT64:
        // The explicit type lets right widen with its sign; deducing T from an int64 and an int32
        // would not compile.
        left->v64 = WrapAdd<std::int64_t>(left->v64, right);
        break;
    default:
        OperandError("+=", left, RValue_MakeReal(right));
        break;
    }
    return left;
}

RValue* RValue_AddAssignDouble(RValue* left, double right) {
    if (AddToNumberOrRefuseString(left, right)) {
        return left;
    }
    switch (RValue_Kind(left)) {
    case KIND_INT32:
        // The sum wraps in 32-bit integers and is then stored as a number, so right loses its
        // fraction: int32 3 plus 2.7 gives 5.0. The int64 case below adds in double and gives 5.7.
        SetNumber(left, WrapAdd(left->v32, TruncateToInt32(right)));
        break;
    case KIND_INT64:
        SetNumber(left, right + static_cast<double>(left->v64));
        break;
    default:
        OperandError("+=", left, RValue_MakeReal(right));
        break;
    }
    return left;
}

RValue* RValue_AddAssignInt64(RValue* left, std::int64_t right) {
    // For numbers and booleans the operand becomes a double, which may round it above 2^53.
    if (AddToNumberOrRefuseString(left, static_cast<double>(right))) {
        return left;
    }
    switch (RValue_Kind(left)) {
    case KIND_INT32:
        // Left stays an int32, so right is cut to its low 32 bits first; the sum wraps to the same
        // result as cutting the full 64-bit sum.
        left->v32 = WrapAdd(left->v32, static_cast<std::int32_t>(right));
        break;
    case KIND_INT64:
        left->v64 = WrapAdd(left->v64, right);
        break;
    default:
        OperandError("+=", left, RValue_MakeInt64(right));
        break;
    }
    return left;
}

RValue* RValue_AddAssignCString(RValue* left, const char* right) {
    // Wraps the text as a string value for the length of this call, so that the routines for two
    // values can be used.
    const Value text(right);
    switch (RValue_Kind(left)) {
    case KIND_STRING:
        ConcatInPlace(left, text.raw());
        break;
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
        // A scalar on the left goes through general addition, which reads the text as a number
        // instead of joining it.
        RValue_AddAssign(left, text.raw());
        break;
    default:
        OperandError("+=", left, text.raw());
        break;
    }
    return left;
}

// The old value is copied out before left changes, so result must be a different slot. The return
// value is left, already incremented, and not the old value.
RValue* RValue_PostIncrement(RValue* left, RValue* result) {
    RValue_Copy(result, left);
    switch (RValue_Kind(left)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        left->real += 1.0;
        break;
    // A string is incremented as its number, unlike +=, which refuses to add a number to it. For
    // "5", result keeps the text and left becomes 6.
    case KIND_STRING:
        StringToNumberInPlace(left);
        left->real += 1.0;
        break;
    case KIND_INT32:
        left->v32 = WrapAdd(left->v32, 1);
        break;
    case KIND_INT64:
        left->v64 = WrapAdd<std::int64_t>(left->v64, 1);
        break;
    default:
        // A unary operator has no second operand, so the same value fills both places in the
        // message.
        OperandError("++", left, left);
        break;
    }
    return left;
}

// Left is both the count and the destination, so the count is read before left is replaced. Zero
// or a negative count gives an empty string, as does a right operand that is not a string.
void RValue_RepeatString(RValue* left, const RValue* right) {
    const std::int32_t count = RValue_GetInt32(left);
    const SharedString* record = RValue_Kind(right) == KIND_STRING ? right->str : nullptr;
    const std::int32_t length = TextLength(record);
    const std::int32_t repeats = count > 0 ? count : 0;
    // The product is taken in 64 bits, so a large count reaches the length check without wrapping.
    SharedString* repeated = SharedString_CreateSized(CheckedTextLength(std::int64_t{length} * repeats));
    // The length test keeps a null record from being read and skips pointless rounds for an empty
    // text. For "ab" three times, the copies land at offsets 0, 2 and 4.
    for (std::int32_t i = 0; length > 0 && i < repeats; ++i) {
        std::memcpy(repeated->text + std::int64_t{i} * length, record->text,
                    static_cast<std::size_t>(length));
    }
    RValue_TakeString(left, repeated);
}

namespace {

// Says how StoreInteger writes back a result that was computed in 64 bits.
enum class IntegerWidth { Real, Int32, Int64 };

// Checked on the left operand only. The right one goes to RValue_GetInt64, so a string there is
// parsed.
bool IntegerOperandKind(std::uint32_t kind) {
    return kind == KIND_NUMBER || kind == KIND_BOOL || kind == KIND_INT32 || kind == KIND_INT64;
}

// The kind of a bitwise or div result: number beside anything that is not an integer, int32
// for two int32, int64 for the other integer pairs.
IntegerWidth ResultWidth(std::uint32_t leftKind, std::uint32_t rightKind) {
    // "Real" means any kind other than the two integers, so a boolean or string operand also makes
    // the result a number.
    const auto isReal = [](std::uint32_t kind) { return !(kind == KIND_INT32 || kind == KIND_INT64); };
    if (isReal(leftKind) || isReal(rightKind)) {
        return IntegerWidth::Real;
    }
    return leftKind == KIND_INT32 && rightKind == KIND_INT32 ? IntegerWidth::Int32 : IntegerWidth::Int64;
}

// Sets payload and kind but not the flags, so a caller that writes into a fresh slot must set
// those itself.
void StoreInteger(RValue* value, std::int64_t number, IntegerWidth width) {
    switch (width) {
    case IntegerWidth::Real:
        SetNumber(value, static_cast<double>(number));
        break;
    case IntegerWidth::Int32:
        // Zeroing v64 first leaves no old bits beside the narrower v32.
        value->v64 = 0;
        value->v32 = static_cast<std::int32_t>(number);
        value->kind = KIND_INT32;
        break;
    case IntegerWidth::Int64:
        SetInt64(value, number);
        break;
    }
}

std::int64_t Shift(std::int64_t number, std::int64_t count, bool left, int bits) {
    // C++ leaves such shift counts undefined, so they get the value a bit-by-bit shift would end
    // at: 0 to the left, all sign bits to the right. Thus -8 >> 70 gives -1.
    if (count < 0 || count >= bits) {
        return left ? 0 : (number < 0 ? -1 : 0);
    }
    // The left shift runs on unsigned bits so that it may push bits out freely. The right shift
    // keeps the sign: -8 >> 1 gives -4.
    return left ? static_cast<std::int64_t>(static_cast<std::uint64_t>(number) << count) : number >> count;
}

const char* BitOpText(BitOp op) {
    switch (op) {
    case BitOp::And:
        return "&=";
    case BitOp::Or:
        return "|=";
    case BitOp::Xor:
        return "^=";
    case BitOp::ShiftLeft:
        return "<<=";
    case BitOp::ShiftRight:
        return ">>=";
    }
    // Reached only if op holds a value outside the enumeration; the error message then names no
    // operator.
    return "";
}

} // namespace

RValue* RValue_BitAssign(RValue* left, const RValue* right, BitOp op) {
    const std::uint32_t leftKind = RValue_Kind(left);
    // Refused before either operand is converted, so left is unchanged and only one error is
    // reported.
    if (!IntegerOperandKind(leftKind)) {
        OperandError(BitOpText(op), left, right);
        return left;
    }
    const IntegerWidth width = ResultWidth(leftKind, RValue_Kind(right));
    // Number results use the full 64 bits: 1 << 32 is 0 for two int32 but 4294967296 when an
    // operand is a number.
    const int bits = width == IntegerWidth::Int32 ? 32 : 64;
    const std::int64_t a = RValue_GetInt64(left);
    const std::int64_t b = RValue_GetInt64(right);
    std::int64_t result = 0;
    switch (op) {
    case BitOp::And:
        result = a & b;
        break;
    case BitOp::Or:
        result = a | b;
        break;
    case BitOp::Xor:
        result = a ^ b;
        break;
    case BitOp::ShiftLeft:
        // Shifted in 64 bits and cut to 32 by StoreInteger, so for two int32 1 << 31 gives
        // INT32_MIN.
        result = Shift(bits == 32 ? std::int32_t(a) : a, b, true, bits);
        break;
    case BitOp::ShiftRight:
        result = Shift(bits == 32 ? std::int32_t(a) : a, b, false, bits);
        break;
    }
    StoreInteger(left, result, width);
    return left;
}

RValue* RValue_BitNot(RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    if (!IntegerOperandKind(kind)) {
        OperandError("~", value, value);
        return value;
    }
    // Passing the kind twice gives the operand's own width: an int32 stays int32, while numbers
    // and booleans become numbers. ~5 gives -6.
    StoreInteger(value, ~RValue_GetInt64(value), ResultWidth(kind, kind));
    return value;
}

// Both operands are truncated before dividing, so 7.9 div 2 gives 3, and a divisor of 0.5 becomes
// 0 and is reported. A reported zero divisor leaves the number 0 in result.
RValue* RValue_IntDiv(RValue* result, const RValue* a, const RValue* b) {
    const std::int64_t dividend = RValue_GetInt64(a);
    const std::int64_t divisor = RValue_GetInt64(b);
    std::int64_t quotient = 0;
    if (!IntegerDivide(dividend, divisor, &quotient)) {
        *result = RValue_MakeReal(0.0);
        return result;
    }
    // The operand kinds are read before anything is stored, so result may be the same slot as a or
    // b.
    StoreInteger(result, quotient, ResultWidth(RValue_Kind(a), RValue_Kind(b)));
    // StoreInteger leaves the flags as they were, and result may be a slot never filled before.
    result->flags = 0;
    return result;
}

RValue* RValue_Add(RValue* result, const RValue* a, const RValue* b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_AddAssign(t, b); });
}
// Goes through the integer form, so an int32 or int64 operand keeps its kind.
RValue* RValue_AddInt(RValue* result, const RValue* a, std::int32_t b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_AddAssignInt(t, b); });
}
RValue* RValue_AddDouble(RValue* result, const RValue* a, double b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_AddAssignDouble(t, b); });
}
RValue* RValue_AddFloat(RValue* result, const RValue* a, float b) {
    return RValue_AddDouble(result, a, b);
}
RValue* RValue_AddInt64(RValue* result, const RValue* a, std::int64_t b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_AddAssignInt64(t, b); });
}
RValue* RValue_IntAdd(RValue* result, std::int32_t a, const RValue* b) {
    return RValue_DoubleAdd(result, a, b);
}
// The scalar becomes the left operand, so its number kind decides: the result is a number, and a
// string b is parsed instead of joined.
RValue* RValue_DoubleAdd(RValue* result, double a, const RValue* b) {
    return IntoResult(result, RValue_MakeReal(a), [b](RValue* t) { RValue_AddAssign(t, b); });
}
RValue* RValue_FloatAdd(RValue* result, float a, const RValue* b) {
    return RValue_DoubleAdd(result, a, b);
}

RValue* RValue_Sub(RValue* result, const RValue* a, const RValue* b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_SubAssign(t, b); });
}
// There is no integer form for subtraction: b becomes a number, so int32 7 minus 2 gives the
// number 5, where RValue_AddInt would keep int32.
RValue* RValue_SubInt(RValue* result, const RValue* a, std::int32_t b) {
    return RValue_SubDouble(result, a, b);
}
RValue* RValue_SubDouble(RValue* result, const RValue* a, double b) {
    return WithRightNumber<RValue_Sub>(result, a, b);
}
// Wrapped as an int64 instead of a number, so an int64 a stays an int64 and keeps its full
// precision.
RValue* RValue_SubInt64(RValue* result, const RValue* a, std::int64_t b) {
    const RValue right = RValue_MakeInt64(b);
    return RValue_Sub(result, a, &right);
}
RValue* RValue_IntSub(RValue* result, std::int32_t a, const RValue* b) {
    return RValue_DoubleSub(result, a, b);
}
RValue* RValue_DoubleSub(RValue* result, double a, const RValue* b) {
    return WithLeftNumber<RValue_Sub>(result, a, b);
}

RValue* RValue_Mul(RValue* result, const RValue* a, const RValue* b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_MulAssign(t, b); });
}
RValue* RValue_MulInt(RValue* result, const RValue* a, std::int32_t b) {
    return RValue_MulDouble(result, a, b);
}
// A string a is refused, since repetition takes the string only on the right.
RValue* RValue_MulDouble(RValue* result, const RValue* a, double b) {
    return WithRightNumber<RValue_Mul>(result, a, b);
}
RValue* RValue_IntMul(RValue* result, std::int32_t a, const RValue* b) {
    return RValue_DoubleMul(result, a, b);
}
// With a on the left, a string b is repeated and not parsed: 3 and "ab" give "ababab".
RValue* RValue_DoubleMul(RValue* result, double a, const RValue* b) {
    return WithLeftNumber<RValue_Mul>(result, a, b);
}
RValue* RValue_FloatMul(RValue* result, float a, const RValue* b) {
    return RValue_DoubleMul(result, a, b);
}

RValue* RValue_Div(RValue* result, const RValue* a, const RValue* b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_DivAssign(t, b); });
}
// The divisor is a number, so integers divide as doubles: int32 7 by 2 gives 3.5, and dividing by
// 0 reports no error.
RValue* RValue_DivDouble(RValue* result, const RValue* a, double b) {
    return WithRightNumber<RValue_Div>(result, a, b);
}
RValue* RValue_DoubleDiv(RValue* result, double a, const RValue* b) {
    return WithLeftNumber<RValue_Div>(result, a, b);
}

RValue* RValue_Mod(RValue* result, const RValue* a, const RValue* b) {
    return IntoResult(result, *a, [b](RValue* t) { RValue_ModAssign(t, b); });
}
// Works through fmod because b becomes a number: int32 7 and 3 give the number 1, and a zero b is
// reported by CheckedFmod.
RValue* RValue_ModInt(RValue* result, const RValue* a, std::int32_t b) {
    return WithRightNumber<RValue_Mod>(result, a, b);
}

} // namespace vornak

/*
 * Converts script values to numbers, strings and 32-bit integers, reducing objects to primitives
 * first. An object given to JS_ToNumber or JS_ToString goes through F_JS_ToPrimitive to the hook
 * in g_defaultValue, and the primitive that comes back is fed into the same conversion again. The
 * integer conversions build on JS_ToNumber and then work on a plain double. Functions that return
 * an answer hand a failure or exception up unchanged, so the caller can tell the two apart. The
 * hook is the only state kept between calls.
 */
#include "engine/script/convert/js_convert.h"

#include <cmath>

#include "engine/core/values/value.h"
#include "engine/core/values/value_error.h"
#include "engine/script/convert/number_parse.h"
#include "engine/script/convert/number_text.h"

namespace vornak {

namespace {

// Fills the hook slot until an object runtime installs its own, so g_defaultValue is never null
// and can be called unchecked.
int NoDefaultValue(WZObjectBase*, RValue*, int) {
    return JS_ANSWER_FAILED;
}

JSDefaultValueHook g_defaultValue = NoDefaultValue;

} // namespace

double JS_NumericValue(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_INT32:
        return value->v32;
    case KIND_INT64:
        // Integers beyond 2^53 can lose low digits here, since a double holds 53 significant bits.
        return static_cast<double>(value->v64);
    default:
        return value->real;
    }
}

namespace {

// ToPrimitive of an object with `hint`, then `convert` of the primitive.
template <typename Convert> int ConvertThroughPrimitive(const RValue* object, int hint, Convert convert) {
    Value primitive;
    const int answer = F_JS_ToPrimitive(primitive.raw(), object, hint);
    if (answer != JS_ANSWER_OK) {
        // Returning here keeps `convert` from running on a primitive that was never written.
        return answer;
    }
    return convert(primitive.raw());
}

// Keeps the integer part modulo 2^32 for magnitudes below 2^63: 4294967297.5 truncates to
// 4294967297 and leaves 1, while -1 leaves 0xFFFFFFFF.
std::uint32_t LowBitsOfInteger(double number) {
    // NaN and infinities must leave before the cast below, which is undefined for values an int64
    // cannot hold.
    if (std::isnan(number) || std::isinf(number) || number == 0.0) {
        return 0;
    }
    const double truncated = std::trunc(number);
    // A magnitude of 2^63 or more converts to the integer 0x8000000000000000, whose low half is 0.
    const std::int64_t wide =
        std::fabs(truncated) < 9223372036854775808.0 ? static_cast<std::int64_t>(truncated) : INT64_MIN;
    return static_cast<std::uint32_t>(wide);
}

template <typename Convert> int IntegerConversion(RValue* out, const RValue* value, Convert convert) {
    // Starts at 0 because JS_ToNumber can answer OK without writing, for kinds it does not
    // convert; such a value then becomes 0.
    Value number = Value(0.0);
    const int answer = JS_ToNumber(number.raw(), value, false);
    if (answer != JS_ANSWER_OK) {
        return answer;
    }
    *out = RValue_MakeReal(convert(JS_NumericValue(number.raw())));
    return JS_ANSWER_OK;
}

} // namespace

JSDefaultValueHook JS_SetDefaultValueHook(JSDefaultValueHook hook) {
    const JSDefaultValueHook previous = g_defaultValue;
    g_defaultValue = hook != nullptr ? hook : NoDefaultValue;
    return previous;
}

bool JS_IsPrimitive(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_STRING:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_NULL:
    case KIND_BOOL:
        return true;
    default:
        return false;
    }
}

int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint) {
    if (JS_IsPrimitive(value)) {
        RValue_Assign(out, value);
        return JS_ANSWER_OK;
    }
    if (RValue_Kind(value) == KIND_OBJECT && value->obj != nullptr) {
        return g_defaultValue(value->obj, out, hint);
    }
    // An object value whose pointer is null also ends here, not in the hook.
    Value_RuntimeError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(RValue_Kind(value)));
    return JS_ANSWER_FAILED;
}

int JS_ToNumber(RValue* out, const RValue* value, bool int64Flag) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
        *out = RValue_MakeReal(JS_NumericValue(value));
        return JS_ANSWER_OK;
    case KIND_NULL:
        *out = RValue_MakeReal(0.0);
        return JS_ANSWER_OK;
    case KIND_UNDEFINED:
        *out = RValue_MakeReal(JS_NaN());
        return JS_ANSWER_OK;
    case KIND_STRING:
        *out = JS_ParseNumberText(RValue_GetCString(value), int64Flag);
        return JS_ANSWER_OK;
    case KIND_OBJECT:
        return ConvertThroughPrimitive(value, KIND_NUMBER, [out, int64Flag](const RValue* primitive) {
            return JS_ToNumber(out, primitive, int64Flag);
        });
    default:
        return JS_ANSWER_OK;
    }
}

int JS_ToString(RValue* out, const RValue* value) {
    RValue_SetUnset(out);
    const char* text = nullptr;
    char number[kNumberTextCapacity];
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
        // Integer kinds are formatted through a double as well, so one layout serves the three
        // numeric kinds.
        Number_FormatText(JS_NumericValue(value), number);
        text = number;
        break;
    case KIND_STRING:
        RValue_Copy(out, value);
        return JS_ANSWER_OK;
    case KIND_UNDEFINED:
        text = "undefined";
        break;
    case KIND_NULL:
        text = "null";
        break;
    case KIND_BOOL:
        text = value->real != 0.0 ? "true" : "false";
        break;
    case KIND_OBJECT:
        return ConvertThroughPrimitive(
            value, KIND_STRING, [out](const RValue* primitive) { return JS_ToString(out, primitive); });
    default:
        // Unlike JS_ToNumber, an unlisted kind still produces a value here.
        text = "[[unknown]]";
        break;
    }
    RValue_InitString(out, text);
    return JS_ANSWER_OK;
}

double Number_ToInteger(double number) {
    if (std::isnan(number)) {
        return 0.0;
    }
    if (std::isinf(number) || number == 0.0) {
        return number;
    }
    return std::trunc(number);
}

std::int32_t Number_ToInt32(double number) {
    // The same 32 bits read as signed: 2147483648 has the bits 0x80000000 and comes out as
    // -2147483648.
    return static_cast<std::int32_t>(LowBitsOfInteger(number));
}

std::uint32_t Number_ToUint32(double number) {
    return LowBitsOfInteger(number);
}

double JS_ToInteger(const RValue* value) {
    Value number = Value(0.0);
    // The answer is not passed on; when the conversion writes nothing, the 0 set above remains and
    // the result is 0.
    JS_ToNumber(number.raw(), value, false);
    return Number_ToInteger(JS_NumericValue(number.raw()));
}

int JS_ToInt32(RValue* out, const RValue* value) {
    return IntegerConversion(out, value, Number_ToInt32);
}

int JS_ToUint32(RValue* out, const RValue* value) {
    return IntegerConversion(out, value, Number_ToUint32);
}

} // namespace vornak

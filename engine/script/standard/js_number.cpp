/*
 * Implements the Number constructor, its constants and the methods on its prototype. Each method
 * first gets the receiver's number from SelfNumber, then checks its optional argument, and leaves
 * the formatting to the Number_To...Text helpers. Errors are thrown inside the helpers, which
 * answer false so that the caller returns with its result untouched. JS_InitNumber reads the
 * shared objectPrototype, so JS_InitObject has to run before it.
 */
#include "engine/script/standard/js_number.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/convert/number_parse.h"
#include "engine/script/convert/number_text.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_standard.h"

namespace vornak {
namespace {

constexpr JSMethod kNumberMethods[] = {
    {"toString", JS_Number_ToString, 0},
    {"toLocaleString", JS_Number_ToLocaleString, 0},
    {"valueOf", JS_Number_ValueOf, 0},
    {"toFixed", JS_Number_ToFixed, 1},
    {"toExponential", JS_Number_ToExponential, 1},
    {"toPrecision", JS_Number_ToPrecision, 1},
};

// MIN_VALUE is the smallest positive double, a denormal, not the most negative number.
const struct {
    const char* name;
    double value;
} kNumberConstants[] = {
    {"MAX_VALUE", std::numeric_limits<double>::max()},
    {"MIN_VALUE", std::numeric_limits<double>::denorm_min()},
    {"NaN", JS_NaN()},
    {"NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity()},
    {"POSITIVE_INFINITY", std::numeric_limits<double>::infinity()},
};

/// The receiver's number; false with a TypeError `message` thrown when the receiver is not a
/// Number (`needClass`) or holds no primitive.
bool SelfNumber(CInstance* self, bool needClass, const char* message, double* number) {
    WZObjectBase* object = JS_ObjectOf(self);
    const RValue* primitive =
        object != nullptr ? WZObjectBase_FindProperty(object, kJSPrimitiveValue) : nullptr;
    // The toString, toLocaleString and valueOf methods ask for the Number class. The digit methods
    // pass needClass as false, so for them a receiver of another class passes as long as it holds
    // a primitive value, which JS_NumericValue then turns into a number.
    if ((needClass && !JS_HasClass(object, "Number")) || primitive == nullptr ||
        RValue_Kind(primitive) == KIND_UNSET) {
        JS_ThrowTypeError(message);
        return false;
    }
    *number = JS_NumericValue(primitive);
    return true;
}

/// ToInteger of the digits argument; false with the RangeError thrown outside [low, 20].
bool DigitsInRange(const RValue& argument, double low, const char* message, int* digits) {
    // The range is tested after the fraction is dropped, so 20.9 counts as 20 and -0.5 as 0.
    // Infinity fails the upper bound, which keeps the cast to int below within range.
    const double wanted = JS_ToInteger(&argument);
    if (wanted < low || wanted > 20) {
        JS_ThrowRangeError(message);
        return false;
    }
    *digits = static_cast<int>(wanted);
    return true;
}

bool IsUndefinedArg(const RValue& value) {
    return RValue_Kind(&value) == KIND_UNDEFINED;
}

/// ToInteger truncated to 32 bits; out of range (infinities included) gives -2^31.
std::int32_t RadixOf(const RValue& argument) {
    // The range test precedes the cast because casting a double that does not fit is undefined.
    // INT32_MIN lies outside 2 to 36, so JS_Number_ToString turns it into a RangeError.
    const double radix = JS_ToInteger(&argument);
    return radix >= -2147483648.0 && radix <= 2147483647.0 ? static_cast<std::int32_t>(radix) : INT32_MIN;
}

} // namespace

VORNAK_BUILTIN(JS_Number_Call) {
    if (argc == 0) {
        result = RValue_MakeReal(0);
        return;
    }
    RValue number = RValue_MakeReal(0);
    const int answer = JS_ToNumber(&number, &argv[0], false);
    // Only JS_ANSWER_FAILED needs an error thrown here. For JS_ANSWER_EXCEPTION one is already on
    // its way, and neither line acts on it.
    if (answer == JS_ANSWER_FAILED) JS_ThrowTypeError("Could not convert to a number");
    if (answer == JS_ANSWER_OK) result = number;
}

void JS_Number_Construct(RValue& result, CScriptRef*, CInstance*, std::int32_t argc, RValue* args) {
    double number = 0;
    if (argc > 0) {
        RValue converted = RValue_MakeReal(0);
        // With an exception under way no object is built and the result is left alone.
        if (JS_ToNumber(&converted, &args[0], false) == JS_ANSWER_EXCEPTION) return;
        number = JS_NumericValue(&converted);
    }
    result = JS_ObjectValue(JS_NewNumberObject(number));
}

VORNAK_BUILTIN(JS_Number_ToString) {
    double number = 0;
    if (!SelfNumber(self, true,
                    "Cannot use Number.prototype.toString on an object which is not of type Number.",
                    &number))
        return;
    // The argument count must be exactly 1: with two arguments the radix is ignored and the text
    // is decimal. An explicit undefined also means 10.
    const std::int32_t radix = argc == 1 && !IsUndefinedArg(argv[0]) ? RadixOf(argv[0]) : 10;
    // The radix is already truncated here, so 10.5 takes the decimal path as well. Radix 10 never
    // reaches Number_ToRadixText.
    if (radix == 10) return Builtin_SetText(result, Number_ToText(number));
    if (radix < 2 || radix > 36)
        return JS_ThrowRangeError("Number.prototype.toString radix must be between 2 and 36 inclusive.");
    Builtin_SetText(result, Number_ToRadixText(number, radix));
}

VORNAK_BUILTIN(JS_Number_ToLocaleString) {
    double number = 0;
    if (SelfNumber(self, true, "NoMessage", &number)) Builtin_SetText(result, Number_ToText(number));
}

VORNAK_BUILTIN(JS_Number_ValueOf) {
    double number = 0;
    if (SelfNumber(self, true, "NoMessage", &number)) result = RValue_MakeReal(number);
}

VORNAK_BUILTIN(JS_Number_ToFixed) {
    double number = 0;
    int digits = 0;
    if (!SelfNumber(self, false, "NoMessage", &number)) return;
    // Without an argument digits stays 0. Unlike the two methods below, an explicit undefined is
    // not singled out but goes through DigitsInRange.
    if (argc > 0 &&
        !DigitsInRange(argv[0], 0, "Number.prototype.toFixed fraction digits should be >= 1 and <= 20",
                       &digits))
        return;
    Builtin_SetText(result, Number_ToFixedText(number, digits));
}

VORNAK_BUILTIN(JS_Number_ToExponential) {
    double number = 0;
    // The number of fraction digits used when the argument is missing or undefined.
    int digits = 5;
    if (!SelfNumber(self, false, "NoMessage", &number)) return;
    if (argc > 0 && !IsUndefinedArg(argv[0]) &&
        !DigitsInRange(argv[0], 0, "Number.prototype.toExponential fraction digits should be >= 1 and <= 20",
                       &digits))
        return;
    Builtin_SetText(result, Number_ToExponentialText(number, digits));
}

VORNAK_BUILTIN(JS_Number_ToPrecision) {
    double number = 0;
    if (!SelfNumber(self, false, "NoMessage", &number)) return;
    // No precision means the same text as toString without a radix. This has to precede the range
    // check, whose lower bound is 1 here because a precision counts significant digits.
    if (argc == 0 || IsUndefinedArg(argv[0])) return Builtin_SetText(result, Number_ToText(number));
    int precision = 0;
    if (DigitsInRange(argv[0], 1, "Number.prototype.toPrecision fraction digits should be > 1 and <= 20",
                      &precision))
        Builtin_SetText(result, Number_ToPrecisionText(number, precision));
}

CScriptRef* JS_InitNumber() {
    WZObjectBase* prototype = JS_NewStandardPrototype("Number", JS_Globals().objectPrototype);
    // Gives the prototype a primitive value of 0 under the key SelfNumber looks up, so that the
    // prototype holds a number of its own.
    WZObjectBase_AddRealProperty(prototype, kJSPrimitiveValue, 0, 0);
    // Shared through JS_Globals() so that code elsewhere can reach the prototype without looking
    // up the script-visible Number, which a script may replace.
    JS_Globals().numberPrototype = prototype;
    JS_AddMethods(prototype, kNumberMethods);
    CScriptRef* constructor = JS_NewStandardConstructor(JS_Number_Call, JS_Number_Construct, 0, prototype, 0);
    for (const auto& constant : kNumberConstants)
        WZObjectBase_AddRealProperty(constructor, constant.name, constant.value, 0);
    JS_AddGlobal("Number", constructor);
    return constructor;
}

} // namespace vornak

/*
 * Compares values by script rules and gives their typeof text and truth value. Loose equality
 * converts one operand at a time and calls itself again until the kinds match or no rule applies,
 * while strict equality has no such step and no failure answer. The relational compare brings both
 * sides to primitives and then compares them as text or as numbers. Conversions can throw, so
 * callers must check the answer before they use the result.
 */
#include "engine/script/convert/js_compare.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/objects/object_base.h"
#include "engine/core/report/runtime_error.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/strings/js_utf16.h"

namespace vornak {
namespace {

// Bool belongs here for strict equality; loose equality converts bools by its own rule instead.
bool IsNumberFamily(std::uint32_t kind) {
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL;
}

bool SameText(const RValue* x, const RValue* y) {
    const char* a = RValue_GetCString(x);
    const char* b = RValue_GetCString(y);
    // A null text counts as empty, which also keeps string_view from being built on a null
    // pointer.
    return std::string_view(a != nullptr ? a : "") == std::string_view(b != nullptr ? b : "");
}

/// Converts one side and compares again; `converted` is released afterwards.
using Conversion = int (*)(RValue* out, const RValue* value);
// Ends in a second JS_AbstractEquals with the converted side in its old position, so several steps
// can follow each other: true == "1" becomes 1 == "1", then 1 == 1. Only a failed conversion at
// this step throws here; a failure from the nested comparison has thrown already and is just
// passed on.
int CompareConverted(double* out, const RValue* x, const RValue* y, bool convertLeft, Conversion convert,
                     const char* failure) {
    RValue converted = RValue_MakeEmpty(KIND_UNDEFINED);
    const int answer = convert(&converted, convertLeft ? x : y);
    if (answer == JS_ANSWER_FAILED) {
        JS_ThrowTypeError(failure);
        return JS_ANSWER_FAILED;
    }
    // An exception is already propagating, so no TypeError is thrown on top of it.
    if (answer != JS_ANSWER_OK) return answer;
    const int result =
        convertLeft ? JS_AbstractEquals(out, &converted, y) : JS_AbstractEquals(out, x, &converted);
    RValue_Free(&converted);
    return result;
}

int ToNumberOf(RValue* out, const RValue* value) {
    return JS_ToNumber(out, value, false);
}
// KIND_UNSET is passed as the hint, so neither string nor number is asked for.
int ToPrimitiveOf(RValue* out, const RValue* value) {
    return F_JS_ToPrimitive(out, value, KIND_UNSET);
}

bool IsStringOrNumber(std::uint32_t kind) {
    return kind == KIND_STRING || kind == KIND_NUMBER;
}

bool SameKindEquals(const RValue* x, const RValue* y) {
    switch (RValue_Kind(x)) {
    case KIND_NUMBER:
        // A NaN is unequal even to itself by the floating-point comparison.
        return x->real == y->real;
    case KIND_STRING:
        return SameText(x, y);
    case KIND_UNDEFINED:
    case KIND_NULL:
        return true;
    case KIND_OBJECT:
        // Objects are equal only when they are the same object; their contents are not looked at.
        return x->obj == y->obj;
    case KIND_BOOL:
        return x->real == y->real;
    default:
        return false;
    }
}

/// Less-than of two texts by their code points.
bool TextLess(const char* a, const char* b) {
    const std::size_t lengthA = std::strlen(a);
    const std::size_t lengthB = std::strlen(b);
    // `a` starts with `b`, so it is equal or longer and not less: "abc" < "ab" and "ab" < "ab" are
    // both false. An empty `b` ends here too.
    if (std::strncmp(a, b, lengthB) == 0) return false;
    // `a` is a true prefix of `b` here, since equal texts have already returned: "ab" < "abc"
    // holds.
    if (std::strncmp(a, b, lengthA) == 0) return true;
    Utf8Cursor left(a);
    Utf8Cursor right(b);
    for (;;) {
        const char32_t x = left.Next();
        const char32_t y = right.Next();
        // Neither text is a prefix of the other by now, so well-formed texts differ before either
        // one ends.
        if (x == 0 || y == 0) {
            Code_RuntimeError("I don't think we should get here...");
            return true;
        }
        if (x != y) return x < y;
    }
}

} // namespace

const char* JS_TypeOf(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
        return "number";
    case KIND_STRING:
        return "string";
    case KIND_UNDEFINED:
    case KIND_UNSET:
        return "undefined";
    case KIND_OBJECT:
        // The object pointer is tested before its kind is read; a null one gives "object".
        return value->obj != nullptr && value->obj->objectKind == OBJECT_KIND_SCRIPT_REF ? "function"
                                                                                         : "object";
    case KIND_NULL:
        return "object";
    case KIND_BOOL:
        return "boolean";
    default:
        return "[[unknown]]";
    }
}

bool JS_KindsDiffer(std::uint32_t a, std::uint32_t b) {
    if (IsNumberFamily(a) && IsNumberFamily(b)) return false;
    return a != b;
}

// The rules are tried in order, and a pair that none of them matches keeps the 0 set at the start,
// as null == 0 does.
int JS_AbstractEquals(double* out, const RValue* x, const RValue* y) {
    *out = 0;
    const std::uint32_t kindX = RValue_Kind(x);
    const std::uint32_t kindY = RValue_Kind(y);
    if (kindX == kindY) {
        *out = SameKindEquals(x, y) ? 1 : 0;
        return JS_ANSWER_OK;
    }
    if (kindX == KIND_NUMBER && kindY == KIND_STRING)
        return CompareConverted(out, x, y, false, ToNumberOf,
                                "Failed to convert right-hand-side of == to a number.");
    if (kindX == KIND_STRING && kindY == KIND_NUMBER)
        return CompareConverted(out, x, y, true, ToNumberOf,
                                "Failed to convert left-hand-side of == to a number.");
    // Bools are converted before the object rules are tried, so true == object first becomes 1 ==
    // object and the object is turned into a primitive in the nested call.
    if (kindX == KIND_BOOL)
        return CompareConverted(out, x, y, true, ToNumberOf,
                                "Failed to convert left-hand-side of == to a number.");
    if ((kindX == KIND_UNDEFINED && kindY == KIND_NULL) || (kindX == KIND_NULL && kindY == KIND_UNDEFINED)) {
        *out = 1;
        return JS_ANSWER_OK;
    }
    if (kindY == KIND_BOOL)
        return CompareConverted(out, x, y, false, ToNumberOf,
                                "Failed to convert right-hand-side of == to a number.");
    if (IsStringOrNumber(kindX) && kindY == KIND_OBJECT)
        return CompareConverted(out, x, y, false, ToPrimitiveOf,
                                "Failed to convert right-hand-side of == to a primitive.");
    if (IsStringOrNumber(kindY) && kindX == KIND_OBJECT)
        return CompareConverted(out, x, y, true, ToPrimitiveOf,
                                "Failed to convert left-hand-side of == to a primitive.");
    return JS_ANSWER_OK;
}

bool JS_StrictEquals(const RValue* x, const RValue* y) {
    // Kinds of one family get past this test, so from here `y` may have another numeric kind than
    // `x`; the numeric case therefore compares both as doubles.
    if (JS_KindsDiffer(RValue_Kind(x), RValue_Kind(y))) return false;
    switch (RValue_Kind(x)) {
    case KIND_UNDEFINED:
    case KIND_NULL:
        return true;
    case KIND_NUMBER:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL: {
        const double a = JS_NumericValue(x);
        const double b = JS_NumericValue(y);
        return !std::isnan(a) && !std::isnan(b) && a == b;
    }
    case KIND_STRING:
        return SameText(x, y);
    case KIND_OBJECT:
        return x->obj == y->obj;
    default:
        return false;
    }
}

int JS_AbstractRelationalCompare(RValue* out, const RValue* x, const RValue* y, bool leftFirst) {
    *out = RValue_MakeReal(0);
    RValue px = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue py = RValue_MakeEmpty(KIND_UNDEFINED);
    // Converting an object can run script code, so the order of the two conversions is visible to
    // scripts. The second one is skipped when the first did not succeed.
    const int first = leftFirst ? ToPrimitiveOf(&px, x) : ToPrimitiveOf(&py, y);
    const int second = first != JS_ANSWER_OK ? first
                       : leftFirst           ? ToPrimitiveOf(&py, y)
                                             : ToPrimitiveOf(&px, x);
    int answer = second;
    if (answer == JS_ANSWER_FAILED) {
        JS_ThrowTypeError("Comparison failed to convert left argument to primitive value.");
    } else if (answer == JS_ANSWER_OK && RValue_Kind(&px) == KIND_STRING && RValue_Kind(&py) == KIND_STRING) {
        // Text order is used only when both sides are strings: "10" < "9" gives 1 because '1'
        // comes before '9', while "10" < 9 goes through numbers and gives 0.
        out->real = TextLess(RValue_GetCString(&px), RValue_GetCString(&py)) ? 1 : 0;
    } else if (answer == JS_ANSWER_OK) {
        RValue nx = RValue_MakeReal(0);
        RValue ny = RValue_MakeReal(0);
        if ((answer = JS_ToNumber(&nx, &px, false)) == JS_ANSWER_OK &&
            (answer = JS_ToNumber(&ny, &py, false)) == JS_ANSWER_OK) {
            const double a = JS_NumericValue(&nx);
            const double b = JS_NumericValue(&ny);
            // NaN has no order, so the result is undefined instead of 0, which lets a caller tell
            // it from "not less".
            if (std::isnan(a) || std::isnan(b))
                *out = RValue_MakeEmpty(KIND_UNDEFINED);
            else
                out->real = a < b ? 1 : 0;
        }
    }
    // Reached on every path; a side that was never converted is still the undefined it started as.
    RValue_Free(&px);
    RValue_Free(&py);
    return answer;
}

bool JS_ToBoolean(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // Both zeros and NaN are false. NaN needs its own test because NaN != 0 is true.
        return value->real != 0 && !std::isnan(value->real);
    case KIND_INT32:
        return value->v32 != 0;
    case KIND_INT64:
        return value->v64 != 0;
    case KIND_STRING: {
        const char* text = RValue_GetCString(value);
        // Only the empty text is false, so "0" and "false" are true.
        return text != nullptr && *text != '\0';
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
        return false;
    case KIND_OBJECT:
        return true;
    default:
        Code_RuntimeError("unhandled type (%d) for JS_ToBoolean", static_cast<int>(RValue_Kind(value)));
        return false;
    }
}

} // namespace vornak

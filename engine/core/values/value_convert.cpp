/*
 * Converts script values to C++ types by switching on the kind, and parses text for those
 * conversions and for comparison. The StringTo functions report success as a bool and write their
 * output only then; the String_To...Checked functions add the optional error message, and the
 * RValue_Get functions build on the plain parsers. Errors go to a handler that may return, so each
 * error path goes on to return a default.
 */
#include "engine/core/values/value_convert.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <strings.h>

#include "engine/core/values/value_error.h"

namespace vornak {

namespace {

// The text used in conversion messages: a missing text reads as empty.
const char* MessageText(const RValue* value) {
    return SharedString_Text(value->str);
}

// Reports the error for a kind no conversion accepts; `prefix` names the conversion.
struct KindErrors {
    const char* array;
    const char* undefinedKind; // null when undefined converts silently
    const char* unset;
    const char* wrongType; // has one %d for the kind
};

// The wrongType text is itself the format string and must hold exactly one %d; the other texts are
// printed through "%s". Callers return their default afterwards, since the handler may come back.
void ReportKindError(const RValue* value, const KindErrors& errors) {
    switch (RValue_Kind(value)) {
    case KIND_ARRAY:
        Value_RuntimeError("%s", errors.array);
        break;
    case KIND_UNDEFINED:
        if (errors.undefinedKind != nullptr) {
            Value_RuntimeError("%s", errors.undefinedKind);
        }
        break;
    case KIND_UNSET:
        Value_RuntimeError("%s", errors.unset);
        break;
    default:
        Value_RuntimeError(errors.wrongType, static_cast<int>(RValue_Kind(value)));
        break;
    }
}

constexpr KindErrors kRealErrors{"REAL argument is array", "REAL argument is undefined",
                                 "REAL argument is unset", "REAL argument incorrect type %d"};
constexpr KindErrors kInt32Errors{"I32 argument is array", "I32 argument is undefined",
                                  "I32 argument is unset", "I32 argument incorrect type %d"};
constexpr KindErrors kInt64Errors{"INT64 argument is array", "I64 argument is undefined",
                                  "I64 argument is unset", "I64 argument incorrect type %d"};
// The null entry makes undefined convert to false without an error.
constexpr KindErrors kBoolErrors{"bool argument is array", nullptr, "bool argument is unset",
                                 "bool argument incorrect type %d"};
constexpr KindErrors kPtrErrors{"PTR argument is array", "PTR argument is undefined", "PTR argument is unset",
                                "PTR argument incorrect type %d"};

// The string's number, or 0 after "unable to convert string ... to <target>".
template <typename T>
T ParsedOrReported(const RValue* value, bool (*parse)(const char*, T*), const char* target) {
    T number = 0;
    // A null text fails the parse and is reported here, with MessageText standing in for it.
    // RValue_GetReal and RValue_GetBoolInFull instead give their default silently for a null text.
    if (!parse(RValue_GetCString(value), &number)) {
        Value_RuntimeError("unable to convert string \"%s\" to %s", MessageText(value), target);
        return 0;
    }
    return number;
}

} // namespace

double String_StrtodC(const char* text, char** end) {
    // Built once on the first call and kept. In a locale with a decimal comma, plain strtod would
    // read "1.5" as 1.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, end, cLocale);
}

bool StringToDouble(const char* text, double* out) {
    if (text == nullptr) {
        return false;
    }
    char* end = nullptr;
    const double number = String_StrtodC(text, &end);
    // strtod returns 0 both for "0" and for text without a number, so only the end pointer tells
    // them apart. "12abc" reads as 12, while "abc" fails and leaves *out alone, which lets callers
    // preset a default.
    if (end == text) {
        return false;
    }
    *out = number;
    return true;
}

bool StringToInt64(const char* text, std::int64_t* out) {
    if (text == nullptr) {
        return false;
    }
    char* end = nullptr;
    // Reading stops at the first character that is not a digit, so "3.9" gives 3 and "1e3" gives
    // 1. Values beyond 64 bits come back as the nearest limit and still count as success.
    const long long number = std::strtoll(text, &end, 10);
    if (end == text) {
        return false;
    }
    *out = number;
    return true;
}

// Parsing at 64 bits first lets the clamp see the overflow: "3000000000" becomes 2147483647.
bool StringToInt32(const char* text, std::int32_t* out) {
    std::int64_t number;
    if (!StringToInt64(text, &number)) {
        return false;
    }
    *out = number > INT32_MAX   ? INT32_MAX
           : number < INT32_MIN ? INT32_MIN
                                : static_cast<std::int32_t>(number);
    return true;
}

// The number is tried first, and a leading number is enough: "1x" is true and "0.5" is false. The
// words must match in full, so "true" followed by a blank fails.
bool StringToBool(const char* text, bool* out) {
    double number;
    if (StringToDouble(text, &number)) {
        *out = number > 0.5;
        return true;
    }
    // A null text also fails StringToDouble and must stop here, before strcasecmp reads it.
    if (text == nullptr) {
        return false;
    }
    if (strcasecmp(text, "true") == 0 || strcasecmp(text, "false") == 0) {
        *out = strcasecmp(text, "true") == 0;
        return true;
    }
    return false;
}

// `failed` is written on success as well, so callers need not clear it. The result after a failure
// is the preset 0, because StringToDouble leaves its output untouched.
double String_ToDoubleChecked(const char* text, bool strict, bool* failed) {
    double number = 0.0;
    *failed = !StringToDouble(text, &number);
    if (*failed && strict) {
        Value_RuntimeError("unable to convert string \"%s\" to float", text != nullptr ? text : "");
    }
    return number;
}

// Fractions are cut by the integer parse, so "7.9" compares as 7 against an int32 or int64.
std::int64_t String_ToInt64Checked(const char* text, bool strict, bool* failed) {
    std::int64_t number = 0;
    *failed = !StringToInt64(text, &number);
    if (*failed && strict) {
        Value_RuntimeError("unable to convert string \"%s\" to int64", text != nullptr ? text : "");
    }
    return number;
}

// Numeric text works too: "2" is true and so equals a true boolean in a comparison.
bool String_ToBoolChecked(const char* text, bool strict, bool* failed) {
    bool truth = false;
    *failed = !StringToBool(text, &truth);
    if (*failed && strict) {
        Value_RuntimeError("unable to convert string \"%s\" to bool", text != nullptr ? text : "");
    }
    return truth;
}

double RValue_GetReal(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value->real;
    case KIND_STRING: {
        const char* text = RValue_GetCString(value);
        double number = 0.0;
        // A null text skips the parse and gives 0 without an error; only text that is present and
        // unreadable is reported.
        if (text != nullptr && !StringToDouble(text, &number)) {
            Value_RuntimeError("unable to convert string \"%s\" to number", text);
            return 0.0;
        }
        return number;
    }
    case KIND_INT32:
        return value->v32;
    // A pointer gives its address as a number. Magnitudes above 2^53 may be rounded, as a double
    // has 53 bits of precision.
    case KIND_PTR:
    case KIND_INT64:
        return static_cast<double>(value->v64);
    default:
        ReportKindError(value, kRealErrors);
        return 0.0;
    }
}

std::int32_t RValue_GetInt32(const RValue* value) {
    switch (RValue_Kind(value)) {
    // Out-of-range numbers and out-of-range text end differently: the number 3000000000 gives
    // INT32_MIN, the string "3000000000" gives INT32_MAX.
    case KIND_NUMBER:
    case KIND_BOOL:
        return TruncateToInt32(value->real);
    case KIND_STRING:
        return ParsedOrReported(value, StringToInt32, "integer");
    // An int64 or pointer is read through v32 with no range check or clamping.
    case KIND_INT32:
    case KIND_PTR:
    case KIND_INT64:
        return value->v32;
    default:
        ReportKindError(value, kInt32Errors);
        return 0;
    }
}

std::int64_t RValue_GetInt64(const RValue* value) {
    switch (RValue_Kind(value)) {
    // Truncates toward zero, so -2.7 gives -2. Bitwise operators, integer division and int64
    // comparisons get their operands this way.
    case KIND_NUMBER:
    case KIND_BOOL:
        return TruncateToInt64(value->real);
    case KIND_STRING:
        return ParsedOrReported(value, StringToInt64, "int64");
    case KIND_INT32:
        return value->v32;
    case KIND_PTR:
    case KIND_INT64:
        return value->v64;
    default:
        ReportKindError(value, kInt64Errors);
        return 0;
    }
}

// Numbers and booleans are handled again here, so a direct call gives the same answer as
// RValue_GetBool. Truth means above 0.5 for reals and above 0 for integers, which makes negative
// values false.
bool RValue_GetBoolInFull(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value->real > 0.5;
    case KIND_STRING: {
        const char* text = RValue_GetCString(value);
        bool truth = false;
        if (text != nullptr && !StringToBool(text, &truth)) {
            Value_RuntimeError("unable to convert string \"%s\" to bool", text);
            return false;
        }
        return truth;
    }
    case KIND_INT32:
        return value->v32 > 0;
    case KIND_INT64:
        return value->v64 > 0;
    // A pointer has no truth value, not even a null one: it is reported and gives false.
    case KIND_PTR:
        Value_RuntimeError("bool argument is ptr");
        return false;
    default:
        ReportKindError(value, kBoolErrors);
        return false;
    }
}

void* RValue_GetPtr(const RValue* value) {
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return reinterpret_cast<void*>(TruncateToInt64(value->real));
    // Text is read as hexadecimal, so "ff" gives address 255. Text without hex digits gives null,
    // with no error reported.
    case KIND_STRING: {
        const char* text = RValue_GetCString(value);
        return text != nullptr ? reinterpret_cast<void*>(std::strtoull(text, nullptr, 16)) : nullptr;
    }
    case KIND_INT32:
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(value->v32));
    // Objects are accepted only by this conversion; the others report them as an incorrect type.
    case KIND_PTR:
    case KIND_OBJECT:
    case KIND_INT64:
        return value->ptr;
    default:
        ReportKindError(value, kPtrErrors);
        return nullptr;
    }
}

} // namespace vornak

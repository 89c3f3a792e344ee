/*
 * Reads one slot of a built-in's argument array as a C++ value. Each accessor switches on the
 * slot's kind: numeric kinds are cast in place, while the number readers send other kinds to
 * ConvertToNumber, which parses text directly and objects through their toString hook. What still
 * cannot be read goes to ReportType, followed by a fixed default for the case where the error
 * returns. Arg_GetString works the other way, printing numbers and objects into a stack buffer or
 * temporary and keeping the result in the argument scratch area.
 */
#include "engine/core/arg_accessors.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/arg_scratch.h"
#include "engine/core/call_path.h"
#include "engine/core/runtime_error.h"
#include "engine/core/script_number.h"
#include "engine/core/value.h"

namespace vornak {
namespace {

// Both powers are exact as doubles, which INT64_MAX and UINT64_MAX are not, so the range tests use
// a strict < against these instead of <= against the integer maximum.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

const char* BuiltinName() {
    const BuiltinFunction* running = Code_CurrentBuiltin();
    return running != nullptr ? running->name : "<no built-in>";
}

// `index` is 0-based and printed from 1, so index 0 is reported as argument 1. The call may return
// in soft-error mode, so the caller must still return a default.
[[gnu::cold]] void ReportType(const RValue* args, int32_t index, const char* expecting) {
    Code_RuntimeError("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), index + 1,
                      RValue_TypeName(&args[index]), expecting);
}

// Only the first byte counts: "12abc" passes, while "-5", ".5", " 5", the empty text and null do
// not.
bool StartsWithDigit(const char* text) {
    return text != nullptr && text[0] >= '0' && text[0] <= '9';
}

// The object runtime's ToNumber of an object: its primitive value is its toString text; a
// null object is 0 and an object without a callable toString is not a number.
RValue ObjectToNumber(const RValue& object, ScriptNumberOption option) {
    if (object.obj == nullptr) {
        return RValue_MakeReal(0.0);
    }
    Value text;
    if (!g_valueObjectHooks.callToString(object.obj, text.raw()) || text.kind() != KIND_STRING) {
        return RValue_MakeReal(ScriptNaN());
    }
    // This text skips the StartsWithDigit test that string arguments must pass, so an object
    // printing as "-5" still reaches the conversion.
    return Text_ToScriptNumber(RValue_GetCString(text.raw()), option);
}

// The string and object columns of the accessor table: false when the value is of neither
// kind or is a text that does not start with a decimal digit.
bool ConvertToNumber(const RValue& value, ScriptNumberOption option, RValue* number) {
    switch (RValue_Kind(&value)) {
    case KIND_STRING: {
        const char* text = RValue_GetCString(&value);
        // Refusing leaves `*number` unwritten, so callers may read it only after a true answer.
        if (!StartsWithDigit(text)) {
            return false;
        }
        *number = Text_ToScriptNumber(text, option);
        return true;
    }
    // An object counts as converted even when its text is missing; the result is then the script
    // not-a-number, which Arg_GetInt32 reports and the real readers hand back.
    case KIND_OBJECT:
        *number = ObjectToNumber(value, option);
        return true;
    default:
        return false;
    }
}

double ConvertedReal(const RValue& number) {
    return RValue_Kind(&number) == KIND_INT64 ? static_cast<double>(number.v64) : number.real;
}

// Wraps modulo 2^32. A negative value goes through int64 first, because casting it straight to an
// unsigned type is undefined: -1.0 gives 0xFFFFFFFF, and 4294967297.0 gives 1.
uint32_t RealToUInt32(double value) {
    if (value < 0.0) {
        return static_cast<uint32_t>(Real_TruncateToInt64(value));
    }
    if (value < kTwoTo64) {
        return static_cast<uint32_t>(static_cast<uint64_t>(value));
    }
    return 0; // not-a-number and values beyond 64 bits
}

// The printed form of a number: whole numbers that survive a round trip through 64 bits as
// integers, everything else with two decimals.
int PrintReal(char* buffer, size_t size, double value) {
    // Handled first because the spelling printf gives a not-a-number differs between C libraries.
    if (std::isnan(value)) {
        return std::snprintf(buffer, size, "NaN");
    }
    const int64_t whole = Real_TruncateToInt64(value);
    // 3.0 prints as "3" and 2.5 as "2.50". 1e300 truncates to INT64_MIN, fails the comparison and
    // prints in full with two decimals.
    if (static_cast<double>(whole) == value) {
        return std::snprintf(buffer, size, "%lld", static_cast<long long>(whole));
    }
    return std::snprintf(buffer, size, "%.2f", value);
}

// `length` excludes the terminator, for which one more byte is allocated.
const char* CopyToScratch(const char* text, size_t length) {
    char* copy = ArgScratch_Alloc(length + 1);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// The default branch reads `value.obj`, so only the five kinds that Arg_GetString lets through may
// come here. The longest number, a negative double of 309 digits with two decimals, takes 313
// characters, so snprintf's result is also the number of bytes stored.
const char* PrintToScratch(const RValue& value) {
    char buffer[512];
    int length = 0;
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
        length = PrintReal(buffer, sizeof buffer, value.real);
        break;
    case KIND_BOOL:
        // A bool keeps its value in `real`, and anything but zero prints as "1".
        length = std::snprintf(buffer, sizeof buffer, "%s", value.real == 0.0 ? "0" : "1");
        break;
    case KIND_INT32:
        length = std::snprintf(buffer, sizeof buffer, "%d", value.v32);
        break;
    case KIND_INT64:
        length = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value.v64));
        break;
    default: { // objects: "null", or the text their toString answers
        if (value.obj == nullptr) {
            return "null";
        }
        // `text` is a local, so its characters are copied to the scratch area before it goes out
        // of scope. An object without a text prints as the empty string and raises no error.
        Value text;
        if (g_valueObjectHooks.callToString(value.obj, text.raw()) && text.kind() == KIND_STRING) {
            const char* printed = RValue_GetCString(text.raw());
            return printed != nullptr ? CopyToScratch(printed, std::strlen(printed)) : "";
        }
        return "";
    }
    }
    return CopyToScratch(buffer, static_cast<size_t>(length));
}

} // namespace

int64_t Real_TruncateToInt64(double value) {
    // The negated test also catches not-a-number, which fails both comparisons. It must come
    // before the cast, which is undefined for values out of range; -2^63 itself fits and is cast
    // normally.
    if (!(value >= -kTwoTo63 && value < kTwoTo63)) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(value);
}

// The threshold depends on the kind: a real is true only above 0.5, so 0.5 and -1.0 are false; a
// bool is true when non-zero; integers are true when positive. Undefined is false without an
// error, and strings are reported, not converted.
bool Arg_GetBool(const RValue* args, int32_t index) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
        return value.real > 0.5;
    case KIND_BOOL:
        return value.real != 0.0;
    case KIND_INT32:
        return value.v32 > 0;
    case KIND_INT64:
        return value.v64 > 0;
    case KIND_UNDEFINED:
        return false;
    default:
        ReportType(args, index, "Number (WZGB)");
        return false;
    }
}

namespace {

// Arg_GetReal and Arg_GetFloat differ only in their message.
double ReadReal(const RValue* args, int32_t index, const char* expecting) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value.real;
    case KIND_INT32:
        return static_cast<double>(value.v32);
    case KIND_INT64:
        return static_cast<double>(value.v64);
    default: {
        RValue number;
        if (ConvertToNumber(value, ScriptNumberOption::Real, &number)) {
            return ConvertedReal(number);
        }
        ReportType(args, index, expecting);
        return 0.0;
    }
    }
}

} // namespace

double Arg_GetReal(const RValue* args, int32_t index) {
    return ReadReal(args, index, "Number (WZGR)");
}

float Arg_GetFloat(const RValue* args, int32_t index) {
    // Narrowing rounds to float precision: 16777217 reads as 16777216.
    return static_cast<float>(ReadReal(args, index, "Number (WZGF)"));
}

// Truncates to 64 bits and keeps the low 32, so large values wrap and do not saturate:
// 4294967295.0 reads as -1.
int32_t Arg_GetInt32(const RValue* args, int32_t index) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return static_cast<int32_t>(Real_TruncateToInt64(value.real));
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<int32_t>(value.v64);
    default: {
        RValue number;
        if (!ConvertToNumber(value, ScriptNumberOption::Real, &number)) {
            ReportType(args, index, "Number (WZGI32)");
            return 0;
        }
        const double real = ConvertedReal(number);
        // Tested only after a conversion. A number argument that is itself not-a-number has
        // already returned 0 above, since the low 32 bits of INT64_MIN are zero.
        if (IsScriptNaN(real)) {
            if (RValue_Kind(&value) == KIND_STRING) {
                Code_RuntimeError(
                    "%s argument %d unable to convert to integer from provided string (%s), result is nan",
                    BuiltinName(), index + 1, RValue_GetCString(&value));
            } else {
                Code_RuntimeError("%s argument %d unable to convert to integer, result is nan", BuiltinName(),
                                  index + 1);
            }
            return 0;
        }
        return static_cast<int32_t>(Real_TruncateToInt64(real));
    }
    }
}

uint32_t Arg_GetUInt32(const RValue* args, int32_t index) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return RealToUInt32(value.real);
    case KIND_INT32:
        return static_cast<uint32_t>(value.v32);
    case KIND_INT64:
        return static_cast<uint32_t>(value.v64);
    default: {
        RValue number;
        // Unlike Arg_GetInt32, a conversion that ends in not-a-number is not reported here;
        // RealToUInt32 turns it into 0.
        if (ConvertToNumber(value, ScriptNumberOption::Real, &number)) {
            return RealToUInt32(ConvertedReal(number));
        }
        ReportType(args, index, "Number (WZGU32)");
        return 0;
    }
    }
}

int64_t Arg_GetInt64(const RValue* args, int32_t index) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return Real_TruncateToInt64(value.real);
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return value.v64;
    default: {
        RValue number;
        // The Int64 option lets the conversion answer with a 64-bit integer, which is returned as
        // it is and keeps digits that a double would lose beyond 2^53.
        if (ConvertToNumber(value, ScriptNumberOption::Int64, &number)) {
            return RValue_Kind(&number) == KIND_INT64 ? number.v64 : Real_TruncateToInt64(number.real);
        }
        ReportType(args, index, "Number");
        return 0;
    }
    }
}

intptr_t Arg_GetPtrOrNumber(const RValue* args, int32_t index) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
        // Cut to 32 bits and then sign-extended to pointer width, so 4294967295.0 gives -1, the
        // same answer as an error. Only KIND_PTR yields a full address.
        return static_cast<int32_t>(Real_TruncateToInt64(value.real));
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<int32_t>(value.v64);
    case KIND_PTR:
        return reinterpret_cast<intptr_t>(value.ptr);
    default:
        ReportType(args, index, "Number or Pointer");
        return -1;
    }
}

// A string is returned without copying, so that pointer lasts no longer than the argument's own
// text. Undefined is an error here, though Arg_GetBool accepts it.
const char* Arg_GetString(const RValue* args, int32_t index) {
    const RValue& value = args[index];
    switch (RValue_Kind(&value)) {
    case KIND_STRING: {
        const char* text = RValue_GetCString(&value);
        return text != nullptr ? text : "";
    }
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_OBJECT:
        return PrintToScratch(value);
    default:
        ReportType(args, index, "String (WZGS)");
        return "";
    }
}

} // namespace vornak

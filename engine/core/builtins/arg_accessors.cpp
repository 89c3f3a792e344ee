/*
 * Reads built-in arguments one value at a time: the Arg_Get functions pick a slot and forward to
 * their Arg_Read counterparts, where `index` serves only the error message. Numeric kinds are cast
 * in place, while the number readers pass strings and objects to ConvertToNumber. That calls the
 * conversion held in g_toNumber, which Arg_SetNumberConversion must install before strings and
 * non-null objects can be read as numbers. A value that cannot be read is reported through
 * ReportType and answered with a fixed default. Printed text is copied into the argument scratch
 * area.
 */
#include "engine/core/builtins/arg_accessors.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/builtins/call_path.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_text.h"

namespace vornak {
namespace {

constexpr uint64_t kConversionNaNBits = 0x7FFFFFFFFFFFFFFFull;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Stands in a fixed text when no built-in is running, so the messages have a name to print.
const char* BuiltinName() {
    const BuiltinFunction* running = Code_CurrentBuiltin();
    return running != nullptr ? running->name : "<no built-in>";
}

// Execution continues after this call in soft-error mode, which is why each caller follows it with
// a return.
[[gnu::cold]] void ReportType(const RValue& value, int32_t index, const char* expecting) {
    Code_RuntimeError("%s argument %d incorrect type (%s) expecting a %s", BuiltinName(), index + 1,
                      RValue_TypeName(&value), expecting);
}

bool StartsWithDigit(const char* text) {
    return text != nullptr && text[0] >= '0' && text[0] <= '9';
}

// Shared by the number readers and not locked, so it must not be replaced while another thread
// reads arguments.
ArgNumberConversion g_toNumber = nullptr;

// The string and object columns of the accessor table: false when the value is of neither
// kind, is a text that does not start with a decimal digit, or cannot be converted.
bool ConvertToNumber(const RValue& value, bool int64Flag, RValue* number) {
    const uint32_t kind = RValue_Kind(&value);
    // A string is judged by its first character and any other kind by being an object: "7up" and
    // objects go on, while "up", undefined and pointers stop here with `*number` unwritten.
    if (kind == KIND_STRING ? !StartsWithDigit(RValue_GetCString(&value)) : kind != KIND_OBJECT) {
        return false;
    }
    *number = RValue_MakeReal(0.0);
    // Comes before the g_toNumber test, so a null object reads as 0 even when no conversion is
    // installed.
    if (kind == KIND_OBJECT && value.obj == nullptr) {
        return true; // the null object reads as 0, as the script language's null does
    }
    // The conversion answers 0 for success. With none installed or a failure, the caller reports a
    // wrong type.
    return g_toNumber != nullptr && g_toNumber(number, &value, int64Flag) == 0;
}

double ConvertedReal(const RValue& number) {
    return RValue_Kind(&number) == KIND_INT64 ? static_cast<double>(number.v64) : number.real;
}

// Keeps the value modulo 2^32. Negatives pass through a signed 64-bit integer because a direct
// unsigned cast is undefined for them: -2.0 gives 0xFFFFFFFE.
uint32_t RealToUInt32(double value) {
    if (value < 0.0) {
        return static_cast<uint32_t>(TruncateToInt64(value));
    }
    // Not-a-number fails this comparison as well as the one above, so it never reaches the cast.
    if (value < kTwoTo64) {
        return static_cast<uint32_t>(static_cast<uint64_t>(value));
    }
    return 0; // not-a-number and values beyond 64 bits
}

const char* CopyToScratch(const char* text, size_t length) {
    char* copy = ArgScratch_Alloc(length + 1);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Prints with the value model's text form into a temporary buffer, then keeps the text in
// the scratch area for the rest of the call.
const char* PrintToScratch(const RValue& value) {
    // `printed` ends with this function, so its text must be copied out before returning.
    PrintBuffer printed;
    RValue_ToString(&printed, &value);
    return CopyToScratch(printed.text(), std::strlen(printed.text()));
}

} // namespace

// Returning the old conversion lets a caller install another for a while and then put the first
// one back.
ArgNumberConversion Arg_SetNumberConversion(ArgNumberConversion conversion) {
    const ArgNumberConversion previous = g_toNumber;
    g_toNumber = conversion;
    return previous;
}

// Compares bits because == is false for every not-a-number. The usual quiet one,
// 0x7FF8000000000000, therefore answers false.
bool Arg_IsConversionNaN(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == kConversionNaNBits;
}

// Reals need more than 0.5 and integers more than 0, so 0.4 and -3 are both false, while a bool
// only has to be non-zero. Strings and objects are errors, even "1".
bool Arg_ReadBool(const RValue& value, int32_t index) {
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
        ReportType(value, index, "Number (WZGB)");
        return false;
    }
}

namespace {

// Arg_GetReal and Arg_GetFloat differ only in their message.
double ReadReal(const RValue& value, int32_t index, const char* expecting) {
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return value.real;
    case KIND_INT32:
        return static_cast<double>(value.v32);
    case KIND_INT64:
        return static_cast<double>(value.v64);
    // Undefined and pointers land here too; ConvertToNumber refuses them, so they end in the type
    // error.
    default: {
        RValue number;
        if (ConvertToNumber(value, false, &number)) {
            return ConvertedReal(number);
        }
        ReportType(value, index, expecting);
        return 0.0;
    }
    }
}

} // namespace

double Arg_ReadReal(const RValue& value, int32_t index) {
    return ReadReal(value, index, "Number (WZGR)");
}

float Arg_ReadFloat(const RValue& value, int32_t index) {
    return static_cast<float>(ReadReal(value, index, "Number (WZGF)"));
}

int32_t Arg_ReadInt32(const RValue& value, int32_t index) {
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // The cast keeps the low 32 bits of the 64-bit result, so 4294967298.0 reads as 2.
        return static_cast<int32_t>(TruncateToInt64(value.real));
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<int32_t>(value.v64);
    default: {
        RValue number;
        if (!ConvertToNumber(value, false, &number)) {
            ReportType(value, index, "Number (WZGI32)");
            return 0;
        }
        const double real = ConvertedReal(number);
        // Catches text that passed the first-digit test but still was no number. Only that one bit
        // pattern is an error; any other not-a-number goes on to the truncation.
        if (Arg_IsConversionNaN(real)) {
            if (RValue_Kind(&value) == KIND_STRING) {
                Code_RuntimeError(
                    "%s argument %d unable to convert to integer from provided string (%s), result is nan",
                    BuiltinName(), index + 1, RValue_GetCString(&value));
            } else {
                // An object has no text of its own to quote, so this message leaves it out.
                Code_RuntimeError("%s argument %d unable to convert to integer, result is nan", BuiltinName(),
                                  index + 1);
            }
            return 0;
        }
        return static_cast<int32_t>(TruncateToInt64(real));
    }
    }
}

uint32_t Arg_ReadUInt32(const RValue& value, int32_t index) {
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
        // No test for the conversion's not-a-number here, unlike Arg_ReadInt32: it becomes 0
        // silently.
        if (ConvertToNumber(value, false, &number)) {
            return RealToUInt32(ConvertedReal(number));
        }
        ReportType(value, index, "Number (WZGU32)");
        return 0;
    }
    }
}

int64_t Arg_ReadInt64(const RValue& value, int32_t index) {
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return TruncateToInt64(value.real);
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return value.v64;
    default: {
        RValue number;
        // Passing true asks for a 64-bit answer. Both result kinds are handled because the
        // conversion may still give a real.
        if (ConvertToNumber(value, true, &number)) {
            return RValue_Kind(&number) == KIND_INT64 ? number.v64 : TruncateToInt64(number.real);
        }
        ReportType(value, index, "Number");
        return 0;
    }
    }
}

// Numbers are cut to 32 bits before widening, so an address survives only as KIND_PTR. Bools,
// strings and objects are errors, with no conversion tried.
intptr_t Arg_ReadPtrOrNumber(const RValue& value, int32_t index) {
    switch (RValue_Kind(&value)) {
    case KIND_NUMBER:
        return static_cast<int32_t>(TruncateToInt64(value.real));
    case KIND_INT32:
        return value.v32;
    case KIND_INT64:
        return static_cast<int32_t>(value.v64);
    case KIND_PTR:
        return reinterpret_cast<intptr_t>(value.ptr);
    default:
        ReportType(value, index, "Number or Pointer");
        return -1;
    }
}

// Never answers null: a string without text reads as "". A string's own characters are returned
// uncopied, and only printed kinds use the scratch area.
const char* Arg_ReadString(const RValue& value, int32_t index) {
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
        ReportType(value, index, "String (WZGS)");
        return "";
    }
}

// This and the forwarders below index `args` directly, so the caller must know the slot was
// passed; BuiltinArgs checks the position first and calls the Arg_Read functions itself.
bool Arg_GetBool(const RValue* args, int32_t index) {
    return Arg_ReadBool(args[index], index);
}

double Arg_GetReal(const RValue* args, int32_t index) {
    return Arg_ReadReal(args[index], index);
}

float Arg_GetFloat(const RValue* args, int32_t index) {
    return Arg_ReadFloat(args[index], index);
}

int32_t Arg_GetInt32(const RValue* args, int32_t index) {
    return Arg_ReadInt32(args[index], index);
}

uint32_t Arg_GetUInt32(const RValue* args, int32_t index) {
    return Arg_ReadUInt32(args[index], index);
}

int64_t Arg_GetInt64(const RValue* args, int32_t index) {
    return Arg_ReadInt64(args[index], index);
}

intptr_t Arg_GetPtrOrNumber(const RValue* args, int32_t index) {
    return Arg_ReadPtrOrNumber(args[index], index);
}

const char* Arg_GetString(const RValue* args, int32_t index) {
    return Arg_ReadString(args[index], index);
}

} // namespace vornak

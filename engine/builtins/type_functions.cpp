/*
 * Implements the conversions behind the type built-ins by reading the source through the RValue
 * getters and storing a value of the target kind in `result`. The quiet read differs: it returns a
 * plain double and leaves the error flag as it found it.
 */
#include "engine/builtins/type_functions.h"

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_text.h"

namespace vornak {

double Value_RealQuietly(const RValue* args, int32_t index) {
    const bool flagBefore = Code_ErrorFlag();
    double real;
    {
        // The scope closes before the flag is dealt with below, so soft errors cover nothing but
        // the read.
        const SoftErrorScope quiet;
        real = Arg_GetReal(args, index);
    }
    // A flag that was already set before the call is kept; only one raised by this read is
    // cleared.
    if (!flagBefore) Code_ClearErrorFlag();
    return real;
}

void Value_ConvertToReal(RValue* result, const RValue* value) {
    *result = RValue_MakeReal(RValue_Kind(value) == KIND_NUMBER ? value->real : RValue_GetReal(value));
}

void Value_ConvertToBool(RValue* result, const RValue* value) {
    *result = RValue_MakeBool(RValue_GetBool(value));
}

void Value_ConvertToInt64(RValue* result, const RValue* value) {
    *result = RValue_MakeInt64(RValue_GetInt64(value));
}

void Value_ConvertToPtr(RValue* result, const RValue* value) {
    *result = RValue_MakeEmpty(KIND_PTR);
    // MakeEmpty has already set the kind, so only the pointer is left to fill in.
    result->ptr = RValue_GetPtr(value);
}

void Value_ConvertToString(RValue* result, const RValue* value) {
    PrintBuffer text;
    RValue_ToString(&text, value);
    RValue_SetString(result, text.text());
}

void Value_TypeOf(RValue* result, const RValue* value) {
    RValue_SetString(result, RValue_TypeName(value));
}

void Value_AnsiChar(RValue* result, int32_t code) {
    // Code 321 keeps 0x41 and gives "A".
    const char text[2] = {static_cast<char>(code & 0xFF), '\0'};
    RValue_SetString(result, text);
}

} // namespace vornak

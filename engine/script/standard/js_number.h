#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// Number.prototype, the Number constructor and its constants. Main thread only.
namespace vornak {

/// Builds and publishes Number.prototype and adds the constructor to the global object as
/// "Number"; answers the constructor.
CScriptRef* JS_InitNumber();

/// `Number(...)`: ToNumber of argument 0 (+0 without one).
VORNAK_BUILTIN(JS_Number_Call);
/// `new Number(...)`: a Number object of ToNumber of argument 0 (+0 without one).
void JS_Number_Construct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                         RValue* args);
/// Radix text with exactly one argument (radix 2 to 36, else RangeError); decimal otherwise.
VORNAK_BUILTIN(JS_Number_ToString);
VORNAK_BUILTIN(JS_Number_ToLocaleString);
VORNAK_BUILTIN(JS_Number_ValueOf);
/// Accepted digits 0 to 20 (the RangeError texts say otherwise, word for word).
VORNAK_BUILTIN(JS_Number_ToFixed);
VORNAK_BUILTIN(JS_Number_ToExponential);
/// Accepted precision 1 to 20.
VORNAK_BUILTIN(JS_Number_ToPrecision);

} // namespace vornak

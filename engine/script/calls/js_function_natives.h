#pragma once

#include "engine/core/builtins/builtin_function.h"

/// Function.prototype with its natives `toString`, `apply`, `call` and `bind`, and the Function
/// constructor. Main thread only.
namespace vornak {

/// Makes Function.prototype (class "[[Function]]", prototype whatever it was before) with the
/// four natives, and the Function constructor as its `constructor`; publishes the prototype as
/// the runtime's. Answers the constructor, which the global object gets as "Function".
WZObjectBase* JS_InitFunction();

VORNAK_BUILTIN(JS_Function_ToString);
VORNAK_BUILTIN(JS_Function_Call);
VORNAK_BUILTIN(JS_Function_Apply);
VORNAK_BUILTIN(JS_Function_Bind);

} // namespace vornak

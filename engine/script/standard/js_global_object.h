#pragma once

#include "engine/core/builtins/builtin_function.h"

/// The global object's constants and functions. Main thread only.
namespace vornak {

/// Adds "undefined", "NaN" and "Infinity" (attributes 0) and the global functions (attributes
/// 6) to the global scope object, which then has no prototype, class "Object", the default
/// hooks and is extensible; "tx" (attributes 1) holds the engine built-ins object and "global"
/// (attributes 1) names the object itself. The engine built-ins object becomes the outer scope
/// of the global scope.
void JS_InitGlobalObject();

/// parseInt (string, radix): white space skipped, a sign, "0x" with radix 16 or 0, the longest
/// run of digits of the radix; NaN without digits or for a radix outside 2..36.
VORNAK_BUILTIN(JS_ParseInt);
/// parseFloat (string): the longest prefix strtod reads after white space; NaN when nothing
/// is read or the value overflows.
VORNAK_BUILTIN(JS_ParseFloat);
/// Throws ReferenceError "unimplemented function".
VORNAK_BUILTIN(JS_Unimplemented);

} // namespace vornak

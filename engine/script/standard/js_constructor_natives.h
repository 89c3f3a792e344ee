#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// What `Object(...)`, `new Object(...)`, `Array(...)` and `String(...)` run. Main thread only.
namespace vornak {

VORNAK_BUILTIN(JS_Object_Call);
void JS_Object_Construct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                         RValue* args);
/// Argument 0 as an object in `result` (numbers and int32 as Number objects); 1 for undefined
/// and null; other kinds are the runtime error "Calling ToObject on an unhandled type %d".
int JS_ToObjectForCall(RValue& result, std::int32_t argc, const RValue* args);
/// Both the call and the `new` of Array: one number is a capacity (the array stays empty).
VORNAK_BUILTIN(JS_ArrayConstructor);
void JS_ArrayConstruct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                       RValue* args);
VORNAK_BUILTIN(JS_String_Call);

} // namespace vornak

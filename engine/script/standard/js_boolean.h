#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// Boolean.prototype, the Boolean constructor and their natives. Main thread only.
namespace vornak {

/// Builds and publishes Boolean.prototype and adds the constructor to the global object as
/// "Boolean"; answers the constructor.
CScriptRef* JS_InitBoolean();

/// `Boolean(...)`: the truth of argument 0 (false without one).
VORNAK_BUILTIN(JS_Boolean);
/// `new Boolean(...)`: a Boolean object of the truth of argument 0.
void JS_Boolean_Construct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                          RValue* args);
VORNAK_BUILTIN(JS_Boolean_ToString);
VORNAK_BUILTIN(JS_Boolean_ValueOf);

} // namespace vornak

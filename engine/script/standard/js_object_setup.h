#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/objects/script_ref.h"

/// Object.prototype, the Object constructor and the function objects that expose engine
/// built-in variables. Main thread only.
namespace vornak {

/// Builds and publishes Object.prototype (which becomes Function.prototype's prototype) and
/// adds the Object constructor to the global object; answers the constructor.
CScriptRef* JS_InitObject();

/// An engine function object running a built-in variable's getter or setter: no prototype,
/// `length` = `count`, `new` gives an empty plain object.
CScriptRef* JS_NewBuiltinFunction(BuiltinVariableGetter accessor, std::int32_t count);
/// An accessor holder over a built-in variable; a missing getter or setter stays unset.
WZObjectBase* JS_NewBuiltinAccessor(BuiltinVariableGetter getter, BuiltinVariableGetter setter);

/// The [[Construct]] of engine function objects: a new plain object, arguments ignored.
void JS_ConstructPlainObject(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                             RValue* args);

} // namespace vornak
